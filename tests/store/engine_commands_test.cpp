#include <gtest/gtest.h>

#include "store/store_engine_fixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

class EngineCommands : public StoreEngines {};

TEST_P(EngineCommands, ExecuteAnswersRowsWrittenAndLastInsertedId) {
    auto store = loaded();
    EXPECT_EQ(execute(*store, "INSERT INTO comenzi (masa_id) VALUES ($1)", {3}), json({1, 1}));
    EXPECT_EQ(select(*store, "SELECT masa_id FROM comenzi WHERE id = 1"),
              json::parse(R"([{"masa_id":3}])"));
    EXPECT_EQ(execute(*store, "UPDATE mese SET activ = $1 WHERE zona = $2", {1, "Salon"}),
              json({8, 1}));
    // Statements that write nothing add nothing, and keep the last inserted id.
    EXPECT_EQ(execute(*store, "BEGIN; UPDATE mese SET activ = 1 WHERE zona = 'Bar'; COMMIT"),
              json({2, 1}));
    EXPECT_EQ(execute(*store, "SELECT 1"), json({0, 1}));
    EXPECT_EQ(execute(*store,
                      "INSERT INTO comenzi (masa_id) VALUES (4); INSERT INTO comenzi (masa_id) "
                      "VALUES (5); UPDATE comenzi SET total_bani = 1"),
              json({5, 3}));
    // Ids are never reused, not even the newest one's after it is deleted.
    execute(*store, "DELETE FROM comenzi WHERE id = 3");
    EXPECT_EQ(execute(*store, "INSERT INTO comenzi (masa_id) VALUES (1)"), json({1, 4}));
    EXPECT_EQ(select(*store,
                     "SELECT status, total_bani, mod_plata, inchisa_la, "
                     "deschisa_la LIKE '____-__-__ __:__:__' AS ora FROM comenzi WHERE id = 4"),
              json::parse(R"([{"status":"deschisa","total_bani":0,"mod_plata":null,
                               "inchisa_la":null,"ora":1}])"));
}

TEST_P(EngineCommands, FailuresCarryTheEngineCodeAndKeepEarlierStatements) {
    auto store = loaded();
    EXPECT_EQ(failure(store->execute(
                  db_,
                  "INSERT INTO comenzi (masa_id) VALUES (1); INSERT INTO comenzi (masa_id) VALUES "
                  "(99); INSERT INTO comenzi (masa_id) VALUES (2)",
                  json::array())),
              sql("error returned from database: (code: 787) FOREIGN KEY constraint failed",
                  "error returned from database: (code: 23503) insert or update on table "
                  "\"comenzi\" violates foreign key constraint \"comenzi_masa_id_fkey\""));
    EXPECT_EQ(select(*store, "SELECT masa_id FROM comenzi"), json::parse(R"([{"masa_id":1}])"));

    struct Case {
        const char* query;
        const char* sqlite;
        const char* postgres;
    };
    const Case cases[] = {
        {"INSERT INTO comenzi (masa_id, status) VALUES (1, 'platita')",
         "(code: 275) CHECK constraint failed: status IN ('deschisa', 'inchisa', 'anulata')",
         "(code: 23514) new row for relation \"comenzi\" violates check constraint "
         "\"comenzi_status_check\""},
        {"INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES (1, 1, 0.2)",
         "(code: 2067) UNIQUE constraint failed: retete.produs_id, retete.ingredient_id",
         "(code: 23505) duplicate key value violates unique constraint "
         "\"retete_produs_id_ingredient_id_key\""},
        {"DELETE FROM mese WHERE id = 1", "(code: 787) FOREIGN KEY constraint failed",
         "(code: 23503) update or delete on table \"mese\" violates foreign key constraint "
         "\"comenzi_masa_id_fkey\" on table \"comenzi\""},
        {"INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani) "
         "VALUES (1, 1, 'x', 100)",
         "(code: 1299) NOT NULL constraint failed: comenzi_linii.cota_tva",
         "(code: 23502) null value in column \"cota_tva\" of relation \"comenzi_linii\" violates "
         "not-null constraint"},
        {"SELEC 1", "(code: 1) near \"SELEC\": syntax error",
         "(code: 42601) syntax error at or near \"SELEC\""},
        {"SELECT * FROM nicaieri", "(code: 1) no such table: nicaieri",
         "(code: 42P01) relation \"nicaieri\" does not exist"},
    };
    execute(*store, "INSERT INTO ingrediente (nume) VALUES ('faina')");
    execute(*store, "INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES (1, 1, 0.1)");
    for (const Case& c : cases) {
        EXPECT_EQ(failure(store->execute(db_, c.query, json::array())),
                  std::string("error returned from database: ") + sql(c.sqlite, c.postgres));
    }
}

