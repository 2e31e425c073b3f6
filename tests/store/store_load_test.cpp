/*
 * Checks what loading a database does, on real SQLite files beneath each test's temporary
 * configuration directory: what a first load creates, what a repeated load leaves alone, and which
 * connection strings are refused. Commands go either through the host by name or straight to its
 * store; `answer` and `failure` unwrap the result and also check that it succeeded or failed.
 * Error texts are compared whole, so rewording a message means changing it here too. The last
 * tests change environment variables of the whole process, which have to be put back before
 * another test reads them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "store/config_directory.h"
#include "store/database_choice.h"
#include "store/store.h"
#include "store/store_error.h"
#include "store/store_test_support.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using namespace std::string_literals;

TEST(StoreLoad, FirstLoadCreatesDirectoryFileInWalModeSchemaAndDemoData) {
    TestHost test;
    const auto directory = test.configHome() / "ro.velmora.pos";
    // Without this the load could pass by finding a directory that was already there.
    ASSERT_FALSE(std::filesystem::exists(test.configHome()));

    // A load answers with the connection string it was given, which is the key later calls use to
    // name the database.
    EXPECT_EQ(answer(test.host().invoke("plugin:sql|load", {{"db", kVelmoraDb}})), kVelmoraDb);

    EXPECT_TRUE(std::filesystem::is_regular_file(directory / "velmora.db"));
    store::Store& store = test.host().store();
    EXPECT_EQ(selectAll(store, "PRAGMA journal_mode"), json::parse(R"([{"journal_mode":"wal"}])"));
    // Foreign keys are a setting of the connection and not of the file, so this has to be asked
    // through the store's own connection; a separate one would report its own setting.
    EXPECT_EQ(selectAll(store, "PRAGMA foreign_keys"), json::parse(R"([{"foreign_keys":1}])"));

    // The checksum is reduced to its length and type and the run time to its sign, so the expected
    // rows stay the same from run to run and when a migration's text is edited.
    json ledger = selectAll(store,
                            "SELECT version, description, success, length(checksum) AS n, "
                            "typeof(checksum) AS t, execution_time >= 0 AS timed FROM "
                            "_velmora_migrari ORDER BY version");
    // Each migration has its row here, so a new one needs another row with the next version and
    // its exact description.
    EXPECT_EQ(ledger, json::parse(R"([
        {"version":1,"description":"schema initiala","success":1,"n":48,"t":"blob","timed":1},
        {"version":2,"description":"date demo","success":1,"n":48,"t":"blob","timed":1},
        {"version":3,"description":"imprimare bucatarie","success":1,"n":48,"t":"blob","timed":1},
        {"version":4,"description":"gestiune","success":1,"n":48,"t":"blob","timed":1},
        {"version":5,"description":"bon fiscal rezervat","success":1,"n":48,"t":"blob",
         "timed":1},
        {"version":6,"description":"bon fiscal confirmat","success":1,"n":48,"t":"blob",
         "timed":1},
        {"version":7,"description":"jetoane scriere","success":1,"n":48,"t":"blob",
         "timed":1},
        {"version":8,"description":"citiri rapide","success":1,"n":48,"t":"blob","timed":1},
        {"version":9,"description":"personal jurnal","success":1,"n":48,"t":"blob","timed":1},
        {"version":10,"description":"bonuri bucatarie","success":1,"n":48,"t":"blob",
         "timed":1},
        {"version":11,"description":"plati parti","success":1,"n":48,"t":"blob","timed":1},
        {"version":12,"description":"sesiuni casa","success":1,"n":48,"t":"blob","timed":1}])"));

    // Eight tables that must start empty are added into one number: counts cannot be negative, so
    // a sum of 0 means each of them is empty.
    json counts = selectAll(
        store,
        "SELECT (SELECT COUNT(*) FROM categorii) AS categorii, (SELECT COUNT(*) FROM produse) "
        "AS produse, (SELECT COUNT(*) FROM mese) AS mese, (SELECT COUNT(*) FROM comenzi) + "
        "(SELECT COUNT(*) FROM comenzi_linii) + (SELECT COUNT(*) FROM setari) + (SELECT COUNT(*) "
        "FROM ingrediente) + (SELECT COUNT(*) FROM retete) + (SELECT COUNT(*) FROM niruri) + "
        "(SELECT COUNT(*) FROM nir_linii) + (SELECT COUNT(*) FROM miscari_stoc) AS altele");
    EXPECT_EQ(counts, json::parse(R"([{"categorii":7,"produse":22,"mese":14,"altele":0}])"));

    // Spot checks of the demo rows and of the defaults they rely on.
    EXPECT_EQ(selectAll(store, "SELECT * FROM produse WHERE id IN (1, 22) ORDER BY id"),
              json::parse(R"([
        {"id":1,"categorie_id":1,"nume":"Pizza Margherita","pret_bani":3200,"cota_tva":11,
         "pozitie":1,"activ":1},
        {"id":22,"categorie_id":7,"nume":"Vin pahar 150ml","pret_bani":1600,"cota_tva":21,
         "pozitie":5,"activ":1}])"));
    // Ordering by the lowest position gives the zones a fixed order. The groups agree with the 14
    // tables counted above: 8 + 4 + 2, with Terasa starting at 9 after Salon's eight and Bar at 13
    // after Terasa's four.
    EXPECT_EQ(selectAll(store,
                        "SELECT zona, COUNT(*) AS n, MIN(pozitie) AS p FROM mese GROUP BY "
                        "zona ORDER BY p"),
              json::parse(R"([{"zona":"Salon","n":8,"p":1},{"zona":"Terasa","n":4,"p":9},
                              {"zona":"Bar","n":2,"p":13}])"));
}

TEST(StoreLoad, SecondLoadMigratesNothingAndKeepsData) {
    TestHost test;
    store::Store& store = test.host().store();
    answer(store.load(kVelmoraDb));
    executeRaw(store, "INSERT INTO setari (cheie, valoare) VALUES ('k', 'v')");
    // Whole rows are kept, checksum and run time included, so a migration that ran again or a row
    // that was rewritten would show as a difference.
    json ledger = selectAll(store, "SELECT * FROM _velmora_migrari ORDER BY version");

    EXPECT_EQ(answer(store.load(kVelmoraDb)), kVelmoraDb);
    EXPECT_EQ(selectAll(store, "SELECT * FROM _velmora_migrari ORDER BY version"), ledger);
    EXPECT_EQ(selectAll(store, "SELECT valoare FROM setari"), json::parse(R"([{"valoare":"v"}])"));

    // A later run of the program finds every migration applied and runs none.
    store::Store nextRun;
    // A new store knows no migrations until they are registered, so this comes before its load.
    // The first store still has the same file open.
    nextRun.registerMigrations(kVelmoraDb, store::velmoraMigrations());
    EXPECT_EQ(answer(nextRun.load(kVelmoraDb)), kVelmoraDb);
    EXPECT_EQ(selectAll(nextRun, "SELECT * FROM _velmora_migrari ORDER BY version"), ledger);
}

TEST(StoreLoad, OtherFileNameIsCreatedEmptyBesideTheApplicationDatabase) {
    TestHost test;
    store::Store& store = test.host().store();
    EXPECT_EQ(answer(store.load("sqlite:alta.db")), "sqlite:alta.db");
    EXPECT_TRUE(std::filesystem::exists(test.configHome() / "ro.velmora.pos" / "alta.db"));
    // An empty sqlite_master means that not even the ledger table was made: the application's
    // migrations belong to the other connection string.
    EXPECT_EQ(selectAll(store, "SELECT name FROM sqlite_master", "sqlite:alta.db"), json::array());
    EXPECT_EQ(selectAll(store, "PRAGMA journal_mode", "sqlite:alta.db"),
              json::parse(R"([{"journal_mode":"wal"}])"));
}

TEST(StoreLoad, RefusesConnectionStringsOfAnotherForm) {
    TestHost test;
    // The prefix is matched by case, so "SQLITE:" is refused. These messages end with the string
    // itself, without the plain name rule, which is added only once the "sqlite:" form is
    // recognised.
    for (std::string db : {"velmora.db", "postgres:velmora.db", "SQLITE:velmora.db", ""}) {
        EXPECT_EQ(failure(test.host().store().load(db)), "invalid connection url: " + db);
    }
}

// Every regular file under `root`, for the checks that a load wrote nowhere else.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    // The recursive iterator throws on a missing root, and a refused load may leave nothing to
    // walk.
    if (!std::filesystem::exists(root)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // Directories are walked but not listed, so an empty directory left by a load does not
        // count as a file written.
        if (!entry.is_directory()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Starts with a space because it is appended directly to the refused string.
const std::string kPlainNameRule =
    " (the SQLite file must be a plain name in the configuration directory: not empty, \".\" or "
    "\"..\", without \"/\", \"\\\" or control characters)";

TEST(StoreLoad, SqliteFileIsAPlainNameInsideTheConfigurationDirectory) {
    TestHost test;
    // Every escape below lands inside the test's own temporary directory, where it would show.
    const auto root = test.configHome().parent_path();
    const auto directory = test.configHome() / "ro.velmora.pos";
    const std::string absolute = "sqlite:" + (root / "absolut.db").string();
    struct Refused {
        std::string db;
        std::string shown;  // in the message, control characters escaped
    };
    // From the database directory, "../../trav.db" would land in `root` and "../trav.db" in the
    // configuration home, both of which are searched below. The `s` suffix keeps the zero byte in
    // "a\0b.db"; a plain literal would be cut to "sqlite:a" and test something else.
    const std::vector<Refused> refused = {
        {"sqlite:../../trav.db", "sqlite:../../trav.db"},
        {"sqlite:../trav.db", "sqlite:../trav.db"},
        {absolute, absolute},
        {"sqlite:sub/velmora.db", "sqlite:sub/velmora.db"},
        {"sqlite:velmora.db/", "sqlite:velmora.db/"},
        {"sqlite:..\\trav.db", "sqlite:..\\trav.db"},
        {"sqlite:", "sqlite:"},
        {"sqlite:.", "sqlite:."},
        {"sqlite:..", "sqlite:.."},
        {"sqlite:a\0b.db"s, "sqlite:a\\u0000b.db"},
        {"sqlite:a\nb.db", "sqlite:a\\u000ab.db"},
        {"sqlite:a\tb.db", "sqlite:a\\u0009b.db"},
        {"sqlite:a\x7f.db", "sqlite:a\\u007f.db"},
        {"sqlite:a\u0085b.db", "sqlite:a\\u0085b.db"},
    };
    for (const Refused& name : refused) {
        SCOPED_TRACE(name.shown);
        EXPECT_EQ(failure(test.host().invoke("plugin:sql|load", {{"db", name.db}})),
                  "invalid connection url: " + name.shown + kPlainNameRule);
    }
    EXPECT_EQ(filesUnder(root), std::vector<std::filesystem::path>{});

    // Names that stay in the directory are files there, however they are spelt.
    const std::vector<std::string> accepted = {"velmora.db",  "alta.db",         "a..b.db",
                                               ".ascunsa.db", "vânzări 2025.db", "file:x.db"};
    // "a..b.db" shows that two dots are refused only as the entire name, and "file:x.db" that it
    // is not read as a URI. In UTF-8 "ă" is C4 83, so a check for control characters made byte by
    // byte would wrongly refuse it over the 83.
    for (const std::string& name : accepted) {
        EXPECT_EQ(answer(test.host().invoke("plugin:sql|load", {{"db", "sqlite:" + name}})),
                  "sqlite:" + name);
        EXPECT_TRUE(std::filesystem::is_regular_file(directory / name)) << name;
    }
    // Compares the parent and not the names, since SQLite may keep -wal and -shm files beside each
    // database.
    for (const auto& file : filesUnder(root)) {
        EXPECT_EQ(file.parent_path(), directory) << file;
    }
}

TEST(StoreLoad, TheTerminalsChosenDatabaseFollowsTheSameRule) {
    TestHost test;  // puts the variable back afterwards
    const auto root = test.configHome().parent_path();
    const auto directory = test.configHome() / "ro.velmora.pos";

    // Set before the host is built, so that the host's choice of database comes from it.
    setenv(store::kDatabaseVariable, "sqlite:../../din_variabila.db", 1);
    auto terminal = host::Host::forApplication();
    EXPECT_EQ(failure(terminal->invoke("plugin:sql|load", {{"db", terminal->database()}})),
              "invalid connection url: sqlite:../../din_variabila.db" + kPlainNameRule);

    // With the variable gone, the choice has to come from the file written next.
    unsetenv(store::kDatabaseVariable);
    std::filesystem::create_directories(directory);
    const std::string absolute = "sqlite:" + (root / "din_fisier.db").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next host reads it. The newline is not part of the choice: the message expected below
    // has none.
    std::ofstream(directory / store::kDatabaseFile) << absolute << "\n";
    terminal = host::Host::forApplication();
    EXPECT_EQ(failure(terminal->invoke("plugin:sql|load", {{"db", terminal->database()}})),
              "invalid connection url: " + absolute + kPlainNameRule);

    // The choice file alone remains, so a refused choice did not fall back to creating the default
    // database either.
    EXPECT_EQ(filesUnder(root),
              std::vector<std::filesystem::path>{directory / store::kDatabaseFile});
}

TEST(StoreLoad, UnopenableFileFailsWithTheDatabaseMessage) {
    TestHost test;
    // A directory where the file should be: SQLite cannot open it as a database.
    std::filesystem::create_directories(test.configHome() / "ro.velmora.pos" / "velmora.db");
    EXPECT_EQ(failure(test.host().store().load(kVelmoraDb)),
              "error returned from database: (code: 14) unable to open database file");
    // A failed load leaves nothing registered under the name, so a later query is told that the
    // database is not loaded.
    EXPECT_EQ(failure(test.host().store().select(kVelmoraDb, "SELECT 1", json::array())),
              "database sqlite:velmora.db not loaded");
}

TEST(ConfigurationDirectory, FollowsXdgWhenAbsoluteElseHome) {
    TestHost test;  // restores XDG_CONFIG_HOME afterwards
    const char* previousHome = std::getenv("HOME");
    // Copied now because the text `getenv` points to may change once HOME is set below; afterwards
    // the pointer serves only to tell whether HOME existed.
    std::string savedHome = previousHome != nullptr ? previousHome : "";

    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(store::configurationDirectory(), "/tmp/xdg/ro.velmora.pos");
    // A relative XDG_CONFIG_HOME is ignored and not resolved against the working directory, so
    // HOME decides as if it were unset.
    setenv("XDG_CONFIG_HOME", "relative/xdg", 1);
    setenv("HOME", "/home/casier", 1);
    EXPECT_EQ(store::configurationDirectory(), "/home/casier/.config/ro.velmora.pos");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(store::configurationDirectory(), "/home/casier/.config/ro.velmora.pos");
    unsetenv("HOME");
    // With neither variable there is no directory to name, and the function throws instead of
    // returning a relative path.
    EXPECT_THROW(store::configurationDirectory(), store::StoreError);

    if (previousHome != nullptr) {
        setenv("HOME", savedHome.c_str(), 1);
    }
}

}  // namespace
}  // namespace velmora::testing
