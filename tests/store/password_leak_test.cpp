// Connection strings written wrong in every way a password can be: no piece of the password may
// reach any text the terminal shows or prints, whatever libpq makes of the string.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/connection_string.h"
#include "store/store.h"
#include "support/test_host.h"

extern char** environ;

namespace velmora::store {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* db;
    const char* password;  // as the person meant it
};

// Every server here is a socket that does not exist, so nothing leaves the machine.
const Case kCases[] = {
    // URLs: a bad escape, a forbidden one, an '@', a '/' or a '?' left unescaped, blanks,
    // quotes, a query password cut by '&', an escaped key.
    {"postgresql://casier:Jqx7%zzWvz4@%2Fnonexistent:1/velmora", "Jqx7%zzWvz4"},
    {"postgresql://casier:Jqx7%00Wvz4@%2Fnonexistent:1/velmora", "Jqx7%00Wvz4"},
    {"postgresql://casier:Jqx7@Wvz4@%2Fnonexistent:1/velmora", "Jqx7@Wvz4"},
    {"postgresql://casier:Jqx7/Wvz4@%2Fnonexistent:1/velmora", "Jqx7/Wvz4"},
    {"postgres://casier:Jqx7/Wvz4@localhost/velmora", "Jqx7/Wvz4"},
    {"postgresql://casier:Jqx7?Wvz4@%2Fnonexistent:1/velmora", "Jqx7?Wvz4"},
    {"postgresql://%2Fnonexistent:1?password=Jqx7@Wvz4", "Jqx7@Wvz4"},
    {"postgresql://casier:Jqx7 Wvz4@%2Fnonexistent:1/velmora", "Jqx7 Wvz4"},
    {"postgresql://casier:Jqx7'Wvz4\"Qmt8@%2Fnonexistent:1/velmora", "Jqx7'Wvz4\"Qmt8"},
    {"postgresql://casier:Jqx7%25Wvz4@%2Fnonexistent:1/velmora", "Jqx7%Wvz4"},
    {"postgresql://casier@%2Fnonexistent:1/velmora?password=Jqx7 Wvz4", "Jqx7 Wvz4"},
    {"postgresql://casier@%2Fnonexistent:1/velmora?password=Jqx7&Wvz4", "Jqx7&Wvz4"},
    {"postgresql://casier@%2Fnonexistent:1/velmora?password=Jqx7%zzWvz4", "Jqx7%zzWvz4"},
    {"postgresql://casier@%2Fnonexistent:1/velmora?%70assword=Jqx7Wvz4", "Jqx7Wvz4"},
    {"postgresql://casier@%2Fnonexistent:1/velmora?sslmode=disable&password=Jqx7/Wvz4",
     "Jqx7/Wvz4"},
    // libpq's key=value form: blanks without quotes, quotes, an unterminated quote, double
    // quotes (not quotes to libpq), a repeated key, escapes, a misspelt key.
    {"host=/nonexistent port=1 password=Jqx7 Wvz4", "Jqx7 Wvz4"},
    {"host=/nonexistent port=1 password=Jqx7 Wvz4=Qmt8", "Jqx7 Wvz4=Qmt8"},
    {"host=/nonexistent port=1 password='Jqx7 Wvz4'", "Jqx7 Wvz4"},
    {"host=/nonexistent port=1 password='Jqx7 Wvz4", "Jqx7 Wvz4"},
    {"host=/nonexistent port=1 password=\"Jqx7 Wvz4\"", "Jqx7 Wvz4"},
    {"host=/nonexistent port=1 password=Jqx7 password=Wvz4", "Jqx7 Wvz4"},
    {"host=/nonexistent port=1 password=Jqx7\\ Wvz4", "Jqx7 Wvz4"},
    {"host=/nonexistent port=1 password = 'Jqx7\\'Wvz4'", "Jqx7'Wvz4"},
    {"host=/nonexistent port=1 pasword=Jqx7Wvz4", "Jqx7Wvz4"},
    {"host=/nonexistent port=1 sslpassword=Jqx7Wvz4", "Jqx7Wvz4"},
    {"Jqx7 host=/nonexistent password=Wvz4", "Jqx7 Wvz4"},
    // Neither form: a URL without its scheme.
    {"casier:Jqx7'=Wvz4@/nonexistent", "Jqx7'=Wvz4"},
    {"casier:Jqx7 Wvz4@/nonexistent", "Jqx7 Wvz4"},
};

