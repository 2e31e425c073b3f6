/*
 * Checks how JSON values are bound into SQLite, how stored values and rows come back as JSON, and
 * which placeholders are accepted. The fixture loads the application database and adds the scratch
 * table v before each test. Queries that must succeed go through run, which fails the test on an
 * error, and refusals go through failure. Several expected results come from the demo rows, so
 * changing that data changes them too.
 */
#include "store/value_rules.h"

#include <gtest/gtest.h>

#include "store/store_test_support.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// A scratch table of each affinity, on a loaded application database.
class ValueRules : public ::testing::Test {
  protected:
    void SetUp() override {
        answer(store().load(kVelmoraDb));
        executeRaw(store(), "CREATE TABLE v (i INTEGER, r REAL, t TEXT, b BLOB)");
    }
    store::Store& store() { return test_.host().store(); }
    json run(const std::string& query, const json& values) {
        return answer(store().select(kVelmoraDb, query, values));
    }

    TestHost test_;
};

TEST_F(ValueRules, BindingFollowsTheJsonTypeAndTheColumnAffinity) {
    struct Case {
        const char* column;
        json value;
        json stored;       // what a select gives back
        const char* type;  // SQLite's storage class of it
    };
    // A JSON 5 reaches the TEXT column as "5.0", so it was bound as a floating-point number;
    // INTEGER affinity turns 3.0 back into 3 but leaves 2.5 real. Booleans are bound as the words
    // true and false, which no affinity turns into numbers. Arrays and objects are stored as
    // compact JSON text with sorted keys.
    const Case cases[] = {
        {"i", 3, 3, "integer"},
        {"i", 3.0, 3, "integer"},
        {"i", 2.5, 2.5, "real"},
        {"i", true, "true", "text"},
        {"i", false, "false", "text"},
        {"i", nullptr, nullptr, "null"},
        {"r", 2.5, 2.5, "real"},
        {"r", 4, 4.0, "real"},
        {"t", 5, "5.0", "text"},
        {"t", "Terasă ☕", "Terasă ☕", "text"},
        {"t", json::parse(R"([1, "a", {"k": null}])"), R"([1,"a",{"k":null}])", "text"},
        {"t", json::parse(R"({"b": 2, "a": 1})"), R"({"a":1,"b":2})", "text"},
        {"b", "x", "x", "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.value.dump());
        // Leaves the row inserted next as the only one, so at(0) below is that row.
        executeRaw(store(), "DELETE FROM v");
        answer(store().execute(kVelmoraDb,
                               std::string("INSERT INTO v (") + c.column + ") VALUES ($1)",
                               json::array({c.value})));
        json row = run(std::string("SELECT ") + c.column + " AS value, typeof(" + c.column +
                           ") AS type FROM v",
                       json::array())
                       .at(0);
        EXPECT_EQ(row.at("value"), c.stored);
        // The JSON library treats 4 and 4.0 as equal, so the kind of number is checked separately.
        EXPECT_EQ(row.at("value").is_number_float(), c.stored.is_number_float());
        EXPECT_EQ(row.at("type"), c.type);
    }
}

TEST_F(ValueRules, DecodingFollowsTheStorageClassOfEachValue) {
    json row =
        run("SELECT 7 AS i, 7.0 AS r, 1e999 AS inf, -1e999 AS ninf, 'ă' AS t, CAST(x'C328' AS "
            "TEXT) AS "
            "bad, x'00ff10' AS b, x'' AS empty, NULL AS n, COUNT(*) AS c, SUM(pret_bani) AS s, "
            "SUM(pret_bani * 0.5) AS h FROM produse",
            json::array())
            .at(0);
    // 1e999 overflows to infinity, which JSON cannot hold, and C3 28 is not valid UTF-8, so both
    // decode to null. A blob becomes an array of byte values, x'00ff10' giving 0, 255, 16, and an
    // empty one stays an empty array. Half of 54200 is 27100.0, still a float although whole.
    EXPECT_EQ(row, json::parse(R"({"i":7,"r":7.0,"inf":null,"ninf":null,"t":"ă","bad":null,
        "b":[0,255,16],"empty":[],"n":null,"c":22,"s":54200,"h":27100.0})"));
    EXPECT_TRUE(row.at("i").is_number_integer());
    EXPECT_TRUE(row.at("r").is_number_float());
    EXPECT_TRUE(row.at("h").is_number_float());
}

TEST_F(ValueRules, RowKeysAreColumnNamesAndTheLastOfTwoAlikeWins) {
    // Both nume columns share one key, and "Paste" is the category's name, selected second. A
    // column without an alias is keyed by its expression text, "1 + 1".
    EXPECT_EQ(run("SELECT m.nume, c.nume, m.id AS x, 1 + 1, m.id AS x FROM mese m JOIN categorii "
                  "c ON c.id = m.id WHERE m.id = 2",
                  json::array()),
              json::parse(R"([{"nume":"Paste","x":2,"1 + 1":2}])"));
    EXPECT_EQ(run("SELECT * FROM mese WHERE id > 100", json::array()), json::array());
}

TEST_F(ValueRules, PlaceholdersBindByNumberInOrderOfFirstOccurrence) {
    struct Case {
        const char* query;
        json values;
        json expected;
    };
    // A number picks its place in the list whether written $n or ?n, and a bare ? takes the next
    // one, so in "?, ?, $1" the last repeats "p". A number too large to represent counts as past
    // the list and stays NULL.
    const Case cases[] = {
        {"SELECT $1 AS a, $1 AS b", {"x"}, json::parse(R"([{"a":"x","b":"x"}])")},
        {"SELECT $2 AS a, $1 AS b", {"p", "q"}, json::parse(R"([{"a":"q","b":"p"}])")},
        {"SELECT ?2 AS a, $1 AS b, ?1 AS c",
         {"p", "q"},
         json::parse(R"([{"a":"q","b":"p","c":"p"}])")},
        {"SELECT ? AS a, ? AS b, $1 AS c",
         {"p", "q"},
         json::parse(R"([{"a":"p","b":"q","c":"p"}])")},
        // Binding stops at the first number past the list: $1 after $3 stays NULL too.
        {"SELECT $1 AS a, $3 AS b, $2 AS c",
         {"p", "q"},
         json::parse(R"([{"a":"p","b":null,"c":null}])")},
        {"SELECT $1 AS a, $2 AS b", {"p"}, json::parse(R"([{"a":"p","b":null}])")},
        {"SELECT $1 AS a", json::array(), json::parse(R"([{"a":null}])")},
        {"SELECT $99999999999999999999999 AS a", {"p"}, json::parse(R"([{"a":null}])")},
        {"SELECT id FROM mese ORDER BY id LIMIT $1", {2}, json::parse(R"([{"id":1},{"id":2}])")},
        {"SELECT id FROM mese WHERE id = $1", {3.0}, json::parse(R"([{"id":3}])")},
        // Bare ? placeholders keep counting across the statements of one query.
        {"SELECT ? AS a; SELECT ? AS b", {"p", "q"}, json::parse(R"([{"a":"p"},{"b":"q"}])")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(run(c.query, c.values), c.expected);
    }
    // Four values for five placeholders is no error in itself: $5 stays NULL, and the column's
    // constraint refuses the row. 1299 is SQLite's extended code, 19 + 5 * 256.
    EXPECT_EQ(failure(store().execute(kVelmoraDb,
                                      "INSERT INTO comenzi_linii (comanda_id, "
                                      "produs_id, nume_produs, pret_unitar_bani, "
                                      "cota_tva) VALUES ($1, $2, $3, $4, $5)",
                                      {1, 1, "x", 100})),
              "error returned from database: (code: 1299) NOT NULL constraint failed: "
              "comenzi_linii.cota_tva");
}

// These forms are refused with the store's own message, even though a value is supplied. Only the
// start of SQLite's message for ?0 is compared, as the upper limit it goes on to name depends on
// the build.
TEST_F(ValueRules, RefusesPlaceholdersOfOtherForms) {
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT $abc", "parameters with non-integer names are not currently supported: abc"},
        {"SELECT $1a", "parameters with non-integer names are not currently supported: 1a"},
        {"SELECT :nume", "unsupported SQL parameter format: :nume"},
        {"SELECT @nume", "unsupported SQL parameter format: @nume"},
        {"SELECT $0", "parameters are numbered from 1: $0"},
    };
    for (const auto& [query, reason] : cases) {
        EXPECT_EQ(failure(store().select(kVelmoraDb, query, {1})),
                  std::string("encountered unexpected or invalid data: ") + reason);
    }
    // SQLite itself refuses ?0 when it prepares the statement.
    EXPECT_TRUE(failure(store().select(kVelmoraDb, "SELECT ?0", {1}))
                    .starts_with("error returned from database: (code: 1) variable number must be "
                                 "between ?1 and"));
}

}  // namespace
}  // namespace velmora::testing
