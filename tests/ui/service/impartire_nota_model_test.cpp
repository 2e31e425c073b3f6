#include "ui/service/impartire_nota_model.h"

#include <gtest/gtest.h>

#include "domain/comenzi/parti_nota.h"
#include "ui/service/impartire_nota_fixture.h"

namespace velmora {
namespace {

using nlohmann::json;
using testing::ImpartireNotaModelTest;
using Faza = ImpartireNotaModel::Faza;
using Mod = ImpartireNotaModel::Mod;

// Pieces tapped into two parts, each cashed on its own receipt; the order closes with the last
// and the screen leaves to the tables.
TEST_F(ImpartireNotaModelTest, PartsOfPiecesAreCashedOneByOneAndTheLastClosesTheOrder) {
    ImpartireNotaModel& m = deschide();
    ASSERT_EQ(m.faza(), Faza::Activ);
    EXPECT_EQ(m.mod(), Mod::PeProduse);
    ASSERT_EQ(m.parti().size(), 2u);  // shown, not stored until the first change
    EXPECT_TRUE(citesteParti(comanda_).empty());
    EXPECT_EQ(m.parteAleasa(), 1);
    EXPECT_EQ(m.totalNeimpartit(), 7400);
    EXPECT_FALSE(m.poateIncasaParte(1, ModPlata::Card));  // nothing in it yet

    m.atingeBucata(0, pizza_);
    m.atingeBucata(0, pizza_);  // both before anything was read back
    EXPECT_EQ(m.bucatiLa(0, pizza_), 0);
    EXPECT_FALSE(m.poateAtingeBucata(0, pizza_));
    m.atingeBucata(1, pizza_);  // a piece of the chosen part goes back
    m.alegeParte(2);
    m.atingeBucata(0, pizza_);
    m.atingeBucata(0, cola_, true);
    m.cresteParti();
    m.alegeParte(3);
    m.atingeBucata(2, cola_);  // from another part into the chosen one
    m.scadeParti();            // part 3 goes, its cola back to the undivided ones
    m.alegeParte(2);
    m.atingeBucata(0, cola_);
    m.scrieBacsisParte(1, "5");
    executor_.runAll();
    EXPECT_EQ(m.eroare(), "");
    std::vector<ParteNota> stocate = citesteParti(comanda_);
    ASSERT_EQ(stocate.size(), 2u);
    EXPECT_EQ(stocate[0].bucati, (std::vector<BucatiInParte>{{pizza_, 1}}));
    EXPECT_EQ(stocate[0].bacsis_bani, 500);
    EXPECT_EQ(stocate[1].bucati, (std::vector<BucatiInParte>{{pizza_, 1}, {cola_, 1}}));
    EXPECT_EQ(m.totalNeimpartit(), 0);
    EXPECT_EQ(m.parte(2)->total(m.linii()), 4200);

    // A double tap on Card runs one payment.
    m.incaseazaPartea(1, ModPlata::Card);
    EXPECT_EQ(m.faza(), Faza::Incasare);
    EXPECT_FALSE(m.poateIncasaParte(1, ModPlata::Card));
    EXPECT_FALSE(m.poateIncasaParte(2, ModPlata::Numerar));
    EXPECT_FALSE(m.poateRenunta());
    const std::size_t lucrari = executor_.pendingJobs();
    m.incaseazaPartea(1, ModPlata::Card);
    m.incaseazaPartea(2, ModPlata::Numerar);
    EXPECT_EQ(executor_.pendingJobs(), lucrari);
    executor_.runAll();
    EXPECT_EQ(m.faza(), Faza::Activ);
    EXPECT_EQ(m.stareParte(*m.parte(1)), "Plătită — Card");
    EXPECT_EQ(m.parteAleasa(), 2);
    EXPECT_FALSE(m.poateAlegeParte(1));
    EXPECT_FALSE(m.poateAtingeBucata(1, pizza_));
    EXPECT_FALSE(m.poateAlegeMod(Mod::Egal));  // the rest is paid by parts only
    EXPECT_EQ(rand()["status"], "deschisa");
    EXPECT_EQ(bonuri().size(), 1u);
    EXPECT_EQ(plecari_, 0);

    m.incaseazaPartea(2, ModPlata::Numerar);
    executor_.runAll();
    EXPECT_EQ(m.faza(), Faza::Inchisa);
    EXPECT_EQ(plecari_, 1);
    EXPECT_EQ(rand(), (json{{"status", "inchisa"}, {"mod_plata", "mixt"}, {"total_bani", 7400}}));
    EXPECT_EQ(plati(), json::parse(R"([
        {"parte":1,"mod_plata":"card","suma_bani":3200,"bacsis_bani":500},
        {"parte":2,"mod_plata":"numerar","suma_bani":4200,"bacsis_bani":0}])"));
    const std::vector<std::string> scrise = bonuri();
    ASSERT_EQ(scrise.size(), 2u);
    EXPECT_NE(scrise[0].find("mod_plata=card\narticol=Pizza Margherita|1|3200|11\n"
                             "articol=Bacșiș|1|500|0\ntotal=3700\n"),
              std::string::npos)
        << scrise[0];
    EXPECT_NE(scrise[1].find("mod_plata=numerar\narticol=Pizza Margherita|1|3200|11\n"
                             "articol=Cola 0.33l|1|1000|21\ntotal=4200\n"),
              std::string::npos)
        << scrise[1];
}

// Equal shares with their own methods and tips, on one receipt of the whole order.
TEST_F(ImpartireNotaModelTest, EqualSharesAreCashedOnOneReceipt) {
    scrieSetare(kPlataMixtaBon, kSetarePornita);
    ImpartireNotaModel& m = deschide();
    m.alegeMod(Mod::Egal);
    EXPECT_EQ(m.cote().numar(), 2);
    EXPECT_FALSE(m.poateScadeaCote());
    m.cresteCote();
    EXPECT_EQ(m.cote().regula(m.total()), "2 × 24,67 lei + 1 × 24,66 lei");
    m.alegeModCota(2, ModPlata::Card);
    m.scrieBacsisCota(2, "abc");
    EXPECT_EQ(m.eroare(), kBacsisGresit);
    m.scrieBacsisCota(2, "3,50");
    EXPECT_EQ(m.eroare(), "");
    for (int i = 0; i < 12; ++i) {
        m.cresteCote();
    }
    EXPECT_EQ(m.cote().numar(), kMaxParti);
    EXPECT_FALSE(m.poateCresteCote());
    while (m.poateScadeaCote()) {
        m.scadeCote();
    }
    m.cresteCote();  // back to 3: the third share kept its card and tip
    EXPECT_TRUE(citesteParti(comanda_).empty());  // nothing stored for shares

    m.incaseazaEgal();
    m.incaseazaEgal();
    executor_.runAll();
    EXPECT_EQ(m.faza(), Faza::Inchisa);
    EXPECT_EQ(plecari_, 1);
    EXPECT_EQ(rand()["status"], "inchisa");
    EXPECT_EQ(plati(), json::parse(R"([
        {"parte":1,"mod_plata":"numerar","suma_bani":2467,"bacsis_bani":0},
        {"parte":2,"mod_plata":"numerar","suma_bani":2467,"bacsis_bani":0},
        {"parte":3,"mod_plata":"card","suma_bani":2466,"bacsis_bani":350}])"));
    ASSERT_EQ(bonuri().size(), 1u);
    EXPECT_NE(bonuri()[0].find("plata=numerar|2467\nplata=numerar|2467\nplata=card|2816\n"),
              std::string::npos)
        << bonuri()[0];
}

// Amounts typed on the keypad: none may take more than is left, the last takes the rest, and
// "Încasează" waits until they add up.
TEST_F(ImpartireNotaModelTest, AmountsAddUpToTheTotalBeforeCashing) {
    ImpartireNotaModel& m = deschide();
    m.alegeMod(Mod::Suma);
    for (char tasta : std::string("50")) {
        m.tasteaza(tasta);
    }
    m.adaugaPlata();
    EXPECT_EQ(m.rest(), 2400);
    EXPECT_FALSE(m.poateIncasaSumele());
    for (char tasta : std::string("30")) {
        m.tasteaza(tasta);
    }
    EXPECT_FALSE(m.poateAdaugaPlata());  // 30 lei of the 24 left
    m.puneRestul();
    EXPECT_EQ(m.plati().text(), "24,00");
    m.alegeModSuma(ModPlata::Numerar);
    m.adaugaPlata();
    EXPECT_EQ(m.rest(), 0);
    EXPECT_FALSE(m.poatePuneRestul());
    EXPECT_FALSE(m.poateTasta('1'));  // nothing left to pay
    m.incaseazaSumele();
    executor_.runAll();
    EXPECT_EQ(plecari_, 1);
    EXPECT_EQ(plati(), json::parse(R"([
        {"parte":1,"mod_plata":"numerar","suma_bani":5000,"bacsis_bani":0},
        {"parte":2,"mod_plata":"numerar","suma_bani":2400,"bacsis_bani":0}])"));
}

// What the keypad takes: digits and one comma, two decimals, no leading zeros, six digits of lei.
TEST(TastaturaSuma, TakesAnAmountAsWrittenOnABill) {
    struct Caz {
        const char* tastat;
        const char* text;
        std::optional<std::int64_t> bani;
        const char* refuzate;  // keys it no longer takes
    };
    const std::vector<Caz> cazuri{
        {"", "", std::nullopt, ""},
        {",", "0,", 0, ","},
        {"0", "0", 0, ""},
        {"07", "7", 700, ""},
        {"12,", "12,", 1200, ","},
        {"12,5", "12,5", 1250, ","},
        {"12,50", "12,50", 1250, ",0123456789"},
        {"12,509", "12,50", 1250, ",0123456789"},
        {"999999", "999999", 99999900, "0123456789"},
        {"1,2,3", "1,23", 123, ",0123456789"},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.tastat);
        PlatiSuma plati;
        for (const char* tasta = caz.tastat; *tasta != 0; ++tasta) {
            plati.tasteaza(*tasta);
        }
        EXPECT_EQ(plati.text(), caz.text);
        EXPECT_EQ(plati.suma(), caz.bani);
        for (char tasta : std::string(",0123456789")) {
            EXPECT_EQ(plati.poateTasta(tasta),
                      std::string(caz.refuzate).find(tasta) == std::string::npos)
                << tasta;
        }
    }
    PlatiSuma plati;
    plati.tasteaza('4');
    plati.sterge();
    EXPECT_FALSE(plati.poateSterge());
    EXPECT_FALSE(plati.poateAdauga(7400));  // nothing typed
    plati.tasteaza('0');
    EXPECT_FALSE(plati.poateAdauga(7400));  // a payment of nothing
}

}  // namespace
}  // namespace velmora
