/*
 * Takes cash sessions from the opening float to the closing report and compares the figures with
 * sums read straight from the payments and order lines. Orders are opened and filled through the
 * ordinary order calls, then cashed whole, in shares or in parts. Once sessions are turned on,
 * cashing needs a session open on the current terminal, and the sale lands in that session's
 * journal. The terminal's name comes from an environment variable, so a test changes tills by
 * changing the variable. The order of calls matters: setting, session, cashing, closing.
 */
#include "domain/casa/sesiune_casa.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "domain/host_error.h"
#include "domain/json_rand.h"
#include "domain/rapoarte/vanzari_sesiune.h"
#include "domain/setari.h"
#include "host/terminal_name.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

// Names this process's terminal for the test's span, as two tills would be named.
class TerminalNumit {
  public:
    // The last argument 1 makes setenv replace a value already there, which schimba relies on to
    // switch tills midway. The destructor removes the variable and does not bring back an earlier
    // value.
    explicit TerminalNumit(const char* nume) { setenv(host::kTerminalVariable, nume, 1); }
    ~TerminalNumit() { unsetenv(host::kTerminalVariable); }
    void schimba(const char* nume) const { setenv(host::kTerminalVariable, nume, 1); }
};

class SesiuneCasaTest : public ::testing::Test {
  protected:
    // Each piece is a tap of its own at a fixed price, so comanda(2, 1, 1) comes to 3200 + 1000 =
    // 4200 bani. If the table already has an open order, the pieces land on that one.
    std::int64_t comanda(std::int64_t masa, int pizza, int cola) {
        const std::int64_t id = deschideComanda(masa);
        for (int i = 0; i < pizza; ++i) {
            adaugaProdus(id, 1, "Pizza Margherita", 3200, 11);
        }
        for (int i = 0; i < cola; ++i) {
            adaugaProdus(id, 20, "Cola 0.33l", 1000, 21);
        }
        return id;
    }
    // The query must name its column n and give at least one row, since at(0) throws on an empty
    // result.
    static std::int64_t intreg(const std::string& sql, const json& valori = json::array()) {
        return json_rand::intreg(bazaDeDate().select(sql, valori).at(0), "n");
    }

    testing::TestHost host_;
    TerminalNumit terminal_{"casa-1"};
};

TEST_F(SesiuneCasaTest, CashingNeedsAnOpenSessionOnlyOnceSessionsAreTurnedOn) {
    ASSERT_TRUE(incaseazaComanda(comanda(1, 1, 0), "Masa 1", "numerar", std::nullopt).incasata);
    EXPECT_EQ(intreg("SELECT COUNT(*) AS n FROM miscari_casa"), 0);

    scrieSetare(kSesiuniCasa, kSetarePornita);
    const std::int64_t id = comanda(2, 1, 1);
    // With no session the refusal comes back in the result, while miscareCasa throws. The order
    // stays open, so the same id can be cashed further down.
    EXPECT_EQ(incaseazaComanda(id, "Masa 2", "card", std::nullopt).eroare, kCasaInchisa);
    EXPECT_THROW(miscareCasa(SensMiscare::Intrare, 100, "Schimb"), HostError);
    const SesiuneCasa sesiune = deschideSesiune(10000);
    EXPECT_THROW(deschideSesiune(0), HostError);
    ASSERT_TRUE(incaseazaComanda(id, "Masa 2", "card", std::nullopt).incasata);
    // The opening float is itself a journal row, of type fond and in cash. The order cashed before
    // the setting was turned on does not appear in the session.
    EXPECT_EQ(bazaDeDate().select(
                  "SELECT tip, mod_plata, suma_bani FROM miscari_casa WHERE sesiune_id = $1 "
                  "ORDER BY id",
                  json::array({sesiune.id})),
              json::parse(R"([{"tip":"fond","mod_plata":"numerar","suma_bani":10000},
                              {"tip":"vanzare","mod_plata":"card","suma_bani":4200}])"));
    // A session is open here, so these two are refused for their own values: an empty reason, then
    // a zero amount.
    EXPECT_THROW(miscareCasa(SensMiscare::Iesire, 100, ""), HostError);
    EXPECT_THROW(miscareCasa(SensMiscare::Iesire, 0, "Schimb"), HostError);
}

