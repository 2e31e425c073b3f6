/*
 * Sends SQL texts to a loaded store and checks what comes back: rows written and last id, failure
 * messages, and the data left afterwards. Many texts hold several statements, since one text is
 * one command and what survives a failure in its middle depends on whether it opened a
 * transaction. The expected counts and prices rely on the rows present after loading, such as the
 * 14 in mese. Later tests cover closing and reloading, refused texts, ids and planner statistics.
 */
#include <gtest/gtest.h>

#include "store/store_test_support.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

class StoreCommands : public ::testing::Test {
  protected:
    // Commands need this first: a database that was never loaded answers "not loaded".
    void SetUp() override { answer(store().load(kVelmoraDb)); }
    store::Store& store() { return test_.host().store(); }
    // For commands expected to succeed; tests of a refusal call the store directly and read its
    // message with failure.
    json execute(const std::string& query, const json& values = json::array()) {
        return answer(store().execute(kVelmoraDb, query, values));
    }

    TestHost test_;
};

TEST_F(StoreCommands, ExecuteAnswersRowsWrittenAndLastInsertedId) {
    // The answer is a pair, rows written and then last inserted id. The braces make a one-element
    // array, whose 3 is bound to $1.
    EXPECT_EQ(execute("INSERT INTO comenzi (masa_id) VALUES ($1)", {3}), json({1, 1}));
    EXPECT_EQ(selectAll(store(), "SELECT masa_id FROM comenzi WHERE id = 1"),
              json::parse(R"([{"masa_id":3}])"));
    // Eight rows match the zone. The second number is still 1 because an UPDATE leaves the last
    // inserted id alone.
    EXPECT_EQ(execute("UPDATE mese SET activ = $1 WHERE zona = $2", {1, "Salon"}), json({8, 1}));
    // Statements that write nothing add nothing, whatever the connection wrote before them.
    EXPECT_EQ(execute("BEGIN; UPDATE mese SET activ = 1 WHERE zona = 'Bar'; COMMIT"), json({2, 1}));
    EXPECT_EQ(execute("SELECT 1"), json({0, 1}));
    // Rows add up over the whole text: two inserts, then an UPDATE of all three orders, make 5.
    // The last id is 3.
    EXPECT_EQ(execute("INSERT INTO comenzi (masa_id) VALUES (4); INSERT INTO comenzi (masa_id) "
                      "VALUES (5); UPDATE comenzi SET total_bani = 1"),
              json({5, 3}));
}

TEST_F(StoreCommands, FailingStatementKeepsEarlierOnesAndUndoesItself) {
    EXPECT_EQ(failure(store().execute(
                  kVelmoraDb,
                  "INSERT INTO comenzi (masa_id) VALUES (1); INSERT INTO comenzi (masa_id) VALUES "
                  "(99); INSERT INTO comenzi (masa_id) VALUES (2)",
                  json::array())),
              "error returned from database: (code: 787) FOREIGN KEY constraint failed");
    // The failing statement stops the command, so the third insert never ran. The order kept here
    // also refers to table 1, which is why deleting that table is refused below.
    EXPECT_EQ(selectAll(store(), "SELECT masa_id FROM comenzi"), json::parse(R"([{"masa_id":1}])"));

    // The constraint codes are SQLite's extended ones, 19 plus a subtype times 256: 275 is 19 + 1
    // * 256, 787 is 19 + 3 * 256 and 2067 is 19 + 8 * 256.
    const std::pair<const char*, const char*> constraints[] = {
        {"INSERT INTO comenzi (masa_id, status) VALUES (1, 'platita')",
         "error returned from database: (code: 275) CHECK constraint failed: status IN "
         "('deschisa', 'inchisa', 'anulata')"},
        {"INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES (1, 1, 0.2)",
         "error returned from database: (code: 2067) UNIQUE constraint failed: "
         "retete.produs_id, retete.ingredient_id"},
        {"DELETE FROM mese WHERE id = 1",
         "error returned from database: (code: 787) FOREIGN KEY constraint failed"},
        {"SELEC 1", "error returned from database: (code: 1) near \"SELEC\": syntax error"},
        {"SELECT * FROM nicaieri",
         "error returned from database: (code: 1) no such table: nicaieri"},
    };
    // The ingredient has to exist before the recipe line that refers to it, and that line has to
    // exist for the same pair to break the UNIQUE constraint in the loop.
    execute("INSERT INTO ingrediente (nume) VALUES ('faina')");
    execute("INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES (1, 1, 0.1)");
    for (const auto& [query, message] : constraints) {
        EXPECT_EQ(failure(store().execute(kVelmoraDb, query, json::array())), message);
    }
}

