#pragma once

#include <libpq-fe.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace velmora::store {

// One JSON value as the text of an untyped parameter, so the server gives it the type its place
// in the statement needs (an id compared with a BIGINT column stays an index lookup): null NULL,
// a string itself, an integer or a whole floating value its integer digits, another number its
// shortest exact decimal text, booleans "true"/"false", arrays and objects their compact JSON.
// Throws StoreError for text holding a NUL character, which PostgreSQL cannot store.
std::optional<std::string> pgParameterText(const nlohmann::json& value);

// One result value by its column's type: NULL null; integer types integers; float and numeric
// types numbers (a numeric without a fraction an integer; infinities and NaN null); boolean 1 or
// 0, as SQLite answers a comparison; bytea an array of byte values; anything else its text.
nlohmann::json pgColumnValue(const PGresult* result, int row, int column);

// The bytes of a bytea value in the server's hex output form ("\x0aff").
std::vector<unsigned char> pgByteaBytes(const char* text);

}  // namespace velmora::store
