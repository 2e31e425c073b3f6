/*
 * Checks splitPgQuery against a table of queries, comparing each statement's text together with
 * the list of values it takes, in order.
 */
#include "store/pg_query_text.h"

#include <gtest/gtest.h>

namespace velmora::store {
namespace {

// How a query text reaches PostgreSQL: its statements one by one, placeholders renumbered.
TEST(PgQueryText, SplitsAtStatementEndsOnlyAndRenumbersPlaceholders) {
    struct Case {
        const char* query;
        // Each number list maps a statement's new placeholders back to the caller's values: $2,
        // $2, $1 become $1, $1, $2 with {2, 1}, so a repeated value is listed once.
        std::vector<std::pair<std::string, std::vector<std::size_t>>> statements;
    };
    // Bare question marks count on across statements, and ?3 does not advance that count, so the
    // last ? in "SELECT ?, ?3; SELECT ?" takes value 2. An unterminated literal runs to the end,
    // leaving its $1 untouched.
    const Case cases[] = {
        {"BEGIN; UPDATE t SET a = $2 WHERE b = $2 AND c = $1; COMMIT;",
         {{"BEGIN", {}},
          {" UPDATE t SET a = $1 WHERE b = $1 AND c = $2", {2, 1}},
          {" COMMIT", {}}}},
        {"SELECT ';$1', \"a;b\", E'it\\'s; $1', $$ ; $1 $$, $q$ $$; $q$ FROM t",
         {{"SELECT ';$1', \"a;b\", E'it\\'s; $1', $$ ; $1 $$, $q$ $$; $q$ FROM t", {}}}},
        {"SELECT x::text, a$b FROM t -- ; $1\n/* ; /* $2 */ ; */ WHERE y = ?",
         {{"SELECT x::text, a$b FROM t -- ; $1\n/* ; /* $2 */ ; */ WHERE y = $1", {1}}}},
        {"SELECT ?, ?3; SELECT ?", {{"SELECT $1, $2", {1, 3}}, {" SELECT $1", {2}}}},
        {"-- nothing but a comment;\n ; ;", {}},
        {"SELECT 'unterminated; $1", {{"SELECT 'unterminated; $1", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::vector<std::pair<std::string, std::vector<std::size_t>>> split;
        for (const PgStatementText& statement : splitPgQuery(c.query)) {
            split.emplace_back(statement.sql, statement.valueNumbers);
        }
        EXPECT_EQ(split, c.statements);
    }
}

}  // namespace
}  // namespace velmora::store
