/*
 * Runs the built program as a separate process and checks its exit status, standard output and
 * standard error, as a calling script would see them. The fixture gives each test a temporary root
 * and names a configuration directory below it without creating it, so a test can prove that a
 * refused command touched nothing by finding that directory still absent. Successive runs in one
 * test share the directory, and with it the database. Status 0 is success, 1 a command that
 * failed, 2 a refused command line, and 101 a window that found no display.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/eveniment_audit.h"
#include "store/config_directory.h"
#include "support/pg_test_database.h"
#include "support/test_host.h"

// POSIX leaves this declaration to the program; run() builds the child's environment from it.
extern char** environ;

namespace velmora::host {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started or was ended by a signal, so it cannot
// be mistaken for an exit code, which is 0 to 255.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built executable with its own configuration directory and no display, the way a
// support script on a headless till would.
class VelmoraBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-cli-XXXXXX").string();
        // mkdtemp writes the name it chose over the six X's, so it needs the string's own buffer,
        // and the path is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only named here, not created: several tests check that it still does not exist after the
        // run.
        configHome_ = root_ / "config";
    }
    void TearDown() override {
        std::error_code ignored;
        // With an error code given, a failed removal is not thrown and does not fail the test.
        fs::remove_all(root_, ignored);
    }

    // Starts the program with the given arguments, waits for it without a time limit and returns
    // what it left. The output goes to files instead of pipes, so a child that writes a lot cannot
    // block on a full pipe while the parent waits for it.
    Outcome run(const std::vector<std::string>& args) const {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            std::string_view variable(*entry);
            // The caller's own values are dropped before new ones are added. Otherwise the child
            // could inherit a real display or configuration, or get the same variable twice and
            // read the old one. The "=" in each prefix keeps variables whose names merely start
            // alike.
            if (!variable.starts_with("XDG_CONFIG_HOME=") && !variable.starts_with("DISPLAY=") &&
                !variable.starts_with("WAYLAND_DISPLAY=") && !variable.starts_with("VELMORA_DB=") &&
                !variable.starts_with("QT_QPA_PLATFORM=")) {
                environment.emplace_back(variable);
            }
        }
        environment.push_back("XDG_CONFIG_HOME=" + configHome_.string());
        // A window that does start finds no display and ends at once with status 101.
        environment.push_back("QT_QPA_PLATFORM=xcb");
        std::vector<std::string> argv = {VELMORA_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());

        const fs::path out = root_ / "stdout", err = root_ / "stderr";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Truncating matters when a test calls run() several times: a shorter answer would
        // otherwise keep the tail of the previous one.
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        // The pointer arrays are temporaries that live until this call returns, and they point
        // into argv and environment, which must not change before then.
        int spawned = posix_spawn(&pid, argv[0].c_str(), &files, nullptr, pointers(argv).data(),
                                  pointers(environment).data());
        posix_spawn_file_actions_destroy(&files);
        Outcome result;
        EXPECT_EQ(spawned, 0) << VELMORA_BINARY;
        int wstatus = 0;
        // posix_spawn returns its error instead of setting errno, so pid is meaningful only when
        // it returned 0. Waiting comes before reading the files, so that the output is complete.
        if (spawned == 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
            result.status = WEXITSTATUS(wstatus);
        }
        result.out = contents(out);
        result.err = contents(err);
        return result;
    }

    // Finds velmora.db at any depth below the configuration directory. The directory is tested
    // first because iterating over a missing one throws.
    std::vector<fs::path> databaseFiles() const {
        std::vector<fs::path> found;
        if (fs::exists(configHome_)) {
            for (const auto& entry : fs::recursive_directory_iterator(configHome_)) {
                if (entry.path().filename() == "velmora.db") {
                    found.push_back(entry.path());
                }
            }
        }
        return found;
    }

    fs::path root_;
    fs::path configHome_;

  private:
    // The texts are taken by non-const reference because posix_spawn wants char* and not const
    // char*. The result points into them, so they must outlive it, and the closing null marks the
    // end of the list.
    static std::vector<char*> pointers(std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (auto& text : texts) {
            result.push_back(text.data());
        }
        result.push_back(nullptr);
        return result;
    }
    // A file that cannot be opened yields an empty string.
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Builds the JSON argument of the plugin:sql commands. Going through dump() escapes quotes and
// line breaks in the query, so statements with such characters reach the program intact.
std::string sql(const std::string& query, const nlohmann::json& values = nlohmann::json::array()) {
    return nlohmann::json{{"db", "sqlite:velmora.db"}, {"query", query}, {"values", values}}.dump();
}

// A terminal of a shared restaurant: the configuration file names the server's database, which
// --invoke migrates and uses like the SQLite file; no velmora.db is created.
TEST_F(VelmoraBinary, InvokeUsesTheDatabaseTheConfigurationFileNames) {
    if (!velmora::testing::PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << velmora::testing::PgTestDatabase::kNoServer;
    }
    velmora::testing::PgTestDatabase database;
    fs::create_directories(configHome_ / "ro.velmora.pos");
    // The comment, the blank line and the spaces around the address are there on purpose: the
    // program has to find the address among them.
    std::ofstream(configHome_ / "ro.velmora.pos" / "baza_de_date.conf")
        << "# the restaurant's server\n\n  " << database.url() << "  \n";
    const nlohmann::json insert = {{"db", database.url()},
                                   {"query", "INSERT INTO comenzi (masa_id) VALUES ($1)"},
                                   {"values", {3}}};
    Outcome written = run({"--invoke", "plugin:sql|execute", insert.dump()});
    EXPECT_EQ(written.status, 0) << written.err;
    // One row affected, then the id of the new order, which is 1 because the database is new.
    EXPECT_EQ(written.out, "[1,1]\n");
    const nlohmann::json query = {
        {"db", database.url()},
        {"query", "SELECT masa_id, (SELECT COUNT(*) FROM mese) AS mese FROM comenzi"},
        {"values", nlohmann::json::array()}};
    // A second process reads what the first one wrote. The test inserts no tables itself, so the
    // 14 it counts come from the program's own preparation of the database.
    Outcome read = run({"--invoke", "plugin:sql|select", query.dump()});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "[{\"masa_id\":3,\"mese\":14}]\n");
    EXPECT_TRUE(databaseFiles().empty());
}

TEST_F(VelmoraBinary, InvokeAnswersOnStdoutAndKeepsTheDatabaseBetweenRuns) {
    // The row is written by one process and read by another, so it can only have come through the
    // database file. The accented letter also has to survive the argument, the storage and the
    // output.
    Outcome inserted =
        run({"--invoke", "plugin:sql|execute",
             sql("INSERT INTO mese (nume, zona) VALUES ($1, $2)", {"Masa 99", "Terasă"})});
    ASSERT_EQ(inserted.status, 0) << inserted.err;
    EXPECT_EQ(inserted.err, "");
    ASSERT_TRUE(inserted.out.ends_with("\n"));
    nlohmann::json answer = nlohmann::json::parse(inserted.out);
    ASSERT_TRUE(answer.is_array()) << inserted.out;
    EXPECT_EQ(answer[0], 1);  // rows affected
    EXPECT_EQ(databaseFiles().size(), 1u);

    // The second element of the insert's answer is the new row's id, which the query uses to find
    // exactly that row.
    Outcome selected =
        run({"--invoke", "plugin:sql|select",
             sql("SELECT nume, zona FROM mese WHERE id = $1", nlohmann::json::array({answer[1]}))});
    ASSERT_EQ(selected.status, 0) << selected.err;
    EXPECT_EQ(selected.err, "");
    // Parsed before comparing, so spacing and the order of keys do not matter.
    EXPECT_EQ(nlohmann::json::parse(selected.out),
              nlohmann::json::parse(R"([{"nume":"Masa 99","zona":"Terasă"}])"));
}

TEST_F(VelmoraBinary, FailuresPrintTheMessageAloneOnStderr) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The failures come from different places: the database, the lookup of the command's name, and
    // the checks of two commands on their own arguments.
    const Case cases[] = {
        {{"--invoke", "plugin:sql|select", sql("SELECT * FROM nu_exista")},
         "error returned from database: (code: 1) no such table: nu_exista"},
        {{"--invoke", "nu_exista", "{}"}, "unknown command `nu_exista`"},
        {{"--invoke", "scrie_fisier", R"({"folder":"/nu/exista","nume":"a","continut":""})"},
         "Folderul nu există: /nu/exista"},
        {{"--invoke", "tipareste_raw", R"({"adresa":"imprimanta","date":[]})"},
         "Adresă invalidă: imprimanta. Format așteptat: IP:port, ex. 192.168.1.50:9100"},
    };
    for (const auto& c : cases) {
        Outcome result = run(c.args);
        EXPECT_EQ(result.status, 1) << c.args[1];
        EXPECT_EQ(result.out, "") << c.args[1];
        // The whole text is compared: no program name in front, one line break at the end and
        // nothing more.
        EXPECT_EQ(result.err, c.message + "\n");
    }
}

TEST_F(VelmoraBinary, AFailedDatabaseLoadIsTheAnswerAndTheCommandDoesNotRun) {
    std::ofstream(root_ / "not-a-folder") << "x";
    // run() reads this path at each call, so changing it here is enough. A directory cannot be
    // created where a regular file already stands.
    configHome_ = root_ / "not-a-folder";  // the configuration directory cannot be created
    Outcome result = run({"--invoke", "nu_exista", "{}"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(result.err.empty());
    // The command's name is unknown as well, so a message about it would show that the lookup went
    // ahead although the database had failed to load.
    EXPECT_EQ(result.err.find("unknown command"), std::string::npos) << result.err;
}

TEST_F(VelmoraBinary, BadUsageIsRefusedBeforeTheDatabaseIsTouched) {
    // A missing command name, JSON that is cut off, valid JSON that is an array instead of an
    // object, and one argument too many.
    const std::vector<std::string> bad[] = {
        {"--invoke"},
        {"--invoke", "plugin:sql|select", "{\"db\":"},
        {"--invoke", "plugin:sql|select", "[1,2]"},
        {"--invoke", "plugin:sql|close", "{}", "extra"},
    };
    for (const auto& args : bad) {
        Outcome result = run(args);
        EXPECT_EQ(result.status, 2) << args.size();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("velmora --help"), std::string::npos) << result.err;
    }
    // Even the last case, which names a real command with valid arguments, must not have created
    // the configuration directory.
    EXPECT_FALSE(fs::exists(configHome_));
}

TEST_F(VelmoraBinary, HelpAndVersionNeedNoDisplayAndNoDatabase) {
    Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Velmora 0.1.0\n");
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--invoke NAME"), std::string::npos);
    // A refused command line ends with status 2 (BadUsageIsRefusedBeforeTheDatabaseIsTouched).
    EXPECT_NE(help.out.find("status 2"), std::string::npos);
    EXPECT_EQ(help.err, "");
    EXPECT_FALSE(fs::exists(configHome_));
}

TEST_F(VelmoraBinary, AnUnknownOptionPrintsTheUsageAndFailsInsteadOfStartingTheWindow) {
    struct Case {
        std::vector<std::string> args;
        std::string refused;
    };
    // Includes misspelled options after correct ones, so checking only the first argument would
    // not be enough: "-platform xcb" is accepted and "--verison" after it is still refused. A lone
    // dash counts as an option, a bare word as an argument.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--invokee", "plugin:sql|close", "{}"}, "unknown option '--invokee'"},
        {{"-platform", "xcb", "--verison"}, "unknown option '--verison'"},
        {{"--screenshot", (root_ / "mese.png").string(), "--sise", "1024x700"},
         "unknown option '--sise'"},
        {{"-"}, "unknown option '-'"},
        {{"mese"}, "unknown argument 'mese'"},
    };
    for (const auto& c : cases) {
        Outcome result = run(c.args);
        EXPECT_EQ(result.status, 2) << c.refused;
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("velmora: " + c.refused + "\nUsage:\n")) << result.err;
        EXPECT_NE(result.err.find("--invoke NAME"), std::string::npos);
    }
    // The program's own modes only come first.
    Outcome late = run({"-reverse", "--invoke", "plugin:sql|close", "{}"});
    EXPECT_EQ(late.status, 2);
    EXPECT_EQ(late.err, "velmora: --invoke must be the first argument\nTry 'velmora --help'.\n");
    EXPECT_FALSE(fs::exists(configHome_));
}

TEST_F(VelmoraBinary, TheWindowsAndTheToolkitsOptionsStillReachTheWindow) {
    // With no display the window ends with 101; the screenshot mode checks its own values.
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 101 shows that the arguments passed the check and the window was tried. "xcb" and
    // "Casa 2" are values of the options before them and must not be refused as stray words.
    // "mare" is no size, so the last case ends with 2, though not as an unknown option.
    const Case cases[] = {
        {{"-platform", "xcb"}, 101},
        {{"--platform", "xcb", "-reverse"}, 101},
        {{"-style=fusion", "-qwindowtitle", "Casa 2"}, 101},
        {{"--screenshot", (root_ / "mese.png").string(), "--size", "mare"}, 2},
    };
    for (const auto& c : cases) {
        Outcome result = run(c.args);
        EXPECT_EQ(result.status, c.status) << c.args[0] << ": " << result.err;
        EXPECT_EQ(result.err.find("unknown"), std::string::npos) << result.err;
    }
}

TEST_F(VelmoraBinary, EchoedValuesHaveTheirControlCharactersEscaped) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--invoke", "tipareste_raw", R"({"adresa":"127.0.0.1\u0000:9100\u001b[2J","date":[]})"},
         "Adresă invalidă: 127.0.0.1\\x00:9100\\x1b[2J. Format așteptat: IP:port, ex. "
         "192.168.1.50:9100\n"},
        {{"--invoke", "scrie_fisier", R"({"folder":"/nu/\nexista\t\r","nume":"a","continut":""})"},
         "Folderul nu există: /nu/\\nexista\\t\\r\n"},
        {{"--invoke",
          "nu\x07"
          "exista\xc2\x9b\xff",
          "{}"},
         "unknown command `nu\\x07exista\\u009b\\xff`\n"},
        {{"--invoke", "plugin:sql|select", sql("SELECT * FROM \"mese\nvechi\"")},
         "error returned from database: (code: 1) no such table: mese\\nvechi\n"},
    };
    for (const auto& c : cases) {
        Outcome result = run(c.args);
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.err, c.err);
    }
    // The refusal of a command line repeats its argument too, so the same escaping has to apply
    // there. Only the start is compared, since the usage text follows.
    Outcome option = run({"--b\x1b]0;titlu\x07ogus"});
    EXPECT_EQ(option.status, 2);
    EXPECT_TRUE(option.err.starts_with("velmora: unknown option '--b\\x1b]0;titlu\\x07ogus'\n"))
        << option.err;
}

TEST_F(VelmoraBinary, InvokeAnswersWhetherAFileIsInAFolder) {
    fs::create_directories(root_ / "bonuri");
    std::ofstream(root_ / "bonuri" / "bon_1_7.txt") << "[BON]\n";
    // A file that is not there is an answer and not a failure: both cases end with status 0, and
    // only the printed word differs.
    for (const auto& [nume, answer] :
         {std::pair{"bon_1_7.txt", "true\n"}, {"bon_2_7.txt", "false\n"}}) {
        const nlohmann::json args = {{"folder", (root_ / "bonuri").string()}, {"nume", nume}};
        Outcome result = run({"--invoke", "exista_fisier", args.dump()});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, answer);
    }
}

// The check of the audit log: this terminal's own database, or a file such as a copy, read-only.
TEST_F(VelmoraBinary, VerifyAuditSaysTheLogIsWholeOrWhereItBreaks) {
    // Nothing has used this configuration directory yet, so the log is empty, and an empty log
    // counts as whole.
    Outcome nou = run({"--verify-audit"});
    EXPECT_EQ(nou.status, 0) << nou.err;
    EXPECT_EQ(nou.out, "velmora: jurnalul de audit este întreg: 0 rânduri intacte\n");

    const fs::path intreaga = root_ / "intreaga.db";
    const fs::path modificata = root_ / "modificata.db";
    {
        // These events are written by the test process itself, into the test host's own database
        // and not the one below configHome_. The copies are taken while that host still exists.
        velmora::testing::TestHost terminal;
        for (const char* id : {"1", "2", "3"}) {
            scrieEveniment({.actiune = "proba", .entitate = "test", .entitateId = id});
        }
        // Only the .db file is copied, so the connections are closed first and no change is left
        // waiting in a journal beside it.
        inchideToateBazele();
        fs::copy_file(store::configurationDirectory() / "velmora.db", intreaga);
        fs::copy_file(intreaga, modificata);
    }
    sqlite3* db = nullptr;
    // Without the create flag a missing copy makes the opening fail instead of giving an empty new
    // database.
    ASSERT_EQ(sqlite3_open_v2(modificata.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Only this copy changes: the trigger is dropped, then row 2 gets another entitate_id. The two
    // files now differ in that one value, and the check has to name exactly that row.
    EXPECT_EQ(sqlite3_exec(db,
                           "DROP TRIGGER jurnal_audit_fara_modificari; UPDATE jurnal_audit SET "
                           "entitate_id = '9' WHERE secventa = 2",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    // A whole log answers on standard output, a broken one on standard error with status 1, as
    // does a missing file. Two files are refused with status 2 although neither exists, which
    // shows that the number of arguments is judged before any file is looked for.
    const Case cases[] = {
        {{"--verify-audit", intreaga.string()},
         0,
         "velmora: jurnalul de audit este întreg: 3 rânduri intacte\n",
         ""},
        {{"--verify-audit", modificata.string()},
         1,
         "",
         "velmora: jurnalul de audit nu este întreg: rândul 2 a fost modificat\n"},
        {{"--verify-audit", (root_ / "nu-exista.db").string()},
         1,
         "",
         "velmora: no such database file: " + (root_ / "nu-exista.db").string() + "\n"},
        {{"--verify-audit", "a.db", "b.db"},
         2,
         "",
         "velmora: --verify-audit takes at most the file of one database\nTry 'velmora "
         "--help'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        Outcome result = run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

}  // namespace
}  // namespace velmora::host
