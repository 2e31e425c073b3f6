#include "store/pg_insert_target.h"

#include <gtest/gtest.h>

namespace velmora::store {
namespace {

// Only an INSERT whose every clause is read to its end may get a RETURNING of the store's: one
// added to a statement that returns rows already, or that a comment or a literal hides the end
// of, would not be the statement sent.
TEST(PgInsertTarget, ReadsOnlyInsertsThatCanTakeAReturningClause) {
    struct Case {
        const char* statement;
        std::optional<PgInsertTarget> target;
    };
    const Case cases[] = {
        {"INSERT INTO comenzi (masa_id) SELECT $1 WHERE NOT EXISTS (SELECT 1)",
         PgInsertTarget{"comenzi", {"masa_id"}}},
        {"insert /* x */ into Public . \"Mese\" AS m (Nume, \"Zona\") VALUES ($1, 'returning')",
         PgInsertTarget{"Public.\"Mese\"", {"nume", "Zona"}}},
        {"INSERT INTO \"a\"\"b\" DEFAULT VALUES -- returning", PgInsertTarget{"\"a\"\"b\"", {}}},
        {"INSERT INTO t (x) VALUES (E'it\\'s returning'), ($$returning$$)",
         PgInsertTarget{"t", {"x"}}},
        {"INSERT INTO t (x) VALUES ($1) RETURNING id", std::nullopt},
        {"INSERT INTO t (x) VALUES ($1) ON CONFLICT DO NOTHING", std::nullopt},
        {"INSERT INTO t VALUES ($1, $2)", std::nullopt},
        {"INSERT INTO t (SELECT 1)", std::nullopt},
        {"INSERT INTO t (p.x) VALUES (1)", std::nullopt},
        {"INSERT INTO d.s.t (x) VALUES (1)", std::nullopt},
        {"WITH n AS (SELECT 1) INSERT INTO t (x) SELECT 1 FROM n", std::nullopt},
        {"INSERT INTO t (x) VALUES ('open", std::nullopt},
        {"INSERT INTO t (x) VALUES (1) /* open", std::nullopt},
        {"INSERT INTO t (x) VALUES ($q$open)", std::nullopt},
        {"UPDATE t SET x = 1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const std::optional<PgInsertTarget> target = pgInsertTarget(c.statement);
        ASSERT_EQ(target.has_value(), c.target.has_value());
        if (target) {
            EXPECT_EQ(target->table, c.target->table);
            EXPECT_EQ(target->columns, c.target->columns);
        }
    }
}

}  // namespace
}  // namespace velmora::store