// An operation that must be atomic sends BEGIN IMMEDIATE; ...; COMMIT as one command. When a
// statement in the middle fails, the transaction must not stay open on the pooled connection, or
// the next command on that connection would run inside it (and a later ROLLBACK would take its
// writes too).
TEST_F(StoreCommands, FailureInsideATransactionLeavesNoTransactionOpen) {
    store::PoolOptions single;
    single.maxConnections = 1;  // every command gets the same connection
    store().setPoolOptions(single);
    answer(store().load(kVelmoraDb));

    // The UPDATE succeeds and the INSERT breaks the foreign key, so COMMIT is never reached and
    // the transaction is open when the command fails.
    EXPECT_FALSE(store()
                     .execute(kVelmoraDb,
                              "BEGIN IMMEDIATE; UPDATE produse SET pret_bani = 1 WHERE id = 1; "
                              "INSERT INTO comenzi (masa_id) VALUES (99); COMMIT",
                              json::array())
                     .ok());
    EXPECT_EQ(execute("INSERT INTO setari (cheie, valoare) VALUES ('dupa', 'x')"), json({1, 1}));
    // Used as a probe: SQLite refuses a ROLLBACK only when no transaction is open, so this error
    // is the wanted result.
    EXPECT_EQ(failure(store().execute(kVelmoraDb, "ROLLBACK", json::array())),
              "error returned from database: (code: 1) cannot rollback - no transaction is "
              "active");
    EXPECT_EQ(selectAll(store(), "SELECT pret_bani FROM produse WHERE id = 1"),
              json::parse(R"([{"pret_bani":3200}])"));
    EXPECT_EQ(selectAll(store(), "SELECT cheie FROM setari"), json::parse(R"([{"cheie":"dupa"}])"));

    // A command that opens a transaction and ends without closing it is undone as well.
    execute("BEGIN; UPDATE produse SET pret_bani = 2 WHERE id = 1");
    // The command itself succeeded, yet the price is not 2, because no COMMIT came before the
    // connection went back.
    EXPECT_EQ(selectAll(store(), "SELECT pret_bani FROM produse WHERE id = 1"),
              json::parse(R"([{"pret_bani":3200}])"));

    // Other readers see nothing of a failed atomic write.
    store::Store other;
    answer(other.load(kVelmoraDb));
    EXPECT_EQ(selectAll(other, "SELECT pret_bani FROM produse WHERE id = 1"),
              json::parse(R"([{"pret_bani":3200}])"));
}

TEST_F(StoreCommands, CloseSemantics) {
    // A second database, so that closing one can be told apart from closing all.
    answer(store().load("sqlite:alta.db"));
    // A name never loaded and a name already closed give different messages; the closed one is
    // still known and answers with the pool's own text.
    EXPECT_EQ(failure(store().close(std::string("sqlite:nicaieri.db"))),
              "database sqlite:nicaieri.db not loaded");
    EXPECT_EQ(failure(store().execute("sqlite:nicaieri.db", "SELECT 1", json::array())),
              "database sqlite:nicaieri.db not loaded");

    EXPECT_EQ(answer(store().close(std::string("sqlite:alta.db"))), true);
    EXPECT_EQ(failure(store().select("sqlite:alta.db", "SELECT 1", json::array())),
              "attempted to acquire a connection on a closed pool");
    EXPECT_EQ(selectAll(store(), "SELECT 1 AS x"), json::parse(R"([{"x":1}])"));

    // Without a name the call covers every loaded database, and one closed earlier does not make
    // it fail.
    EXPECT_EQ(answer(store().close(std::nullopt)), true);
    for (const std::string& db : {kVelmoraDb, std::string("sqlite:alta.db")}) {
        EXPECT_EQ(failure(store().execute(db, "SELECT 1", json::array())),
                  "attempted to acquire a connection on a closed pool");
    }
    EXPECT_EQ(answer(store().close(std::nullopt)), true);  // closing again is harmless

    // A new load replaces the closed pool, without migrating again.
    EXPECT_EQ(answer(store().load(kVelmoraDb)), kVelmoraDb);
    EXPECT_EQ(selectAll(store(), "SELECT COUNT(*) AS n FROM mese"), json::parse(R"([{"n":14}])"));

    // A store that has loaded nothing has nothing to close, and that counts as success.
    store::Store empty;
    EXPECT_EQ(answer(empty.close(std::nullopt)), true);
}

