#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::store {

// The table and the named columns of a plain INSERT, read from its text: enough for the
// connection to ask the server whether every row the statement inserts draws from a sequence.
struct PgInsertTarget {
    std::string table;                 // as written (quotes and schema kept), for to_regclass
    std::vector<std::string> columns;  // as the server names them: unquoted names in lower case
};

// The target of `statement` (one statement, as PostgreSQL receives it) when it is an INSERT to
// which a RETURNING clause can be added without changing what it inserts or answers: it starts
// with INSERT INTO a table named by one or two parts, lists its columns or inserts DEFAULT
// VALUES, and has no RETURNING and no ON CONFLICT of its own. Anything else, and any text this
// reading does not follow to its end, is nullopt.
std::optional<PgInsertTarget> pgInsertTarget(std::string_view statement);

}  // namespace velmora::store
