/*
 * Follows JSON values through bound parameters into a database and back out of result rows, once
 * per engine. The fixture loads the application database and adds a scratch table. Tests then
 * write with execute and read with run, or call the store directly where they need the failure
 * itself. Where SQLite and PostgreSQL differ, sql() picks the query or the expected text by
 * engine, and the binding cases carry one expectation for each. Results are compared as JSON,
 * where 7 equals 7.0, so integer and real are told apart by separate checks.
 */
#include <gtest/gtest.h>

#include "store/store_engine_fixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// The value rules on a loaded application database, with a scratch table of each kind of column.
class EngineValues : public StoreEngines {
  protected:
    // A skip raised in the base SetUp leaves just that function, so this one has to ask IsSkipped
    // itself. Without the early return it would go on to load a store for an engine that is not
    // being tested.
    void SetUp() override {
        StoreEngines::SetUp();
        if (IsSkipped()) {
            return;
        }
        store_ = loaded();
        // The declared types decide the outcomes below: SQLite applies them as affinities that
        // convert a value if they can, while PostgreSQL enforces them. BIGINT gives PostgreSQL the
        // same 64-bit range as a SQLite INTEGER.
        execute(*store_, sql("CREATE TABLE v (i INTEGER, r REAL, t TEXT, b BLOB)",
                             "CREATE TABLE v (i BIGINT, r DOUBLE PRECISION, t TEXT, b BYTEA)"));
    }
    json run(const std::string& query, const json& values = json::array()) {
        return select(*store_, query, values);
    }

    // Stays null when SetUp returns early for a skipped engine.
    std::unique_ptr<store::Store> store_;
};

TEST_P(EngineValues, BindingFollowsTheJsonTypeAndTheColumn) {
    // What a select gives back, on each engine; a string starting with "error" is the failure's
    // beginning instead. PostgreSQL gives every parameter the type of its place, so a value the
    // column's type cannot read is refused where SQLite stores it as it is.
    struct Case {
        const char* column;
        json value;
        json sqlite;
        json postgres;
    };
    // On SQLite the numbers behave as doubles: -9007199254740993 is one past 2^53 in size and
    // comes back as -9007199254740992, and 5 in a TEXT column reads "5.0". INTEGER affinity turns
    // 3.0 back into 3 but leaves 2.5 and the text "true" alone. Arrays and objects are stored as
    // compact JSON text, with object keys sorted, so {"b": 2, "a": 1} reads back with "a" first.
    // The string "x" in a blob column stays text on SQLite and becomes its byte, 120, on
    // PostgreSQL.
    const Case cases[] = {
        {"i", 3, 3, 3},
        {"i", 3.0, 3, 3},
        {"i", -9007199254740993, -9007199254740992, -9007199254740993},
        {"i", 2.5, 2.5, "error returned from database: (code: 22P02)"},
        {"i", true, "true", "error returned from database: (code: 22P02)"},
        {"i", nullptr, nullptr, nullptr},
        {"r", 2.5, 2.5, 2.5},
        {"r", 4, 4.0, 4.0},
        {"t", 5, "5.0", "5"},
        {"t", 2.5, "2.5", "2.5"},
        {"t", false, "false", "false"},
        {"t", "Terasă ☕", "Terasă ☕", "Terasă ☕"},
        {"t", json::parse(R"([1, "a", {"k": null}])"), R"([1,"a",{"k":null}])",
         R"([1,"a",{"k":null}])"},
        {"t", json::parse(R"({"b": 2, "a": 1})"), R"({"a":1,"b":2})", R"({"a":1,"b":2})"},
        {"b", "x", "x", json::array({120})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.value.dump());
        const json& expected = postgres() ? c.postgres : c.sqlite;
        // Each case needs an empty table, because the read below takes row 0 as the row just
        // written.
        execute(*store_, "DELETE FROM v");
        CommandResult written =
            store_->execute(db_, std::string("INSERT INTO v (") + c.column + ") VALUES ($1)",
                            json::array({c.value}));
        // A refused insert leaves no row, so the case ends here; at(0) below would throw on the
        // empty result.
        if (expected.is_string() && expected.get<std::string>().starts_with("error")) {
            EXPECT_TRUE(failure(written).starts_with(expected.get<std::string>()));
            continue;
        }
        EXPECT_TRUE(written.ok()) << written.message();
        json value = run(std::string("SELECT ") + c.column + " AS value FROM v").at(0).at("value");
        EXPECT_EQ(value, expected);
        // EXPECT_EQ alone would accept 4 for 4.0, so the number's kind is compared as well.
        EXPECT_EQ(value.is_number_float(), expected.is_number_float());
    }
}

