#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "store/store.h"
#include "store/store_test_support.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

// The usual umask for the length of a test, whatever the test runner was started with.
class UsualUmask {
  public:
    UsualUmask() : previous_(::umask(022)) {}
    ~UsualUmask() { ::umask(previous_); }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;

  private:
    mode_t previous_;
};

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path << " is missing";
    return status.st_mode & 07777;
}

// The directory and every file of the database are the owner's alone, whether the program makes
// the directory or finds it open to others; the user's directory above it is left as it is.
TEST(StoreFileModes, DirectoryAndDatabaseFilesAreTheOwnersAlone) {
    UsualUmask umask;
    for (const bool directoryExists : {false, true}) {
        SCOPED_TRACE(directoryExists ? "directory already there, 0755" : "new directory");
        TestHost test;
        const auto directory = test.configHome() / "ro.velmora.pos";
        std::filesystem::create_directories(directoryExists ? directory : test.configHome());
        ASSERT_EQ(::chmod(test.configHome().c_str(), 0755), 0);
        if (directoryExists) {
            ASSERT_EQ(::chmod(directory.c_str(), 0755), 0);
        }

        store::Store& store = test.host().store();
        answer(store.load("sqlite:moduri.db"));
        // A write, so the log and the shared memory exist beside the file while it is open.
        executeRaw(store, "CREATE TABLE proba (x); INSERT INTO proba VALUES (1)",
                   "sqlite:moduri.db");

        EXPECT_EQ(modeOf(test.configHome()), 0755U);
        EXPECT_EQ(modeOf(directory), 0700U);
        for (const char* file : {"moduri.db", "moduri.db-wal", "moduri.db-shm"}) {
            EXPECT_EQ(modeOf(directory / file), 0600U) << file;
        }
    }
}

}  // namespace
}  // namespace velmora::testing
