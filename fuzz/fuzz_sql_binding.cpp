// Statement texts and parameter values through the store's binding and row decoding, the code
// behind plugin:sql|execute and plugin:sql|select, on an in-memory database emptied before each
// input. Input: the values as JSON on the first line, the statement text after it. Besides running
// the text (twice, the second time from the statement cache), each value is bound alone and read
// back, and a statement of $N and bare ? placeholders made from the input is checked against the
// placeholder rule: each value comes back stored as the binding rules say (store/value_rules.h).
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "store/connection.h"
#include "store/select_rows.h"
#include "store/store_error.h"
#include "support/check.h"
#include "support/sqlite_sandbox.h"

namespace velmora::fuzz {
namespace {

using nlohmann::json;

constexpr const char* kFixture =
    "DROP TABLE IF EXISTS t;"
    "CREATE TABLE t(i INTEGER, r REAL, x TEXT, b BLOB, n);"
    "INSERT INTO t VALUES (1, 2.5, 'ăș', x'00ff10', NULL), (-7, -0.5, '', x'', 3.0);";

// JSON for a message: column names are SQLite's bytes and need not be UTF-8.
std::string shown(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A decoded value has one of the forms a stored value decodes to.
void checkDecoded(const json& value) {
    if (value.is_array()) {
        for (const json& byte : value) {
            FUZZ_CHECK(byte.is_number_integer() && byte.get<int>() >= 0 && byte.get<int>() <= 255,
                       "a blob decodes as bytes 0 to 255", shown(value));
        }
        return;
    }
    FUZZ_CHECK(value.is_null() || value.is_number_integer() || value.is_string() ||
                   (value.is_number_float() && std::isfinite(value.get<double>())),
               "a decoded value is null, an integer, a finite number, a text or bytes",
               shown(value));
}

// The rows as the select command answers them, each read through the row view and as JSON.
std::vector<json> runQuery(store::Connection& connection, const std::string& query,
                           const json& values) {
    const store::Rows flat = store::selectRows(connection, query, values);
    std::vector<json> rows;
    for (const store::Row view : flat) {
        json row = view.toJson();
        FUZZ_CHECK(row.is_object() && row.size() == view.size(), "a row decodes as an object",
                   shown(row));
        for (const auto& [column, value] : view) {
            checkDecoded(value);
            FUZZ_CHECK(&view.at(column) == &value && row.at(column) == value,
                       "the row view finds each of its keys", shown(row));
        }
        rows.push_back(std::move(row));
    }
    FUZZ_CHECK(flat.toJson() == json(rows), "the rows as JSON are their rows' objects",
               shown(flat.toJson()));
    return rows;
}

// What a bound value reads back as, by the binding rules, and its storage class.
json storedForm(const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            return value;
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: {
            const double number = value.get<double>();
            return std::isfinite(number) ? json(number) : json(nullptr);
        }
        case json::value_t::array:
        case json::value_t::object:
            return value.dump();
        default:
            return nullptr;
    }
}

const char* storageClass(const json& value) {
    if (value.is_null()) {
        return "null";
    }
    return value.is_number() ? "real" : "text";
}

bool sameValue(const json& seen, const json& expected) {
    if (expected.is_number_float()) {
        return seen.is_number_float() && seen.get<double>() == expected.get<double>();
    }
    return seen == expected;
}

void checkEachValueAlone(store::Connection& connection, const json& values) {
    for (std::size_t i = 0; i < values.size() && i < 8; ++i) {
        const json& value = values[i];
        const std::pair<const char*, json> cases[] = {
            {"SELECT $1 AS v, typeof($1) AS t", json::array({value})},
            {"SELECT ? AS v, typeof(?) AS t", json::array({value, value})},
        };
        for (const auto& [query, bound] : cases) {
            const std::vector<json> rows = runQuery(connection, query, bound);
            FUZZ_CHECK(rows.size() == 1 && sameValue(rows[0]["v"], storedForm(value)) &&
                           rows[0]["t"] == storageClass(value),
                       "a value is stored as the binding rules say",
                       std::string(query) + " with " + value.dump() + " gave " +
                           (rows.empty() ? "no row" : shown(rows[0])));
        }
    }
}

// $N repeats bind one value; each bare ? takes the value after the previous bare ?'s; binding
// stops, in the order placeholders first occur, at the first numbered past the list.
void checkPlaceholderRule(store::Connection& connection, const json& values,
                          std::string_view shape) {
    const std::size_t available = values.size();
    std::string query = "SELECT 0";
    std::vector<std::string> distinct;  // placeholders in order of first occurrence
    std::vector<std::string> used;      // the placeholder of each column
    std::vector<std::size_t> number;    // its value number
    std::size_t bare = 0;
    for (std::size_t i = 0; i < shape.size() && i < 12; ++i) {
        const auto b = static_cast<unsigned char>(shape[i]);
        std::string placeholder;
        std::size_t n = 0;
        if (b % 2 == 0) {
            n = ++bare;
            placeholder = "?#" + std::to_string(n);  // each bare ? is a placeholder of its own
            query += ", ?";
        } else {
            n = (b / 2) % (available + 2) + 1;
            placeholder = "$" + std::to_string(n);
            query += ", " + placeholder;
        }
        query += " AS c" + std::to_string(i);
        if (std::find(distinct.begin(), distinct.end(), placeholder) == distinct.end()) {
            distinct.push_back(placeholder);
        }
        used.push_back(placeholder);
        number.push_back(n);
    }
    std::size_t stop = distinct.size();
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (number[i] > available) {
            const auto at = std::find(distinct.begin(), distinct.end(), used[i]) - distinct.begin();
            stop = std::min(stop, static_cast<std::size_t>(at));
        }
    }
    const std::vector<json> rows = runQuery(connection, query, values);
    FUZZ_CHECK(rows.size() == 1, "one row", query);
    for (std::size_t i = 0; i < used.size(); ++i) {
        const auto at = std::find(distinct.begin(), distinct.end(), used[i]) - distinct.begin();
        const json expected =
            static_cast<std::size_t>(at) < stop ? storedForm(values[number[i] - 1]) : json(nullptr);
        FUZZ_CHECK(sameValue(rows[0]["c" + std::to_string(i)], expected),
                   "placeholders take their values by the placeholder rule",
                   query + " with " + shown(values) + " gave " + shown(rows[0]));
    }
}

// The first column of the first row of `sql`, or -1.
long long firstNumber(sqlite3* db, const char* sql) {
    long long number = -1;
    sqlite3_exec(
        db, sql,
        [](void* result, int, char** values, char**) {
            *static_cast<long long*>(result) = values[0] != nullptr ? std::atoll(values[0]) : -1;
            return 1;
        },
        &number, nullptr);
    return number;
}

// What changes when a statement writes a row or changes a schema.
struct DatabaseState {
    long long changes = -1;
    long long mainSchema = -1;
    long long tempSchema = -1;

