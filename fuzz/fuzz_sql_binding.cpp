// Statement texts and parameter values through the store's binding and row decoding, the code
// behind plugin:sql|execute and plugin:sql|select, on a fresh in-memory database per input.
// Input: the values as JSON on the first line, the statement text after it. Besides running the
// text (twice, the second time from the statement cache), each value is bound alone and read
// back, and a statement of $N and bare ? placeholders made from the input is checked against the
// placeholder rule: each value comes back as the binding table says it is stored.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "store/connection.h"
#include "store/row_decoder.h"
#include "store/store_error.h"
#include "support/check.h"
#include "support/sqlite_sandbox.h"

namespace velmora::fuzz {
namespace {

using nlohmann::json;

constexpr const char* kFixture =
    "CREATE TABLE t(i INTEGER, r REAL, x TEXT, b BLOB, n);"
    "INSERT INTO t VALUES (1, 2.5, 'ăș', x'00ff10', NULL), (-7, -0.5, '', x'', 3.0);";

// A decoded value is one of the decoding table's forms.
void checkDecoded(const json& value) {
    if (value.is_array()) {
        for (const json& byte : value) {
            check(byte.is_number_integer() && byte.get<int>() >= 0 && byte.get<int>() <= 255,
                  "a blob decodes as bytes 0 to 255", value.dump());
        }
        return;
    }
    check(value.is_null() || value.is_number_integer() || value.is_string() ||
              (value.is_number_float() && std::isfinite(value.get<double>())),
          "a decoded value is null, an integer, a finite number, a text or bytes", value.dump());
}

std::vector<json> runQuery(store::Connection& connection, const std::string& query,
                           const json& values) {
    std::vector<json> rows;
    store::RowDecoder decoder;
    connection.run(query, values, [&](const store::Statement& statement) {
        json row = decoder.row(statement);
        check(row.is_object(), "a row decodes as an object", row.dump());
        for (const auto& [column, value] : row.items()) {
            checkDecoded(value);
        }
        rows.push_back(std::move(row));
    });
    return rows;
}

// What a value bound by the binding table reads back as, and its storage class.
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
            check(rows.size() == 1 && sameValue(rows[0]["v"], storedForm(value)) &&
                      rows[0]["t"] == storageClass(value),
                  "a value is stored as the binding table says",
                  std::string(query) + " with " + value.dump() + " gave " +
                      (rows.empty() ? "no row" : rows[0].dump()));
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
    check(rows.size() == 1, "one row", query);
    for (std::size_t i = 0; i < used.size(); ++i) {
        const auto at = std::find(distinct.begin(), distinct.end(), used[i]) - distinct.begin();
        const json expected =
            static_cast<std::size_t>(at) < stop ? storedForm(values[number[i] - 1]) : json(nullptr);
        check(sameValue(rows[0]["c" + std::to_string(i)], expected),
              "placeholders take their values by the placeholder rule",
              query + " with " + values.dump() + " gave " + rows[0].dump());
    }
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
    std::unique_ptr<store::Connection> connection = store::Connection::open(":memory:");
    connection->runScript(kFixture);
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