TEST_F(StoreCommands, QueryTextWithNulIsRefusedAndTheStoreGoesOn) {
    const std::string refused =
        "encountered unexpected or invalid data: the query text contains a NUL character";
    // The length argument keeps the NUL in the string, where a constructor given only the literal
    // would stop at it. The NUL is tried in the middle, alone and at the end.
    const std::string texts[] = {std::string("SELECT 1;\0DELETE FROM mese", 25),
                                 std::string("\0", 1), std::string("SELECT 1\0", 9)};
    for (const std::string& text : texts) {
        EXPECT_EQ(failure(store().execute(kVelmoraDb, text, json::array())), refused);
        EXPECT_EQ(failure(store().select(kVelmoraDb, text, json::array())), refused);
    }
    // Nothing after the NUL ran, and the connections are free for the next command.
    EXPECT_EQ(selectAll(store(), "SELECT COUNT(*) AS n FROM mese"), json::parse(R"([{"n":14}])"));
}

TEST_F(StoreCommands, IdsAreNeverReused) {
    execute("INSERT INTO comenzi (masa_id) VALUES (1)");
    EXPECT_EQ(execute("INSERT INTO comenzi (masa_id) VALUES (1)"), json({1, 2}));
    execute("DELETE FROM comenzi WHERE id = 2");
    // The highest id was just deleted. An ordinary SQLite rowid would be the largest present plus
    // one, 2 again, but here the number goes on to 3.
    EXPECT_EQ(execute("INSERT INTO comenzi (masa_id) VALUES (1)"), json({1, 3}));
    // Only masa_id was given, so the other values are column defaults. The LIKE yields 1 when the
    // opening time has the shape of a date and time.
    EXPECT_EQ(selectAll(store(),
                        "SELECT status, total_bani, mod_plata, inchisa_la, "
                        "deschisa_la LIKE '____-__-__ __:__:__' AS ora FROM comenzi "
                        "WHERE id = 3"),
              json::parse(R"([{"status":"deschisa","total_bani":0,"mod_plata":null,
                               "inchisa_la":null,"ora":1}])"));
}

// Closed connections leave the planner statistics of the tables they queried, so a join over a
// long history reads one table and finds the other one's rows by index, whichever it starts from.
TEST_F(StoreCommands, ClosingKeepsPlannerStatisticsForTheTablesQueried) {
    const std::string join =
        "SELECT l.nume_produs, SUM(l.cantitate) AS bucati FROM comenzi_linii l JOIN comenzi c ON "
        "c.id = l.comanda_id WHERE c.status = 'inchisa' GROUP BY l.nume_produs";
    // In a new database the order ids run from 1 to 20, so the loop counter can serve as
    // comanda_id. This gives 20 orders and 60 lines.
    for (int order = 1; order <= 20; ++order) {
        execute("INSERT INTO comenzi (masa_id, status) VALUES (1, 'inchisa')");
        for (int line = 0; line < 3; ++line) {
            execute(
                "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
                "pret_unitar_bani, cota_tva) VALUES ($1, 1, 'Pizza', 100 + $2, 11)",
                {order, line});
        }
    }
    // The join has to run before the close, since statistics are expected just for tables that
    // were queried. The check after it shows that none exist yet.
    selectAll(store(), join);
    EXPECT_EQ(selectAll(store(), "SELECT name FROM sqlite_master WHERE name = 'sqlite_stat1'"),
              json::array());

    // Closing is what writes the statistics, and the load opens new connections that can plan with
    // them.
    answer(store().close(std::nullopt));
    answer(store().load(kVelmoraDb));

    EXPECT_EQ(selectAll(store(), "SELECT DISTINCT tbl FROM sqlite_stat1 ORDER BY tbl"),
              json::parse(R"([{"tbl":"comenzi"},{"tbl":"comenzi_linii"}])"));
    json plan = selectAll(store(), "EXPLAIN QUERY PLAN " + join);
    std::string steps;
    for (const json& step : plan)
        steps += step.at("detail").get<std::string>() + "\n";
    // Either table may be the outer one, as long as the other is searched by index. Two full scans
    // would compare 20 * 60 = 1200 pairs and contain neither text.
    EXPECT_TRUE(steps.find("SEARCH l USING INDEX idx_linii_comanda") != std::string::npos ||
                steps.find("SEARCH c USING INTEGER PRIMARY KEY") != std::string::npos)
        << steps;
}

}  // namespace
}  // namespace velmora::testing
