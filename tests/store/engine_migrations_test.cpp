#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "store/store_engine_fixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

class EngineMigrations : public StoreEngines {
  protected:
    json ledger(store::Store& store) const {
        return select(store, "SELECT * FROM _velmora_migrari ORDER BY version");
    }
    json ledgerVersions(store::Store& store) const {
        json versions = json::array();
        for (const json& row : select(store, "SELECT version FROM _velmora_migrari ORDER BY 1")) {
            versions.push_back(row.at("version"));
        }
        return versions;
    }
    // A run of the program that migrates nothing, to look at the database as it is.
    std::unique_ptr<store::Store> raw() const {
        auto run = std::make_unique<store::Store>();
        answer(run->load(db_));
        return run;
    }
};

TEST_P(EngineMigrations, FirstLoadWritesTheLedgerSchemaAndDemoDataSecondChangesNothing) {
    auto store = loaded();
    EXPECT_EQ(select(*store,
                     "SELECT version, description, success, length(checksum) AS n, "
                     "execution_time >= 0 AS timed FROM _velmora_migrari ORDER BY version"),
              json::parse(R"([
        {"version":1,"description":"schema initiala","success":1,"n":48,"timed":1},
        {"version":2,"description":"date demo","success":1,"n":48,"timed":1},
        {"version":3,"description":"imprimare bucatarie","success":1,"n":48,"timed":1},
        {"version":4,"description":"gestiune","success":1,"n":48,"timed":1}])"));

    EXPECT_EQ(
        select(*store,
               "SELECT (SELECT COUNT(*) FROM categorii) AS categorii, (SELECT COUNT(*) FROM "
               "produse) AS produse, (SELECT COUNT(*) FROM mese) AS mese, (SELECT COUNT(*) FROM "
               "comenzi) + (SELECT COUNT(*) FROM comenzi_linii) + (SELECT COUNT(*) FROM setari) + "
               "(SELECT COUNT(*) FROM ingrediente) + (SELECT COUNT(*) FROM retete) + (SELECT "
               "COUNT(*) FROM niruri) + (SELECT COUNT(*) FROM nir_linii) + (SELECT COUNT(*) FROM "
               "miscari_stoc) AS altele"),
        json::parse(R"([{"categorii":7,"produse":22,"mese":14,"altele":0}])"));
    EXPECT_EQ(select(*store, "SELECT * FROM produse WHERE id IN (1, 22) ORDER BY id"),
              json::parse(R"([
        {"id":1,"categorie_id":1,"nume":"Pizza Margherita","pret_bani":3200,"cota_tva":11,
         "pozitie":1,"activ":1},
        {"id":22,"categorie_id":7,"nume":"Vin pahar 150ml","pret_bani":1600,"cota_tva":21,
         "pozitie":5,"activ":1}])"));
    EXPECT_EQ(select(*store,
                     "SELECT zona, COUNT(*) AS n, MIN(pozitie) AS p FROM mese GROUP BY zona "
                     "ORDER BY p"),
              json::parse(R"([{"zona":"Salon","n":8,"p":1},{"zona":"Terasa","n":4,"p":9},
                              {"zona":"Bar","n":2,"p":13}])"));

    // The defaults every screen relies on, timestamps in the same local-time text.
    execute(*store, "INSERT INTO categorii (nume) VALUES ('x')");
    execute(*store, "INSERT INTO mese (nume) VALUES ('x')");
    execute(*store, "INSERT INTO ingrediente (nume) VALUES ('x')");
    execute(*store, "INSERT INTO niruri (numar, furnizor) VALUES ('1', 'x')");
    EXPECT_EQ(select(*store,
                     "SELECT c.culoare, c.pozitie, c.activ, m.zona, i.um, i.stoc, n.data LIKE "
                     "'____-__-__ __:__:__' AS ora FROM categorii c, mese m, ingrediente i, "
                     "niruri n WHERE c.id = 8 AND m.id = 15"),
              json::parse(R"([{"culoare":"#4A5568","pozitie":0,"activ":1,"zona":"Salon",
                               "um":"kg","stoc":0.0,"ora":1}])"));

    const json before = ledger(*store);
    auto nextRun = runWith(migrations());
    EXPECT_EQ(answer(nextRun->load(db_)), db_);
    EXPECT_EQ(ledger(*nextRun), before);
    EXPECT_EQ(answer(nextRun->load(db_)), db_);  // a second load in the same run: no migration
    EXPECT_EQ(ledger(*nextRun), before);
}

