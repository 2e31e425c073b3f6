/*
 * Runs the ingredient functions against a fresh database, seeding rows and reading results by
 * direct SQL through InventarFixture. The rule that matters most is that an adjustment changes the
 * stock and writes its journal row together or not at all; a trigger that refuses journal inserts
 * puts this to the test.
 */
#include "domain/inventar/ingrediente.h"

#include <gtest/gtest.h>

#include "domain/inventar/inventar_fixture.h"

namespace velmora {
namespace {

using nlohmann::json;

class IngredienteTest : public ::testing::Test, protected testing::InventarFixture {};

TEST_F(IngredienteTest, ActiveFirstThenByNameAndNewOnesStartEmptyAndActive) {
    const std::int64_t zahar = ingredient("Zahăr");
    const std::int64_t faina = ingredient("Făină", "kg", 2.5);
    seteazaIngredientActiv(faina, false);
    salveazaIngredient("Apă", "l", std::nullopt);
    salveazaIngredient("Ouă", "buc", std::nullopt);

    // Apă, Ouă and Zahăr are active and sorted by name. Făină would come before Ouă by name, but
    // it is inactive and so goes last.
    const std::vector<Ingredient> toate = toateIngredientele();
    ASSERT_EQ(toate.size(), 4u);
    EXPECT_EQ(toate[0].nume, "Apă");
    EXPECT_EQ(toate[0].um, "l");
    EXPECT_EQ(toate[0].stoc, 0);
    EXPECT_TRUE(toate[0].esteActiv());
    EXPECT_EQ(toate[1].nume, "Ouă");
    EXPECT_EQ(toate[2].id, zahar);
    EXPECT_EQ(toate[3], (Ingredient{faina, "Făină", "kg", 2.5, 0}));

    const std::vector<Ingredient> active = ingredienteActive();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active.back().id, zahar);
}

TEST_F(IngredienteTest, EditingRenamesAndChangesTheUnitButNeverTheStock) {
    const std::int64_t id = ingredient("Lapte", "kg", 3);
    salveazaIngredient("Lapte integral", "l", id);
    EXPECT_EQ(toateIngredientele().at(0), (Ingredient{id, "Lapte integral", "l", 3, 1}));
}

TEST_F(IngredienteTest, AnAdjustmentChangesTheStoredStockAndJournalsTheSameDifference) {
    const std::int64_t id = ingredient("Făină", "kg", 1);
    // A sale since the list was read: the adjustment still adds to what is stored now.
    bazaDeDate().execute("UPDATE ingrediente SET stoc = stoc - 0.25 WHERE id = $1",
                         json::array({id}));
    ajusteazaStoc(id, -1.2, kReferintaAjustare);
    // 1 - 0.25 - 1.2 = -0.45: the amount is a difference, not a new total, and the stock may fall
    // below zero.
    EXPECT_DOUBLE_EQ(stoc(id), -0.45);
    const json jurnal =
        randuri("SELECT ingredient_id, tip, cantitate, referinta FROM miscari_stoc");
    ASSERT_EQ(jurnal.size(), 1u);
    EXPECT_EQ(jurnal[0], (json{{"ingredient_id", id},
                               {"tip", "ajustare"},
                               {"cantitate", -1.2},
                               {"referinta", "ajustare manuala (inventar)"}}));
}

TEST_F(IngredienteTest, AFailedJournalRowUndoesTheStockChangeAndARetryAppliesItOnce) {
    const std::int64_t id = ingredient("Făină", "kg", 1);
    const json inainte = instantaneu();
    opresteJurnalul();
    try {
        ajusteazaStoc(id, 2.5, kReferintaAjustare);
        FAIL() << "the adjustment went through";
    } catch (const HostError& eroare) {
        // The trigger's own text shows that the journal insert failed, not some earlier step.
        EXPECT_NE(std::string(eroare.what()).find("jurnal oprit"), std::string::npos);
    }
    EXPECT_EQ(instantaneu(), inainte);

    pornesteJurnalul();
    ajusteazaStoc(id, 2.5, kReferintaAjustare);
    // 1 + 2.5 = 3.5; a change left over from the failed attempt would give 6.
    EXPECT_DOUBLE_EQ(stoc(id), 3.5);
    EXPECT_EQ(numar("miscari_stoc"), 1);
}

}  // namespace
}  // namespace velmora
