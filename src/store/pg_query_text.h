#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::store {

// One statement of a query text as PostgreSQL receives it: its placeholders renumbered $1, $2, …
// in the order of their first occurrence, each with the number of the value it takes from the
// command's list. Renumbering lets a statement use $1 and $3 without $2, and bare ? and ?N
// placeholders work as on SQLite.
struct PgStatementText {
    std::string sql;
    std::vector<std::size_t> valueNumbers;  // for $1, $2, …: the value's number in the list, from 1
};

// Splits `query` at the semicolons between its statements (not those inside quotes, dollar quotes
// or comments) and rewrites its placeholders. Statements holding nothing but blanks and comments
// are dropped. Throws StoreError for a placeholder of an unsupported form, with the same message
// as the SQLite side.
std::vector<PgStatementText> splitPgQuery(std::string_view query);

}  // namespace velmora::store
