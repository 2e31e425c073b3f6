/*
 * Drives real stores, files and locks to check how a database is copied before migrations and once
 * a day, how old copies are pruned, and how a copy is restored. A test plays an upgrade by loading
 * the same database first with four migrations and then with all of them. Results are read back
 * through the folder's listing, and the copies are also opened directly with SQLite. The last test
 * follows the same upgrade on PostgreSQL, where the copy is a dump that pg_restore loads into a
 * second database.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "store/backup_copy.h"
#include "store/backup_folder.h"
#include "store/config_directory.h"
#include "store/connection_string.h"
#include "store/daily_backup.h"
#include "store/file_lock.h"
#include "store/pg_dump_copy.h"
#include "store/store_error.h"
#include "store/store_test_support.h"
#include "support/pg_test_database.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A SQLite database in a temporary configuration directory, run by one program or another.
class Backups : public ::testing::Test {
  protected:
    // The number of migrations decides which program this plays: 4 is an older release, the full
    // count the current one. The store is returned before load, so a test can enable daily copies
    // first or expect the load to fail.
    std::unique_ptr<store::Store> run(std::size_t migrationCount) const {
        auto store = std::make_unique<store::Store>();
        store->registerMigrations(kVelmoraDb, firstMigrations(migrationCount));
        return store;
    }
    std::unique_ptr<store::Store> current() const { return run(store::velmoraMigrations().size()); }
    fs::path database() const { return store::configurationDirectory() / "velmora.db"; }
    store::BackupFolder folder() const {
        return store::BackupFolder(store::configurationDirectory());
    }
    std::vector<store::BackupEntry> copies(store::BackupKind kind) const {
        std::vector<store::BackupEntry> found;
        // Keeps the order of the listing, which is newest first, and leaves out whatever the
        // listing does not recognise as a copy.
        for (const store::BackupEntry& entry : folder().list()) {
            if (entry.name.kind == kind) {
                found.push_back(entry);
            }
        }
        return found;
    }
    // What a restaurant keeps: an order with its line, an ingredient's stock and a setting.
    static void fillAtSchema4(store::Store& store) {
        // The line inserted next names order 1, so this has to run on a database that has had no
        // orders yet.
        executeRaw(store, "INSERT INTO comenzi (masa_id) VALUES (3)");
        executeRaw(store,
                   "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
                   "pret_unitar_bani, cota_tva, cantitate) VALUES (1, 1, 'Pizza Margherita', "
                   "3200, 11, 2)");
        executeRaw(store, "INSERT INTO ingrediente (nume, um, stoc) VALUES ('Făină', 'kg', 12.5)");
        executeRaw(store,
                   "INSERT INTO setari (cheie, valoare) VALUES ('adresa_imprimanta', "
                   "'192.168.1.50:9100')");
    }
    static json kept(store::Store& store) {
        // Names its columns and orders by id, so a result taken at schema 4 can be compared with
        // one taken after an upgrade, even if a table has gained columns.
        return json::array(
            {selectAll(store, "SELECT masa_id, status FROM comenzi ORDER BY id"),
             selectAll(store, "SELECT nume_produs, cantitate FROM comenzi_linii ORDER BY id"),
             selectAll(store, "SELECT nume, stoc FROM ingrediente ORDER BY id"),
             selectAll(store, "SELECT valoare FROM setari WHERE cheie = 'adresa_imprimanta'")});
    }
    static std::int64_t schemaOf(const fs::path& file) {
        sqlite3* db = nullptr;
        // Opens the file read-only and without a Store, because loading it through one would
        // migrate it and change the version being asked for.
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        const std::int64_t version = store::schemaVersionOf(db);
        sqlite3_close(db);
        return version;
    }

    TestHost test_;
};

TEST_F(Backups, AnExistingDatabaseIsCopiedAndVerifiedBeforeItIsMigratedANewOneIsNot) {
    {
        // The block closes this store at its end, so the next one opens the file as a program
        // started later would.
        auto older = run(4);
        answer(older->load(kVelmoraDb));
        fillAtSchema4(*older);
    }
    EXPECT_TRUE(folder().list().empty()) << "a new database needs no copy";
    json before;
    {
        // The same four migrations again: the database exists now, but there is nothing to apply.
        auto older = run(4);
        answer(older->load(kVelmoraDb));
        before = kept(*older);
    }
    EXPECT_TRUE(folder().list().empty()) << "nothing pending, nothing copied";

    // Only this load finds an existing database with migrations pending, so it is the one that
    // makes a copy.
    auto upgraded = current();
    answer(upgraded->load(kVelmoraDb));
    const auto made = copies(store::BackupKind::beforeMigration);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].name.schemaVersion, 4);
    EXPECT_EQ(made[0].name.programVersion, VELMORA_VERSION);
    // The name says schema 4 and so does the file itself, which shows the copy was taken before
    // the first new migration ran.
    EXPECT_EQ(schemaOf(made[0].path), 4);
    // Exactly read and write for the owner: a copy holds all the data of the database, so group
    // and others get no access.
    EXPECT_EQ(fs::status(made[0].path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // In WAL mode the latest pages can sit in the -wal file, and a copy moved without it would
    // lose them.
    EXPECT_FALSE(fs::exists(made[0].path.string() + "-wal")) << "a copy is one file";
    EXPECT_EQ(kept(*upgraded), before);
}

TEST_F(Backups, AFailedCopyStopsTheLoadWithNothingMigrated) {
    {
        auto older = run(4);
        answer(older->load(kVelmoraDb));
    }
    // A file where the copies folder should be: the copy cannot be written.
    std::ofstream(folder().path()) << "not a folder";
    auto upgraded = current();
    const std::string message = failure(upgraded->load(kVelmoraDb));
    EXPECT_NE(message.find("the database was not migrated"), std::string::npos) << message;
    fs::remove(folder().path());
    // Opened with four migrations so that looking does not change the answer; the current program
    // would migrate the database on load.
    auto older = run(4);
    answer(older->load(kVelmoraDb));
    EXPECT_EQ(selectAll(*older, "SELECT MAX(version) AS v FROM _velmora_migrari"),
              json::parse(R"([{"v":4}])"));
}

TEST_F(Backups, EachKindKeepsOnlyItsNewestCopies) {
    // No store is loaded in this test, so both folders have to be created before files can be
    // written into them.
    store::ensureConfigurationDirectory();
    folder().ensure();
    for (int day = 1; day <= 20; ++day) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2026-01-%02d 12:00:00", day);
        for (store::BackupKind kind :
             {store::BackupKind::daily, store::BackupKind::beforeMigration}) {
            // The files are empty, since rotation is judged here by names alone. Each kind gets
            // 20, one for each day, so the limits of 14 and 5 can be seen separately.
            std::ofstream(folder().path() / store::BackupName{stamp, 7, "0.1.0", kind}.fileName());
        }
    }
    // A leftover of an unfinished copy. It carries the newest date, yet it must neither count
    // among the 14 nor survive the rotation.
    std::ofstream(folder().path() / "velmora_2026-01-20_12-00-00_schema7_0.1.0_zilnica.db.partial");
    std::ofstream(folder().path() / "note.txt") << "the owner's own file";
    folder().rotate(store::BackupKind::daily);
    folder().rotate(store::BackupKind::beforeMigration);
    const auto daily = copies(store::BackupKind::daily);
    ASSERT_EQ(daily.size(), 14u);
    EXPECT_EQ(daily.front().name.takenAt, "2026-01-20 12:00:00");
    // Fourteen copies counted back from the 20th end at the 7th.
    EXPECT_EQ(daily.back().name.takenAt, "2026-01-07 12:00:00");
    EXPECT_EQ(copies(store::BackupKind::beforeMigration).size(), 5u);
    EXPECT_FALSE(fs::exists(folder().path() /
                            "velmora_2026-01-20_12-00-00_schema7_0.1.0_zilnica.db.partial"));
    EXPECT_TRUE(fs::exists(folder().path() / "note.txt"));
}

TEST_F(Backups, TheDailyCopyIsTakenOnceADayAndHoldsTheDatabase) {
    auto store = current();
    answer(store->load(kVelmoraDb));
    executeRaw(*store, "INSERT INTO comenzi (masa_id) VALUES (2)");
    EXPECT_TRUE(store::DailyBackup::copyIfDue(database()));
    // The second call also returns true although it adds no file: the result says that today's
    // copy exists, not that it was made just now.
    EXPECT_TRUE(store::DailyBackup::copyIfDue(database()));
    const auto daily = copies(store::BackupKind::daily);
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].name.takenAt.substr(0, 10), store::localTimestamp().substr(0, 10));
    // Migrations are numbered from 1 without gaps, so their count is also the latest schema
    // version.
    EXPECT_EQ(daily[0].name.schemaVersion,
              static_cast<std::int64_t>(store::velmoraMigrations().size()));

    // While another copy holds the folder, none is started beside it.
    fs::remove(daily[0].path);
    {
        // Today's copy has just been deleted, so one is due again and the false below can come
        // only from the lock, which is held until the block ends.
        const auto busy =
            store::FileLock::tryTake(folder().lockFile(), store::FileLock::Mode::alone);
        ASSERT_TRUE(busy);
        EXPECT_FALSE(store::DailyBackup::copyIfDue(database()));
    }
    EXPECT_TRUE(copies(store::BackupKind::daily).empty());
}

TEST_F(Backups, TheProgramsDailyCopyRunsBesideItAndEndsWithIt) {
    {
        auto program = current();
        // Called before load here and below, so the copying is already enabled when the database
        // opens.
        program->enableDailyCopies(kVelmoraDb, std::chrono::milliseconds(0));
        answer(program->load(kVelmoraDb));
        // Waits at most 500 x 20 ms, about ten seconds, and stops as soon as a copy is listed. The
        // inserts keep the database changing while it is being copied.
        for (int i = 0; i < 500 && copies(store::BackupKind::daily).empty(); ++i) {
            executeRaw(*program, "INSERT INTO comenzi (masa_id) VALUES (5)");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(copies(store::BackupKind::daily).size(), 1u);
    }
    // A program closing in the middle of its copy leaves at most a half-written file.
    auto program = current();
    // With today's copy gone another is due, so the next load has something to start; at(0) throws
    // if the first part left no copy.
    fs::remove(copies(store::BackupKind::daily).at(0).path);
    program->enableDailyCopies(kVelmoraDb, std::chrono::milliseconds(0));
    answer(program->load(kVelmoraDb));
    // Closing straight after the load may catch the copy before it starts, halfway or already
    // done. All three are accepted, so the loop may find no entries, but a file that is listed
    // must open at the full schema.
    program->close(std::nullopt);
    for (const store::BackupEntry& entry : folder().list()) {
        EXPECT_EQ(schemaOf(entry.path),
                  static_cast<std::int64_t>(store::velmoraMigrations().size()));
    }
}

TEST_F(Backups, ARestoredCopyAtAnOlderSchemaComesBackMigratedAndTheCurrentOneIsKept) {
    json atSchema4;
    {
        auto older = run(4);
        answer(older->load(kVelmoraDb));
        fillAtSchema4(*older);
        atSchema4 = kept(*older);
    }
    auto program = current();
    answer(program->load(kVelmoraDb));
    // The copy that the upgrade has just made, still at schema 4 and with the data as it was
    // before the changes below.
    const fs::path copy = copies(store::BackupKind::beforeMigration).at(0).path;
    // The day goes on after the upgrade: a sale, stock used, a setting changed.
    executeRaw(*program, "UPDATE comenzi SET status = 'inchisa' WHERE id = 1");
    executeRaw(*program, "UPDATE ingrediente SET stoc = 3");
    executeRaw(*program, "UPDATE setari SET valoare = '10.0.0.9:9100'");
    const json afterUpgrade = kept(*program);

    // Restores over a database this same program has open. The outcome reports the version the
    // copy had, 4, although the restored database is then migrated to the latest one.
    const store::RestoreOutcome outcome = program->restore(kVelmoraDb, copy);
    EXPECT_EQ(outcome.restoredSchema, 4);
    EXPECT_EQ(kept(*program), atSchema4) << "the restored database is loaded again";
    EXPECT_EQ(selectAll(*program, "SELECT MAX(version) AS v FROM _velmora_migrari"),
              json::array({{{"v", store::velmoraMigrations().size()}}}));
    // SQLite records WAL mode in the database file, so a file put in its place could bring another
    // mode with it; after the restore it must be WAL again.
    EXPECT_EQ(selectAll(*program, "PRAGMA journal_mode"),
              json::parse(R"([{"journal_mode":"wal"}])"));
    // What was there before the restore is a copy of its own, and can be restored in turn.
    ASSERT_FALSE(outcome.keptAside.empty());
    ASSERT_EQ(copies(store::BackupKind::beforeRestore).size(), 1u);
    // Goes back the other way: the copy set aside holds the sale, the stock and the setting
    // changed after the upgrade.
    program->restore(kVelmoraDb, outcome.keptAside);
    EXPECT_EQ(kept(*program), afterUpgrade);
}

TEST_F(Backups, ARestoreIsRefusedForAFileItCannotTrustOrADatabaseInUse) {
    auto program = current();
    answer(program->load(kVelmoraDb));
    // Table 4 marks the live database; it is looked for again once all the refusals are over.
    executeRaw(*program, "INSERT INTO comenzi (masa_id) VALUES (4)");
    ASSERT_TRUE(store::DailyBackup::copyIfDue(database()));
    const fs::path good = copies(store::BackupKind::daily).at(0).path;
    const fs::path scratch = test_.scratch("fisiere");

    const fs::path text = scratch / "text.db";
    std::ofstream(text) << "hello";
    const fs::path foreign = scratch / "straina.db";
    {
        sqlite3* db = nullptr;
        sqlite3_open(foreign.c_str(), &db);
        // A valid SQLite file without the migrations table, so it gets past the file format check
        // and fails on whose database it is.
        sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const fs::path newer = scratch / "noua.db";
    // Starts from a good copy, so the migration row numbered 99, higher than any this program
    // knows, is what sets it apart.
    fs::copy_file(good, newer);
    {
        sqlite3* db = nullptr;
        sqlite3_open(newer.c_str(), &db);
        sqlite3_exec(db,
                     "INSERT INTO _velmora_migrari (version, description, success, checksum, "
                     "execution_time) VALUES (99, 'din viitor', TRUE, x'00', 1)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    struct Case {
        fs::path file;
        std::string says;
    };
    // lipsa.db is never created: a missing file is refused with the same message as one that is
    // not SQLite.
    for (const Case& c : {Case{scratch / "lipsa.db", "is not a SQLite database file"},
                          Case{text, "is not a SQLite database file"},
                          Case{foreign, "not a database of this program"},
                          Case{newer, "made by a newer version of the program"}}) {
        try {
            program->restore(kVelmoraDb, c.file);
            // Reached only if restore returns. The message is checked as well, so a refusal for
            // some other reason does not pass.
            ADD_FAILURE() << c.file << " was restored";
        } catch (const store::StoreError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.file << ": " << error.what();
        }
    }
    // Another program on the terminal has the database open.
    {
        // Stands in for a second program. A shared lock can be taken while this program has the
        // database open, and holding it is enough to refuse even the good copy.
        const auto other = store::FileLock::tryTake(store::databaseUseLockFile(database()),
                                                    store::FileLock::Mode::shared);
        ASSERT_TRUE(other);
        try {
            program->restore(kVelmoraDb, good);
            ADD_FAILURE() << "restored under a running program";
        } catch (const store::StoreError& error) {
            EXPECT_NE(std::string(error.what()).find("open in a running program"),
                      std::string::npos)
                << error.what();
        }
    }
    // Nothing was replaced and the program goes on with its database.
    EXPECT_EQ(selectAll(*program, "SELECT masa_id FROM comenzi"),
              json::parse(R"([{"masa_id":4}])"));
    // A refused restore must stop before it sets the current database aside, so no copy of that
    // kind may appear.
    EXPECT_TRUE(copies(store::BackupKind::beforeRestore).empty());
    // Looks at the entries directly in the configuration directory, where an abandoned restore
    // could leave a half-copied file beside the database.
    const auto stray =
        std::count_if(fs::directory_iterator(store::configurationDirectory()),
                      fs::directory_iterator(), [](const fs::directory_entry& e) {
                          return e.path().string().find(".partial") != std::string::npos;
                      });
    EXPECT_EQ(stray, 0);
}

TEST_F(Backups, ADatabaseBeingRestoredIsNotOpenedMeanwhile) {
    store::ensureConfigurationDirectory();
    // Holding the lock alone plays a restore in progress. The load then has to report a failure
    // instead of opening a file that is about to be replaced.
    const auto restoring = store::FileLock::tryTake(store::databaseUseLockFile(database()),
                                                    store::FileLock::Mode::alone);
    ASSERT_TRUE(restoring);
    auto program = current();
    EXPECT_NE(failure(program->load(kVelmoraDb)).find("being restored"), std::string::npos);
}

// On the shared database the copy before migrating is pg_dump's, restored with pg_restore into an
// empty database, which the program then migrates forward like any older database.
TEST(BackupsOnPostgreSQL, ADumpTakenBeforeMigratingRestoresIntoAnEmptyDatabase) {
    // Both checks skip the test rather than fail it, since neither a server nor the client tools
    // can be expected on each machine.
    if (!PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << PgTestDatabase::kNoServer;
    }
    if (!store::pgDumpInstalled()) {
        GTEST_SKIP() << "pg_dump and pg_restore are not installed here";
    }
    TestHost test;
    PgTestDatabase original;
    const std::vector<store::Migration> all = store::migrationsFor(original.conninfo());
    json atSchema4;
    {
        store::Store older;
        // Takes the first four of the same list that the upgrade registers in full, so the later
        // load finds exactly the rest pending.
        older.registerMigrations(original.conninfo(), {all.begin(), all.begin() + 4});
        answer(older.load(original.conninfo()));
        for (const char* sql :
             {"INSERT INTO comenzi (masa_id) VALUES (3)",
              "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
              "cota_tva, cantitate) VALUES (1, 1, 'Pizza Margherita', 3200, 11, 2)",
              "INSERT INTO ingrediente (nume, um, stoc) VALUES ('Făină', 'kg', 12.5)"}) {
            answer(older.execute(original.conninfo(), sql, json::array()));
        }
        // Ingredients are joined without a condition, giving one row per order line and
        // ingredient. The same query runs after the restore, so the two results compare directly.
        atSchema4 = answer(older.select(original.conninfo(),
                                        "SELECT c.masa_id, l.nume_produs, l.cantitate, i.stoc FROM "
                                        "comenzi c JOIN comenzi_linii l ON l.comanda_id = c.id, "
                                        "ingrediente i",
                                        json::array()));
    }
    {
        store::Store upgraded;
        upgraded.registerMigrations(original.conninfo(), all);
        answer(upgraded.load(original.conninfo()));
    }
    const store::BackupFolder folder(store::configurationDirectory());
    const auto copies = folder.list();
    // One dump in all: the older program's first load, on a new database, made none.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].name.kind, store::BackupKind::beforeMigration);
    EXPECT_EQ(copies[0].name.schemaVersion, 4);
    EXPECT_EQ(copies[0].name.extension, ".dump");

    PgTestDatabase restored;
    // The single quotes keep the connection string, spaces included, as one shell argument. With
    // --no-owner the restored objects belong to the connecting user, so the original owner need
    // not exist.
    const std::string command = "pg_restore --no-owner --dbname='" + restored.conninfo() + "' '" +
                                copies[0].path.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    store::Store program;
    program.registerMigrations(restored.conninfo(), all);
    // The dump brought its migration records along, so this load continues from version 4 instead
    // of creating the tables again.
    answer(program.load(restored.conninfo()));
    EXPECT_EQ(answer(program.select(restored.conninfo(),
                                    "SELECT c.masa_id, l.nume_produs, l.cantitate, i.stoc FROM "
                                    "comenzi c JOIN comenzi_linii l ON l.comanda_id = c.id, "
                                    "ingrediente i",
                                    json::array())),
              atSchema4);
    EXPECT_EQ(
        answer(program.select(restored.conninfo(), "SELECT MAX(version) AS v FROM _velmora_migrari",
                              json::array())),
        json::array({{{"v", all.size()}}}));
}

}  // namespace
}  // namespace velmora::testing
