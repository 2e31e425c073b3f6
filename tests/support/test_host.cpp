/*
 * Gives a test an application host with its own temporary configuration folder and, when asked
 * for, its own PostgreSQL database. The constructor saves and replaces the environment variables
 * before it creates the host, and the destructor undoes this in reverse. Environment and current
 * host are shared by the whole process, so two of these objects should not overlap.
 */
#include "support/test_host.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "domain/baza_sql.h"
#include "store/database_choice.h"

namespace velmora::testing {

// An unset variable or any value other than exactly "postgres" means no.
bool TestHost::onPostgres() {
    const char* engine = std::getenv(kEngineVariable);
    return engine != nullptr && std::string_view(engine) == "postgres";
}

TestHost::TestHost(Baza baza) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    root_ = pattern;
    configHome_ = root_ / "config";
    // The value is copied because a later setenv may invalidate the pointer getenv returned.
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
        hadConfigHome_ = true;
        previousConfigHome_ = previous;
    }
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
    // The application's database is the new SQLite file, whatever this machine's terminal uses.
    if (const char* database = std::getenv(store::kDatabaseVariable)) {
        previousDatabase_ = database;
        unsetenv(store::kDatabaseVariable);
    }
    if (baza == Baza::postgres || onPostgres()) {
        pg_ = std::make_unique<PgTestDatabase>();
        setenv(store::kDatabaseVariable, pg_->url().c_str(), 1);
    }
    host_ = host::Host::forApplication();
    host::Host::setCurrent(host_.get());
    uitaBazaDeDate();
}

TestHost::~TestHost() {
    // Connections are closed and the host released before pg_ drops the database they may have
    // used.
    host_->invoke("plugin:sql|close", nlohmann::json::object());
    uitaBazaDeDate();
    host::Host::setCurrent(nullptr);
    host_.reset();
    pg_.reset();
    if (previousDatabase_) {
        setenv(store::kDatabaseVariable, previousDatabase_->c_str(), 1);
    } else {
        // A variable that was unset before is removed again, not left empty.
        unsetenv(store::kDatabaseVariable);
    }
    if (hadConfigHome_) {
        setenv("XDG_CONFIG_HOME", previousConfigHome_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    // A test may have taken away the owner's rights on the root folder, without which its contents
    // could not be deleted.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TestHost::scratch(const std::string& name) {
    std::filesystem::path folder = root_ / name;
    // An existing folder is no error, so asking twice for one name gives the same folder with its
    // contents.
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace velmora::testing
