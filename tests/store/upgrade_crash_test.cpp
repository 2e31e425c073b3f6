// An upgrade killed with SIGKILL at random moments of its copy and of its migrations, again and
// again: after each kill the database is whole, with every row, at the old schema or with whole
// migrations applied on top of it (each migration is one transaction, so a kill between two
// leaves the first applied, and the next start goes on from there); every copy the folder lists
// is whole; and once a migration has been applied, the copy taken before it is there. Each kill
// starts again from the same old database, and every few kills the next start (a load in this
// process) finishes the upgrade from whatever was left. VELMORA_CRASH_KILLS sets the kills
// (scripts/crash_consistency.sh runs the long version), VELMORA_CRASH_SEED the seed of the delays.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>

#include "store/backup_copy.h"
#include "store/backup_folder.h"
#include "store/config_directory.h"
#include "store/connection.h"
#include "store/store_test_support.h"
#include "support/crash_worker.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kOldSchema = 4;

std::int64_t fromEnvironment(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::stoll(text) : fallback;
}

// A database file as a new start finds it: opened on its own, log recovered.
struct Seen {
    std::string integrity;
    std::int64_t schema = 0;
    std::int64_t halfApplied = 0;
    std::map<std::string, std::int64_t> rows;  // of the tables the old schema had
};

Seen look(const fs::path& file, const std::map<std::string, std::int64_t>& tablesOf) {
    Seen seen;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        seen.integrity = "cannot open";
        return seen;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        seen.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    seen.schema = store::schemaVersionOf(db);
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM _velmora_migrari WHERE success = FALSE", -1,
                       &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        seen.halfApplied = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [table, count] : store::tableRowCounts(db)) {
        if (tablesOf.count(table) != 0 && table != "_velmora_migrari" && table != "sqlite_stat1") {
            seen.rows[table] = count;
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return seen;
}

class UpgradeCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        if (TestHost::onPostgres()) {
            GTEST_SKIP() << "the copy before migrating a file is SQLite's";
        }
        {
            store::Store older;
            older.registerMigrations(kVelmoraDb, firstMigrations(kOldSchema));
            answer(older.load(kVelmoraDb));
            // Enough history that copying and migrating take a while to kill into.
            executeRaw(older,
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "20000) INSERT INTO comenzi (masa_id, status, inchisa_la, total_bani, "
                       "mod_plata) SELECT 1 + i % 8, 'inchisa', printf('2026-%02d-%02d 12:00:00', "
                       "1 + i % 12, 1 + i % 28), 6400, CASE i % 2 WHEN 0 THEN 'numerar' ELSE "
                       "'card' END FROM n");
            executeRaw(older,
                       "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
                       "pret_unitar_bani, cota_tva, cantitate, cantitate_trimisa) SELECT id, 1, "
                       "'Pizza Margherita', 3200, 11, 2, 2 FROM comenzi");
            executeRaw(older,
                       "INSERT INTO setari (cheie, valoare) VALUES ('folder_fiscal', '/srv')");
        }
        template_ = host_.scratch("sablon") / "velmora.db";
        fs::copy_file(database(), template_);
        sqlite3* db = nullptr;
        sqlite3_open(template_.c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        oldTables_ = store::tableRowCounts(db);
        // SQLite's counters of AUTOINCREMENT keys gain a row for every new table that is filled.
        oldTables_.erase("sqlite_sequence");
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        expected_ = look(template_, oldTables_);
        ASSERT_EQ(expected_.schema, kOldSchema);
    }

    fs::path database() const { return store::configurationDirectory() / "velmora.db"; }
    store::BackupFolder folder() const {
        return store::BackupFolder(store::configurationDirectory());
    }

    // The old database again, and no copies.
    void startOver() const {
        std::error_code ignored;
        fs::remove_all(folder().path(), ignored);
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::remove(database().string() + suffix, ignored);
        }
        fs::copy_file(template_, database(), fs::copy_options::overwrite_existing);
    }

    TestHost host_;
    fs::path template_;
    std::map<std::string, std::int64_t> oldTables_;
    Seen expected_;
};