TEST_P(EngineMigrations, AppliesWhatIsMissingAndComparesWhatIsThere) {
    {
        auto older = runWith(migrations(2));
        answer(older->load(db_));
        execute(*older, "INSERT INTO comenzi (masa_id) VALUES (1)");
        execute(*older,
                "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
                "pret_unitar_bani, cota_tva) VALUES (1, 1, 'Pizza Margherita', 3200, 11)");
    }
    auto all = migrations();
    {
        auto skipped = runWith({all[0], all[1], all[3]});  // a gap: 3 is missing
        answer(skipped->load(db_));
    }
    auto changed = all;
    changed[3].sql += "\n";
    auto run = runWith(changed);
    EXPECT_EQ(failure(run->load(db_)), "migration 4 was previously applied but has been modified");
    auto current = raw();
    EXPECT_EQ(ledgerVersions(*current), json({1, 2, 3, 4}));  // 3 applied before the comparison
    EXPECT_EQ(select(*current, "SELECT cantitate, cantitate_trimisa FROM comenzi_linii"),
              json::parse(R"([{"cantitate":1,"cantitate_trimisa":0}])"));
}

TEST_P(EngineMigrations, RefusesALedgerItCannotTrustAndChangesNothing) {
    struct Case {
        const char* name;
        std::string tamper;  // run on a fully migrated database
        std::function<std::vector<store::Migration>(std::vector<store::Migration>)> migrations;
        const char* message;
    };
    const Case cases[] = {
        {"unknown version",
         "INSERT INTO _velmora_migrari (version, description, success, checksum, execution_time) "
         "VALUES (5, 'viitor', TRUE, " +
             sql("x'00'", "'\\x00'::bytea") + ", 0), (7, 'x', TRUE, " +
             sql("x'00'", "'\\x00'::bytea") + ", 0)",
         [](auto all) { return all; },
         "migration 5 was previously applied but is missing in the resolved migrations"},
        {"one byte changed in a comment", "",
         [](auto all) {
             all[1].sql[1] = '=';  // "--" becomes "-="
             return all;
         },
         "migration 2 was previously applied but has been modified"},
        {"half applied", "UPDATE _velmora_migrari SET success = FALSE WHERE version >= 3",
         [](auto all) { return all; },
         "migration 3 is partially applied; fix and remove row from `_velmora_migrari` table"},
    };
    loaded();
    auto inspector = raw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json before = ledger(*inspector);
        if (!c.tamper.empty()) {
            execute(*inspector, c.tamper);
        }
        const json tampered = ledger(*inspector);
        auto run = runWith(c.migrations(migrations()));
        EXPECT_EQ(failure(run->load(db_)), c.message);
        EXPECT_EQ(failure(run->select(db_, "SELECT 1", json::array())),
                  "database " + db_ + " not loaded");
        EXPECT_EQ(ledger(*inspector), tampered);
        execute(*inspector, "DELETE FROM _velmora_migrari WHERE version > 4");
        execute(*inspector, "UPDATE _velmora_migrari SET success = TRUE");
        EXPECT_EQ(ledger(*inspector), before);
    }
}

TEST_P(EngineMigrations, FailingScriptRollsBackWholeMigrationAndIsNotRetriedInTheSameRun) {
    {
        auto older = runWith(migrations(2));
        answer(older->load(db_));
        execute(*older, "CREATE TABLE setari (cheie TEXT)");
    }
    auto run = runWith(migrations());
    EXPECT_EQ(failure(run->load(db_)),
              "while executing migration 3: error returned from database: " +
                  sql("(code: 1) table setari already exists",
                      "(code: 42P07) relation \"setari\" already exists"));

    // Retried in the same run: opens without migrating.
    EXPECT_EQ(answer(run->load(db_)), db_);
    EXPECT_EQ(ledgerVersions(*run), json({1, 2}));
    EXPECT_EQ(select(*run, sql("SELECT COUNT(*) AS n FROM pragma_table_info('comenzi_linii')",
                               "SELECT COUNT(*) AS n FROM information_schema.columns WHERE "
                               "table_name = 'comenzi_linii'")),
              json::parse(R"([{"n":7}])"));  // no cantitate_trimisa
    EXPECT_FALSE(run->select(db_, "SELECT 1 FROM ingrediente", json::array()).ok());

    // The next run of the program tries version 3 again.
    execute(*run, "DROP TABLE setari");
    auto nextRun = runWith(migrations());
    EXPECT_EQ(answer(nextRun->load(db_)), db_);
    EXPECT_EQ(ledgerVersions(*nextRun), json({1, 2, 3, 4}));
}

