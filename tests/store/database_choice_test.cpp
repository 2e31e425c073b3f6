#include "store/database_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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

}  // namespace
}  // namespace velmora::store
