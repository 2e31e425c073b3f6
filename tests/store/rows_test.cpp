/*
 * Holds the rows of a select against the JSON they convert to: values, key order, lookups and the
 * messages of failed reads. The parameterised suite runs on each engine, the schema change is
 * tried on SQLite alone, and the conversion from JSON needs no store.
 */
#include "store/rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/store_engine_fixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// The text of the out_of_range a read throws, to hold it against JSON's own.
std::string outOfRange(const std::function<void()>& read) {
    try {
        read();
    } catch (const json::out_of_range& failure) {
        return failure.what();
    }
    return "no failure";
}

class SelectRows : public StoreEngines {};

TEST_P(SelectRows, ReadLikeTheJsonTheyStandFor) {
    auto store = loaded();
    // Two statements give one list of rows. The first selects b twice, and the later value wins,
    // so b is 3 and not 1.
    const store::Rows rows =
        store->select(db_, "SELECT 1 AS b, 'x' AS a, 3 AS b; SELECT NULL AS c", json::array())
            .rows();
    const json asJson = rows.toJson();
    EXPECT_EQ(asJson.dump(), R"([{"a":"x","b":3},{"c":null}])");

    ASSERT_EQ(rows.size(), 2u);
    std::vector<std::string> keys;
    // Iteration follows key order, a before b, although the query names b first.
    for (const auto& [key, value] : rows.front()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows[0]["b"], 3);
    EXPECT_EQ(rows[0].at("a"), "x");
    EXPECT_TRUE(rows[1].contains("c"));
    EXPECT_TRUE(rows[1].at("c").is_null());
    EXPECT_FALSE(rows[1].contains("a"));
    // Indexing a missing column gives null, the same as a column holding NULL; contains tells the
    // two apart.
    EXPECT_TRUE(rows[1]["a"].is_null());

    // Reads past what is there fail as they did on the JSON answer, messages included.
    EXPECT_EQ(outOfRange([&] { rows[1].at("a"); }), outOfRange([&] { asJson[1].at("a"); }));
    EXPECT_EQ(outOfRange([&] { rows.at(2); }), outOfRange([&] { asJson.at(2); }));
    // Two reads that both succeed would also compare equal, so this shows that the texts above
    // came from a real throw.
    EXPECT_NE(outOfRange([&] { rows.at(2); }), "no failure");
}

INSTANTIATE_TEST_SUITE_P(Engines, SelectRows, kBothEngines, engineName);

TEST(SelectRowsSqlite, SeeTheColumnsOfAChangedSchema) {
    // The statement stays cached across the change; SQLite prepares it again with new columns.
    TestHost test;
    store::Store& store = test.host().store();
    answer(store.load(kVelmoraDb));
    executeRaw(store, "CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)");
    EXPECT_EQ(selectAll(store, "SELECT * FROM t"), json::parse(R"([{"a":1}])"));
    executeRaw(store, "ALTER TABLE t ADD COLUMN b INTEGER DEFAULT 7");
    EXPECT_EQ(selectAll(store, "SELECT * FROM t"), json::parse(R"([{"a":1,"b":7}])"));
}

TEST(Rows, FromJsonKeepsEachObjectAndRefusesOtherShapes) {
    // The objects differ in their keys on purpose: rows need not share columns, and an empty
    // object stays a row.
    const json mixed = json::parse(R"([{"b":[1,2],"a":1},{"a":2,"b":null},{"z":"ț"},{}])");
    EXPECT_EQ(store::Rows::fromJson(mixed).toJson().dump(), mixed.dump());
    // Two of these are not arrays, and two are arrays whose element is not an object.
    for (const char* other : {"{}", "[1]", "[[]]", "null"}) {
        EXPECT_THROW(store::Rows::fromJson(json::parse(other)), std::invalid_argument) << other;
    }
}

}  // namespace
}  // namespace velmora::testing