// The write tokens' table comes the same way to a database that had every earlier version, and
// its orders, as to a new one.
TEST_P(EngineMigrations, WriteTokensComeToAnUpgradedDatabaseAsToANewOne) {
    const auto all = store::migrationsFor(db_);
    ASSERT_EQ(all.at(6).version, 7);
    {
        auto older = runWith(migrations(6));
        answer(older->load(db_));
        execute(*older, "INSERT INTO comenzi (masa_id) VALUES (1)");
    }
    std::optional<PgTestDatabase> pgNew;
    std::string fresh = "sqlite:noua.db";
    if (postgres()) {
        fresh = pgNew.emplace().conninfo();
    }
    const std::string nowUtc =
        sql("creat_la BETWEEN datetime('now', '-1 minute') AND datetime('now', '+1 minute')",
            "creat_la BETWEEN to_char(now() AT TIME ZONE 'UTC' - interval '1 minute', "
            "'YYYY-MM-DD HH24:MI:SS') AND to_char(now() AT TIME ZONE 'UTC' + interval '1 minute', "
            "'YYYY-MM-DD HH24:MI:SS')");
    for (const std::string& db : {db_, fresh}) {
        SCOPED_TRACE(db == db_ ? "upgraded" : "new");
        store::Store run;
        run.registerMigrations(db, store::migrationsFor(db));
        answer(run.load(db));
        auto rows = [&](const std::string& query, const json& values = json::array()) {
            return answer(run.execute(db, query, values)).at(0);
        };
        EXPECT_EQ(rows("INSERT INTO jetoane_scriere (jeton, scrisa) VALUES ('a', 1)"), 1);
        // Asking stores nothing over a token that is there, and its own otherwise.
        const std::string ask =
            "INSERT INTO jetoane_scriere (jeton, scrisa) VALUES ($1, 0) ON CONFLICT (jeton) DO "
            "NOTHING";
        EXPECT_EQ(rows(ask, json::array({"a"})), 0);
        EXPECT_EQ(rows(ask, json::array({"b"})), 1);
        EXPECT_EQ(answer(run.select(db,
                                    "SELECT jeton, scrisa, " + nowUtc +
                                        " AS acum FROM jetoane_scriere "
                                        "ORDER BY jeton",
                                    json::array())),
                  json::parse(R"([{"jeton":"a","scrisa":1,"acum":1},
                                  {"jeton":"b","scrisa":0,"acum":1}])"));
        EXPECT_FALSE(run.execute(db, "INSERT INTO jetoane_scriere (jeton, scrisa) VALUES ('c', 2)",
                                 json::array())
                         .ok());
        EXPECT_EQ(answer(run.select(db,
                                    "SELECT version, description FROM _velmora_migrari WHERE "
                                    "version = 7",
                                    json::array())),
                  json::parse(R"([{"version":7,"description":"jetoane scriere"}])"));
    }
    auto upgraded = raw();
    EXPECT_EQ(select(*upgraded, "SELECT id, status FROM comenzi"),
              json::parse(R"([{"id":1,"status":"deschisa"}])"));
}