// An operation that must be atomic sends BEGIN; ...; COMMIT as one command. When a statement in
// the middle fails, the transaction must not stay open on the pooled connection, or the next
// command on that connection would run inside it.
TEST_P(EngineCommands, FailureInsideATransactionLeavesNoTransactionOpen) {
    store::PoolOptions single;
    single.maxConnections = 1;  // every command gets the same connection
    auto store = runWith(migrations());
    store->setPoolOptions(single);
    answer(store->load(db_));

    EXPECT_FALSE(store
                     ->execute(db_,
                               "BEGIN; UPDATE produse SET pret_bani = 1 WHERE id = 1; "
                               "INSERT INTO comenzi (masa_id) VALUES (99); COMMIT",
                               json::array())
                     .ok());
    EXPECT_EQ(execute(*store, "INSERT INTO setari (cheie, valoare) VALUES ('dupa', 'x')")[0], 1);
    EXPECT_EQ(select(*store, "SELECT pret_bani FROM produse WHERE id = 1"),
              json::parse(R"([{"pret_bani":3200}])"));

    // A command that opens a transaction and ends without closing it is undone as well.
    execute(*store, "BEGIN; UPDATE produse SET pret_bani = 2 WHERE id = 1");
    EXPECT_EQ(select(*store, "SELECT pret_bani FROM produse WHERE id = 1"),
              json::parse(R"([{"pret_bani":3200}])"));
    EXPECT_EQ(select(*store, "SELECT cheie FROM setari"), json::parse(R"([{"cheie":"dupa"}])"));

    // An insert inside a transaction answers its id on both engines. PostgreSQL's sequence
    // gave id 1 to the failed insert above and does not take it back.
    EXPECT_EQ(execute(*store, "BEGIN; INSERT INTO comenzi (masa_id) VALUES (2); COMMIT"),
              json({1, postgres() ? 2 : 1}));
}

TEST_P(EngineCommands, CloseSemantics) {
    auto store = loaded();
    EXPECT_EQ(failure(store->close(std::string("sqlite:nicaieri.db"))),
              "database sqlite:nicaieri.db not loaded");
    EXPECT_EQ(answer(store->close(db_)), true);
    EXPECT_EQ(failure(store->select(db_, "SELECT 1", json::array())),
              "attempted to acquire a connection on a closed pool");
    EXPECT_EQ(answer(store->close(std::nullopt)), true);  // closing again is harmless

    // A new load replaces the closed pool, without migrating again.
    EXPECT_EQ(answer(store->load(db_)), db_);
    EXPECT_EQ(select(*store, "SELECT COUNT(*) AS n FROM mese"), json::parse(R"([{"n":14}])"));
}

TEST_P(EngineCommands, QueryTextWithNulIsRefusedAndTheStoreGoesOn) {
    auto store = loaded();
    const std::string text("SELECT 1;\0DELETE FROM mese", 25);
    EXPECT_EQ(failure(store->execute(db_, text, json::array())),
              "encountered unexpected or invalid data: the query text contains a NUL character");
    EXPECT_EQ(select(*store, "SELECT COUNT(*) AS n FROM mese"), json::parse(R"([{"n":14}])"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineCommands, kBothEngines, engineName);

}  // namespace
}  // namespace velmora::testing
