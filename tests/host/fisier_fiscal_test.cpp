#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/host.h"
#include "host/native_commands.h"

namespace velmora::host {
namespace {

namespace fs = std::filesystem;

// A fresh temporary folder per test, removed afterwards (permissions restored first).
class ScrieFisier : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-fisier-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(ScrieFisier, WritesTheTextByteForByteWithTheUsualPermissions) {
    const std::string text = "[BON]\nS^Ciorbă de burtă^1^2350^1\nP^1^2350\n[SFARSIT]\n";
    mode_t previous = umask(022);
    Host host;
    CommandResult result = host.invoke(
        "scrie_fisier",
        {{"folder", folder_.string()}, {"nume", "bon_1765742700123_17.txt"}, {"continut", text}});
    umask(previous);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_TRUE(result.value().is_null());
    fs::path written = folder_ / "bon_1765742700123_17.txt";
    EXPECT_EQ(contents(written), text);
    EXPECT_EQ(fs::status(written).permissions(), fs::perms(0644));
}

TEST_F(ScrieFisier, ReplacesAnExistingFileAndAcceptsEmptyContent) {
    const std::string path = folder_ / "bon.txt";
    ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "un text lung, mult mai lung\n").ok());
    ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "scurt").ok());
    EXPECT_EQ(contents(path), "scurt");
    ASSERT_TRUE(scrieFisier(folder_, "bon.txt", "").ok());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(ScrieFisier, FolderWithOrWithoutTrailingSlashOrThroughALinkIsTheSameFolder) {
    fs::create_directory_symlink(folder_, folder_.string() + "-legatura");
    const std::string folders[] = {folder_.string(), folder_.string() + "/",
                                   folder_.string() + "-legatura"};
    for (const auto& folder : folders) {
        CommandResult result = scrieFisier(folder, "bon.txt", folder);
        ASSERT_TRUE(result.ok()) << folder << ": " << result.message();
        EXPECT_EQ(contents(folder_ / "bon.txt"), folder);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
    }
    fs::remove(folder_.string() + "-legatura");
}

TEST_F(ScrieFisier, RefusesAFolderThatIsNotAnExistingDirectoryBeforeLookingAtTheName) {
    std::ofstream(folder_ / "fisier.txt") << "x";
    const std::string folders[] = {
        (folder_ / "lipsa").string(),
        "",
        (folder_ / "fisier.txt").string(),
        "~/bonuri",  // taken literally, never expanded
        (folder_ / "lipsa").string() + std::string("\0", 1),
        folder_.string() + std::string("\0", 1) + "x",
    };
    for (const auto& folder : folders) {
        for (const std::string nume : {"bon.txt", "../bon.txt"}) {
            CommandResult result = scrieFisier(folder, nume, "text");
            ASSERT_FALSE(result.ok()) << folder;
            EXPECT_EQ(result.message(), "Folderul nu există: " + folder);
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(ScrieFisier, AcceptsOnlyPlainFileNames) {
    for (const std::string nume : {"a/b.txt", "a\\b.txt", "../x.txt", "bon..txt", "..", "/"}) {
        CommandResult result = scrieFisier(folder_, nume, "text");
        ASSERT_FALSE(result.ok()) << nume;
        EXPECT_EQ(result.message(), "Nume de fișier invalid.");
    }
    EXPECT_TRUE(fs::is_empty(folder_));
    for (const std::string nume : {"bon_1765742700123_17.txt", "bon cu spații ă.txt", ".ascuns"}) {
        CommandResult result = scrieFisier(folder_, nume, nume);
        ASSERT_TRUE(result.ok()) << nume << ": " << result.message();
        EXPECT_EQ(contents(folder_ / nume), nume);
    }
}

TEST_F(ScrieFisier, NamesThatPointAtTheFolderItselfFailAtTheWrite) {
    // An empty name or a single point pass the name check; the target is then the folder.
    for (const std::string nume : {"", "."}) {
        CommandResult result = scrieFisier(folder_, nume, "text");
        ASSERT_FALSE(result.ok()) << nume;
        EXPECT_EQ(result.message(), "Nu pot scrie fișierul: Is a directory (os error 21)");
    }
}

TEST_F(ScrieFisier, NulInTheNameIsAWriteFailureWithItsOwnText) {
    CommandResult result = scrieFisier(folder_, std::string("bon\0.txt", 8), "text");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(),
              "Nu pot scrie fișierul: file name contained an unexpected NUL byte");
    EXPECT_TRUE(fs::is_empty(folder_));
}

// The answer of scrieFisier as given to an unprivileged user (nobody), from a child process:
// root may write into any folder, so a permission check run as root would prove nothing.
std::string messageAsNobody(const fs::path& folder, const std::string& name) {
    constexpr uid_t kNobody = 65534;
    int channel[2];
    if (pipe(channel) != 0)
        return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string answer = "could not drop privileges";
        if (setgid(kNobody) == 0 && setuid(kNobody) == 0) {
            CommandResult result = scrieFisier(folder, name, "text");
            answer = result.ok() ? "written" : result.message();
        }
        ssize_t ignored = write(channel[1], answer.data(), answer.size());
        (void)ignored;
        _exit(0);
    }
    close(channel[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return answer;
}

TEST_F(ScrieFisier, FolderWithoutWritePermissionIsReported) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string message;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
        message = messageAsNobody(folder_, "bon.txt");
    } else {
        CommandResult result = scrieFisier(folder_, "bon.txt", "text");
        message = result.ok() ? "written" : result.message();
    }
    EXPECT_EQ(message, "Nu pot scrie fișierul: Permission denied (os error 13)");
    EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace velmora::host