// The sales per day, per method and per product come to a database with closed orders as their
// sums, and follow every later change to those orders and their lines.
TEST_P(EngineMigrations, SalesPerDayAreTheSumsOfTheClosedOrdersAfterTheUpgrade) {
    const auto all = store::migrationsFor(db_);
    ASSERT_EQ(all.at(7).version, 8);
    const std::string linesFromOrders =
        "SELECT substr(c.inchisa_la, 1, 10) AS zi, l.nume_produs, COUNT(*) AS linii, "
        "SUM(l.cantitate) AS bucati, SUM(l.pret_unitar_bani * l.cantitate) AS suma_bani FROM "
        "comenzi_linii l JOIN comenzi c ON c.id = l.comanda_id WHERE c.status = 'inchisa' AND "
        "c.inchisa_la IS NOT NULL GROUP BY 1, 2 ORDER BY 1, 2";
    const std::string linesKept =
        "SELECT zi, nume_produs, SUM(linii) AS linii, SUM(bucati) AS bucati, SUM(suma_bani) AS "
        "suma_bani FROM vanzari_produse_zi GROUP BY zi, nume_produs HAVING SUM(linii) > 0 ORDER "
        "BY 1, 2";
    const std::string daysFromOrders =
        "SELECT substr(inchisa_la, 1, 10) AS zi, COALESCE(mod_plata, '') AS mod_plata, COUNT(*) "
        "AS note, SUM(total_bani) AS total_bani FROM comenzi WHERE status = 'inchisa' AND "
        "inchisa_la IS NOT NULL GROUP BY 1, 2 ORDER BY 1, 2";
    const std::string daysKept =
        "SELECT zi, mod_plata, SUM(note) AS note, SUM(total_bani) AS total_bani FROM vanzari_zi "
        "GROUP BY zi, mod_plata HAVING SUM(note) > 0 ORDER BY 1, 2";
    auto order = [this](store::Store& run, const char* status, const char* inchisaLa,
                        const char* method,
                        std::initializer_list<std::pair<const char*, int>> lines) {
        int total = 0;
        for (const auto& line : lines) {
            total += 250 * line.second;
        }
        execute(run,
                std::string("INSERT INTO comenzi (masa_id, status, inchisa_la, mod_plata, "
                            "total_bani) VALUES (1, '") +
                    status + "', " + inchisaLa + ", " + method + ", $1)",
                json::array({total}));
        for (const auto& [name, pieces] : lines) {
            execute(run,
                    "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
                    "pret_unitar_bani, cota_tva, cantitate) VALUES ((SELECT MAX(id) FROM comenzi), "
                    "1, $1, 250, 11, $2)",
                    json::array({name, pieces}));
        }
    };
    {
        auto older = runWith(migrations(7));
        answer(older->load(db_));
        order(*older, "inchisa", "'2026-03-14 23:59:59'", "'card'", {{"Latte", 1}, {"Apă", 2}});
        order(*older, "inchisa", "'2026-03-15 00:00:00'", "'numerar'",
              {{"Latte", 3}, {"Latte", 1}});
        order(*older, "anulata", "'2026-03-15 10:00:00'", "NULL", {{"Latte", 9}});
        order(*older, "deschisa", "NULL", "NULL", {{"Apă", 9}});
    }
    auto current = runWith(migrations(all.size()));
    answer(current->load(db_));
    const json expectedLines = json::parse(R"([
        {"zi":"2026-03-14","nume_produs":"Apă","linii":1,"bucati":2,"suma_bani":500},
        {"zi":"2026-03-14","nume_produs":"Latte","linii":1,"bucati":1,"suma_bani":250},
        {"zi":"2026-03-15","nume_produs":"Latte","linii":2,"bucati":4,"suma_bani":1000}])");
    EXPECT_EQ(select(*current, linesFromOrders), expectedLines);
    EXPECT_EQ(select(*current, linesKept), expectedLines);
    const json expectedDays = json::parse(R"([
        {"zi":"2026-03-14","mod_plata":"card","note":1,"total_bani":750},
        {"zi":"2026-03-15","mod_plata":"numerar","note":1,"total_bani":1000}])");
    EXPECT_EQ(select(*current, daysFromOrders), expectedDays);
    EXPECT_EQ(select(*current, daysKept), expectedDays);

    // Closing, reopening, moving a closing to another day, changing the method and the total,
    // changing and removing lines, adding a closed order, deleting one: the kept sums stay those
    // of the orders and their lines.
    execute(*current,
            "UPDATE comenzi SET status = 'inchisa', inchisa_la = '2026-03-15 12:00:00' "
            "WHERE status = 'deschisa'");
    execute(*current, "UPDATE comenzi SET status = 'deschisa' WHERE status = 'anulata'");
    execute(*current, "UPDATE comenzi SET inchisa_la = '2026-03-16 09:00:00' WHERE id = 2");
    execute(*current, "UPDATE comenzi SET mod_plata = 'numerar', total_bani = 1 WHERE id = 1");
    execute(*current,
            "UPDATE comenzi_linii SET cantitate = 5, nume_produs = 'Ceai' WHERE "
            "comanda_id = 1 AND nume_produs = 'Latte'");
    execute(*current,
            "UPDATE comenzi_linii SET comanda_id = 2 WHERE nume_produs = 'Apă' AND "
            "comanda_id = 1");
    order(*current, "inchisa", "'2026-03-16 10:00:00'", "NULL", {{"Ceai", 1}});
    execute(*current, "DELETE FROM comenzi_linii WHERE comanda_id = 4");
    execute(*current, "DELETE FROM comenzi WHERE id = 4");
    EXPECT_EQ(select(*current, linesKept), select(*current, linesFromOrders));
    EXPECT_EQ(select(*current, daysKept), select(*current, daysFromOrders));
    EXPECT_EQ(select(*current, "SELECT COUNT(*) AS n FROM (" + linesFromOrders + ") x"),
              json::parse(R"([{"n":4}])"));
    EXPECT_EQ(select(*current, "SELECT COUNT(*) AS n FROM (" + daysFromOrders + ") x"),
              json::parse(R"([{"n":3}])"));
}

