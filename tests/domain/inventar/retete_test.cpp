/*
 * Checks that a recipe holds at most one line per product and ingredient: setting it again
 * replaces the quantity, and a quantity of zero or less removes it. Deactivating an ingredient
 * leaves its lines in place.
 */
#include "domain/inventar/retete.h"

#include <gtest/gtest.h>

#include "domain/inventar/ingrediente.h"
#include "domain/inventar/inventar_fixture.h"

namespace velmora {
namespace {

class ReteteTest : public ::testing::Test, protected testing::InventarFixture {};

TEST_F(ReteteTest, ALineIsReplacedNotAddedAndRemovedAtZeroOrLess) {
    const std::int64_t mozzarella = ingredient("Mozzarella");
    const std::int64_t blat = ingredient("Blat", "buc");
    seteazaLinieReteta(1, mozzarella, 0.25);
    seteazaLinieReteta(1, blat, 1);
    // The second call must leave 0.3, not 0.25 + 0.3 = 0.55.
    seteazaLinieReteta(1, mozzarella, 0.3);
    seteazaLinieReteta(2, mozzarella, 0.1);

    std::vector<LinieReteta> linii = retetaProdusului(1);
    ASSERT_EQ(linii.size(), 2u);
    EXPECT_EQ(linii[0].nume_ingredient, "Blat");  // by ingredient name
    EXPECT_EQ(linii[0].um, "buc");
    EXPECT_EQ(linii[1].ingredient_id, mozzarella);
    EXPECT_EQ(linii[1].cantitate, 0.3);

    seteazaLinieReteta(1, blat, 0);
    seteazaLinieReteta(1, mozzarella, -1);
    EXPECT_TRUE(retetaProdusului(1).empty());
    // Product 2 uses mozzarella too, and its line must survive the removal of the same ingredient
    // from product 1.
    EXPECT_EQ(retetaProdusului(2).size(), 1u);
}

TEST_F(ReteteTest, ADeactivatedIngredientStaysInTheRecipe) {
    const std::int64_t sos = ingredient("Sos");
    seteazaLinieReteta(1, sos, 0.1);
    seteazaIngredientActiv(sos, false);
    ASSERT_EQ(retetaProdusului(1).size(), 1u);
    EXPECT_EQ(retetaProdusului(1)[0].nume_ingredient, "Sos");
}

}  // namespace
}  // namespace velmora
