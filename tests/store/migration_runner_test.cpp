/*
 * Checks how loading a database brings it up to the registered list of migrations, and when it
 * refuses to. Each scenario starts from a fresh TestHost and plays successive runs of the program
 * as separate Store objects on the same SQLite file: one leaves a state behind, the next loads it
 * with its own list. The ledger table _velmora_migrari then shows what was recorded. A Store with
 * no registered migrations opens the file as it stands, which lets a test edit or read a ledger
 * that a normal load would reject.
 */
#include "store/migration_runner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "store/store_test_support.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// A run of the program that knows the given migrations.
std::unique_ptr<store::Store> runWith(std::vector<store::Migration> migrations) {
    // The list is registered before the caller loads, because load is what applies it. Loading is
    // left to the caller, who may expect either success or a failure.
    auto run = std::make_unique<store::Store>();
    run->registerMigrations(kVelmoraDb, std::move(migrations));
    return run;
}

// Sorted by version, so the result tells which versions are recorded but not in what order they
// ran: a ledger of 1, 2, 4 that later gains 3 reads 1, 2, 3, 4.
json ledgerVersions(store::Store& store) {
    json versions = json::array();
    for (const json& row : selectAll(store, "SELECT version FROM _velmora_migrari ORDER BY 1")) {
        versions.push_back(row.at("version"));
    }
    return versions;
}