TEST_F(UpgradeCrash, AKilledUpgradeLeavesTheOldOrTheMigratedDatabaseWholeAndItsCopy) {
    const std::int64_t current = static_cast<std::int64_t>(store::velmoraMigrations().size());
    // How long the copy and the whole upgrade run here, to spread the kills over both.
    std::chrono::microseconds copyTime{0};
    std::chrono::microseconds upgradeTime{0};
    {
        startOver();
        const auto begin = std::chrono::steady_clock::now();
        std::unique_ptr<store::Connection> old = store::Connection::open(database());
        store::writeVerifiedCopy(
            *old, folder(), {"2000-01-01 00:00:00", kOldSchema, "0", store::BackupKind::daily});
        copyTime = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - begin);
    }
    {
        startOver();
        const auto begin = std::chrono::steady_clock::now();
        store::Store program;
        program.registerMigrations(kVelmoraDb, store::velmoraMigrations());
        answer(program.load(kVelmoraDb));
        upgradeTime = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - begin);
    }

    const auto seed = static_cast<std::uint64_t>(
        fromEnvironment("VELMORA_CRASH_SEED",
                        std::chrono::system_clock::now().time_since_epoch().count() & 0xffffffff));
    const std::int64_t kills = fromEnvironment("VELMORA_CRASH_KILLS", 25);
    std::mt19937_64 random(seed);
    // Every other kill falls within the copy's time (from the load's start), the others anywhere
    // up to past the upgrade's end: the worker's own load may run slower than this process's.
    std::uniform_int_distribution<std::int64_t> duringCopyUs(0, 3 * copyTime.count() / 2);
    std::uniform_int_distribution<std::int64_t> anyTimeUs(0, 2 * upgradeTime.count());

    int old = 0, copied = 0, migrated = 0, problems = 0;
    for (std::int64_t kill = 0; kill < kills; ++kill) {
        startOver();
        const std::int64_t delay = kill % 2 == 0 ? duringCopyUs(random) : anyTimeUs(random);
        const CrashRun run =
            runWorkerAndKill(CrashOperation::Upgrade, 0, std::chrono::microseconds(delay));
        EXPECT_TRUE(run.killed) << run.ending;
        const Seen seen = look(database(), oldTables_);
        bool copyThere = false;
        for (const store::BackupEntry& entry : folder().list()) {
            const Seen copy = look(entry.path, oldTables_);
            copyThere = copyThere || (entry.name.kind == store::BackupKind::beforeMigration &&
                                      entry.name.schemaVersion == kOldSchema);
            if (copy.integrity != "ok" || copy.schema != kOldSchema ||
                copy.rows != expected_.rows) {
                ++problems;
                ADD_FAILURE() << "kill " << kill << ": the copy " << entry.path << " is not whole";
            }
        }
        const bool intact = seen.integrity == "ok" && seen.halfApplied == 0 &&
                            seen.rows == expected_.rows && seen.schema >= kOldSchema &&
                            seen.schema <= current;
        if (!intact || (seen.schema > kOldSchema && !copyThere)) {
            ++problems;
            ADD_FAILURE() << "kill " << kill << " (seed " << seed << "): integrity "
                          << seen.integrity << ", schema " << seen.schema << ", half applied "
                          << seen.halfApplied << ", copy " << copyThere;
        }
        (seen.schema > kOldSchema ? migrated : copyThere ? copied : old) += 1;
        if (kill % 5 == 4) {
            // The next start finishes the upgrade from what the kill left.
            store::Store next;
            next.registerMigrations(kVelmoraDb, store::velmoraMigrations());
            answer(next.load(kVelmoraDb));
            EXPECT_EQ(look(database(), oldTables_).rows, expected_.rows);
        }
    }
    std::cout << "crash-consistency upgrade: " << kills << " kills: " << old
              << " before the copy was whole, " << copied << " with the copy and the old schema, "
              << migrated << " with migrations applied; " << problems << " inconsistencies (seed "
              << seed << ")" << std::endl;
}

}  // namespace
}  // namespace velmora::testing
