// The order screen opening its split bill: when it may, what Renunță keeps, and how a bill with a
// part on its own receipt is cashed from then on.

#include <gtest/gtest.h>

#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "ui/service/ecran_comanda_model.h"
#include "ui/service/impartire_nota_fixture.h"

namespace velmora {
namespace {

using Faza = EcranComandaModel::Faza;
using Panou = EcranComandaModel::Panou;
using Mod = ImpartireNotaModel::Mod;

class ImpartireDinComanda : public testing::ImpartireNotaModelTest {
  protected:
    // The order screen of table 3, which holds the fixture's order.
    EcranComandaModel& ecran() {
        ecran_ = std::make_unique<EcranComandaModel>(
            executor_, RandMasa{3, "Masa 3", "Salon", 3, 1, comanda_, 7400},
            std::vector<RandMasa>{}, std::vector<RandCategorie>{}, std::vector<RandProdus>{},
            [this] { ++plecariEcran_; });
        executor_.runAll();
        return *ecran_;
    }

    std::unique_ptr<EcranComandaModel> ecran_;
    int plecariEcran_ = 0;
};

TEST_F(ImpartireDinComanda, RenuntaKeepsThePlanAndAPaidPartMakesIncaseazaOpenIt) {
    EcranComandaModel& e = ecran();
    EXPECT_TRUE(e.poateImparti());
    e.arataMutare();
    e.arataImpartire();
    ASSERT_EQ(e.panouDeschis(), Panou::Impartire);
    ImpartireNotaModel* impartire = e.impartire();
    ASSERT_NE(impartire, nullptr);
    EXPECT_EQ(impartire->faza(), ImpartireNotaModel::Faza::Incarcare);
    executor_.runAll();
    EXPECT_EQ(impartire->faza(), ImpartireNotaModel::Faza::Activ);
    impartire->atingeBucata(0, cola_);
    impartire->renunta();  // before the move was stored: it still is
    EXPECT_EQ(e.panouDeschis(), Panou::Niciunul);
    EXPECT_EQ(e.impartire(), nullptr);
    executor_.runAll();
    EXPECT_EQ(citesteParti(comanda_).at(0).bucati, (std::vector<BucatiInParte>{{cola_, 1}}));

    // A plan alone leaves the whole order's payment as it was.
    e.arataPlata();
    EXPECT_EQ(e.panouDeschis(), Panou::OptiuniPlata);
    e.arataImpartire();
    EXPECT_EQ(e.impartire()->parte(1)->bucatiDin(cola_), 0);  // not read yet
    executor_.runAll();
    EXPECT_EQ(e.impartire()->parte(1)->bucatiDin(cola_), 1);
    e.impartire()->incaseazaPartea(1, ModPlata::Card);
    executor_.runAll();
    e.impartire()->renunta();
    executor_.runAll();
    e.arataPlata();
    EXPECT_EQ(e.panouDeschis(), Panou::Impartire);
    EXPECT_EQ(e.impartire()->mod(), Mod::PeProduse);

    // The last part paid closes the order and the screen leaves to the tables.
    ImpartireNotaModel& m = *e.impartire();
    executor_.runAll();
    m.atingeBucata(0, pizza_, true);
    m.incaseazaPartea(1, ModPlata::Numerar);  // paid already: only part 2 takes a payment
    m.incaseazaPartea(2, ModPlata::Numerar);
    executor_.runAll();
    EXPECT_EQ(e.faza(), Faza::Plecat);
    EXPECT_EQ(plecariEcran_, 1);
    EXPECT_EQ(rand()["status"], "inchisa");
    EXPECT_EQ(bonuri().size(), 2u);
}

// Another terminal cashed a part: the whole order's payment is refused in its words, and the next
// "Încasează" opens the split bill.
TEST_F(ImpartireDinComanda, APartCashedElsewhereSendsIncaseazaToTheSplitBill) {
    EcranComandaModel& e = ecran();
    seteazaParti(comanda_, 2);
    mutaInParte(comanda_, cola_, 0, 1, 1);
    ASSERT_TRUE(incaseazaParte(comanda_, "Masa 3", 1, "card", std::nullopt).incasata);
    e.arataPlata();
    e.incaseaza(ModPlata::Numerar);
    executor_.runAll();
    EXPECT_EQ(e.eroare(), kNotaImpartita);
    EXPECT_EQ(e.faza(), Faza::Activ);
    e.arataPlata();
    EXPECT_EQ(e.panouDeschis(), Panou::Impartire);

    // Opened again, the screen knows from its reading.
    EcranComandaModel& din_nou = ecran();
    din_nou.arataPlata();
    EXPECT_EQ(din_nou.panouDeschis(), Panou::Impartire);
}

// "← Mese" while a part's payment runs: the split bill closes at once, the leave waits behind the
// payment, which is carried out.
TEST_F(ImpartireDinComanda, GoingBackDuringAPartsPaymentWaitsForIt) {
    EcranComandaModel& e = ecran();
    e.arataImpartire();
    executor_.runAll();
    e.impartire()->atingeBucata(0, cola_);
    e.impartire()->incaseazaPartea(1, ModPlata::Card);
    e.inapoi();
    EXPECT_EQ(e.faza(), Faza::Iesire);
    EXPECT_EQ(e.impartire(), nullptr);
    EXPECT_FALSE(e.poateImparti());
    executor_.runAll();
    EXPECT_EQ(plecariEcran_, 1);
    EXPECT_TRUE(citesteParti(comanda_).at(0).platita);
    EXPECT_EQ(bonuri().size(), 1u);
}

}  // namespace
}  // namespace velmora
