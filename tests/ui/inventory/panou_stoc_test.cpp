/*
 * Tests the stock panel, its list and its two forms, one for an ingredient and one for an
 * adjustment, against a test database. A form is opened, filled and applied; rule checks answer at
 * once, while writes and the list read wait for the manual executor. Both forms share a single
 * message, and a failed write leaves its form open with its text, so it can be sent again.
 */
#include "ui/inventory/panou_stoc.h"

#include <gtest/gtest.h>

#include "domain/inventar/inventar_fixture.h"
#include "support/manual_executor.h"

namespace velmora {
namespace {

using nlohmann::json;

const char kCantitateInvalida[] =
    "Cantitate invalidă. Folosește + pentru plus de stoc, - pentru scădere.";

class PanouStocTest : public ::testing::Test, protected testing::InventarFixture {
  protected:
    // The tab shown, its first read answered.
    std::unique_ptr<PanouStoc> panou() {
        auto p = std::make_unique<PanouStoc>(executor_);
        p->incarca();
        executor_.runAll();
        return p;
    }
    // One whole adjustment. Opening the form again each time matters in the loop below, where a
    // successful one has closed it.
    void aplica(PanouStoc& p, std::int64_t id, const std::string& text) {
        p.ajusteaza(id);
        p.seteazaCantitate(text);
        p.aplica();
        executor_.runAll();
    }

