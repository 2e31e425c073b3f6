/*
 * Sends commands that must be refused to a host::Host and compares the full text of each refusal.
 * Both tests go through invoke with a command name and a JSON object of arguments, and read the
 * outcome from the CommandResult it returns. The table needs no database, file or printer, because
 * each of its cases has an argument that is missing or of the wrong type.
 */
#include "host/host.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(HostRegistry, RefusesAnUnknownCommand) {
    host::Host host;
    CommandResult result = host.invoke("plugin:sql|drop", nlohmann::json::object());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), "unknown command `plugin:sql|drop`");
}

struct RefusalCase {
    const char* command;
    nlohmann::json args;
    const char* message;
};

// A refusal names a single argument. The select case has a number for `db` and no `query` at all,
// yet the text speaks of `db`; the execute case has good `db` and `query`, so the check gets as
// far as `values`. Positions in a list count from 0, so 300 in {1, 300} is at position 1.
TEST(HostRegistry, RefusesMissingOrIllTypedArgumentsInRegistryOrder) {
    const RefusalCase cases[] = {
        {"plugin:sql|load", nlohmann::json::object(),
         "invalid args `db` for command `plugin:sql|load`: the argument is missing"},
        {"plugin:sql|select",
         {{"db", 5}, {"values", {}}},
         "invalid args `db` for command `plugin:sql|select`: expected text, found number 5"},
        {"plugin:sql|execute",
         {{"db", "sqlite:x.db"}, {"query", "SELECT 1"}},
         "invalid args `values` for command `plugin:sql|execute`: the argument is missing"},
        {"plugin:sql|close",
         {{"db", 1}},
         "invalid args `db` for command `plugin:sql|close`: expected text or null, found number "
         "1"},
        {"scrie_fisier",
         {{"folder", "/tmp"}, {"nume", "a.txt"}},
         "invalid args `continut` for command `scrie_fisier`: the argument is missing"},
        {"exista_fisier",
         {{"folder", "/tmp"}},
         "invalid args `nume` for command `exista_fisier`: the argument is missing"},
        {"exista_fisier",
         {{"folder", 5}, {"nume", "a.txt"}},
         "invalid args `folder` for command `exista_fisier`: expected text, found number 5"},
        {"tipareste_raw",
         {{"adresa", "127.0.0.1:9"}, {"date", {1, 300}}},
         "invalid args `date` for command `tipareste_raw`: expected an integer 0 to 255, found "
         "number 300 at position 1"},
        {"tipareste_raw",
         {{"adresa", "127.0.0.1:9"}, {"date", {-1}}},
         "invalid args `date` for command `tipareste_raw`: expected an integer 0 to 255, found "
         "number -1 at position 0"},
        {"tipareste_raw",
         {{"date", {1}}},
         "invalid args `adresa` for command `tipareste_raw`: the argument is missing"},
        {"tipareste_lucrare",
         {{"date", {1}}},
         "invalid args `adresa` for command `tipareste_lucrare`: the argument is missing"},
        {"tipareste_lucrare",
         {{"adresa", "127.0.0.1:9"}, {"date", "bon"}},
         "invalid args `date` for command `tipareste_lucrare`: expected a list of integers 0 to "
         "255, found text \"bon\""},
    };
    host::Host host;
    for (const auto& c : cases) {
        CommandResult result = host.invoke(c.command, c.args);
        // An accepted command ends the test here, as it has no refusal text to compare; a wrong
        // text below lets the remaining cases run.
        ASSERT_FALSE(result.ok()) << c.command;
        EXPECT_EQ(result.message(), c.message);
    }
}

}  // namespace
}  // namespace velmora