TEST(MigrationRunner, AppliesWhatIsMissingInListOrder) {
    TestHost test;
    {
        // The block closes this store before the next one opens the file, as when the program
        // exits. The rows are written under the schema of version 2, so the later migrations have
        // to carry existing data along.
        auto older = runWith(firstMigrations(2));
        answer(older->load(kVelmoraDb));
        executeRaw(*older, "INSERT INTO comenzi (masa_id) VALUES (1)");
        executeRaw(*older,
                   "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
                   "pret_unitar_bani, cota_tva) VALUES (1, 1, 'Pizza Margherita', 3200, 11)");
    }
    auto current = runWith(store::velmoraMigrations());
    EXPECT_EQ(answer(current->load(kVelmoraDb)), kVelmoraDb);
    EXPECT_EQ(ledgerVersions(*current), json({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The insert named neither column. cantitate_trimisa does not exist at version 2, so a later
    // migration must also give it a value, 0, in rows that are already there.
    EXPECT_EQ(selectAll(*current, "SELECT cantitate, cantitate_trimisa FROM comenzi_linii"),
              json::parse(R"([{"cantitate":1,"cantitate_trimisa":0}])"));
}

TEST(MigrationRunner, FillsAGapAndComparesTheVersionAfterIt) {
    TestHost test;
    auto migrations = store::velmoraMigrations();
    {
        // Index is version minus one, so this run knows versions 1, 2 and 4 and leaves 3 out.
        auto skipped = runWith({migrations[0], migrations[1], migrations[3]});
        answer(skipped->load(kVelmoraDb));
    }
    auto current = runWith(migrations);
    EXPECT_EQ(answer(current->load(kVelmoraDb)), kVelmoraDb);
    EXPECT_EQ(ledgerVersions(*current), json({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // setari is created by version 3. A count of 0 therefore proves that the skipped script really
    // ran, since the select would fail on a missing table.
    EXPECT_EQ(selectAll(*current, "SELECT COUNT(*) AS n FROM setari"), json::parse(R"([{"n":0}])"));

    // The same gap with a changed version 4 stops at the comparison, after 3 was applied.
    TestHost second;
    {
        // The gap has to be made again under the second host, because the first database now has
        // all twelve versions.
        auto skipped = runWith({migrations[0], migrations[1], migrations[3]});
        answer(skipped->load(kVelmoraDb));
    }
    auto changed = migrations;
    // A trailing newline leaves the SQL's meaning alone but changes the text, and that is enough
    // for the comparison to fail.
    changed[3].sql += "\n";
    auto run = runWith(changed);
    EXPECT_EQ(failure(run->load(kVelmoraDb)),
              "migration 4 was previously applied but has been modified");
    // Loaded without a migration list, so nothing is compared and the ledger of the refused
    // database can be read.
    auto raw = std::make_unique<store::Store>();
    answer(raw->load(kVelmoraDb));
    // Version 3 stays recorded although the load failed: what was applied before the stop is kept,
    // and 5 to 12 are not reached.
    EXPECT_EQ(ledgerVersions(*raw), json({1, 2, 3, 4}));
}

// One way to make a load fail. Either prepare alters the ledger or migrations returns an altered
// list, while the other side stays as the first run left it. The message is compared whole, so it
// also fixes which version gets reported.
struct RefusalCase {
    const char* name;
    std::function<void(store::Store& raw)> prepare;  // on a fully migrated database
    std::function<std::vector<store::Migration>()> migrations;
    const char* message;
};

TEST(MigrationRunner, RefusesALedgerItCannotTrustAndChangesNothing) {
    const RefusalCase cases[] = {
        {"unknown version",
         [](store::Store& raw) {
             // Two unknown versions are added, and the one reported is 90, not 92.
             executeRaw(
                 raw,
                 "INSERT INTO _velmora_migrari (version, description, success, checksum, "
                 "execution_time) VALUES (90, 'viitor', 1, x'00', 0), (92, 'x', 1, x'00', 0)");
         },
         [] { return store::velmoraMigrations(); },
         "migration 90 was previously applied but is missing in the resolved migrations"},
        {"one byte changed in a comment", [](store::Store&) {},
         [] {
             auto migrations = store::velmoraMigrations();
             // Overwrites the second character and keeps the length. The result is no longer valid
             // SQL, but version 2 is already applied, so its text is compared and not run.
             migrations[1].sql[1] = '=';  // "--" becomes "-="
             return migrations;
         },
         "migration 2 was previously applied but has been modified"},
        {"half applied",
         [](store::Store& raw) {
             // Marks versions 3 to 12 as unfinished; the message names the first of them.
             executeRaw(raw, "UPDATE _velmora_migrari SET success = 0 WHERE version >= 3");
         },
         [] { return store::velmoraMigrations(); },
         "migration 3 is partially applied; fix and remove row from `_velmora_migrari` table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost test;
        auto raw = std::make_unique<store::Store>();
        {
            auto first = runWith(store::velmoraMigrations());
            answer(first->load(kVelmoraDb));
        }
        // Opened once the first run has finished, and kept open so that the same store can alter
        // the ledger and read it again after the refusal.
        answer(raw->load(kVelmoraDb));
        c.prepare(*raw);
        // Taken after prepare, so that the comparison at the end shows changes made by the refused
        // load alone.
        json before = selectAll(*raw, "SELECT * FROM _velmora_migrari ORDER BY version");

        auto run = runWith(c.migrations());
        EXPECT_EQ(failure(run->load(kVelmoraDb)), c.message);
        // A refused load leaves the database unloaded in that store, so later queries fail too
        // instead of running against a schema the program does not expect.
        EXPECT_EQ(failure(run->select(kVelmoraDb, "SELECT 1", json::array())),
                  "database sqlite:velmora.db not loaded");
        EXPECT_EQ(selectAll(*raw, "SELECT * FROM _velmora_migrari ORDER BY version"), before);
    }
}

TEST(MigrationRunner, FailingScriptRollsBackWholeMigrationAndIsNotRetriedInTheSameRun) {
    TestHost test;
    {
        auto older = runWith(firstMigrations(2));
        answer(older->load(kVelmoraDb));
        // Version 3 creates a table of this name, so putting one there first makes its script
        // fail.
        executeRaw(*older, "CREATE TABLE setari (cheie TEXT)");
    }
    auto run = runWith(store::velmoraMigrations());
    EXPECT_EQ(failure(run->load(kVelmoraDb)),
              "while executing migration 3: error returned from database: (code: 1) table setari "
              "already exists");

    // Retried in the same run: opens without migrating.
    EXPECT_EQ(answer(run->load(kVelmoraDb)), kVelmoraDb);
    EXPECT_EQ(ledgerVersions(*run), json({1, 2}));
    json columns = selectAll(*run, "SELECT name FROM pragma_table_info('comenzi_linii')");
    // Still the column count of version 2, so the failed migration has left nothing behind in this
    // table.
    EXPECT_EQ(columns.size(), 7u) << columns.dump();  // no cantitate_trimisa
    EXPECT_EQ(selectAll(*run, "SELECT name FROM sqlite_master WHERE name = 'ingrediente'"),
              json::array());  // version 4 not attempted

    // The next run of the program tries version 3 again.
    executeRaw(*run, "DROP TABLE setari");
    // This has to be a new Store: the earlier one opens the database without migrating after its
    // first failure, even now that the table in the way is gone.
    auto nextRun = runWith(store::velmoraMigrations());
    EXPECT_EQ(answer(nextRun->load(kVelmoraDb)), kVelmoraDb);
    EXPECT_EQ(ledgerVersions(*nextRun), json({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(MigrationRunner, FileThatIsNotADatabaseFailsAtTheLedger) {
    TestHost test;
    const auto directory = test.configHome() / "ro.velmora.pos";
    std::filesystem::create_directories(directory);
    for (const char* name : {"velmora.db", "alta.db"}) {
        // The file must have content, since SQLite takes an empty one for a new database. The
        // temporary stream closes at the end of the statement, so the bytes are on file before the
        // load.
        std::ofstream(directory / name) << std::string(4096, 'x');
    }
    store::Store& store = test.host().store();
    // The message names no version, because the failure comes at the ledger, before any single
    // migration starts.
    EXPECT_EQ(failure(store.load(kVelmoraDb)),
              "while executing migrations: error returned from database: (code: 26) file is not "
              "a database");
    // Without migrations the file opens without complaint; the first read fails.
    EXPECT_EQ(answer(store.load("sqlite:alta.db")), "sqlite:alta.db");
    EXPECT_EQ(failure(store.select("sqlite:alta.db", "SELECT * FROM mese", json::array())),
              "error returned from database: (code: 26) file is not a database");
}

}  // namespace
}  // namespace velmora::testing
