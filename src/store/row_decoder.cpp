/*
 * Reads a statement's current result row as a JSON object, learning the column layout again when
 * the statement is not the one last seen.
 */
#include "store/row_decoder.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "store/value_rules.h"

namespace velmora::store {

void RowDecoder::learn(const Statement& statement) {
    sqlite3_stmt* handle = statement.handle();
    // Assigning over an existing name keeps the last column: for columns a, b, a the layout
    // becomes a from column 2, then b from column 1. The JSON object's own comparator is what lets
    // row() append without searching.
    std::map<std::string, int, nlohmann::json::object_comparator_t> lastColumn;
    const int columns = sqlite3_column_count(handle);
    for (int column = 0; column < columns; ++column) {
        const char* name = sqlite3_column_name(handle, column);
        lastColumn[name != nullptr ? name : ""] = column;
    }
    layout_.assign(lastColumn.begin(), lastColumn.end());
    learned_ = &statement;
}

nlohmann::json RowDecoder::row(const Statement& statement) {
    if (learned_ != &statement) {
        learn(statement);
    }
    nlohmann::json row = nlohmann::json::object();
    auto& object = row.get_ref<nlohmann::json::object_t&>();
    // The layout is already in the object's key order, so each key goes straight to the end.
    for (const auto& [name, column] : layout_) {
        object.emplace_hint(object.end(), name, columnValue(statement, column));
    }
    return row;
}

}  // namespace velmora::store
