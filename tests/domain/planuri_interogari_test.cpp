// The statements behind every screen stay seeks on a database with years of history, whether the
// planner has statistics of it or not: each statement the screens send is recorded as SQLite
// prepares it, then its query plan is read on the same database. A plan that reads the orders or
// their lines from end to end, filters them through a Bloom filter built by such a read, or
// builds an index of its own on every run fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <mutex>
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
#include "support/istoric_comenzi.h"
#include "support/test_host.h"

namespace velmora {
namespace {

// Every statement SQLite prepares on a connection opened while an instance lives, by its text.
class InstructiuniVazute {
  public:
    InstructiuniVazute() {
        curente_ = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&laConexiune));
    }
    ~InstructiuniVazute() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&laConexiune));
        curente_ = nullptr;
    }
    InstructiuniVazute(const InstructiuniVazute&) = delete;
    InstructiuniVazute& operator=(const InstructiuniVazute&) = delete;

    std::set<std::string> ia() {
        std::lock_guard lock(mutex_);
        return std::exchange(texte_, {});
    }

  private:
    static int laConexiune(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &laInstructiune, nullptr);
        return SQLITE_OK;
    }
    static int laInstructiune(unsigned, void*, void* instructiune, void* text) {
        // A trigger's statements are announced by a comment naming it; its plan is its own.
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(instructiune));
        if (curente_ != nullptr && sql != nullptr && static_cast<const char*>(text)[0] != '-') {
            std::lock_guard lock(curente_->mutex_);
            curente_->texte_.insert(sql);
        }
        return 0;
    }

    static inline InstructiuniVazute* curente_ = nullptr;
    std::mutex mutex_;
    std::set<std::string> texte_;
};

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
    InstructiuniVazute vazute;
    testing::TestHost host;
    // Three years of a small restaurant's evenings, thirty closed orders a day, and one open
    // order on the second table.
    genereazaIstoric({.comenzi = 33000, .zile = 3 * 365, .ultimaZi = "2026-10-31"});
    const std::vector<RandMasa> mese = citesteMese();
    adaugaProdus(deschideComanda(mese.at(1).id), produseActive().at(0));

    vazute.ia();
    parcurgeEcranele();
    const std::set<std::string> faraStatistici = vazute.ia();
    ASSERT_TRUE(std::any_of(faraStatistici.begin(), faraStatistici.end(), [](const auto& sql) {
        return sql.find("LEFT JOIN comenzi c") != std::string::npos;
    })) << "the tables overview was not seen";
    verificaPlanurile(faraStatistici, "without statistics");

    // Closing the connections leaves the planner's statistics of what the session read.
    host.host().invoke("plugin:sql|close", nlohmann::json::object());
    uitaBazaDeDate();
    ASSERT_FALSE(
        bazaDeDate().select("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'").empty());
    vazute.ia();
    parcurgeEcranele();
    verificaPlanurile(vazute.ia(), "with a closed session's statistics");
}

}  // namespace
}  // namespace velmora
