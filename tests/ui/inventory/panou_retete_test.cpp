/*
 * Tests the recipe panel: choosing a product, adding, replacing and removing ingredient lines, and
 * keeping the add row when something goes wrong. The product's lines and the writes are answered
 * through the manual executor, so the tests drain it before looking at a list that was read. The
 * add row, the chosen ingredient with its typed quantity, belongs to the panel and not to the
 * product, so changing the product does not clear it, while a successful addition does.
 */
#include "ui/inventory/panou_retete.h"

#include <gtest/gtest.h>

#include "domain/inventar/ingrediente.h"
#include "domain/inventar/inventar_fixture.h"
#include "support/manual_executor.h"

namespace velmora {
namespace {

const char kInvalida[] = "Cantitate invalidă (ex. 0,250 pentru 250 de grame).";

class PanouReteteTest : public ::testing::Test, protected testing::InventarFixture {
  protected:
    std::unique_ptr<PanouRetete> panou() {
        auto p = std::make_unique<PanouRetete>(executor_);
        p->incarca();
        executor_.runAll();
        return p;
    }
    // Does one full addition, up to the drained executor. It sets both fields each time, because
    // success clears them and refusal keeps them.
    void adauga(PanouRetete& p, std::int64_t ingredientId, const std::string& cantitate) {
        p.alegeIngredient(ingredientId);
        p.seteazaCantitate(cantitate);
        p.adauga();
        executor_.runAll();
    }
    std::vector<std::string> texte(const PanouRetete& p) {
        std::vector<std::string> rezultat;
        for (const LinieReteta& linie : p.linii()) {
            rezultat.push_back(linie.nume_ingredient + " " + PanouRetete::textCantitate(linie));
        }
        return rezultat;
    }

