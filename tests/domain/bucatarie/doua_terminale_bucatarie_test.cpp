// Two terminals of one restaurant on one PostgreSQL database, each a velmora_terminal process with
// its own print worker, sending kitchen tickets and taking pieces back on the same orders at the
// same moments; the kitchen's and the bar's printers live in the test. Whatever the interleaving,
// the paper tells the kitchen exactly what the orders hold: each piece on one printed ticket, each
// piece taken back on one printed ANULARE slip, each ticket printed once.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/statii.h"
#include "domain/json_rand.h"
#include "domain/setari.h"
#include "support/imprimanta_cu_defect.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Demo products: two on the kitchen printer of the settings, one on the bar's station.
constexpr std::int64_t kPizza = 1;
constexpr std::int64_t kSalata = 11;
constexpr std::int64_t kCola = 20;

// Pieces by product name, as a ticket prints its items ("2x Pizza Margherita").
std::map<std::string, std::int64_t> articole(const std::string& bon) {
    static const std::regex kArticol(R"((\d+)x ([^\x00-\x1f]+))");
    std::map<std::string, std::int64_t> bucati;
    for (auto it = std::sregex_iterator(bon.begin(), bon.end(), kArticol);
         it != std::sregex_iterator(); ++it) {
        bucati[(*it)[2].str()] += std::stoll((*it)[1].str());
    }
    return bucati;
}

class DouaTerminaleBucatarie : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
        }
        gazda_ = std::make_unique<testing::TestHost>(testing::TestHost::Baza::postgres);
        scrieSetare(kImprimantaBucatarieAdresa, bucatarie_.adresa());
        salveazaStatie({0, "Bar", bar_.adresa(), "", 1}, std::nullopt);
        bazaDeDate().execute(
            "UPDATE categorii SET statie_id = (SELECT MAX(id) FROM statii) WHERE id = (SELECT "
            "categorie_id FROM produse WHERE id = $1)",
            json::array({kCola}));
        unu_ = std::make_unique<testing::Terminal>(gazda_->database());
        doi_ = std::make_unique<testing::Terminal>(gazda_->database());
    }

    void TearDown() override {
        // The terminals' workers stop before the database goes.
        unu_.reset();
        doi_.reset();
    }

    void pornesteLucratorii() {
        ASSERT_EQ(unu_->cere("lucrator T1"), "ok");
        ASSERT_EQ(doi_->cere("lucrator T2"), "ok");
    }

    // One step to each terminal at once; both must be answered with "ok".
    std::pair<std::string, std::string> amandoi(const std::string& pasUnu,
                                                const std::string& pasDoi) {
        unu_->trimite(pasUnu);
        doi_->trimite(pasDoi);
        std::pair<std::string, std::string> raspunsuri{unu_->raspuns(), doi_->raspuns()};
        EXPECT_EQ(raspunsuri.first.rfind("ok", 0), 0u) << pasUnu << ": " << raspunsuri.first;
        EXPECT_EQ(raspunsuri.second.rfind("ok", 0), 0u) << pasDoi << ": " << raspunsuri.second;
        return raspunsuri;
    }

    // Once the workers sent every ticket: each came out once and is printed, and per order and
    // product the pieces on COMANDA tickets less those on ANULARE slips are the pieces the order
    // holds, all counted sent; the slips carry every piece taken back.
    void verificaHartia(std::int64_t adaugate) {
        const auto termen = std::chrono::steady_clock::now() + 30s;
        while (json_rand::intreg(bazaDeDate()
                                     .select("SELECT COUNT(*) AS n FROM bonuri_bucatarie WHERE "
                                             "stare IN ('asteapta', 'se_trimite', 'esuat')")
                                     .at(0),
                                 "n") > 0 &&
               std::chrono::steady_clock::now() < termen) {
            std::this_thread::sleep_for(50ms);
        }
        std::map<std::string, std::int64_t> pastrate;  // by bytes
        std::size_t laBucatarie = 0;
        std::size_t laBar = 0;
        std::map<std::pair<std::int64_t, std::string>, std::int64_t> netPeHartie;
        std::int64_t anulate = 0;
        for (const store::Row rand :
             bazaDeDate().select("SELECT id, comanda_id, statie_id, tip, stare, mesaj, octeti FROM "
                                 "bonuri_bucatarie ORDER BY id")) {
            const std::vector<std::uint8_t> octeti = octetiDinHex(json_rand::text(rand, "octeti"));
            const std::string bon(octeti.begin(), octeti.end());
            EXPECT_EQ(json_rand::text(rand, "stare"), "tiparit")
                << "ticket " << json_rand::intreg(rand, "id") << ": "
                << json_rand::text(rand, "mesaj");
            ++pastrate[bon];
            ++(json_rand::intregOptional(rand, "statie_id") ? laBar : laBucatarie);
            const bool anulare = json_rand::text(rand, "tip") == "anulare";
            for (const auto& [produs, bucati] : articole(bon)) {
                netPeHartie[{json_rand::intreg(rand, "comanda_id"), produs}] +=
                    anulare ? -bucati : bucati;
                anulate += anulare ? bucati : 0;
            }
        }
        std::map<std::string, std::int64_t> tiparite;
        for (testing::ImprimantaCuDefect* imprimanta : {&bucatarie_, &bar_}) {
            for (const auto& lucrare :
                 imprimanta->lucrari(imprimanta == &bar_ ? laBar : laBucatarie)) {
                ++tiparite[std::string(lucrare.begin(), lucrare.end())];
            }
        }
        EXPECT_EQ(tiparite, pastrate) << "the printers did not get each kept ticket once";

        // Two terminals tapping one product at once may give it two lines: counted together.
        std::map<std::pair<std::int64_t, std::string>, std::pair<std::int64_t, std::int64_t>>
            peComanda;  // pieces, counted sent
        std::int64_t raman = 0;
        for (const store::Row rand :
             bazaDeDate().select("SELECT comanda_id, nume_produs, cantitate, cantitate_trimisa "
                                 "FROM comenzi_linii")) {
            auto& [cantitate, trimisa] = peComanda[{json_rand::intreg(rand, "comanda_id"),
                                                    json_rand::text(rand, "nume_produs")}];
            cantitate += json_rand::intreg(rand, "cantitate");
            trimisa += json_rand::intreg(rand, "cantitate_trimisa");
            raman += json_rand::intreg(rand, "cantitate");
        }
        for (const auto& [cheie, bucati] : peComanda) {
            const std::string linie = "order " + std::to_string(cheie.first) + ", " + cheie.second;
            EXPECT_EQ(netPeHartie[cheie], bucati.first) << linie << ": pieces on paper";
            EXPECT_EQ(bucati.second, bucati.first) << linie << ": counted sent";
            netPeHartie.erase(cheie);
        }
        for (const auto& [cheie, bucati] : netPeHartie) {
            EXPECT_EQ(bucati, 0) << "order " << cheie.first << ", " << cheie.second
                                 << ": on paper, no longer on the order";
        }
        EXPECT_EQ(anulate, adaugate - raman) << "ANULARE slips against the pieces taken back";
    }

    std::string comanda(int masa) {
        return unu_->cere("deschide " + std::to_string(masa)).substr(3);
    }

    testing::ImprimantaCuDefect bucatarie_;
    testing::ImprimantaCuDefect bar_;
    std::unique_ptr<testing::TestHost> gazda_;
    std::unique_ptr<testing::Terminal> unu_;
    std::unique_ptr<testing::Terminal> doi_;
};

