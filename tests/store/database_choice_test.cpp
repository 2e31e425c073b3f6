#include "store/database_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "store/config_directory.h"
#include "store/store_error.h"
#include "support/test_host.h"

namespace velmora::store {
namespace {

TEST(DatabaseChoice, VariableOverFileOverTheDefault) {
    velmora::testing::TestHost test;  // its own configuration directory
    unsetenv(kDatabaseVariable);
    EXPECT_EQ(chosenDatabase(), "sqlite:velmora.db");

    const auto file = ensureConfigurationDirectory() / kDatabaseFile;
    std::ofstream(file) << "# blank lines and comments first\n\n   \n";
    EXPECT_EQ(chosenDatabase(), "sqlite:velmora.db");
    std::ofstream(file) << "# the restaurant's server\n  postgres://casier@10.0.0.5/velmora \n"
                        << "sqlite:altul.db\n";
    EXPECT_EQ(chosenDatabase(), "postgres://casier@10.0.0.5/velmora");

    setenv(kDatabaseVariable, "host=/run/postgresql dbname=velmora", 1);
    EXPECT_EQ(chosenDatabase(), "host=/run/postgresql dbname=velmora");
    setenv(kDatabaseVariable, "  ", 1);  // blank: not set
    EXPECT_EQ(chosenDatabase(), "postgres://casier@10.0.0.5/velmora");
    unsetenv(kDatabaseVariable);

    // A choice that exists but cannot be read is an error, never a quiet local database.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_THROW(chosenDatabase(), StoreError);
}

// A password in a file other accounts may read or change is not used, as libpq treats such a
// ~/.pgpass: the terminal keeps the restaurant's database and standard error says why, without
// the password. A file for the owner alone, or one without a password, is read as it is.
TEST(DatabaseChoice, PasswordInAFileOthersMayReadIsLeftOut) {
    velmora::testing::TestHost test;
    unsetenv(kDatabaseVariable);
    const auto file = ensureConfigurationDirectory() / kDatabaseFile;
    using std::filesystem::perms;
    struct Case {
        std::string line;
        perms mode;
        std::string chosen;
    };
    const std::string url = "postgresql://casier:Parola7@10.0.0.5:5432/velmora";
    const std::string withoutIt = "user='casier' dbname='velmora' host='10.0.0.5' port='5432'";
    const std::vector<Case> cases = {
        {url, perms::owner_read | perms::owner_write | perms::group_read, withoutIt},
        {url, perms::owner_read | perms::others_read, withoutIt},
        {url, perms::owner_read | perms::owner_write | perms::group_write, withoutIt},
        {"postgresql://casier@10.0.0.5:5432/velmora?password=Parola7&sslmode=require",
         perms::owner_read | perms::group_read,
         "user='casier' dbname='velmora' host='10.0.0.5' port='5432' sslmode='require'"},
        {"host=10.0.0.5 dbname=velmora user=casier password='Parola7 cu \\'ghilimele'",
         perms::owner_all | perms::group_all | perms::others_all,
         "user='casier' dbname='velmora' host='10.0.0.5'"},
        {url, perms::owner_read | perms::owner_write, url},
        {"postgresql://casier@10.0.0.5:5432/velmora",
         perms::owner_read | perms::group_read | perms::others_read,
         "postgresql://casier@10.0.0.5:5432/velmora"},
        {"sqlite:velmora.db", perms::owner_read | perms::others_read, "sqlite:velmora.db"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.line);
        std::ofstream(file) << one.line << "\n";
        std::filesystem::permissions(file, one.mode);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(chosenDatabase(), one.chosen);
        const std::string warning = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(warning.find("Parola7"), std::string::npos) << warning;
        if (one.chosen == one.line) {
            EXPECT_EQ(warning, "");
        } else {
            EXPECT_EQ(warning, "velmora: ignoring the password in " + file.string() +
                                   ": other accounts can read or change the file; keep the "
                                   "password in ~/.pgpass, or make the file its owner's alone "
                                   "(chmod 600 " +
                                   file.string() + ")\n");
        }
    }
}

}  // namespace
}  // namespace velmora::store