    testing::ManualExecutor executor_;
};

TEST_F(PanouReteteTest, TheShortestDecimalForm) {
    // No padding zeros and no binary noise: 0.3 is shown as 0.3, not as 0.300 or 0.29999.
    for (const auto& [cantitate, text] : std::vector<std::pair<double, std::string>>{
             {0.25, "0.25"}, {1, "1"}, {0.125, "0.125"}, {0.3, "0.3"}, {12.5, "12.5"}}) {
        EXPECT_EQ(cantitateScurta(cantitate), text);
    }
}

TEST_F(PanouReteteTest, AddingTheSameIngredientReplacesItsQuantity) {
    const std::int64_t mozzarella = ingredient("Mozzarella");
    auto p = panou();
    p->alegeProdus(1);
    executor_.runAll();
    EXPECT_TRUE(p->linii().empty());

    adauga(*p, mozzarella, "0,250");
    EXPECT_EQ(texte(*p), (std::vector<std::string>{"Mozzarella 0.25 kg / buc"}));
    EXPECT_FALSE(p->ingredientAles().has_value());
    EXPECT_EQ(p->cantitate(), "");
    // The second addition updates the line for the same product and ingredient, so the table still
    // holds one row: 0.25 becomes 0.3.
    adauga(*p, mozzarella, "0,3");
    EXPECT_EQ(texte(*p), (std::vector<std::string>{"Mozzarella 0.3 kg / buc"}));
    EXPECT_EQ(numar("retete"), 1);

    p->scoate(mozzarella);
    executor_.runAll();
    EXPECT_TRUE(p->linii().empty());
    EXPECT_EQ(numar("retete"), 0);
}

TEST_F(PanouReteteTest, RefusedQuantitiesWriteNothingAndKeepWhatWasTyped) {
    const std::int64_t sos = ingredient("Sos");
    auto p = panou();
    p->alegeProdus(1);
    executor_.runAll();
    for (const std::string text : {"0", "-1", "abc", ""}) {
        adauga(*p, sos, text);
        EXPECT_EQ(p->mesaj(), kInvalida) << text;
        EXPECT_EQ(p->ingredientAles(), sos);
        EXPECT_EQ(p->cantitate(), text);
    }
    EXPECT_EQ(numar("retete"), 0);
    adauga(*p, sos, "0,1");
    EXPECT_FALSE(p->mesaj().has_value());  // cleared by a successful addition only
}

TEST_F(PanouReteteTest, NothingHappensWithoutAProductOrAnIngredient) {
    const std::int64_t sos = ingredient("Sos");
    auto p = panou();
    adauga(*p, sos, "0");  // no product
    p->alegeProdus(1);
    executor_.runAll();
    // The helper call above chose sos, so it has to be cleared to reach the case with a product
    // but no ingredient.
    p->alegeIngredient(std::nullopt);
    p->seteazaCantitate("0,1");
    p->adauga();
    executor_.runAll();
    EXPECT_FALSE(p->mesaj().has_value());
    EXPECT_EQ(numar("retete"), 0);
}

TEST_F(PanouReteteTest, ChoicesTypedTextAndMessageStayAcrossProductChanges) {
    const std::int64_t sos = ingredient("Sos");
    const std::int64_t blat = ingredient("Blat", "buc");
    // Product 2 gets its line before the panel is opened, so the list must change with the product
    // while the add row stays.
    seteazaLinieReteta(2, blat, 1);
    auto p = panou();
    p->alegeProdus(1);
    executor_.runAll();
    // The minus quantity is refused, which leaves a chosen ingredient, a text and a message to
    // carry over to product 2.
    adauga(*p, sos, "-1");
    p->alegeProdus(2);
    executor_.runAll();
    EXPECT_EQ(texte(*p), (std::vector<std::string>{"Blat 1 buc / buc"}));
    EXPECT_EQ(p->ingredientAles(), sos);
    EXPECT_EQ(p->cantitate(), "-1");
    EXPECT_EQ(p->mesaj(), kInvalida);
    // No runAll follows: without a product the list empties at once, with nothing to read.
    p->alegeProdus(std::nullopt);
    EXPECT_TRUE(p->linii().empty());
    EXPECT_EQ(p->ingredientAles(), sos);
}

TEST_F(PanouReteteTest, ListsOnlyActiveOnesAndProductsOfEqualPositionByName) {
    ingredient("Sos");
    const std::int64_t vechi = ingredient("Vechi");
    seteazaIngredientActiv(vechi, false);
    bazaDeDate().execute("UPDATE produse SET activ = 0 WHERE nume = 'Espresso'");
    auto p = panou();
    ASSERT_EQ(p->ingrediente().size(), 1u);
    EXPECT_EQ(PanouRetete::textIngredient(p->ingrediente()[0]), "Sos (kg)");

    std::vector<std::string> primele;
    for (const RandProdus& produs : p->produse()) {
        // Six active products share position 1, so their order shows that ties are settled by
        // name.
        if (produs.pozitie == 1) {
            primele.push_back(produs.nume);
        }
    }
    EXPECT_EQ(primele, (std::vector<std::string>{"Apa plata 0.5l", "Papanasi", "Paste Carbonara",
                                                 "Piept de pui la gratar", "Pizza Margherita",
                                                 "Salata Caesar"}));
    EXPECT_EQ(p->produse().front().nume, "Apa plata 0.5l");
}

TEST_F(PanouReteteTest, AHostFailureIsShownAndTheAddRowKept) {
    const std::int64_t sos = ingredient("Sos");
    auto p = panou();
    p->alegeProdus(1);
    executor_.runAll();
    // The trigger makes every insert into retete fail with a known text, which must reach the
    // message while the add row keeps its contents.
    bazaDeDate().execute(
        "CREATE TRIGGER reteta_oprita BEFORE INSERT ON retete BEGIN SELECT RAISE(ABORT, "
        "'reteta oprita'); END");
    adauga(*p, sos, "0,2");
    EXPECT_NE(p->mesaj().value_or("").find("reteta oprita"), std::string::npos);
    EXPECT_EQ(p->ingredientAles(), sos);
    EXPECT_EQ(p->cantitate(), "0,2");
}

}  // namespace
}  // namespace velmora