// A day of service: whole orders, parts, shares, tips and money put in and taken out. What the
// report expects is an independent sum over the payments and the journal, to the ban, and the
// blind count shows its difference; the Z is kept once and prints again the same.
TEST_F(SesiuneCasaTest, AGeneratedDayEndsWithWhatThePaymentsAndTheJournalAddUpTo) {
    scrieSetare(kSesiuniCasa, kSetarePornita);
    // The shares below draw a method each, so one order may be paid both in cash and by card,
    // which is refused without this setting.
    scrieSetare(kPlataMixtaBon, kSetarePornita);
    const SesiuneCasa sesiune = deschideSesiune(15000);
    constexpr int kComenzi = 300;
    // The seed is fixed, but the compiler chooses which of the two draws in the comanda call runs
    // first. The expectations are therefore sums read back from the database, not written
    // constants.
    std::mt19937 aleator(20270103);
    std::int64_t intrari = 0;
    std::int64_t iesiri = 0;
    for (int i = 0; i < kComenzi; ++i) {
        // Fourteen tables serve 300 orders, which works because each order is closed before its
        // table comes round again. An order left open would be found again and take the next one's
        // pieces.
        const std::int64_t masa = 1 + i % 14;
        const std::int64_t id = comanda(masa, 1 + aleator() % 3, aleator() % 3);
        const std::int64_t total = totalComanda(citesteLinii(id));
        const std::string numeMasa = "Masa " + std::to_string(masa);
        switch (aleator() % 4) {
            case 0:
                ASSERT_TRUE(
                    incaseazaComanda(id, numeMasa, aleator() % 2 ? "card" : "numerar", std::nullopt)
                        .incasata);
                break;
            // One payment for the full total, with a tip that grows with i from 0 to 2990 bani.
            case 1: {
                const ModPlata mod = aleator() % 2 ? ModPlata::Card : ModPlata::Numerar;
                ASSERT_TRUE(incaseazaComanda(id, numeMasa,
                                             std::vector<PlataBon>{
                                                 {mod, total, static_cast<std::int64_t>(i * 10)}},
                                             std::nullopt)
                                .incasata);
                break;
            }
            // Two to four equal shares, by i % 3. The tip goes on the last share alone and stays
            // outside the amounts that must add up to the total.
            case 2: {
                std::vector<PlataBon> cote;
                for (std::int64_t suma : imparteEgal(total, 2 + i % 3)) {
                    cote.push_back({aleator() % 2 ? ModPlata::Card : ModPlata::Numerar, suma, 0});
                }
                cote.back().bacsis_bani = 150;
                ASSERT_TRUE(incaseazaComanda(id, numeMasa, cote, std::nullopt).incasata);
                break;
            }
            default: {
                seteazaParti(id, 2);
                const std::vector<LinieComanda> linii = citesteLinii(id);
                // Whole lines alternate between the parts: the pizza line goes from 0, the
                // undivided pieces, to part 1, and a cola line to part 2. An order without cola
                // leaves part 2 empty, and cashing an empty part is refused, hence the check
                // below.
                for (std::size_t l = 0; l < linii.size(); ++l) {
                    mutaInParte(id, linii[l].id, 0, 1 + l % 2, linii[l].cantitate);
                }
                // Part 1 holds the pizza line, and an order has at least one pizza, so this tip is
                // sure to be cashed.
                seteazaBacsisParte(id, 1, 200);
                for (const ParteNota& parte : citesteParti(id)) {
                    if (!parte.bucati.empty()) {
                        ASSERT_TRUE(incaseazaParte(id, numeMasa, parte.numar,
                                                   parte.numar == 1 ? "card" : "numerar",
                                                   std::nullopt)
                                        .incasata);
                    }
                }
            }
        }
        if (i % 15 == 7) {
            miscareCasa(SensMiscare::Intrare, 2000 + i, "Schimb");
            intrari += 2000 + i;
        }
        if (i % 20 == 3) {
            miscareCasa(SensMiscare::Iesire, 3000 + i, "Plată furnizor");
            iesiri += 3000 + i;
        }
    }
    EXPECT_EQ(intreg("SELECT COUNT(*) AS n FROM comenzi WHERE status = 'deschisa'"), 0);

    // Sums the whole payments table with no session filter, which fits because this test cashes
    // everything in one session. The column name is joined into the text because a bound value
    // cannot stand for a column.
    const auto suma = [](const char* mod, const char* coloana) {
        return intreg(std::string("SELECT COALESCE(SUM(") + coloana +
                          "), 0) AS n FROM plati WHERE mod_plata = $1",
                      json::array({mod}));
    };
    const RaportPastrat x = raportX();
    EXPECT_EQ(x.raport.vanzari_numerar_bani, suma("numerar", "suma_bani"));
    EXPECT_EQ(x.raport.vanzari_card_bani, suma("card", "suma_bani"));
    EXPECT_EQ(x.raport.bacsis_numerar_bani, suma("numerar", "bacsis_bani"));
    EXPECT_EQ(x.raport.bacsis_card_bani, suma("card", "bacsis_bani"));
    const std::int64_t asteptatNumerar =
        15000 + suma("numerar", "suma_bani") + suma("numerar", "bacsis_bani") + intrari - iesiri;
    EXPECT_EQ(x.raport.asteptatNumerar(), asteptatNumerar);
    EXPECT_EQ(x.raport.asteptatCard(), suma("card", "suma_bani") + suma("card", "bacsis_bani"));
    // Orders are counted, not payments: one paid in four shares still adds one.
    EXPECT_EQ(x.raport.nr_note, kComenzi);
    // Line values are summed per VAT rate over the closed orders. Together the rates must give the
    // sales total, which leaves the tips out.
    std::int64_t vanzariTva = 0;
    for (const RaportTura::Tva& tva : x.raport.tva) {
        vanzariTva += tva.vanzari_bani;
        EXPECT_EQ(tva.vanzari_bani,
                  intreg("SELECT SUM(l.pret_unitar_bani * l.cantitate) AS n FROM comenzi_linii l "
                         "JOIN comenzi c ON c.id = l.comanda_id WHERE c.status = 'inchisa' AND "
                         "l.cota_tva = $1",
                         json::array({tva.cota})));
    }
    EXPECT_EQ(vanzariTva, x.raport.totalVanzari());
    // The reports screen by session: the same figures, and every product sold.
    const SumarVanzari peSesiune = sumarVanzariSesiune(sesiune.id);
    EXPECT_EQ(peSesiune.numerar_bani, x.raport.vanzari_numerar_bani);
    EXPECT_EQ(peSesiune.card_bani, x.raport.vanzari_card_bani);
    EXPECT_EQ(peSesiune.total_bani, sumarVanzari("0000-01-01", "9999-12-31").total_bani);
    EXPECT_EQ(peSesiune.nr_note, kComenzi);
    EXPECT_EQ(vanzariPeProdusSesiune(sesiune.id), vanzariPeProdus("0000-01-01", "9999-12-31"));

    // The drawer is declared 500 bani short and the card amount exact. With no denominations
    // listed, the cash amount given here is the one kept.
    const RaportPastrat z = inchideSesiune({asteptatNumerar - 500, x.raport.asteptatCard(), {}});
    EXPECT_EQ(z.raport.tip, 'Z');
    // The X report taken before does not use up a number of the Z series.
    EXPECT_EQ(z.raport.numar, 1);
    EXPECT_EQ(*z.raport.numarat_numerar_bani - z.raport.asteptatNumerar(), -500);
    EXPECT_EQ(*z.raport.numarat_card_bani - z.raport.asteptatCard(), 0);
    EXPECT_EQ(z.raport.vanzari_numerar_bani, x.raport.vanzari_numerar_bani);
    EXPECT_FALSE(sesiuneDeschisa());
    const std::vector<RaportPastrat> pastrate = rapoarteTura();
    // The X and the Z are both kept, with the newer one in front.
    ASSERT_EQ(pastrate.size(), 2u);
    EXPECT_EQ(pastrate.front().octeti, z.octeti);
    EXPECT_EQ(pastrate.front().raport, z.raport);
    EXPECT_EQ(intreg("SELECT COUNT(*) AS n FROM sesiuni_casa WHERE id = $1 AND stare = 'inchisa'",
                     json::array({sesiune.id})),
              1);
    // The journal is only ever added to.
    EXPECT_THROW(bazaDeDate().execute("UPDATE miscari_casa SET suma_bani = 0"), HostError);
    EXPECT_THROW(bazaDeDate().execute("DELETE FROM miscari_casa"), HostError);
}

