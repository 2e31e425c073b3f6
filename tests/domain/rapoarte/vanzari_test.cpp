#include "domain/rapoarte/vanzari.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <regex>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "support/istoric_comenzi.h"
#include "support/vanzari_fixture.h"
#include "ui/reports/afisare_raport.h"

namespace velmora {
namespace {

using testing::LinieTest;
using testing::VanzariFixture;

// Name, unit price in bani and quantity: one such line is worth 3 × 900 = 2700 bani.
const LinieTest kEspresso3{"Espresso", 900, 3};

// The two cashings are two minutes apart on either side of midnight, so a day shifted by even a
// small offset would put one of them in the wrong range.
TEST(Vanzari, AnOrderBelongsToTheLocalDayOfItsCashing) {
    VanzariFixture db;
    db.incasata("2026-03-14 23:59:00", "numerar", {{"Latte", 1400, 1}});
    db.incasata("2026-03-15 00:01:00", "card", {{"Tiramisu", 2200, 1}});

    struct Caz {
        const char* deLa;
        const char* panaLa;
        SumarVanzari sumar;
        std::vector<VanzareProdus> produse;
    };
    // The summary's numbers are total, number of orders, cash and card. Over both days that gives
    // 1400 + 2200 = 3600 from 2 orders, and Tiramisu comes before Latte because products are
    // listed by amount, not by time.
    const Caz cazuri[] = {
        {"2026-03-14", "2026-03-14", {1400, 1, 1400, 0}, {{"Latte", 1, 1400}}},
        {"2026-03-15", "2026-03-15", {2200, 1, 0, 2200}, {{"Tiramisu", 1, 2200}}},
        {"2026-03-14",
         "2026-03-15",
         {3600, 2, 1400, 2200},
         {{"Tiramisu", 1, 2200}, {"Latte", 1, 1400}}},
        {"2026-03-13", "2026-03-13", {0, 0, 0, 0}, {}},
        {"2026-03-16", "2026-03-31", {0, 0, 0, 0}, {}},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(std::string(caz.deLa) + " .. " + caz.panaLa);
        EXPECT_EQ(sumarVanzari(caz.deLa, caz.panaLa), caz.sumar);
        EXPECT_EQ(vanzariPeProdus(caz.deLa, caz.panaLa), caz.produse);
    }
}

// The sums read the closing time as a range, which the index serves, and the products read the
// sums the database keeps per day and name; this holds both against the plain "day of the closing"
// form over the orders and their lines, on a generated history, orders on the edges of days and
// orders changed after their closing.
TEST(Vanzari, TheReportsCountExactlyTheClosingsOfTheirDays) {
    VanzariFixture db;
    genereazaIstoric({.comenzi = 3000, .zile = 120, .ultimaZi = "2026-03-31", .samanta = 7});
    for (const char* zi : {"2025-12-31", "2026-01-01", "2026-02-28", "2026-03-01", "2026-03-15",
                           "2026-03-31", "2026-04-01"}) {
        for (const char* ora : {" 00:00:00", " 23:59:59"}) {
            db.incasata(std::string(zi) + ora, "numerar", {{std::string("Margine") + ora, 700, 1}});
        }
        db.anulata(std::string(zi) + " 12:00:00", {kEspresso3});
    }
    // Closed orders changed afterwards by hand: moved to another day, reopened, a line's
    // quantity and name changed, a line removed.
    BazaSql baza = bazaDeDate();
    const std::int64_t mutata =
        db.incasata("2026-03-15 10:00:00", "card", {kEspresso3, {"Ceai", 800, 2}});
    baza.execute("UPDATE comenzi SET inchisa_la = '2026-03-01 11:00:00' WHERE id = $1", {mutata});
    const std::int64_t redeschisa = db.incasata("2026-03-15 11:00:00", "card", {{"Ceai", 800, 1}});
    baza.execute("UPDATE comenzi SET status = 'deschisa' WHERE id = $1", {redeschisa});
    const std::int64_t schimbata =
        db.incasata("2026-03-15 12:00:00", "numerar", {kEspresso3, {"Unic", 500, 1}});
    baza.execute(
        "UPDATE comenzi_linii SET cantitate = 7, nume_produs = 'Doppio' WHERE "
        "comanda_id = $1 AND nume_produs = 'Espresso'",
        {schimbata});
    baza.execute("DELETE FROM comenzi_linii WHERE comanda_id = $1 AND nume_produs = 'Unic'",
                 {schimbata});

    // Cash, card and tips are the payments made in the range, which stay what they were when an
    // order is changed by hand afterwards.
    const std::string sumarZi =
        "SELECT COALESCE(SUM(total_bani), 0) AS total_bani, COUNT(*) AS nr_note, (SELECT "
        "COALESCE(SUM(suma_bani), 0) FROM plati WHERE mod_plata = 'numerar' AND "
        "substr(platita_la, 1, 10) BETWEEN $1 AND $2) AS numerar_bani, (SELECT "
        "COALESCE(SUM(suma_bani), 0) FROM plati WHERE mod_plata = 'card' AND substr(platita_la, "
        "1, 10) BETWEEN $1 AND $2) AS card_bani, (SELECT COALESCE(SUM(bacsis_bani), 0) FROM plati "
        "WHERE substr(platita_la, 1, 10) BETWEEN $1 AND $2) AS bacsis_bani FROM comenzi WHERE "
        "status = 'inchisa' AND substr(inchisa_la, 1, 10) BETWEEN $1 AND $2";
    const std::string produseZi =
        "SELECT l.nume_produs, SUM(l.cantitate) AS bucati, SUM(l.pret_unitar_bani * l.cantitate) "
        "AS suma_bani FROM comenzi_linii l JOIN comenzi c ON c.id = l.comanda_id WHERE c.status = "
        "'inchisa' AND substr(c.inchisa_la, 1, 10) BETWEEN $1 AND $2 GROUP BY l.nume_produs ORDER "
        "BY "
        "suma_bani DESC";

    const std::pair<const char*, const char*> intervale[] = {
        {"2026-03-15", "2026-03-15"}, {"2026-03-01", "2026-03-31"}, {"2026-02-28", "2026-03-01"},
        {"2025-12-31", "2026-01-01"}, {"2026-04-01", "2026-04-01"}, {"2025-12-01", "2026-04-30"},
        {"2026-03-31", "2026-03-01"}, {"2025-12-31", "2025-12-31"}, {"2026-01-02", "2026-02-27"},
        {"0000-01-01", "9999-12-31"},
    };
    for (const auto& [deLa, panaLa] : intervale) {
        SCOPED_TRACE(std::string(deLa) + " .. " + panaLa);
        nlohmann::json valori = nlohmann::json::array({deLa, panaLa});
        nlohmann::json sumar = bazaDeDate().select(kSumarVanzariSql, valori);
        EXPECT_EQ(sumar, bazaDeDate().select(sumarZi, valori));
        // Rows of equal amounts may come in either order from the two plans.
        auto sortate = [&valori](const std::string& sql) {
            std::vector<std::string> randuri;
            for (const nlohmann::json& rand : bazaDeDate().select(sql, valori)) {
                randuri.push_back(rand.dump());
            }
            std::sort(randuri.begin(), randuri.end());
            return randuri;
        };
        EXPECT_EQ(sortate(kVanzariPeProdusSql), sortate(produseZi));
        if (std::string(deLa) <= panaLa) {
            EXPECT_GT(sumar.at(0).at("nr_note").get<std::int64_t>(), 0);
        }
    }
}

// Both excluded orders share a product with the cashed one, so counting either would raise Cola
// above its 2 pieces and 2000 bani as well as add a Pizza row.
TEST(Vanzari, CancelledAndOpenOrdersNeverCount) {
    VanzariFixture db;
    db.incasata("2026-05-02 13:00:00", "card", {{"Cola 0.33l", 1000, 2}});
    db.anulata("2026-05-02 13:10:00", {{"Pizza Diavola", 4000, 1}, {"Cola 0.33l", 1000, 5}});
    db.deschisa({{"Pizza Diavola", 4000, 2}, {"Cola 0.33l", 1000, 1}});

    EXPECT_EQ(sumarVanzari("2026-05-02", "2026-05-02"), (SumarVanzari{2000, 1, 0, 2000}));
    EXPECT_EQ(vanzariPeProdus("2026-05-02", "2026-05-02"),
              (std::vector<VanzareProdus>{{"Cola 0.33l", 2, 2000}}));
    // An open order has no closing date at all; no range can reach it.
    EXPECT_EQ(vanzariPeProdus("0000-01-01", "9999-12-31"),
              (std::vector<VanzareProdus>{{"Cola 0.33l", 2, 2000}}));
}

// Both days have sales: if the bounds were silently swapped, the result would be 5400 bani instead
// of nothing.
TEST(Vanzari, AFromDateAfterTheToDateIsAnEmptyRange) {
    VanzariFixture db;
    db.incasata("2026-05-02 13:00:00", "numerar", {kEspresso3});
    db.incasata("2026-05-03 13:00:00", "numerar", {kEspresso3});

    EXPECT_EQ(sumarVanzari("2026-05-03", "2026-05-02"), SumarVanzari{});
    EXPECT_TRUE(vanzariPeProdus("2026-05-03", "2026-05-02").empty());
}

TEST(Vanzari, OneRowPerNameSummingPiecesAndAmounts) {
    VanzariFixture db;
    db.incasata("2026-05-02 09:00:00", "numerar", {kEspresso3});
    db.incasata("2026-05-02 10:00:00", "card", {kEspresso3});

    std::vector<VanzareProdus> produse = vanzariPeProdus("2026-05-02", "2026-05-02");
    ASSERT_EQ(produse, (std::vector<VanzareProdus>{{"Espresso", 6, 5400}}));
    EXPECT_EQ(textBucati(produse[0].bucati), "6 buc");
    EXPECT_EQ(carduriRaport(sumarVanzari("2026-05-02", "2026-05-02"))[0].valoare, "54,00 lei");
}

// A busy day: the two payment cards split the total, and the product rows add up to it.
TEST(Vanzari, CardsAndProductRowsAddUpToTheTotal) {
    // Cash is 4200 + 4800 = 9000 and card is 11000 + 7400 = 18400, together 27400. The order at
    // 00:20 belongs to the next day, and its 21600 bani must stay out.
    VanzariFixture db;
    db.incasata("2026-06-01 08:30:00", "numerar", {{"Espresso", 900, 2}, {"Papanasi", 2400, 1}});
    db.incasata("2026-06-01 12:15:00", "card",
                {{"Pizza Diavola", 4000, 2}, {"Cola 0.33l", 1000, 3}});
    db.incasata("2026-06-01 19:45:00", "card",
                {{"Espresso", 1000, 1}, {"Vin pahar 150ml", 1600, 4}});
    db.incasata("2026-06-01 23:10:00", "numerar", {{"Papanasi", 2400, 2}});
    db.incasata("2026-06-02 00:20:00", "numerar", {{"Papanasi", 2400, 9}});

    SumarVanzari sumar = sumarVanzari("2026-06-01", "2026-06-01");
    std::vector<VanzareProdus> produse = vanzariPeProdus("2026-06-01", "2026-06-01");

    EXPECT_EQ(sumar, (SumarVanzari{27400, 4, 9000, 18400}));
    EXPECT_EQ(sumar.numerar_bani + sumar.card_bani, sumar.total_bani);
    // std::accumulate adds in the type of its starting value, so the 64-bit zero keeps the sum
    // from being narrowed to int.
    EXPECT_EQ(std::accumulate(
                  produse.begin(), produse.end(), std::int64_t{0},
                  [](std::int64_t sum, const VanzareProdus& rand) { return sum + rand.suma_bani; }),
              sumar.total_bani);
    // Largest amount first; the same product at two prices is one row.
    ASSERT_EQ(produse.size(), 5u);
    EXPECT_EQ(produse[0], (VanzareProdus{"Pizza Diavola", 2, 8000}));
    EXPECT_EQ(produse[1], (VanzareProdus{"Papanasi", 3, 7200}));
    EXPECT_EQ(produse[2], (VanzareProdus{"Vin pahar 150ml", 4, 6400}));
    EXPECT_EQ(produse[3], (VanzareProdus{"Cola 0.33l", 3, 3000}));
    EXPECT_EQ(produse[4], (VanzareProdus{"Espresso", 3, 2800}));
}

TEST(Vanzari, SummaryCardsReadAsOnScreen) {
    // The last two digits become the decimals after a comma, and thousands get no separator:
    // 123450 bani read as "1234,50 lei".
    auto carduri = carduriRaport(SumarVanzari{123450, 7, 3250, 120200});
    EXPECT_EQ(carduri[0].eticheta, "Vânzări totale");
    EXPECT_EQ(carduri[0].valoare, "1234,50 lei");
    EXPECT_EQ(carduri[1].eticheta, "Note încasate");
    EXPECT_EQ(carduri[1].valoare, "7");
    EXPECT_EQ(carduri[2].eticheta, "Numerar");
    EXPECT_EQ(carduri[2].valoare, "32,50 lei");
    EXPECT_EQ(carduri[3].eticheta, "Card");
    EXPECT_EQ(carduri[3].valoare, "1202,00 lei");
}

// Sets the local time zone for one test and puts the previous one back.
class ZonaOrara {
  public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
    // change affects the whole process.
    explicit ZonaOrara(const char* tz) {
        if (const char* previous = std::getenv("TZ")) {
            previous_ = previous;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZonaOrara() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            // An unset TZ means the system's zone while an empty one means UTC, so a variable that
            // was absent is removed again, not set to "".
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty when TZ was not set before.
    std::optional<std::string> previous_;
};

// The zone is chosen so that the local date differs from the UTC date at the time the test runs:
// twelve hours behind UTC before noon UTC, thirteen hours ahead after.
TEST(Vanzari, TodayIsTheLocalDateAsTheDatabaseWritesIt) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // In a TZ string the sign is reversed: +12 lies behind UTC. At 09:00 UTC the local time is
    // 21:00 of the day before; at 15:00 UTC, with -13, it is 04:00 of the day after.
    ZonaOrara zona(utc.tm_hour < 12 ? "VLM+12" : "VLM-13");
    VanzariFixture db;
    std::string azi = dataDeAzi();
    nlohmann::json rows = bazaDeDate().select("SELECT date('now', 'localtime') AS azi");
    EXPECT_TRUE(std::regex_match(azi, std::regex(R"(\d{4}-\d{2}-\d{2})")));
    EXPECT_EQ(azi, rows.at(0).at("azi").get<std::string>());
}

// For orders cashed whole, cash and card read from the payments are the figures the closings
// themselves give, day by day, on a generated history and on orders cashed through the payment.
TEST(Vanzari, CashAndCardFromThePaymentsAreThoseOfTheClosingsForOrdersCashedWhole) {
    VanzariFixture db;
    genereazaIstoric({.comenzi = 2000, .zile = 60, .ultimaZi = "2026-03-31", .samanta = 11});
    for (int i = 0; i < 40; ++i) {
        const std::int64_t comanda = deschideComanda(1 + i % 5);
        adaugaProdus(comanda, 1, "Pizza Margherita", 3200 + i, 11);
        ASSERT_TRUE(incaseazaComanda(comanda, "Masa", i % 3 == 0 ? "card" : "numerar", std::nullopt)
                        .incasata);
    }
    const std::string dinInchideri =
        "SELECT COALESCE(SUM(total_bani), 0) AS total_bani, COUNT(*) AS nr_note, "
        "COALESCE(SUM(CASE WHEN mod_plata = 'numerar' THEN total_bani ELSE 0 END), 0) AS "
        "numerar_bani, COALESCE(SUM(CASE WHEN mod_plata = 'card' THEN total_bani ELSE 0 END), 0) "
        "AS card_bani, 0 AS bacsis_bani FROM comenzi WHERE status = 'inchisa' AND "
        "substr(inchisa_la, 1, 10) BETWEEN $1 AND $2";
    const std::string azi = dataDeAzi();
    for (const auto& [deLa, panaLa] :
         std::vector<std::pair<std::string, std::string>>{{"2026-02-01", "2026-03-31"},
                                                          {"2026-03-15", "2026-03-15"},
                                                          {azi, azi},
                                                          {"0000-01-01", "9999-12-31"}}) {
        SCOPED_TRACE(deLa + " .. " + panaLa);
        const nlohmann::json valori = nlohmann::json::array({deLa, panaLa});
        const nlohmann::json dinPlati = bazaDeDate().select(kSumarVanzariSql, valori);
        const nlohmann::json asteptat = bazaDeDate().select(dinInchideri, valori);
        EXPECT_EQ(dinPlati, asteptat);
    }
}

}  // namespace
}  // namespace velmora
