#pragma once

#include <gtest/gtest.h>

#include <string>

#include "store/command_result.h"
#include "store/store.h"

namespace velmora::testing {

inline const std::string kVelmoraDb = "sqlite:velmora.db";

// The answer of a command that must succeed; the failure message otherwise shows in the test.
inline nlohmann::json answer(const CommandResult& result) {
    EXPECT_TRUE(result.ok()) << result.message();
    return result.value();
}

inline std::string failure(const CommandResult& result) {
    EXPECT_FALSE(result.ok()) << result.value().dump();
    return result.message();
}

inline nlohmann::json selectAll(store::Store& store, const std::string& query,
                                const std::string& db = kVelmoraDb) {
    return answer(store.select(db, query, nlohmann::json::array()));
}

inline void executeRaw(store::Store& store, const std::string& query,
                       const std::string& db = kVelmoraDb) {
    answer(store.execute(db, query, nlohmann::json::array()));
}

// The first `count` migrations of the application, for databases left at an older version.
inline std::vector<store::Migration> firstMigrations(std::size_t count) {
    auto all = store::velmoraMigrations();
    all.resize(count);
    return all;
}

}  // namespace velmora::testing
