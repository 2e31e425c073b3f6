// The parts of one divided bill cashed on two terminals at once, or cashed on one while the other
// changes their pieces: the test's own host divides the bills and two velmora_terminal processes
// on one database race, on each engine, with a stand-in connector counting every receipt that
// arrives in the fiscal folder. After every round the whole order is checked as the
// crash-consistency test checks it: each paid part has one receipt listing exactly its pieces and
// one payment record, its stock is deducted once, and the order closes with its last piece.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <thread>
#include <tuple>

#include "domain/baza_sql.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "domain/rapoarte/vanzari.h"
#include "domain/setari.h"
#include "support/conector_fiscal.h"
#include "support/divided_payment_crash_check.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using testing::TestHost;

constexpr std::int64_t kPizza = 1;
constexpr std::int64_t kSalata = 11;
constexpr std::int64_t kCola = 20;
constexpr int kMese = 14;

// A bill of 2 pizzas, a salad and a cola, its line ids, divided into two parts.
struct Nota {
    std::int64_t id = 0;
    std::int64_t masa = 0;
    std::int64_t pizza = 0;
    std::int64_t salata = 0;
    std::int64_t cola = 0;
};

class PartiSimultane : public ::testing::TestWithParam<TestHost::Baza> {
  public:
    void SetUp() override {
        if (GetParam() == TestHost::Baza::postgres && !testing::PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
        }
        gazda_ = std::make_unique<TestHost>(GetParam());
        fiscal_ = gazda_->scratch("fiscal");
        scrieSetare(kFolderBonFiscal, fiscal_.string());
        BazaSql db = bazaDeDate();  // migrated once, before the terminals start
        for (const char* nume : {"Făină", "Salată", "Sticle"}) {
            db.execute("INSERT INTO ingrediente (nume, um, stoc) VALUES ($1, 'kg', 100)",
                       json::array({nume}));
        }
        db.execute(
            "INSERT INTO retete (produs_id, ingredient_id, cantitate) SELECT $1, id, 0.25 FROM "
            "ingrediente WHERE nume = 'Făină'",
            json::array({kPizza}));
        db.execute(
            "INSERT INTO retete (produs_id, ingredient_id, cantitate) SELECT $1, id, 0.125 FROM "
            "ingrediente WHERE nume IN ('Făină', 'Salată')",
            json::array({kSalata}));
        db.execute(
            "INSERT INTO retete (produs_id, ingredient_id, cantitate) SELECT $1, id, 1 FROM "
            "ingrediente WHERE nume = 'Sticle'",
            json::array({kCola}));
        produse_ = produseActive();
        conector_ = std::make_unique<testing::ConectorFiscal>(
            fiscal_, testing::ConectorFiscal::Mod::doarNumara);
        verificare_ = std::make_unique<testing::DividedPaymentCrashCheck>(
            testing::CrashOperation::PartPayment, fiscal_, conector_.get());
        unu_ = std::make_unique<testing::Terminal>(gazda_->database());
        doi_ = std::make_unique<testing::Terminal>(gazda_->database());
    }

    // Round `runda`'s bill, on a table of its own until it closes; `parte1` the pieces of part 1
    // (line, pieces), the rest in part 2.
    Nota nota(int runda, const std::vector<std::pair<std::int64_t Nota::*, std::int64_t>>& parte1) {
        Nota n;
        n.masa = runda % kMese + 1;
        n.id = deschideComanda(n.masa);
        for (std::int64_t produs : {kPizza, kPizza, kSalata, kCola}) {
            for (const RandProdus& p : produse_) {
                if (p.id == produs) {
                    adaugaProdus(n.id, p.id, p.nume, p.pret_bani, p.cota_tva);
                }
            }
        }
        for (const LinieComanda& linie : citesteLinii(n.id)) {
            (linie.produs_id == kPizza    ? n.pizza
             : linie.produs_id == kSalata ? n.salata
                                          : n.cola) = linie.id;
        }
        seteazaParti(n.id, 2);
        for (const auto& [linie, bucati] : parte1) {
            mutaInParte(n.id, n.*linie, 0, 1, bucati);
        }
        seteazaBacsisParte(n.id, 2, 100 * (runda % 3));
        deImpartit(n, 2);
        return n;
    }

    // Every piece in no part goes to part `numar`.
    static void deImpartit(const Nota& n, std::int64_t numar) {
        const std::vector<ParteNota> parti = citesteParti(n.id);
        for (const LinieComanda& linie : citesteLinii(n.id)) {
            if (const std::int64_t rest = bucatiNeimpartite(linie, parti); rest > 0) {
                mutaInParte(n.id, linie.id, 0, numar, rest);
            }
        }
    }