// The password and each piece of it a misreading could cut out.
std::vector<std::string> pieces(const std::string& password) {
    std::vector<std::string> found{password};
    std::string piece;
    for (const char c : password + " ") {
        if (std::string_view(" /%'\"@?&=\\").find(c) != std::string_view::npos) {
            if (piece.size() >= 3) {
                found.push_back(piece);
            }
            piece.clear();
        } else {
            piece += c;
        }
    }
    return found;
}

// What the program itself prints when its database is `db` and a command is asked of it.
std::string programOutput(const std::string& db, const fs::path& folder) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with("XDG_CONFIG_HOME=") && !variable.starts_with("VELMORA_DB=")) {
            environment.emplace_back(variable);
        }
    }
    environment.push_back("XDG_CONFIG_HOME=" + folder.string());
    environment.push_back("VELMORA_DB=" + db);
    std::vector<std::string> arguments{VELMORA_BINARY, "--invoke", "plugin:sql|close", "{}"};
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) {
            list.push_back(text.data());
        }
        list.push_back(nullptr);
        return list;
    };
    const fs::path output = folder / "output";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VELMORA_BINARY, &files, nullptr,
                                    pointers(arguments).data(), pointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream in(output, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PasswordNeverShown, NoPieceOfItInMessagesTheTitleOrWhatTheProgramPrints) {
    testing::TestHost host;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.db);
        Store store;
        const CommandResult loaded = store.load(c.db);
        ASSERT_FALSE(loaded.ok());
        const std::pair<const char*, std::string> shown[] = {
            {"the masked string", withoutPassword(c.db)},
            {"the window title", sharedDatabaseName(c.db)},
            {"the load's message", loaded.message()},
            {"a command's message",
             store.select(c.db, "SELECT 1", nlohmann::json::array()).message()},
            {"the program's output", programOutput(c.db, host.scratch("program"))},
        };
        for (const auto& [where, text] : shown) {
            for (const std::string& piece : pieces(c.password)) {
                EXPECT_EQ(text.find(piece), std::string::npos)
                    << where << " shows \"" << piece << "\": " << text;
            }
        }
    }
}

// What a person needs to fix the string is still there: why it was refused, and the parts that
// are not the password.
TEST(PasswordNeverShown, ARefusedStringSaysWhyAndAReadableOneKeepsItsOtherParts) {
    Store store;
    EXPECT_EQ(store.load("postgresql://casier:Jqx7/Wvz4@localhost/velmora").message(),
              "error returned from database: (code: 08001) the connection URL can be read more "
              "than one way: write an @, / or ? in its user name or password as %40, %2F or %3F");
    EXPECT_EQ(store.load("postgresql://casier:Jqx7%zzWvz4@localhost/velmora").message(),
              "error returned from database: (code: 08001) the connection string cannot be read: "
              "check its quotes, blanks and %-escapes (its values are not shown)");
    EXPECT_EQ(store.load("host=/nonexistent password=Jqx7 Wvz4").message(),
              "invalid connection url: host=*** password=*** ***");
    EXPECT_EQ(withoutPassword("postgresql://casier:Jqx7'Wvz4@db.local/velmora?sslmode=require&"
                              "%70assword=Qmt8"),
              "postgresql://casier:***@db.local/velmora?sslmode=require&%70assword=***");
    EXPECT_EQ(withoutPassword("host=db.local password = 'Jqx7\\' Wvz4' password=Qmt8 port=5432"),
              "host=db.local password = *** password=*** port=5432");
    EXPECT_EQ(withoutPassword("postgresql://casier:Jqx7@Wvz4@db.local/velmora"),
              "postgresql://***");
    EXPECT_EQ(withoutPassword("casier:Jqx7@db.local"), "***@db.local");
}

}  // namespace
}  // namespace velmora::store
