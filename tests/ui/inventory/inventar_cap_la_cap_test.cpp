/*
 * Takes one ingredient through the panel models, with no widgets, from its creation to the stock
 * left after a sale. The models share one database and one manual executor, and loads and saves
 * take effect when runAll() is called, so each step runs it before the next reads a result. Every
 * step needs the rows of the one before, which is why most checks on the way stop the test at
 * once.
 */
#include <gtest/gtest.h>

#include "domain/catalog/liste_active.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/inventar/inventar_fixture.h"
#include "support/manual_executor.h"
#include "ui/inventory/panou_miscari.h"
#include "ui/inventory/panou_nir.h"
#include "ui/inventory/panou_retete.h"
#include "ui/inventory/panou_stoc.h"
#include "ui/service/ecran_comanda_model.h"

namespace velmora {
namespace {

// The whole inventory on one database: an ingredient made on "Stoc", received on "NIR", put in
// a recipe on "Rețete", sold and cashed on the order screen, then read back on "Mișcări" and
// "Stoc".
TEST(InventarCapLaCap, FromANewIngredientToItsConsumption) {
    testing::InventarFixture baza;
    testing::ManualExecutor executor;

    PanouStoc stoc(executor);
    stoc.incarca();
    executor.runAll();
    stoc.adauga();
    stoc.seteazaNume("Mozzarella");
    stoc.salveaza();
    executor.runAll();
    ASSERT_EQ(stoc.ingrediente().size(), 1u);
    const std::int64_t mozzarella = stoc.ingrediente()[0].id;

    PanouNir nir(executor);
    nir.incarca();
    executor.runAll();
    nir.seteazaNumar("F-77");
    nir.seteazaFurnizor("Lactate SRL");
    // 0 is the index of the note's line; a first line is there to fill without being added.
    nir.alegeIngredient(0, mozzarella);
    nir.seteazaCantitate(0, "5");
    nir.seteazaPret(0, "30");
    nir.salveaza();
    executor.runAll();
    ASSERT_EQ(nir.mesaj(), "NIR salvat — stocurile au fost actualizate.");

    const RandProdus pizza = produseActive().at(0);
    ASSERT_EQ(pizza.nume, "Pizza Margherita");
    PanouRetete retete(executor);
    retete.incarca();
    executor.runAll();
    retete.alegeProdus(pizza.id);
    retete.alegeIngredient(mozzarella);
    // The quantity is typed with a decimal comma and means 0.25 kg for one pizza.
    retete.seteazaCantitate("0,25");
    retete.adauga();
    executor.runAll();
    ASSERT_EQ(retete.linii().size(), 1u);

    const RandMasa masa = citesteMese().at(0);
    int inapoi = 0;
    EcranComandaModel comanda(executor, masa, citesteMese(), categoriiActive(), produseActive(),
                              [&inapoi] { ++inapoi; });
    executor.runAll();
    ASSERT_TRUE(comanda.comandaId().has_value());
    // Three taps sell three pizzas, so the sale consumes 3 × 0.25 = 0.750 kg.
    comanda.apasaProdus(pizza);
    comanda.apasaProdus(pizza);
    comanda.apasaProdus(pizza);
    executor.runAll();
    comanda.arataPlata();
    comanda.incaseaza(ModPlata::Numerar);
    executor.runAll();
    // The way back is called exactly once, after the payment went through; the model's error is
    // printed if it was not.
    ASSERT_EQ(inapoi, 1) << comanda.eroare();

    PanouMiscari miscari(executor);
    miscari.incarca();
    executor.runAll();
    // Movements come newest first: the sale's consumption at 0, the receipt at 1.
    ASSERT_EQ(miscari.miscari().size(), 2u);
    const MiscareStoc& consum = miscari.miscari()[0];
    EXPECT_EQ(PanouMiscari::eticheta(consum), "Consum");
    EXPECT_EQ(PanouMiscari::textCantitate(consum), "-0.750 kg");
    EXPECT_TRUE(PanouMiscari::negativa(consum));
    EXPECT_EQ(consum.referinta, "comanda #" + std::to_string(*comanda.comandaId()));
    const MiscareStoc& intrare = miscari.miscari()[1];
    EXPECT_EQ(PanouMiscari::eticheta(intrare), "Intrare");
    EXPECT_EQ(PanouMiscari::textCantitate(intrare), "+5.000 kg");
    EXPECT_EQ(intrare.referinta, "NIR F-77");

    // A new model reads the stock afresh, as the first one was loaded before the receipt and the
    // sale. 5.000 - 0.750 leaves 4.250 kg.
    PanouStoc dupa(executor);
    dupa.incarca();
    executor.runAll();
    ASSERT_EQ(dupa.ingrediente().size(), 1u);
    EXPECT_EQ(PanouStoc::textStoc(dupa.ingrediente()[0]), "4.250 kg");
}

}  // namespace
}  // namespace velmora