// Kept kitchen tickets come to a database with open orders: every line has no note and every
// category prints on the settings' kitchen printer, as before; a ticket can be kept for an order
// made before the upgrade.
TEST_P(EngineMigrations, KitchenTicketsComeToAnUpgradedDatabaseWithNothingChanged) {
    const auto all = store::migrationsFor(db_);
    ASSERT_EQ(all.at(9).version, 10);
    {
        auto older = runWith(migrations(9));
        answer(older->load(db_));
        execute(*older, "INSERT INTO comenzi (masa_id) VALUES (2)");
        execute(*older,
                "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
                "cota_tva, cantitate, cantitate_trimisa) VALUES (1, 1, 'Latte', 250, 11, 3, 1)");
    }
    auto current = runWith(migrations(all.size()));
    answer(current->load(db_));
    EXPECT_EQ(select(*current, "SELECT nota, cantitate, cantitate_trimisa FROM comenzi_linii"),
              json::parse(R"([{"nota":"","cantitate":3,"cantitate_trimisa":1}])"));
    EXPECT_EQ(select(*current, "SELECT COUNT(*) AS n FROM categorii WHERE statie_id IS NOT NULL"),
              json::parse(R"([{"n":0}])"));
    execute(*current,
            "INSERT INTO bonuri_bucatarie (comanda_id, statie_nume, tip, masa, lot, octeti, "
            "creat_la, in_coada_de_la, urmatoarea_incercare, actualizat_la) VALUES (1, "
            "'Bucătărie', 'comanda', 'Masa 2', 'a', '1b40', 'x', 'x', 'x', 'x')");
    execute(*current,
            "INSERT INTO bonuri_bucatarie_linii (bon_id, linie_id, bucati) VALUES (1, 1, "
            "3)");
    EXPECT_EQ(select(*current, "SELECT stare, incercari, mesaj FROM bonuri_bucatarie"),
              json::parse(R"([{"stare":"asteapta","incercari":0,"mesaj":""}])"));
    EXPECT_FALSE(
        current->execute(db_, "UPDATE bonuri_bucatarie SET stare = 'pierdut'", json::array()).ok());
}