    // This terminal cashes what the round left: the pieces left over go to an unpaid part, every
    // unpaid part with pieces is cashed, and the order must be closed.
    void incheie(const Nota& n) {
        std::vector<ParteNota> parti = citesteParti(n.id);
        for (const ParteNota& parte : parti) {
            if (!parte.platita) {
                deImpartit(n, parte.numar);
                break;
            }
        }
        for (const ParteNota& parte : citesteParti(n.id)) {
            if (!parte.platita && !parte.bucati.empty()) {
                const Incasare incasare =
                    testing::crashCashPart(n.id, numeMasa(n.masa), parte.numar, "card");
                EXPECT_TRUE(incasare.incasata) << incasare.eroare;
            }
        }
        EXPECT_EQ(status(n), "inchisa");
        ++inchise_;
    }

    // The rules of a divided bill on every order so far.
    void verifica() {
        testing::CrashReport raport;
        verificare_->checkOrders(raport, true);
        EXPECT_EQ(raport.inconsistencies, 0);
        EXPECT_EQ(raport.receiptsWrittenTwice, 0);
    }

    // At the end: every receipt arrived once, and the day's figures count each order once.
    void verificaZiua() {
        conector_->opreste();
        for (const auto& [nume, sosiri] : conector_->sosiri()) {
            EXPECT_EQ(sosiri, 1) << nume;
        }
        EXPECT_TRUE(conector_->citiriIncomplete().empty());
        const json totaluri = bazaDeDate().select(
            "SELECT COUNT(*) AS n, COALESCE(SUM(total_bani), 0) AS total FROM comenzi WHERE "
            "status = 'inchisa'");
        const SumarVanzari zi = sumarVanzari(dataDeAzi(), dataDeAzi());
        EXPECT_EQ(zi.nr_note, inchise_);
        EXPECT_EQ(totaluri.at(0).at("n").get<std::int64_t>(), inchise_);
        EXPECT_EQ(zi.total_bani, totaluri.at(0).at("total").get<std::int64_t>());
        EXPECT_EQ(zi.numerar_bani + zi.card_bani, zi.total_bani);
    }

    std::string status(const Nota& n) {
        return bazaDeDate()
            .select("SELECT status FROM comenzi WHERE id = $1", json::array({n.id}))
            .at(0)
            .at("status");
    }
    ParteNota parte(const Nota& n, std::int64_t numar) {
        return citesteParti(n.id).at(static_cast<std::size_t>(numar - 1));
    }
    static std::string numeMasa(std::int64_t masa) {
        return bazaDeDate()
            .select("SELECT nume FROM mese WHERE id = $1", json::array({masa}))
            .at(0)
            .at("nume");
    }
    static std::string pas(const std::string& verb, const Nota& n, const std::string& rest) {
        return verb + " " + std::to_string(n.id) + " " + rest;
    }
    // The payment of part `numar` as a terminal's step.
    static std::string plata(const Nota& n, std::int64_t numar, const char* metoda) {
        return pas("parte", n, std::to_string(n.masa) + " " + std::to_string(numar) + " " + metoda);
    }
    // Both steps at once, in turn given first to one terminal and then to the other; `dupa`
    // holds the second terminal's step back a little.
    std::pair<std::string, std::string> amandoi(
        int runda, const std::string& a, const std::string& b,
        std::chrono::microseconds dupa = std::chrono::microseconds(0)) {
        if (runda % 2 == 0 || dupa.count() > 0) {
            unu_->trimite(a);
            std::this_thread::sleep_for(dupa);
            doi_->trimite(b);
        } else {
            doi_->trimite(b);
            unu_->trimite(a);
        }
        const std::string ra = unu_->raspuns();
        return {ra, doi_->raspuns()};
    }

    static std::string eroare(const char* mesaj) { return std::string("eroare ") + mesaj; }

    std::unique_ptr<TestHost> gazda_;
    std::filesystem::path fiscal_;
    std::unique_ptr<testing::ConectorFiscal> conector_;
    std::unique_ptr<testing::DividedPaymentCrashCheck> verificare_;
    std::unique_ptr<testing::Terminal> unu_;
    std::unique_ptr<testing::Terminal> doi_;
    std::vector<RandProdus> produse_;
    std::int64_t inchise_ = 0;
};

constexpr int kRunde = 24;

