#include "store/store.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "store/config_directory.h"
#include "store/connection_string.h"
#include "store/fair_shared_mutex.h"
#include "store/pg_database.h"
#include "store/restore.h"
#include "store/sqlite_database.h"
#include "store/sqlite_file_name.h"
#include "store/stop_signal.h"
#include "store/store_error.h"

namespace velmora::store {

struct Store::Impl {
    // execute, select and close hold the registry for reading for their whole run; load holds it
    // for writing only while it registers a pool, so a registered pool is never replaced under a
    // running command.
    FairSharedMutex registryLock;
    std::map<std::string, std::unique_ptr<Database>> registry;

    // Held by a load while it takes its list and runs it: migrations run once per run.
    std::mutex migrationsLock;
    std::map<std::string, std::vector<Migration>> pendingMigrations;
    // Every list registered, kept for a restore to check a copy against and migrate it.
    std::map<std::string, std::vector<Migration>> knownMigrations;

    std::mutex optionsLock;
    PoolOptions poolOptions;
    std::string dailyCopiesOf;  // the one database that takes daily copies
    std::optional<std::chrono::milliseconds> dailyCopiesDelay;

    // Watched by every wait of the PostgreSQL databases this store opens.
    std::shared_ptr<StopSignal> stop = std::make_shared<StopSignal>();

    PoolOptions options() {
        std::lock_guard lock(optionsLock);
        return poolOptions;
    }

    std::optional<std::chrono::milliseconds> dailyCopies(const std::string& db) {
        std::lock_guard lock(optionsLock);
        return db == dailyCopiesOf ? dailyCopiesDelay : std::nullopt;
    }

    // The database registered under `db`; the caller holds the registry for reading.
    Database& loaded(const std::string& db) {
        auto found = registry.find(db);
        if (found == registry.end()) {
            throw StoreError("database " + withoutPassword(db) + " not loaded");
        }
        return *found->second;
    }

    std::unique_ptr<Database> open(const std::string& db) {
        std::unique_ptr<Database> database = openEngine(db);
        if (const std::optional<std::chrono::milliseconds> delay = dailyCopies(db)) {
            database->startDailyCopies(*delay);
        }
        return database;
    }

    std::unique_ptr<Database> openEngine(const std::string& db) {
        const std::optional<Engine> engine = engineOf(db);
        if (engine == Engine::postgres) {
            return PgDatabase::open(db, options(), stop);
        }
        if (engine != Engine::sqlite) {
            throw StoreError("invalid connection url: " + withoutPassword(db));
        }
        // Checked before anything is created: a refused name leaves no directory or file.
        const std::string file = sqliteFileName(db);
        return SqliteDatabase::open(ensureConfigurationDirectory() / file, options());
    }
};

Store::Store() : impl_(std::make_unique<Impl>()) {}

Store::~Store() {
    std::unique_lock lock(impl_->registryLock);
    for (auto& [db, database] : impl_->registry) {
        database->close();
    }
}

void Store::registerMigrations(const std::string& db, std::vector<Migration> migrations) {
    std::lock_guard lock(impl_->migrationsLock);
    impl_->knownMigrations[db] = migrations;
    impl_->pendingMigrations[db] = std::move(migrations);
}

void Store::enableDailyCopies(const std::string& db, std::chrono::milliseconds firstDelay) {
    std::lock_guard lock(impl_->optionsLock);
    impl_->dailyCopiesOf = db;
    impl_->dailyCopiesDelay = firstDelay;
}

void Store::setPoolOptions(const PoolOptions& options) {
    std::lock_guard lock(impl_->optionsLock);
    impl_->poolOptions = options;
}

CommandResult Store::load(const std::string& db) {
    try {
        std::unique_ptr<Database> database = impl_->open(db);
        {
            std::lock_guard migrationsLock(impl_->migrationsLock);
            auto pending = impl_->pendingMigrations.extract(db);
            if (!pending.empty()) {
                // On failure the new database is discarded with its connections on the way out.
                database->migrate(pending.mapped());
            }
        }
        std::unique_ptr<Database> replaced;
        {
            std::unique_lock registryLock(impl_->registryLock);
            std::swap(replaced, impl_->registry[db]);
            impl_->registry[db] = std::move(database);
            if (replaced) {
                replaced->close();
            }
        }
        return CommandResult::success(db);
    } catch (const StoreError& error) {
        return CommandResult::failure(error.what());
    }
}

CommandResult Store::execute(const std::string& db, const std::string& query,
                             const nlohmann::json& values) {
    try {
        std::shared_lock registryLock(impl_->registryLock);
        RunTotals totals = impl_->loaded(db).execute(query, values);
        return CommandResult::success(
            ExecuteResult{totals.rowsAffected, totals.lastInsertId}.toJson());
    } catch (const StoreError& error) {
        return CommandResult::failure(error.what(), error.kind());
    }
}

CommandResult Store::select(const std::string& db, const std::string& query,
                            const nlohmann::json& values) {
    try {
        std::shared_lock registryLock(impl_->registryLock);
        return CommandResult::success(impl_->loaded(db).select(query, values));
    } catch (const StoreError& error) {
        return CommandResult::failure(error.what(), error.kind());
    }
}

RestoreOutcome Store::restore(const std::string& db, const std::filesystem::path& copy) {
    if (engineOf(db) != Engine::sqlite) {
        throw StoreError(
            "the database was not restored: a PostgreSQL database is restored with pg_restore "
            "into an empty database");
    }
    const std::filesystem::path file = ensureConfigurationDirectory() / sqliteFileName(db);
    std::unique_ptr<Database> loaded;
    {
        std::unique_lock registryLock(impl_->registryLock);
        if (auto found = impl_->registry.find(db); found != impl_->registry.end()) {
            loaded = std::move(found->second);
            impl_->registry.erase(found);
        }
    }
    if (loaded) {
        loaded->close();  // this program's own use ends here; another program's refuses below
        loaded.reset();
    }
    std::vector<Migration> migrations;
    {
        std::lock_guard migrationsLock(impl_->migrationsLock);
        migrations = impl_->knownMigrations[db];
    }
    // Loaded again whatever happened: the restored copy, migrated forward, or the database as it
    // was when the restore was refused.
    auto loadAgain = [&] {
        {
            std::lock_guard migrationsLock(impl_->migrationsLock);
            impl_->pendingMigrations[db] = migrations;
        }
        return load(db);
    };
    RestoreOutcome outcome;
    try {
        outcome = restoreSqlite(file, copy, migrations);
    } catch (const StoreError&) {
        loadAgain();
        throw;
    }
    if (CommandResult loadedAgain = loadAgain(); !loadedAgain.ok()) {
        throw StoreError(loadedAgain.message());
    }
    return outcome;
}

void Store::stopWaiting() {
    impl_->stop->trigger();
}

CommandResult Store::close(const std::optional<std::string>& db) {
    try {
        std::shared_lock registryLock(impl_->registryLock);
        if (db) {
            impl_->loaded(*db).close();
        } else {
            for (auto& [name, database] : impl_->registry) {
                database->close();
            }
        }
        return CommandResult::success(true);
    } catch (const StoreError& error) {
        return CommandResult::failure(error.what());
    }
}

}  // namespace velmora::store
