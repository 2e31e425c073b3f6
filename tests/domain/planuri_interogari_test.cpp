// The statements behind every screen stay seeks on a database with years of history, whether the
// planner has statistics of it or not: on SQLite each statement the screens send is recorded as
// it is prepared, then its query plan is read on the same database. A plan that reads the orders or
// their lines from end to end, filters them through a Bloom filter built by such a read, or
// builds an index of its own on every run fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/comenzi/plata.h"
#include "domain/inventar/ingrediente.h"
#include "domain/inventar/miscari.h"
#include "domain/inventar/retete.h"
#include "domain/rapoarte/vanzari.h"
#include "domain/setari.h"
#include "store/config_directory.h"
#include "store/sha256_hex.h"
#include "support/instructiuni_sqlite.h"
#include "support/istoric_comenzi.h"
#include "support/pg_test_database.h"
#include "support/test_host.h"

namespace velmora {
namespace {

void parcurgeEcranele();

// The distinct texts of the statements the screens ran.
std::set<std::string> textePeEcrane(testing::InstructiuniSqlite& vazute) {
    std::set<std::string> distincte;
    for (auto& instructiune : vazute.inregistreaza(parcurgeEcranele)) {
        distincte.insert(std::move(instructiune.text));
    }
    return distincte;
}

// What the screens ask of the database in a working session: the tables, an order's lines, a
// tap and its undoing, the kitchen's marking, a move, a cashing with its stock, the catalogue,
// the inventory lists, the settings and the reports.
void parcurgeEcranele() {
    std::vector<RandMasa> mese = citesteMese();
    ASSERT_GE(mese.size(), 3u);
    std::vector<RandProdus> produse = produseActive();
    ASSERT_FALSE(produse.empty());
    categoriiActive();
    std::int64_t comanda = deschideComanda(mese[0].id);
    adaugaProdus(comanda, produse[0]);
    adaugaProdus(comanda, produse[0]);
    adaugaProdus(comanda, produse[1]);
    std::vector<LinieComanda> linii = citesteLinii(comanda);
    ASSERT_FALSE(linii.empty());
    scadeLinie(linii.front());
    marcheazaTrimise(comanda);
    ASSERT_TRUE(mutaComanda(comanda, mese[2].id));
    citesteMese();
    inchideComanda(comanda, "numerar");
    anuleazaComandaGoala(deschideComanda(mese[1].id));
    toateIngredientele();
    ingredienteActive();
    miscariStoc();
    retetaProdusului(produse[0].id);
    citesteSetari();
    sumarVanzari("2026-10-01", "2026-10-31");
    vanzariPeProdus("2026-10-01", "2026-10-31");
    sumarVanzari(dataDeAzi(), dataDeAzi());
    vanzariPeProdus(dataDeAzi(), dataDeAzi());
}

// The plan's lines that read a whole table of orders or lines, named or by a one-letter alias.
std::vector<std::string> lecturiComplete(sqlite3* db, const std::string& sql) {
    static const std::regex alias(R"(\b(comenzi|comenzi_linii)\s+(?:AS\s+)?([a-z])\b)");
    std::set<std::string> nume = {"comenzi", "comenzi_linii"};
    for (std::sregex_iterator it(sql.begin(), sql.end(), alias), end; it != end; ++it) {
        nume.insert((*it)[2]);
    }
    sqlite3_stmt* plan = nullptr;
    const std::string explain = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, explain.c_str(), -1, &plan, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in: " << sql;
        return {};
    }
    std::vector<std::string> gasite;
    while (sqlite3_step(plan) == SQLITE_ROW) {
        std::string detaliu = reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        std::smatch potrivire;
        static const std::regex citire(R"(^(SCAN|BLOOM FILTER ON) (\w+))");
        bool completa = std::regex_search(detaliu, potrivire, citire) && nume.count(potrivire[2]);
        if (completa || detaliu.find("AUTOMATIC") != std::string::npos) {
            gasite.push_back(detaliu);
        }
    }
    sqlite3_finalize(plan);
    return gasite;
}

void verificaPlanurile(const std::set<std::string>& instructiuni, const char* stare) {
    const std::string fisier = (store::configurationDirectory() / "velmora.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(fisier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    store::defineSha256Hex(db);  // the audit log's statements use it
    for (const std::string& sql : instructiuni) {
        for (const std::string& linie : lecturiComplete(db, sql)) {
            ADD_FAILURE() << stare << ": " << linie << "\n  in: " << sql;
        }
    }
    sqlite3_close(db);
}

TEST(PlanuriInterogari, EveryScreenSeeksOnThreeYearsOfHistoryWithAndWithoutStatistics) {
    if (testing::TestHost::onPostgres()) {
        GTEST_SKIP() << "the plans read here are SQLite's";
    }
    testing::InstructiuniSqlite vazute;
    testing::TestHost host;
    // Three years of a small restaurant's evenings, thirty closed orders a day, and one open
    // order on the second table.
    genereazaIstoric({.comenzi = 33000, .zile = 3 * 365, .ultimaZi = "2026-10-31"});
    const std::vector<RandMasa> mese = citesteMese();
    adaugaProdus(deschideComanda(mese.at(1).id), produseActive().at(0));

    const std::set<std::string> faraStatistici = textePeEcrane(vazute);
    ASSERT_TRUE(std::any_of(faraStatistici.begin(), faraStatistici.end(), [](const auto& sql) {
        return sql.find("LEFT JOIN comenzi c") != std::string::npos;
    })) << "the tables overview was not seen";
    verificaPlanurile(faraStatistici, "without statistics");

    // Closing the connections leaves the planner's statistics of what the session read.
    host.host().invoke("plugin:sql|close", nlohmann::json::object());
    uitaBazaDeDate();
    ASSERT_FALSE(
        bazaDeDate().select("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'").empty());
    verificaPlanurile(textePeEcrane(vazute), "with a closed session's statistics");
}

// PostgreSQL plans by its own statistics, which it gathers by itself as tables grow: the tables
// overview and the reports read no orders or lines from end to end over three years of history,
// before an ANALYZE and after it.
TEST(PlanuriInterogari, TheTablesAndTheReportsSeekOnPostgreSQL) {
    if (!testing::PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
    }
    testing::TestHost host(testing::TestHost::Baza::postgres);
    genereazaIstoric({.comenzi = 11000, .zile = 3 * 365, .ultimaZi = "2026-10-31"});
    adaugaProdus(deschideComanda(citesteMese().at(1).id), produseActive().at(0));
    const nlohmann::json luna = nlohmann::json::array({"2026-10-01", "2026-10-31"});
    const std::pair<const std::string*, nlohmann::json> instructiuni[] = {
        {&kInterogareMese, nlohmann::json::array()},
        {&kSumarVanzariSql, luna},
        {&kVanzariPeProdusSql, luna},
    };
    static const std::regex citireCompleta(R"(Seq Scan on (comenzi|comenzi_linii)\b)");
    for (const char* stare : {"before ANALYZE", "after ANALYZE"}) {
        if (stare[0] == 'a') {
            bazaDeDate().execute("ANALYZE");
        }
        for (const auto& [sql, valori] : instructiuni) {
            for (const nlohmann::json& rand : bazaDeDate().select("EXPLAIN " + *sql, valori)) {
                const std::string linie = rand.at("QUERY PLAN").get<std::string>();
                if (std::regex_search(linie, citireCompleta)) {
                    ADD_FAILURE() << stare << ": " << linie << "\n  in: " << *sql;
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmora
