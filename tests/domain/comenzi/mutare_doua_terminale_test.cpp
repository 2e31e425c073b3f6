// Two terminals of one restaurant on one PostgreSQL database, each a velmora_terminal process,
// moving pieces between tables, merging tables and cashing at the same moments, and moving
// pieces while their kitchen tickets print. Whatever the interleaving, no piece is lost or
// doubled, a table has one open order at most, a cashed order is exactly what its receipt says,
// and the kitchen's paper carries each piece once.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/statii.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/mutare_bucati.h"
#include "domain/json_rand.h"
#include "domain/setari.h"
#include "support/imprimanta_cu_defect.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr std::int64_t kPizza = 1;  // demo products: the kitchen's, and the bar's below
constexpr std::int64_t kCola = 20;

std::int64_t numar(const store::Row& rand, const char* coloana) {
    return json_rand::intreg(rand, coloana);
}

class DouaTerminaleMutare : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
        }
        gazda_ = std::make_unique<testing::TestHost>(testing::TestHost::Baza::postgres);
        for (int masa = 15; masa <= 40; ++masa) {  // room for a fresh table at every step
            bazaDeDate().execute("INSERT INTO mese (nume) VALUES ($1)",
                                 json::array({"Masa " + std::to_string(masa)}));
        }
        unu_ = std::make_unique<testing::Terminal>(gazda_->database());
        doi_ = std::make_unique<testing::Terminal>(gazda_->database());
    }

    void TearDown() override {
        // The terminals' workers stop before the database goes.
        unu_.reset();
        doi_.reset();
    }

    // One step to each terminal at once; their answers in order.
    std::pair<std::string, std::string> amandoi(const std::string& pasUnu,
                                                const std::string& pasDoi) {
        unu_->trimite(pasUnu);
        doi_->trimite(pasDoi);
        return {unu_->raspuns(), doi_->raspuns()};
    }

    // An order on table `masa` with `pizza` and `cola` pieces, tapped at terminal one; answers the
    // order and its two lines.
    struct Comanda {
        std::string id;
        std::string pizza;
        std::string cola;
    };
    Comanda comanda(int masa, int pizza, int cola) {
        Comanda c{unu_->cere("deschide " + std::to_string(masa)).substr(3), "", ""};
        for (int i = 0; i < pizza + cola; ++i) {
            EXPECT_EQ(
                unu_->cere("adauga " + c.id + " " + std::to_string(i < pizza ? kPizza : kCola)),
                "ok");
        }
        adaugate_ += pizza + cola;
        for (const LinieComanda& linie : citesteLinii(std::stoll(c.id))) {
            (linie.produs_id == kPizza ? c.pizza : c.cola) = std::to_string(linie.id);
        }
        return c;
    }

    // What holds whatever the interleaving: no piece lost or doubled; one open order per table at
    // most; a cancelled order empty; a closed order's total that of its lines; sent counts within
    // their lines.
    void verificaComenzile() {
        BazaSql db = bazaDeDate();
        std::int64_t bucati = 0;
        for (const store::Row rand :
             db.select("SELECT cantitate, cantitate_trimisa FROM comenzi_linii")) {
            bucati += numar(rand, "cantitate");
            EXPECT_GE(numar(rand, "cantitate_trimisa"), 0);
            EXPECT_LE(numar(rand, "cantitate_trimisa"), numar(rand, "cantitate"));
        }
        EXPECT_EQ(bucati, adaugate_);
        EXPECT_TRUE(db.select("SELECT masa_id FROM comenzi WHERE status = 'deschisa' GROUP BY "
                              "masa_id HAVING COUNT(*) > 1")
                        .empty());
        EXPECT_TRUE(db.select("SELECT c.id FROM comenzi c JOIN comenzi_linii l ON l.comanda_id = "
                              "c.id WHERE c.status = 'anulata'")
                        .empty());
        for (const store::Row rand : db.select(
                 "SELECT c.id, c.total_bani, (SELECT SUM(pret_unitar_bani * cantitate) FROM "
                 "comenzi_linii WHERE comanda_id = c.id) AS linii FROM comenzi c WHERE c.status "
                 "= 'inchisa'")) {
            EXPECT_EQ(numar(rand, "total_bani"), numar(rand, "linii"))
                << "order " << numar(rand, "id");
        }
    }

    static std::int64_t bucati(const std::string& comandaId) {
        std::int64_t toate = 0;
        for (const LinieComanda& linie : citesteLinii(std::stoll(comandaId))) {
            toate += linie.cantitate;
        }
        return toate;
    }

    static void asteaptaTiparirea() {
        const auto termen = std::chrono::steady_clock::now() + 60s;
        while (numar(bazaDeDate()
                         .select("SELECT COUNT(*) AS n FROM bonuri_bucatarie WHERE stare IN "
                                 "('asteapta', 'se_trimite', 'esuat')")
                         .at(0),
                     "n") > 0 &&
               std::chrono::steady_clock::now() < termen) {
            std::this_thread::sleep_for(50ms);
        }
    }

    std::unique_ptr<testing::TestHost> gazda_;
    std::unique_ptr<testing::Terminal> unu_;
    std::unique_ptr<testing::Terminal> doi_;
    std::int64_t adaugate_ = 0;
};

bool ok(const std::string& raspuns) {
    return raspuns.rfind("ok", 0) == 0;
}

// Rounds of four races, each on tables of its own: a move against the payment of the order it
// moves from; a merge against a move out of the order it brings; two moves into one free table;
// a merge against the payment of the order it merges into. The side that loses is refused with
// its message and changes nothing.
TEST_F(DouaTerminaleMutare, MovingMergingAndCashingAtOnceEndConsistent) {
    const std::string kNuEDeschisa = std::string("eroare ") + kComandaNuEDeschisa;
    int masa = 1;
    auto urmatoarea = [&masa] { return std::to_string(masa++); };
    for (int runda = 0; runda < 3; ++runda) {
        SCOPED_TRACE("round " + std::to_string(runda));
        {
            const std::string a = urmatoarea();
            const std::string b = urmatoarea();
            const Comanda c = comanda(std::stoi(a), 3, 2);
            const auto [muta, plata] = amandoi("muta " + c.id + " " + c.pizza + " 2 " + b,
                                               "incaseaza " + c.id + " " + a + " numerar");
            EXPECT_TRUE(ok(muta) || muta == kNuEDeschisa) << muta;
            EXPECT_EQ(plata, "ok incasata");
            EXPECT_EQ(bazaDeDate()
                          .select("SELECT id FROM comenzi WHERE masa_id = $1",
                                  json::array({std::stoi(b)}))
                          .size(),
                      ok(muta) ? 1u : 0u);
        }
        {
            const std::string a = urmatoarea();
            const std::string b = urmatoarea();
            const std::string tinta = urmatoarea();
            const Comanda aici = comanda(std::stoi(a), 2, 0);
            const Comanda acolo = comanda(std::stoi(b), 0, 3);
            const auto [uneste, muta] =
                amandoi("uneste " + aici.id + " " + b,
                        "muta " + acolo.id + " " + acolo.cola + " 1 " + tinta);
            EXPECT_EQ(uneste, "ok");
            EXPECT_TRUE(ok(muta) || muta == kNuEDeschisa) << muta;
            EXPECT_EQ(bucati(aici.id), ok(muta) ? 4 : 5);
            EXPECT_EQ(json_rand::text(bazaDeDate()
                                          .select("SELECT status FROM comenzi WHERE id = $1",
                                                  json::array({std::stoll(acolo.id)}))
                                          .at(0),
                                      "status"),
                      "anulata");
        }
        {
            const std::string a = urmatoarea();
            const std::string tinta = urmatoarea();
            const Comanda c = comanda(std::stoi(a), 4, 2);
            const auto [unu, doi] = amandoi("muta " + c.id + " " + c.pizza + " 2 " + tinta,
                                            "muta " + c.id + " " + c.cola + " 2 " + tinta);
            EXPECT_TRUE(ok(unu)) << unu;
            EXPECT_EQ(unu, doi) << "both pieces went to one order";
            EXPECT_EQ(citesteLinii(std::stoll(c.id)).size(), 1u);
        }
        {
            const std::string a = urmatoarea();
            const std::string b = urmatoarea();
            const Comanda aici = comanda(std::stoi(a), 1, 0);
            const Comanda acolo = comanda(std::stoi(b), 0, 1);
            const auto [uneste, plata] =
                amandoi("uneste " + aici.id + " " + b, "incaseaza " + aici.id + " " + a + " card");
            EXPECT_TRUE(uneste == "ok" || uneste == kNuEDeschisa) << uneste;
            EXPECT_EQ(plata, "ok incasata");
            EXPECT_EQ(citesteLinii(std::stoll(acolo.id)).size(), uneste == "ok" ? 0u : 1u);
        }
        verificaComenzile();
    }
}