TEST_F(SesiuneCasaTest, EachTerminalsReportCountsOnlyItsOwnMoney) {
    scrieSetare(kSesiuniCasa, kSetarePornita);
    deschideSesiune(1000);
    ASSERT_TRUE(incaseazaComanda(comanda(1, 1, 0), "Masa 1", "numerar", std::nullopt).incasata);
    // The session of casa-1 stays open while casa-2 works; it is only not seen from here.
    terminal_.schimba("casa-2");
    EXPECT_FALSE(sesiuneDeschisa());
    deschideSesiune(2000);
    ASSERT_TRUE(incaseazaComanda(comanda(2, 0, 2), "Masa 2", "card", std::nullopt).incasata);
    miscareCasa(SensMiscare::Iesire, 500, "Plată furnizor");

    // The drawer holds the float of 2000 less the 500 taken out, so 1500, and the denominations
    // give the same: 10000 × 0 + 500 × 3. The card amount is two colas, 2 × 1000.
    const RaportPastrat doi = inchideSesiune({1500, 2000, {{10000, 0}, {500, 3}}});
    EXPECT_EQ(doi.raport.terminal, "casa-2");
    EXPECT_EQ(doi.raport.vanzari_numerar_bani, 0);
    EXPECT_EQ(doi.raport.vanzari_card_bani, 2000);
    EXPECT_EQ(doi.raport.asteptatNumerar(), 1500);
    EXPECT_EQ(doi.raport.numarat_numerar_bani, 1500);  // the denominations decide
    terminal_.schimba("casa-1");
    // The first till expects its float and its one pizza, 1000 + 3200 = 4200. The 500 taken out at
    // casa-2 does not lower it.
    const RaportPastrat unu = inchideSesiune({4200, 0, {}});
    EXPECT_EQ(unu.raport.vanzari_numerar_bani, 3200);
    EXPECT_EQ(unu.raport.vanzari_card_bani, 0);
    EXPECT_EQ(unu.raport.asteptatNumerar(), 4200);
    EXPECT_EQ(unu.raport.numar, 1);  // numbered per terminal
}

}  // namespace
}  // namespace velmora
