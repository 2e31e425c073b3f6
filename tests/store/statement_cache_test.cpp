/*
 * Checks the cache of statements keyed by their SQL text, first alone with room for three, then
 * inside an open connection. There the cache's own size is compared with the statements SQLite
 * reports as still prepared.
 */
#include "store/statement_cache.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "store/connection.h"
#include "store/store_error.h"
#include "support/test_host.h"

namespace velmora::store {
namespace {

TEST(StatementCache, DropsTheLeastRecentlyUsedText) {
    StatementCache cache(3);
    // After a, b and c the cache is full. The second "a" refreshes that entry, leaving b the
    // oldest, so "d" pushes out b.
    for (const char* text : {"a", "b", "c", "a", "d"}) {
        cache.get(text);
    }
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_FALSE(cache.contains("b"));
    for (const char* text : {"a", "c", "d"}) {
        EXPECT_TRUE(cache.contains(text)) << text;
    }
}

TEST(StatementCache, ConnectionKeepsAHundredPreparedTextsAndReusesThem) {
    velmora::testing::TestHost test;
    const auto path = test.scratch("cache") / "cache.db";
    Connection::create(path);
    auto connection = Connection::open(path);
    const nlohmann::json none = nlohmann::json::array();

    auto preparedStatements = [&] {
        int count = 0;
        // Asks SQLite itself for each statement not yet finalized, so a statement dropped from the
        // cache but leaked would still be counted.
        for (sqlite3_stmt* s = sqlite3_next_stmt(connection->handle(), nullptr); s != nullptr;
             s = sqlite3_next_stmt(connection->handle(), s)) {
            ++count;
        }
        return count;
    };
    // With the loop below this makes 101 texts for 100 places, so the first one run is dropped.
    connection->run("SELECT 0", none);
    for (int i = 1; i <= 100; ++i) {
        connection->run("SELECT " + std::to_string(i), none);
    }
    EXPECT_EQ(connection->cache().size(), 100u);
    EXPECT_FALSE(connection->cache().contains("SELECT 0"));
    EXPECT_TRUE(connection->cache().contains("SELECT 1"));
    EXPECT_FALSE(connection->cache().contains("SELECT  1"));  // keyed by the exact text
    EXPECT_EQ(preparedStatements(), 100);                     // the dropped one was finalized
    connection->run("SELECT 1", none);
    EXPECT_EQ(preparedStatements(), 100);  // prepared once, taken from the cache

    // A text that fails to prepare leaves nothing behind.
    EXPECT_THROW(connection->run("SELECT 1; SELEC 2", none), StoreError);
    EXPECT_FALSE(connection->cache().contains("SELECT 1; SELEC 2"));
}

}  // namespace
}  // namespace velmora::store