TEST_P(EngineValues, DecodingFollowsTheKindOfEachValue) {
    // One row holds a value of each kind. 1e999 is beyond the range of a double and becomes
    // infinity, which JSON cannot hold, so null is expected. Bytes come back as an array of
    // numbers, x'00ff10' as [0,255,16], and an empty blob as [] rather than null. The comparison 2
    // > 1 gives 1 on both engines, not true.
    json row =
        run(sql("SELECT 7 AS i, 7.0 AS r, 1e999 AS inf, 'ă' AS t, x'00ff10' AS b, x'' AS "
                "empty, NULL AS n, 2 > 1 AS yes, COUNT(*) AS c, SUM(pret_bani) AS s, "
                "SUM(pret_bani * 0.5) AS h FROM produse",
                "SELECT 7 AS i, 7.0 AS r, 'Infinity'::float8 AS inf, 'ă' AS t, "
                "'\\x00ff10'::bytea AS b, ''::bytea AS empty, NULL AS n, 2 > 1 AS yes, "
                "COUNT(*) AS c, SUM(pret_bani) AS s, SUM(pret_bani * 0.5) AS h FROM produse"))
            .at(0);
    EXPECT_EQ(row, json::parse(R"({"i":7,"r":7.0,"inf":null,"t":"ă","b":[0,255,16],"empty":[],
        "n":null,"yes":1,"c":22,"s":54200,"h":27100.0})"));
    // These four pin what the comparison above cannot see: a sum of whole numbers stays an integer
    // (54200), while the sum of halves is a real even though 27100.0 has no fraction.
    EXPECT_TRUE(row.at("i").is_number_integer());
    EXPECT_TRUE(row.at("s").is_number_integer());
    EXPECT_TRUE(row.at("r").is_number_float());
    EXPECT_TRUE(row.at("h").is_number_float());

    // A column of reals gives a number even when the value has no fraction.
    execute(*store_, "INSERT INTO ingrediente (nume, stoc) VALUES ('faina', 4)");
    json stoc = run("SELECT stoc FROM ingrediente").at(0).at("stoc");
    EXPECT_TRUE(stoc.is_number_float()) << stoc;
}

TEST_P(EngineValues, RowKeysAreColumnNamesAndTheLastOfTwoAlikeWins) {
    // A row is an object, so two columns with one name share a key: nume ends up as "Paste" from
    // c, the later column, and the value from m is lost. An expression without an alias gets the
    // engine's own name for it, hence the two expected texts.
    EXPECT_EQ(run("SELECT m.nume, c.nume, m.id AS x, 1 + 1, m.id AS x FROM mese m JOIN categorii "
                  "c ON c.id = m.id WHERE m.id = 2"),
              json::parse(sql(R"([{"nume":"Paste","x":2,"1 + 1":2}])",
                              R"([{"nume":"Paste","x":2,"?column?":2}])")));
    // No matching rows gives an empty array, not null.
    EXPECT_EQ(run("SELECT * FROM mese WHERE id > 100"), json::array());
}

TEST_P(EngineValues, PlaceholdersBindByNumberInOrderOfFirstOccurrence) {
    struct Case {
        const char* query;
        json values;
        json expected;
    };
    // Number n takes the n-th value, however often and in whatever order it appears, and a bare ?
    // takes the next number: with "p" and "q", the query "? , ? , $1" yields p, q, p. A
    // placeholder without a value reads as NULL instead of failing, even when its number is too
    // large for an integer type. The case without values spells out json::array() because {} would
    // make a JSON null.
    const Case cases[] = {
        {"SELECT $1 AS a, $1 AS b", {"x"}, json::parse(R"([{"a":"x","b":"x"}])")},
        {"SELECT $2 AS a, $1 AS b", {"p", "q"}, json::parse(R"([{"a":"q","b":"p"}])")},
        {"SELECT ?2 AS a, $1 AS b, ?1 AS c",
         {"p", "q"},
         json::parse(R"([{"a":"q","b":"p","c":"p"}])")},
        {"SELECT ? AS a, ? AS b, $1 AS c",
         {"p", "q"},
         json::parse(R"([{"a":"p","b":"q","c":"p"}])")},
        // Binding stops at the first number past the list: $2 after $3 stays NULL too.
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
        // Quotes, comments and casts are not placeholders, nor statement ends.
        {"SELECT '$1; ?' AS a, $1 AS b -- $2; ?\n",
         {"p"},
         json::parse(R"([{"a":"$1; ?","b":"p"}])")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(run(c.query, c.values), c.expected);
    }
}

TEST_P(EngineValues, RefusesPlaceholdersOfOtherForms) {
    // The refusal has the same words on both engines. In $1a the letters after the digit make the
    // whole of "1a" a name; it is not read as $1 followed by a.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT $abc", "parameters with non-integer names are not currently supported: abc"},
        {"SELECT $1a", "parameters with non-integer names are not currently supported: 1a"},
        {"SELECT :nume", "unsupported SQL parameter format: :nume"},
        {"SELECT @nume", "unsupported SQL parameter format: @nume"},
        {"SELECT $0", "parameters are numbered from 1: $0"},
    };
    for (const auto& [query, reason] : cases) {
        EXPECT_EQ(failure(store_->select(db_, query, {1})),
                  std::string("encountered unexpected or invalid data: ") + reason);
    }
    // The first statement is valid, yet the query as a whole fails. On SQLite the refusal of ?0
    // comes from the engine, on PostgreSQL from the placeholder check. Just the beginning is
    // compared, since SQLite's message continues with an upper limit that depends on its build.
    EXPECT_TRUE(failure(store_->select(db_, "SELECT 'x' AS a; SELECT ?0", {1}))
                    .starts_with(sql("error returned from database: (code: 1) variable number "
                                     "must be between ?1 and",
                                     "encountered unexpected or invalid data: parameters are "
                                     "numbered from 1: ?0")));
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineValues, kBothEngines, engineName);

}  // namespace
}  // namespace velmora::testing
