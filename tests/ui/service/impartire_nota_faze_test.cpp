// The split screen's refusals, its moves of pieces, and what each phase lets a tap do.

#include <gtest/gtest.h>

#include <functional>

#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "ui/service/impartire_nota_fixture.h"
#include "ui/service/impartire_nota_model.h"

namespace velmora {
namespace {

using nlohmann::json;
using testing::ImpartireNotaModelTest;
using testing::kCola;
using testing::kPizza;
using Faza = ImpartireNotaModel::Faza;
using Mod = ImpartireNotaModel::Mod;

// Pieces moved one and all at a time between the undivided ones and two parts: every piece is
// somewhere once, whatever a part held before.
TEST_F(ImpartireNotaModelTest, MovesKeepEveryPiece) {
    // Four pizzas and the cola.
    adaugaProdus(comanda_, kPizza.id, kPizza.nume, kPizza.pret_bani, kPizza.cota_tva);
    adaugaProdus(comanda_, kPizza.id, kPizza.nume, kPizza.pret_bani, kPizza.cota_tva);
    ImpartireNotaModel& m = deschide();
    struct Pas {
        std::int64_t alege;  // the part chosen first
        std::int64_t din;
        bool toata;
        std::vector<std::int64_t> pizzaIn;  // undivided, part 1, part 2 after it
    };
    const std::vector<Pas> pasi{
        {1, 0, false, {3, 1, 0}}, {1, 0, false, {2, 2, 0}},
        {1, 1, false, {3, 1, 0}},  // one of two back
        {1, 0, true, {0, 4, 0}},  {2, 1, false, {0, 3, 1}},
        {2, 1, false, {0, 2, 2}}, {1, 2, false, {0, 3, 1}},
        {2, 1, false, {0, 2, 2}}, {1, 2, false, {0, 3, 1}},  // one of two into the other part
        {2, 2, true, {1, 3, 0}},  {1, 0, true, {0, 4, 0}},
        {2, 1, true, {0, 0, 4}},
    };
    // Tapped faster than the database answers: the screen counts each tap at once.
    for (const Pas& pas : pasi) {
        m.alegeParte(pas.alege);
        m.atingeBucata(pas.din, pizza_, pas.toata);
        EXPECT_EQ(m.bucatiLa(2, pizza_), pas.pizzaIn[2]);
    }
    executor_.runAll();
    EXPECT_EQ(m.eroare(), "");
    EXPECT_EQ(citesteParti(comanda_).at(1).bucatiDin(pizza_), 4);
    m.alegeParte(2);
    m.atingeBucata(2, pizza_, true);
    executor_.runAll();
    ASSERT_EQ(m.bucatiLa(0, pizza_), 4);
    // Played again one tap at a time, each stored before the next.
    for (const Pas& pas : pasi) {
        SCOPED_TRACE(::testing::Message() << pas.din << " -> " << pas.alege);
        m.alegeParte(pas.alege);
        m.atingeBucata(pas.din, pizza_, pas.toata);
        executor_.runAll();
        const std::vector<ParteNota> parti = citesteParti(comanda_);
        ASSERT_EQ(parti.size(), 2u);
        const LinieComanda linie = citesteLinii(comanda_).front();
        EXPECT_EQ(
            (std::vector<std::int64_t>{bucatiNeimpartite(linie, parti), parti[0].bucatiDin(pizza_),
                                       parti[1].bucatiDin(pizza_)}),
            pas.pizzaIn);
        EXPECT_EQ(m.eroare(), "");
    }
}

// A refusal reaches the error line in the domain's own words, the screen stays active and
// nothing is cashed.
TEST_F(ImpartireNotaModelTest, RefusalsAreShownInTheDomainsWords) {
    const std::filesystem::path lipsa = folder_ / "lipsa";
    struct Caz {
        const char* cum;
        std::function<void(ImpartireNotaModel&)> pregateste;  // after the screen read the order
        std::function<void(ImpartireNotaModel&)> apasa;
        std::string eroare;
    };
    const std::vector<Caz> cazuri{
        {"mixed methods while the register takes one per receipt",
         [](ImpartireNotaModel& m) {
             m.alegeMod(Mod::Egal);
             m.alegeModCota(1, ModPlata::Card);
         },
         [](ImpartireNotaModel& m) { m.incaseazaEgal(); }, kPlataMixtaOprita},
        {"a piece added by another terminal after the shares were counted",
         [this](ImpartireNotaModel& m) {
             m.alegeMod(Mod::Suma);
             m.tasteaza('5');
             m.tasteaza('0');
             m.adaugaPlata();
             m.puneRestul();
             m.adaugaPlata();
             adaugaProdus(comanda_, kCola.id, kCola.nume, kCola.pret_bani, kCola.cota_tva);
         },
         [](ImpartireNotaModel& m) { m.incaseazaSumele(); }, kNotaSchimbata},
        {"a part paid by another terminal",
         [this](ImpartireNotaModel& m) {
             m.alegeMod(Mod::Egal);
             seteazaParti(comanda_, 2);
             mutaInParte(comanda_, cola_, 0, 1, 1);
             ASSERT_TRUE(incaseazaParte(comanda_, "Masa 3", 1, "card", std::nullopt).incasata);
         },
         [](ImpartireNotaModel& m) { m.incaseazaEgal(); }, kNotaImpartita},
        {"the same part cashed by another terminal first",
         [this](ImpartireNotaModel& m) {
             m.atingeBucata(0, cola_);
             executor_.runAll();
             ASSERT_TRUE(incaseazaParte(comanda_, "Masa 3", 1, "numerar", std::nullopt).incasata);
         },
         [](ImpartireNotaModel& m) { m.incaseazaPartea(1, ModPlata::Card); }, kParteFixata},
        {"a tip for a part another terminal is cashing",
         [this](ImpartireNotaModel& m) {
             m.atingeBucata(0, cola_);
             executor_.runAll();
             bazaDeDate().execute(
                 "UPDATE parti_nota SET mod_plata = 'card' WHERE comanda_id = $1 AND numar = 1",
                 json::array({comanda_}));
         },
         [](ImpartireNotaModel& m) { m.scrieBacsisParte(1, "2"); }, kParteFixata},
        {"a piece another terminal moved first",
         [this](ImpartireNotaModel& m) {
             m.atingeBucata(0, cola_);
             executor_.runAll();
             mutaInParte(comanda_, cola_, 1, 0, 1);
         },
         [this](ImpartireNotaModel& m) { m.atingeBucata(1, cola_); }, kLiniaSAschimbat},
        {"the fiscal folder gone",
         [this, lipsa](ImpartireNotaModel& m) {
             scrieSetare(kFolderBonFiscal, lipsa.string());
             m.atingeBucata(0, cola_);
         },
         [](ImpartireNotaModel& m) { m.incaseazaPartea(1, ModPlata::Card); },
         std::string(kPrefixBonFiscal) + "Folderul nu există: " + lipsa.string()},
    };
    std::int64_t masa = 4;
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.cum);
        scrieSetare(kFolderBonFiscal, folder_.string());
        comandaNoua(masa++);
        ImpartireNotaModel& m = deschide();
        caz.pregateste(m);
        caz.apasa(m);
        executor_.runAll();
        EXPECT_EQ(m.eroare(), caz.eroare);
        EXPECT_EQ(m.faza(), Faza::Activ);
        EXPECT_EQ(rand()["status"], "deschisa");
        EXPECT_EQ(plecari_, 0);
    }
    EXPECT_EQ(bonuri().size(), 2u);  // the two parts the other terminal cashed
}

