#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "store/statement.h"

namespace velmora::store {

// Binds `values` to the placeholders of one statement: $N and ?N take the N-th value, a bare ?
// takes the value after the one the previous bare ? took (counting from `positionalOffset`, so
// the count runs on across the statements of one query). Binding stops at the first placeholder
// numbered past the list; it and the later ones stay NULL. Returns how many bare ? it consumed.
// Throws StoreError for a placeholder of an unsupported form.
std::size_t bindParameters(Statement& statement, const nlohmann::json& values,
                           std::size_t positionalOffset);

// One JSON value as an SQLite value: null NULL, string TEXT, every number REAL, booleans the
// TEXT "true"/"false", arrays and objects their compact JSON TEXT.
void bindValue(Statement& statement, int index, const nlohmann::json& value);

// One result value by its storage class: NULL null, INTEGER integer, REAL number (infinite:
// null), TEXT string (not valid UTF-8: null), BLOB array of byte values.
nlohmann::json columnValue(const Statement& statement, int column);

}  // namespace velmora::store