    static DatabaseState of(sqlite3* db) {
        return {static_cast<long long>(sqlite3_total_changes64(db)),
                firstNumber(db, "PRAGMA main.schema_version"),
                firstNumber(db, "PRAGMA temp.schema_version")};
    }
    bool operator==(const DatabaseState&) const = default;
};

// One in-memory connection for the whole run (opening one per input would cost most of the
// time), emptied and given the fixture again before each input. A statement that leaves the
// connection unable to take the fixture (a pragma such as query_only) costs it its life: the
// next input gets a new one. An input that wrote nothing leaves the fixture as it was.
store::Connection* freshDatabase() {
    static std::unique_ptr<store::Connection> connection;
    static DatabaseState asLeft;  // just after the fixture was made
    if (connection && DatabaseState::of(connection->handle()) == asLeft) {
        return connection.get();  // the last input wrote nothing: still the fixture
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connection) {
            connection = store::Connection::open(":memory:");
        }
        sqlite3* db = connection->handle();
        if (firstNumber(db, "SELECT count(*) FROM sqlite_schema WHERE name <> 't'") == 0 &&
            firstNumber(db, "SELECT count(*) FROM temp.sqlite_schema") == 0) {
            try {
                connection->runScript(kFixture);
                asLeft = DatabaseState::of(db);
                return connection.get();
            } catch (const store::StoreError&) {
            }
        }
        // Anything else the last input created goes with the whole database; VACUUM works through
        // an attached copy, which the sandbox allows only here.
        const int attachLimit = sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 1);
        sqlite3_db_config(db, SQLITE_DBCONFIG_RESET_DATABASE, 1, nullptr);
        const bool emptied = sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_db_config(db, SQLITE_DBCONFIG_RESET_DATABASE, 0, nullptr);
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, attachLimit);
        try {
            if (emptied) {
                connection->runScript(kFixture);
                asLeft = DatabaseState::of(db);
                return connection.get();
            }
        } catch (const store::StoreError&) {
        }
        connection.reset();
    }
    fail("a new in-memory database takes the fixture");
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    static const bool sandboxed = (SqliteSandbox::install(), true);
    (void)sandboxed;

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    json values = json::parse(input.substr(0, lineEnd), nullptr, false);
    if (values.is_discarded()) {
        values = json::array();
    }
    const std::string query = lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1);

    SqliteSandbox::startInput();
    store::Connection* connection = freshDatabase();
    for (int run = 0; run < 2; ++run) {
        try {
            runQuery(*connection, query, values);
        } catch (const store::StoreError&) {
            // Refusals are answers; only a crash, a sanitizer report or a broken rule is a finding.
        }
    }
    connection->rollbackOpenTransaction();

    if (values.is_array()) {
        SqliteSandbox::startInput();
        try {
            checkEachValueAlone(*connection, values);
            checkPlaceholderRule(*connection, values, query);
        } catch (const store::StoreError& error) {
            fail("statements of plain placeholders run", error.what());
        }
    }
    return 0;
}