    testing::ManualExecutor executor_;
};

TEST_F(PanouStocTest, AdjustmentTextsAddOrRemoveTheirDifferenceOrAreRefused) {
    const std::int64_t id = ingredient("Făină", "kg", 10);
    auto p = panou();
    struct Caz {
        std::string text;
        std::optional<double> diferenta;  // none: refused
    };
    for (const Caz& caz : std::vector<Caz>{{"+2,5", 2.5},
                                           {"-1,2", -1.2},
                                           {"0", std::nullopt},
                                           {"0,000", std::nullopt},
                                           {"-0", std::nullopt},
                                           {"abc", std::nullopt},
                                           {"", std::nullopt}}) {
        // Read afresh for each case because all of them act on the same ingredient, so the
        // expected stock is the previous one plus this difference.
        const double inainte = stoc(id);
        const std::int64_t miscari = numar("miscari_stoc");
        aplica(*p, id, caz.text);
        EXPECT_DOUBLE_EQ(stoc(id), inainte + caz.diferenta.value_or(0)) << caz.text;
        EXPECT_EQ(numar("miscari_stoc"), miscari + (caz.diferenta ? 1 : 0)) << caz.text;
        EXPECT_EQ(p->formularAjustare().has_value(), !caz.diferenta) << caz.text;
        if (caz.diferenta) {
            EXPECT_FALSE(p->mesaj().has_value()) << caz.text;
        } else {
            EXPECT_EQ(p->mesaj(), kCantitateInvalida) << caz.text;
        }
    }
    // 10 + 2.5 - 1.2 = 11.3: the refused texts have added nothing.
    EXPECT_EQ(PanouStoc::textStoc(p->ingrediente().at(0)), "11.300 kg");
}

TEST_F(PanouStocTest, TheStockShownAndItsNegativeForm) {
    ingredient("Făină", "kg", 2.5);
    ingredient("Unt", "kg", -0.75);
    auto p = panou();
    ASSERT_EQ(p->ingrediente().size(), 2u);
    EXPECT_EQ(PanouStoc::textStoc(p->ingrediente()[0]), "2.500 kg");
    EXPECT_EQ(PanouStoc::textStoc(p->ingrediente()[1]), "-0.750 kg");
    EXPECT_LT(p->ingrediente()[1].stoc, 0);
}

TEST_F(PanouStocTest, TheAdjustmentFormShowsTheStockAsReadAndAppliesToTheStoredOne) {
    const std::int64_t id = ingredient("Făină", "kg", 2.5);
    auto p = panou();
    p->ajusteaza(id);
    // Changes the stock behind the panel's back. The form goes on showing the 2.5 it read, but the
    // difference is added to the stored 1, giving 1.5; adding to the value shown would give 3.
    bazaDeDate().execute("UPDATE ingrediente SET stoc = 1 WHERE id = $1", json::array({id}));
    EXPECT_EQ(p->titluAjustare(), "Ajustare stoc: Făină");
    EXPECT_EQ(p->explicatieAjustare(),
              "Stoc actual: 2.500 kg. Scrie cantitatea de adăugat (ex. 2,5) sau de scăzut (ex. "
              "-1,2) după inventar.");
    EXPECT_EQ(p->etichetaCantitate(), "Cantitate (kg)");
    p->seteazaCantitate("+0,5");
    p->aplica();
    executor_.runAll();
    EXPECT_DOUBLE_EQ(stoc(id), 1.5);
    EXPECT_EQ(p->ingrediente().at(0).stoc, 1.5);
}

TEST_F(PanouStocTest, BothFormsOpenTogetherUnderOneMessage) {
    const std::int64_t faina = ingredient("Făină");
    const std::int64_t unt = ingredient("Unt");
    auto p = panou();
    p->editeaza(faina);
    p->ajusteaza(unt);
    ASSERT_TRUE(p->formularIngredient().has_value());
    EXPECT_EQ(p->formularIngredient()->id, faina);
    EXPECT_EQ(p->formularAjustare()->ingredient.id, unt);
    EXPECT_EQ(p->titluIngredient(), "Editează ingredient");

    p->seteazaCantitate("x");
    // No runAll is needed before the check: a bad quantity is refused in the call itself.
    p->aplica();
    EXPECT_EQ(p->mesaj(), kCantitateInvalida);
    p->renuntaIngredient();
    EXPECT_EQ(p->mesaj(), kCantitateInvalida);  // "Renunță" leaves the message
    EXPECT_TRUE(p->formularAjustare().has_value());
    // Opening the new-ingredient form clears the shared message, even one that came from the other
    // form, and the unit starts as kg.
    p->adauga();
    EXPECT_FALSE(p->mesaj().has_value());
    EXPECT_EQ(p->titluIngredient(), "Ingredient nou");
    EXPECT_EQ(p->formularIngredient()->um, "kg");
}

TEST_F(PanouStocTest, SaveRulesThenANewIngredientIsListedWithZeroStock) {
    ingredient("Zahăr");
    auto p = panou();
    p->adauga();
    // Spaces and tabs are trimmed before the check, so this counts as an empty name.
    p->seteazaNume(" \t ");
    p->salveaza();
    EXPECT_EQ(p->mesaj(), "Numele ingredientului e obligatoriu.");
    p->seteazaNume("  Ceapă ");
    p->seteazaUm(" ");
    p->salveaza();
    EXPECT_EQ(p->mesaj(), "Unitatea de măsură e obligatorie (kg, l, buc).");
    EXPECT_EQ(numar("ingrediente"), 1);

    p->seteazaUm("buc");
    p->salveaza();
    p->salveaza();  // a second tap while the first is being written
    executor_.runAll();
    EXPECT_FALSE(p->formularIngredient().has_value());
    EXPECT_FALSE(p->mesaj().has_value());
    ASSERT_EQ(p->ingrediente().size(), 2u);
    // Ceapă sorts before Zahăr although it was added later, and its name has lost its spaces.
    EXPECT_EQ(p->ingrediente()[0].nume, "Ceapă");
    EXPECT_EQ(PanouStoc::textStoc(p->ingrediente()[0]), "0.000 buc");
}

TEST_F(PanouStocTest, AStoredUnitOutsideTheChoicesStaysUnlessAnotherIsChosen) {
    const std::int64_t id = ingredient("Ouă", "cofraj");
    auto p = panou();
    p->adauga();
    EXPECT_EQ(p->optiuniUm(), (std::vector<std::string>{"kg", "l", "buc"}));
    p->editeaza(id);
    // The stored unit is offered as a fourth choice while this ingredient is edited; without it,
    // saving a new name could change the unit unasked.
    EXPECT_EQ(p->optiuniUm(), (std::vector<std::string>{"kg", "l", "buc", "cofraj"}));
    EXPECT_EQ(p->formularIngredient()->um, "cofraj");
    p->seteazaNume("Ouă mari");
    p->salveaza();
    executor_.runAll();
    EXPECT_EQ(p->ingrediente().at(0).um, "cofraj");

    p->editeaza(id);
    p->seteazaUm("buc");
    p->salveaza();
    executor_.runAll();
    EXPECT_EQ(p->ingrediente().at(0).um, "buc");
}

TEST_F(PanouStocTest, TheToggleMovesARowToTheEndAndKeepsTheMessage) {
    const std::int64_t ardei = ingredient("Ardei");
    ingredient("Busuioc");
    auto p = panou();
    p->ajusteaza(ardei);
    // Nothing was typed, so the empty quantity is refused and leaves the message that the toggle
    // must not clear.
    p->aplica();
    ASSERT_EQ(p->mesaj(), kCantitateInvalida);
    p->comuta(ardei);
    executor_.runAll();
    // Inactive rows come after active ones, so Ardei drops below Busuioc despite its name.
    EXPECT_EQ(p->ingrediente().back().id, ardei);
    EXPECT_FALSE(p->ingrediente().back().esteActiv());
    EXPECT_EQ(p->mesaj(), kCantitateInvalida);
    p->comuta(ardei);
    executor_.runAll();
    EXPECT_TRUE(p->ingrediente().front().esteActiv());
}

TEST_F(PanouStocTest, AHostFailureIsShownAndTheFormsKeepWhatWasTyped) {
    const std::int64_t id = ingredient("Făină", "kg", 1);
    auto p = panou();
    p->editeaza(id);
    p->seteazaNume("Făină albă");
    p->ajusteaza(id);
    p->seteazaCantitate("2");
    // With the journal stopped the movement cannot be written, and the stock must stay at 1
    // because both change together or not at all.
    opresteJurnalul();
    p->aplica();
    p->aplica();  // a second tap while the first is applied runs nothing more
    executor_.runAll();
    EXPECT_NE(p->mesaj().value_or("").find("jurnal oprit"), std::string::npos);
    ASSERT_TRUE(p->formularAjustare().has_value());
    EXPECT_EQ(p->formularAjustare()->cantitate, "2");
    EXPECT_EQ(p->formularIngredient()->nume, "Făină albă");
    EXPECT_DOUBLE_EQ(stoc(id), 1);

    pornesteJurnalul();
    p->aplica();  // the retry applies the difference once
    p->aplica();
    executor_.runAll();
    // 1 + 2 = 3 with one movement: neither the failed attempt nor the second press counted.
    EXPECT_DOUBLE_EQ(stoc(id), 3);
    EXPECT_EQ(numar("miscari_stoc"), 1);
    EXPECT_FALSE(p->mesaj().has_value());
}

TEST_F(PanouStocTest, AFailedReadIsShown) {
    bazaDeDate().execute("ALTER TABLE ingrediente RENAME TO ingrediente_vechi");
    // The helper's first read fails on the renamed table; the panel is still returned, with an
    // empty list and the error as its message.
    auto p = panou();
    EXPECT_TRUE(p->ingrediente().empty());
    EXPECT_NE(p->mesaj().value_or("").find("ingrediente"), std::string::npos);
}

}  // namespace
}  // namespace velmora