// Pieces moved by both terminals while the tickets that carry them print, slowly, on the
// terminals' own print workers: once every order's last pieces are sent, every ticket came out
// once, each piece is on one kitchen ticket exactly, and every line counts all its pieces sent.
TEST_F(DouaTerminaleMutare, MovingPiecesWhileTheirTicketsPrintKeepsThePaperExact) {
    testing::ImprimantaCuDefect bucatarie({testing::Defect::lent, 5});
    testing::ImprimantaCuDefect bar({testing::Defect::lent, 5});
    scrieSetare(kImprimantaBucatarieAdresa, bucatarie.adresa());
    salveazaStatie({0, "Bar", bar.adresa(), "", 1}, std::nullopt);
    bazaDeDate().execute(
        "UPDATE categorii SET statie_id = (SELECT MAX(id) FROM statii) WHERE id = (SELECT "
        "categorie_id FROM produse WHERE id = $1)",
        json::array({kCola}));
    ASSERT_EQ(unu_->cere("lucrator T1"), "ok");
    ASSERT_EQ(doi_->cere("lucrator T2"), "ok");

    std::set<std::string> comenzi;
    for (int runda = 0; runda < 8; ++runda) {
        SCOPED_TRACE("round " + std::to_string(runda));
        const std::string masa = std::to_string(runda + 1);
        const std::string tinta = std::to_string(runda + 20);
        const Comanda c = comanda(runda + 1, 3, 2);
        comenzi.insert(c.id);
        EXPECT_EQ(unu_->cere("trimite " + c.id + " " + masa), "ok 2");
        // While the ticket prints: both terminals move pieces to one free table at once.
        const auto [pizza, cola] = amandoi("muta " + c.id + " " + c.pizza + " 1 " + tinta,
                                           "muta " + c.id + " " + c.cola + " 1 " + tinta);
        ASSERT_TRUE(ok(pizza)) << pizza;
        ASSERT_EQ(pizza, cola);
        comenzi.insert(pizza.substr(3));
        // A piece more, then two moved while the other terminal sends the order.
        ASSERT_EQ(doi_->cere("adauga " + c.id + " " + std::to_string(kPizza)), "ok");
        ++adaugate_;
        const auto [muta, trimite] =
            amandoi("muta " + c.id + " " + c.pizza + " 2 " + tinta, "trimite " + c.id + " " + masa);
        EXPECT_TRUE(ok(muta)) << muta;
        EXPECT_TRUE(ok(trimite)) << trimite;
    }
    for (const std::string& comanda : comenzi) {
        EXPECT_TRUE(ok(unu_->cere("trimite " + comanda + " 1")));
    }
    asteaptaTiparirea();

    // Every kept ticket printed, each once; the pieces on kitchen tickets, per product, are the
    // pieces the orders hold.
    std::map<std::string, std::int64_t> peHartie;
    std::map<std::string, int> pastrate;
    std::size_t laBucatarie = 0;
    std::size_t laBar = 0;
    static const std::regex kArticol(R"((\d+)x ([^\x00-\x1f]+))");
    for (const store::Row rand :
         bazaDeDate().select("SELECT id, statie_id, tip, stare, mesaj, octeti FROM "
                             "bonuri_bucatarie ORDER BY id")) {
        EXPECT_EQ(json_rand::text(rand, "stare"), "tiparit") << json_rand::text(rand, "mesaj");
        const std::vector<std::uint8_t> octeti = octetiDinHex(json_rand::text(rand, "octeti"));
        const std::string bon(octeti.begin(), octeti.end());
        ++pastrate[bon];
        ++(json_rand::intregOptional(rand, "statie_id") ? laBar : laBucatarie);
        if (json_rand::text(rand, "tip") == "comanda") {
            for (auto it = std::sregex_iterator(bon.begin(), bon.end(), kArticol);
                 it != std::sregex_iterator(); ++it) {
                peHartie[(*it)[2].str()] += std::stoll((*it)[1].str());
            }
        }
    }
    std::map<std::string, int> tiparite;
    for (const auto& lucrare : bucatarie.lucrari(laBucatarie)) {
        ++tiparite[std::string(lucrare.begin(), lucrare.end())];
    }
    for (const auto& lucrare : bar.lucrari(laBar)) {
        ++tiparite[std::string(lucrare.begin(), lucrare.end())];
    }
    EXPECT_EQ(tiparite, pastrate) << "the printers did not get each kept ticket once";
    std::map<std::string, std::int64_t> peComenzi;
    for (const store::Row rand : bazaDeDate().select(
             "SELECT nume_produs, cantitate, cantitate_trimisa FROM comenzi_linii")) {
        peComenzi[json_rand::text(rand, "nume_produs")] += numar(rand, "cantitate");
        EXPECT_EQ(numar(rand, "cantitate_trimisa"), numar(rand, "cantitate"));
    }
    EXPECT_EQ(peHartie, peComenzi);
    verificaComenzile();
}

}  // namespace
}  // namespace velmora