// Two terminals cash the two parts of one bill at the same moment: both are paid, each with its
// receipt, and the order closes once, by both methods. Returns the payments refused on the way;
// `dinNou`: a refused payment is tapped again, as its message asks.
int douaParti(PartiSimultane& test, bool dinNou) {
    int refuzate = 0;
    for (int runda = 0; runda < kRunde; ++runda) {
        SCOPED_TRACE("round " + std::to_string(runda));
        const Nota n = test.nota(runda, {{&Nota::pizza, 1}, {&Nota::salata, 1}});
        auto [a, b] = test.amandoi(runda, PartiSimultane::plata(n, 1, "numerar"),
                                   PartiSimultane::plata(n, 2, "card"));
        for (auto [raspuns, numar, metoda] :
             {std::tuple(&a, 1, "numerar"), std::tuple(&b, 2, "card")}) {
            if (*raspuns != "ok incasata") {
                ++refuzate;
                EXPECT_EQ(*raspuns, PartiSimultane::eroare(kLiniaSAschimbat));
                if (dinNou) {
                    *raspuns = test.unu_->cere(PartiSimultane::plata(n, numar, metoda));
                }
            }
        }
        EXPECT_EQ(a, "ok incasata");
        EXPECT_EQ(b, "ok incasata");
        EXPECT_EQ(test.status(n), "inchisa");
        EXPECT_EQ(bazaDeDate()
                      .select("SELECT mod_plata FROM comenzi WHERE id = $1", json::array({n.id}))
                      .at(0)
                      .at("mod_plata"),
                  "mixt");
        ++test.inchise_;
        test.verifica();
    }
    test.verificaZiua();
    return refuzate;
}

TEST_P(PartiSimultane, TwoPartsOfOneBillCashedAtOnceAreBothPaidAndTheOrderClosesOnce) {
    const int refuzate = douaParti(*this, true);
    std::cout << refuzate << " of " << 2 * kRunde << " payments refused and tapped again"
              << std::endl;
}

// Two parts of one order cashed in the same millisecond draw the same receipt name
// (bon_<ms>_<order>.txt); the second draws the next one and goes through: neither terminal is
// refused.
TEST_P(PartiSimultane, TwoPartsOfOneBillCashedAtOnceAreNeitherRefused) {
    EXPECT_EQ(douaParti(*this, false), 0);
}

// Both terminals cash the same part at once: one writes its receipt and is paid, the other is
// told it was cashed and writes nothing.
TEST_P(PartiSimultane, TheSamePartCashedOnTwoTerminalsIsPaidOnce) {
    int castigaUnu = 0;
    for (int runda = 0; runda < kRunde; ++runda) {
        SCOPED_TRACE("round " + std::to_string(runda));
        const Nota n = nota(runda, {{&Nota::pizza, 1}, {&Nota::cola, 1}});
        const auto [a, b] = amandoi(runda, plata(n, 1, "numerar"), plata(n, 1, "card"));
        const bool unu = a == "ok incasata";
        castigaUnu += unu ? 1 : 0;
        EXPECT_EQ(unu ? a : b, "ok incasata") << a << " / " << b;
        EXPECT_EQ(unu ? b : a, eroare(kParteFixata)) << a << " / " << b;
        EXPECT_EQ(parte(n, 1).mod_plata, unu ? "numerar" : "card");
        EXPECT_EQ(status(n), "deschisa");
        verifica();
        incheie(n);
        verifica();
    }
    std::cout << "the first terminal won " << castigaUnu << " of " << kRunde << " rounds"
              << std::endl;
    verificaZiua();
}

