#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "store/connection_string.h"
#include "store/store_test_support.h"
#include "support/pg_test_database.h"
#include "support/test_host.h"

namespace velmora::testing {

// The store's tests that hold on both engines: each runs once on a new SQLite file in a temporary
// configuration directory and once on a new PostgreSQL database. The PostgreSQL run is skipped,
// with the reason, only when no server is named (scripts/test.sh always names one).
class StoreEngines : public ::testing::TestWithParam<store::Engine> {
  protected:
    void SetUp() override {
        if (postgres()) {
            if (!PgTestDatabase::serverAvailable()) {
                GTEST_SKIP() << PgTestDatabase::kNoServer;
            }
            pg_.emplace();
            db_ = pg_->conninfo();
        }
    }

    bool postgres() const { return GetParam() == store::Engine::postgres; }
    // The text for this engine, where the two dialects differ.
    std::string sql(const std::string& sqlite, const std::string& postgres) const {
        return this->postgres() ? postgres : sqlite;
    }

    // A run of the program that knows `migrations` for this test's database.
    std::unique_ptr<store::Store> runWith(std::vector<store::Migration> migrations) const {
        auto run = std::make_unique<store::Store>();
        run->registerMigrations(db_, std::move(migrations));
        return run;
    }
    std::vector<store::Migration> migrations(std::size_t count = 4) const {
        auto all = store::migrationsFor(db_);
        all.resize(count);
        return all;
    }
    // A run of the program with the application's migrations, loaded.
    std::unique_ptr<store::Store> loaded() const {
        auto run = runWith(migrations());
        answer(run->load(db_));
        return run;
    }

    nlohmann::json select(store::Store& store, const std::string& query,
                          const nlohmann::json& values = nlohmann::json::array()) const {
        return answer(store.select(db_, query, values));
    }
    nlohmann::json execute(store::Store& store, const std::string& query,
                           const nlohmann::json& values = nlohmann::json::array()) const {
        return answer(store.execute(db_, query, values));
    }

    TestHost test_;  // the temporary configuration directory of the SQLite file
    std::optional<PgTestDatabase> pg_;
    std::string db_ = kVelmoraDb;
};

inline const auto kBothEngines = ::testing::Values(store::Engine::sqlite, store::Engine::postgres);

inline std::string engineName(const ::testing::TestParamInfo<store::Engine>& info) {
    return info.param == store::Engine::postgres ? "PostgreSQL" : "SQLite";
}

}  // namespace velmora::testing