// A piece taken back at one terminal while its ticket waits for the printer, then tapped again at
// the other: the kitchen gets the ticket, the slip, and the piece once more.
TEST_F(DouaTerminaleBucatarie, APieceTakenBackWhileItsTicketWaitsThenTappedAgainReachesTheKitchen) {
    const std::string o = comanda(1);
    ASSERT_EQ(unu_->cere("adauga " + o + " 1"), "ok");
    ASSERT_EQ(unu_->cere("adauga " + o + " 1"), "ok");
    ASSERT_EQ(unu_->cere("trimite " + o + " 1"), "ok 1");
    ASSERT_EQ(doi_->cere("scoate " + o + " 1"), "ok 1");
    ASSERT_EQ(doi_->cere("adauga " + o + " 1"), "ok");
    EXPECT_EQ(doi_->cere("trimite " + o + " 1"), "ok 1") << "the piece tapped again is not sent";
    pornesteLucratorii();
    verificaHartia(3);
}

// Rounds on three orders: both terminals tap pieces, then both send the same order at once, then
// both take a piece back at once, while both print workers send the tickets as they come.
TEST_F(DouaTerminaleBucatarie, SendingAndTakingBackAtOnceKeepsThePaperExact) {
    pornesteLucratorii();
    const std::vector<std::string> comenzi = {comanda(1), comanda(2), comanda(3)};
    const std::vector<std::int64_t> produse = {kPizza, kSalata, kCola};
    std::int64_t adaugate = 0;
    for (int runda = 0; runda < 12; ++runda) {
        const std::string& o = comenzi[static_cast<std::size_t>(runda) % comenzi.size()];
        const std::string masa = std::to_string(runda % 3 + 1);
        for (std::size_t i = 0; i < produse.size(); ++i) {
            const std::string unu = std::to_string(produse[i]);
            const std::string doi = std::to_string(produse[(i + runda) % produse.size()]);
            amandoi("adauga " + o + " " + unu, "adauga " + o + " " + doi);
            adaugate += 2;
        }
        amandoi("trimite " + o + " " + masa, "trimite " + o + " " + masa);
        const std::string produs = std::to_string(produse[static_cast<std::size_t>(runda) % 3]);
        amandoi("scoate " + o + " " + produs, "scoate " + o + " " + produs);
    }
    for (std::size_t i = 0; i < comenzi.size(); ++i) {
        const std::string pas = "trimite " + comenzi[i] + " " + std::to_string(i + 1);
        amandoi(pas, pas);
    }
    verificaHartia(adaugate);
}

}  // namespace
}  // namespace velmora