// One terminal cashes part 1 while the other moves one of its pieces to part 2 or takes a piece
// off a line it holds. Whichever lands first, the other is refused cleanly or acts on what is then
// stored: a part left empty is not cashed, the pieces of a part being cashed stay, and a receipt
// never lists a piece its part no longer holds.
TEST_P(PartiSimultane, APartChangedWhileItIsCashedIsRefusedOrCashedAsItIsThen) {
    enum Schimbare { MutaSinguraBucata, MutaOBucata, ScoateSinguraBucata, ScoateDinLiniaImpartita };
    std::map<Schimbare, std::pair<int, int>> ordini;  // payment first, change first
    for (int runda = 0; runda < 2 * kRunde; ++runda) {
        SCOPED_TRACE("round " + std::to_string(runda));
        const auto schimbare = static_cast<Schimbare>(runda % 4);
        const Nota n = schimbare == MutaSinguraBucata || schimbare == ScoateSinguraBucata
                           ? nota(runda, {{&Nota::salata, 1}})
                           : nota(runda, {{&Nota::pizza, 1}, {&Nota::salata, 1}});
        const std::string cealalta = schimbare == MutaSinguraBucata || schimbare == MutaOBucata
                                         ? pas("imparte", n, std::to_string(n.salata) + " 1 2 1")
                                     : schimbare == ScoateSinguraBucata
                                         ? pas("scoate", n, std::to_string(kSalata))
                                         : pas("scoate", n, std::to_string(kPizza));
        // A payment reads a little before it records its receipt, while a change is one
        // statement: from one group of rounds to the next the change is held back longer (up to
        // a millisecond), so that on either engine each comes first in some rounds.
        const std::chrono::microseconds inapoi[] = {
            std::chrono::microseconds(0), std::chrono::microseconds(100),
            std::chrono::microseconds(300), std::chrono::microseconds(1000)};
        const auto [platit, schimbat] =
            amandoi(runda, plata(n, 1, "card"), cealalta, inapoi[runda / 4 % 4]);
        const ParteNota dupa = parte(n, 1);
        bool plataIntai = false;
        switch (schimbare) {
            case MutaSinguraBucata:
            case ScoateSinguraBucata:
                // Exactly one of them takes: the part cashed keeps its piece, or the piece gone
                // leaves the part nothing to cash.
                plataIntai = platit == "ok incasata";
                EXPECT_EQ(plataIntai ? schimbat : platit,
                          plataIntai ? eroare(schimbare == MutaSinguraBucata ? kLiniaSAschimbat
                                                                             : kBucatiParteFixate)
                                     : eroare(kParteGoala))
                    << platit << " / " << schimbat;
                EXPECT_EQ(plataIntai ? platit : schimbat, plataIntai ? "ok incasata"
                                                          : schimbare == MutaSinguraBucata ? "ok"
                                                                                           : "ok 1")
                    << platit << " / " << schimbat;
                break;
            case MutaOBucata:
                // Cashed either way, with the salad when the move came too late.
                EXPECT_EQ(platit, "ok incasata");
                plataIntai = schimbat != "ok";
                if (plataIntai) {
                    EXPECT_EQ(schimbat, eroare(kLiniaSAschimbat));
                }
                EXPECT_EQ(dupa.bucatiDin(n.salata), plataIntai ? 1 : 0);
                break;
            case ScoateDinLiniaImpartita:
                // The pizza off its line of two: a part being cashed keeps its own, the parts
                // not yet fixed lose theirs.
                EXPECT_EQ(platit, "ok incasata");
                EXPECT_EQ(schimbat, "ok 1");
                plataIntai = dupa.bucatiDin(n.pizza) == 1;
                EXPECT_EQ(parte(n, 2).bucatiDin(n.pizza), 0);
                break;
        }
        (plataIntai ? ordini[schimbare].first : ordini[schimbare].second) += 1;
        verifica();
        incheie(n);
        verifica();
    }
    const char* nume[] = {"the only piece moved", "one of two pieces moved",
                          "the only piece taken off", "a piece taken off a split line"};
    for (const auto& [schimbare, ordine] : ordini) {
        std::cout << nume[schimbare] << ": payment first " << ordine.first << ", change first "
                  << ordine.second << std::endl;
    }
    verificaZiua();
}

// One terminal cashes the whole bill while the other cashes one of its parts: exactly one of them
// sells the pieces, on its own receipt, and the other is refused.
TEST_P(PartiSimultane, TheWholeBillAndOneOfItsPartsCashedAtOnceSellEachPieceOnce) {
    int intreagaIntai = 0;
    for (int runda = 0; runda < kRunde; ++runda) {
        SCOPED_TRACE("round " + std::to_string(runda));
        const Nota n = nota(runda, {{&Nota::pizza, 1}, {&Nota::salata, 1}});
        const auto [intreaga, partea] = amandoi(
            runda, pas("incaseaza", n, std::to_string(n.masa) + " numerar"), plata(n, 1, "card"));
        if (intreaga == "ok incasata") {
            ++intreagaIntai;
            // Closed already, or its receipt recorded and on its way.
            EXPECT_TRUE(partea == eroare(kComandaNuEDeschisa) ||
                        partea == eroare(kBonFiscalDejaScris))
                << partea;
            EXPECT_FALSE(parte(n, 1).platita);
            EXPECT_EQ(status(n), "inchisa");
            ++inchise_;
        } else {
            EXPECT_EQ(intreaga, eroare(kNotaImpartita));
            EXPECT_EQ(partea, "ok incasata");
            verifica();
            incheie(n);
        }
        verifica();
    }
    std::cout << "the whole bill was cashed first in " << intreagaIntai << " of " << kRunde
              << " rounds" << std::endl;
    verificaZiua();
}

std::string numeMotor(const ::testing::TestParamInfo<TestHost::Baza>& motor) {
    return motor.param == TestHost::Baza::postgres ? "postgres" : "sqlite";
}

INSTANTIATE_TEST_SUITE_P(Engines, PartiSimultane,
                         ::testing::Values(TestHost::Baza::dupaMediu, TestHost::Baza::postgres),
                         numeMotor);

}  // namespace
}  // namespace velmora