// Payments come to a database with closed orders as one record each, with the closing's method,
// total and time, and their sums per day; from then on every closing writes its own, and a
// payment is never changed.
TEST_P(EngineMigrations, PaymentsComeToAnUpgradedDatabaseOnePerClosedOrder) {
    const auto all = store::migrationsFor(db_);
    ASSERT_EQ(all.at(10).version, 11);
    {
        auto older = runWith(migrations(10));
        answer(older->load(db_));
        execute(*older,
                "INSERT INTO comenzi (masa_id, status, inchisa_la, mod_plata, total_bani, "
                "bon_fiscal) VALUES (1, 'inchisa', '2026-03-14 23:59:59', 'card', 750, "
                "'bon_1_1.txt'), (2, 'inchisa', '2026-03-15 00:00:00', 'numerar', 1000, NULL), "
                "(3, 'anulata', '2026-03-15 10:00:00', NULL, 0, NULL), (4, 'deschisa', NULL, "
                "NULL, 0, NULL)");
    }
    auto current = runWith(migrations(all.size()));
    answer(current->load(db_));
    const std::string payments =
        "SELECT comanda_id, parte, mod_plata, suma_bani, bacsis_bani, bon_fiscal, platita_la "
        "FROM plati ORDER BY id";
    EXPECT_EQ(select(*current, payments), json::parse(R"([
        {"comanda_id":1,"parte":null,"mod_plata":"card","suma_bani":750,"bacsis_bani":0,
         "bon_fiscal":"bon_1_1.txt","platita_la":"2026-03-14 23:59:59"},
        {"comanda_id":2,"parte":null,"mod_plata":"numerar","suma_bani":1000,"bacsis_bani":0,
         "bon_fiscal":null,"platita_la":"2026-03-15 00:00:00"}])"));
    const std::string days =
        "SELECT zi, mod_plata, plati, suma_bani FROM plati_zi WHERE plati > 0 ORDER BY 1, 2";
    EXPECT_EQ(select(*current, days), json::parse(R"([
        {"zi":"2026-03-14","mod_plata":"card","plati":1,"suma_bani":750},
        {"zi":"2026-03-15","mod_plata":"numerar","plati":1,"suma_bani":1000}])"));

    // The open order closes: its payment follows, once; closing it again writes no other.
    execute(*current,
            "UPDATE comenzi SET status = 'inchisa', inchisa_la = '2026-03-15 12:00:00', "
            "mod_plata = 'card', total_bani = 500 WHERE id = 4");
    execute(*current, "UPDATE comenzi SET total_bani = 500 WHERE id = 4");
    // Shares recorded with the receipt become one payment each.
    execute(*current,
            "INSERT INTO comenzi (masa_id, plan_plati, mod_plata) VALUES (5, "
            "'[[\"numerar\",600,0],[\"card\",400,50]]', 'numerar')");
    execute(*current,
            "UPDATE comenzi SET status = 'inchisa', inchisa_la = '2026-03-16 08:00:00', "
            "total_bani = 1000 WHERE id = 5");
    EXPECT_EQ(select(*current,
                     "SELECT comanda_id, parte, mod_plata, suma_bani, bacsis_bani FROM plati "
                     "WHERE comanda_id >= 4 ORDER BY id"),
              json::parse(R"([
        {"comanda_id":4,"parte":null,"mod_plata":"card","suma_bani":500,"bacsis_bani":0},
        {"comanda_id":5,"parte":1,"mod_plata":"numerar","suma_bani":600,"bacsis_bani":0},
        {"comanda_id":5,"parte":2,"mod_plata":"card","suma_bani":400,"bacsis_bani":50}])"));
    EXPECT_EQ(select(*current,
                     "SELECT zi, mod_plata, plati, suma_bani, bacsis_bani FROM plati_zi WHERE zi "
                     ">= '2026-03-15' ORDER BY 1, 2"),
              json::parse(R"([
        {"zi":"2026-03-15","mod_plata":"card","plati":1,"suma_bani":500,"bacsis_bani":0},
        {"zi":"2026-03-15","mod_plata":"numerar","plati":1,"suma_bani":1000,"bacsis_bani":0},
        {"zi":"2026-03-16","mod_plata":"card","plati":1,"suma_bani":400,"bacsis_bani":50},
        {"zi":"2026-03-16","mod_plata":"numerar","plati":1,"suma_bani":600,"bacsis_bani":0}])"));
    EXPECT_FALSE(
        current->execute(db_, "UPDATE plati SET suma_bani = 1 WHERE comanda_id = 1", json::array())
            .ok());
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineMigrations, kBothEngines, engineName);

}  // namespace
}  // namespace velmora::testing
