#include "store/store.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "store/config_directory.h"
#include "store/fair_shared_mutex.h"
#include "store/migration_runner.h"
#include "store/pool.h"
#include "store/row_decoder.h"
#include "store/store_error.h"

namespace velmora::store {

struct Store::Impl {
    // execute, select and close hold the registry for reading for their whole run; load holds it
    // for writing only while it registers a pool, so a registered pool is never replaced under a
    // running command.
    FairSharedMutex registryLock;
    std::map<std::string, std::unique_ptr<Pool>> registry;

    // Held by a load while it takes its list and runs it: migrations run once per run.
    std::mutex migrationsLock;
    std::map<std::string, std::vector<Migration>> pendingMigrations;

    // Makes "create the file when nothing is there" one step for concurrent loads, so none opens
    // a file that another is still switching to write-ahead-log mode.
    std::mutex creationLock;

    std::mutex optionsLock;
    PoolOptions poolOptions;

    PoolOptions options() {
        std::lock_guard lock(optionsLock);
        return poolOptions;
    }

    // The pool registered under `db`; the caller holds the registry for reading.
    Pool& loaded(const std::string& db) {
        auto found = registry.find(db);
        if (found == registry.end()) {
            throw StoreError("database " + db + " not loaded");
        }
        return *found->second;
    }
};

Store::Store() : impl_(std::make_unique<Impl>()) {}

Store::~Store() {
    std::unique_lock lock(impl_->registryLock);
    for (auto& [db, pool] : impl_->registry) {
        pool->close();
    }
}

void Store::registerMigrations(const std::string& db, std::vector<Migration> migrations) {
    std::lock_guard lock(impl_->migrationsLock);
    impl_->pendingMigrations[db] = std::move(migrations);
}

void Store::setPoolOptions(const PoolOptions& options) {
    std::lock_guard lock(impl_->optionsLock);
    impl_->poolOptions = options;
}

CommandResult Store::load(const std::string& db) {
    try {
        const auto colon = db.find(':');
        if (colon == std::string::npos || db.substr(0, colon) != "sqlite") {
            return CommandResult::failure("invalid connection url: " + db);
        }
        const std::filesystem::path path = ensureConfigurationDirectory() / db.substr(colon + 1);
        {
            std::lock_guard creation(impl_->creationLock);
            std::error_code ignored;
            if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) {
                Connection::create(path);
            }
        }
        auto pool = std::make_unique<Pool>(path, impl_->options());
        {
            Pool::Lease first = pool->acquire();  // a file that cannot be opened fails here
            std::lock_guard migrationsLock(impl_->migrationsLock);
            auto pending = impl_->pendingMigrations.extract(db);
            if (!pending.empty()) {
                // On failure the new pool is discarded with its connections on the way out.
                MigrationRunner(*first).run(pending.mapped());
            }
        }
        std::unique_ptr<Pool> replaced;
        {
            std::unique_lock registryLock(impl_->registryLock);
            std::swap(replaced, impl_->registry[db]);
            impl_->registry[db] = std::move(pool);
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
        Pool::Lease connection = impl_->loaded(db).acquire();
        RunTotals totals = connection->run(query, values);
        return CommandResult::success(
            ExecuteResult{totals.rowsAffected, totals.lastInsertId}.toJson());
    } catch (const StoreError& error) {
        return CommandResult::failure(error.what());
    }
}

CommandResult Store::select(const std::string& db, const std::string& query,
                            const nlohmann::json& values) {
    try {
        std::shared_lock registryLock(impl_->registryLock);
        Pool::Lease connection = impl_->loaded(db).acquire();
        nlohmann::json rows = nlohmann::json::array();
        RowDecoder decoder;
        connection->run(query, values, [&](const Statement& statement) {
            rows.push_back(decoder.row(statement));
        });
        return CommandResult::success(std::move(rows));
    } catch (const StoreError& error) {
        return CommandResult::failure(error.what());
    }
}

CommandResult Store::close(const std::optional<std::string>& db) {
    try {
        std::shared_lock registryLock(impl_->registryLock);
        if (db) {
            impl_->loaded(*db).close();
        } else {
            for (auto& [name, pool] : impl_->registry) {
                pool->close();
            }
        }
        return CommandResult::success(true);
    } catch (const StoreError& error) {
        return CommandResult::failure(error.what());
    }
}

}  // namespace velmora::store