// Which controls each phase and mode enable, from the first read to the question of a receipt
// gone from the folder, whose "Da" pays the part without writing it again.
TEST_F(ImpartireNotaModelTest, EachPhaseEnablesItsControls) {
    struct Caz {
        const char* cum;
        std::function<void()> ajunge;
        Faza faza;
        // M another mode, R Renunță, A choosing part 2, B a tap on an undivided pizza, P one more
        // part, C part 1's Card, Q the shares' choices, E the shares' "Încasează", T the keypad,
        // S the amounts' "Încasează", D "Da" and "Nu".
        std::string activ;
    };
    auto& m = model_;
    const std::vector<Caz> cazuri{
        {"being read",
         [this] {
             model_ =
                 std::make_unique<ImpartireNotaModel>(*lane_, comanda_, "Masa 3", nullptr, nullptr);
         },
         Faza::Incarcare, "R"},
        {"a pizza in part 1",
         [&] {
             executor_.runAll();
             m->atingeBucata(0, pizza_);
         },
         Faza::Activ, "MRABPC"},
        {"equal shares", [&] { m->alegeMod(Mod::Egal); }, Faza::Activ, "MRQE"},
        {"amounts with something left", [&] { m->alegeMod(Mod::Suma); }, Faza::Activ, "MRT"},
        {"amounts adding up",
         [&] {
             m->puneRestul();
             m->adaugaPlata();
         },
         Faza::Activ, "MRS"},
        {"part 1's payment running",
         [&] {
             m->alegeMod(Mod::PeProduse);
             m->incaseazaPartea(1, ModPlata::Card);
         },
         Faza::Incasare, ""},
        {"part 1 paid", [&] { executor_.runAll(); }, Faza::Activ, "RABP"},
        {"part 2's receipt gone from the folder",
         [&] {
             m->atingeBucata(0, pizza_);
             executor_.runAll();
             bazaDeDate().execute(
                 "UPDATE parti_nota SET mod_plata = 'card', bon_fiscal = $2 WHERE comanda_id = $1 "
                 "AND numar = 2",
                 json::array({comanda_, "bon_1765742700123_" + std::to_string(comanda_) + ".txt"}));
             deschide();  // another screen, with no memory of that receipt
             m->incaseazaPartea(2, ModPlata::Card);
             executor_.runAll();  // waits for the attempt that recorded it, then asks
         },
         Faza::IntrebareBon, "RD"},
        {"Da tapped", [&] { m->raspundeBon(true); }, Faza::RaspunsBon, ""},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.cum);
        caz.ajunge();
        EXPECT_EQ(m->faza(), caz.faza);
        EXPECT_EQ(m->intrebareBonVizibila(),
                  caz.activ.find('D') != std::string::npos || caz.faza == Faza::RaspunsBon);
        const std::vector<std::pair<char, bool>> controale{
            {'M', m->poateAlegeMod(m->mod() == Mod::Suma ? Mod::Egal : Mod::Suma)},
            {'R', m->poateRenunta()},
            {'A', m->poateAlegeParte(2)},
            {'B', m->poateAtingeBucata(0, pizza_)},
            {'P', m->poateCresteParti()},
            {'C', m->poateIncasaParte(1, ModPlata::Card)},
            {'Q', m->poateSchimbaCote()},
            {'E', m->poateIncasaEgal()},
            {'T', m->poateTasta('5')},
            {'S', m->poateIncasaSumele()},
            {'D', m->poateRaspundeBon()},
        };
        for (const auto& [litera, activ] : controale) {
            EXPECT_EQ(activ, caz.activ.find(litera) != std::string::npos) << litera;
        }
    }
    EXPECT_EQ(m->intrebareBon(), "Partea 2: " + std::string(kIntrebareBonTiparit));
    executor_.runAll();
    EXPECT_EQ(m->faza(), Faza::Activ);
    EXPECT_EQ(m->stareParte(*m->parte(2)), "Plătită — Card");
    EXPECT_EQ(bonuri().size(), 1u);           // part 1's only
    EXPECT_EQ(rand()["status"], "deschisa");  // the cola is left

    // The first read failing leaves only Renunță.
    bazaDeDate().execute("ALTER TABLE parti_nota RENAME TO parti_ascunse");
    deschide();
    bazaDeDate().execute("ALTER TABLE parti_ascunse RENAME TO parti_nota");
    EXPECT_EQ(m->faza(), Faza::Eroare);
    EXPECT_FALSE(m->eroare().empty());
    EXPECT_TRUE(m->poateRenunta());
    EXPECT_FALSE(m->poateAlegeMod(Mod::Egal));
    m->renunta();
    EXPECT_EQ(renuntari_, 1);
}

}  // namespace
}  // namespace velmora
