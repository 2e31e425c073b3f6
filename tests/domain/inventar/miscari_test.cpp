/*
 * Checks how miscariStoc lists the stock journal: by descending id whatever the dates say, with
 * the ingredient's name and unit joined in, and cut to a limit. Rows are inserted by direct SQL so
 * that dates and references can be chosen freely.
 */
#include "domain/inventar/miscari.h"

#include <gtest/gtest.h>

#include "domain/inventar/ingrediente.h"
#include "domain/inventar/inventar_fixture.h"

namespace velmora {
namespace {

using nlohmann::json;

class MiscariTest : public ::testing::Test, protected testing::InventarFixture {};

TEST_F(MiscariTest, NewestFirstByIdWithTheIngredientAndAMissingReferenceAsEmpty) {
    const std::int64_t faina = ingredient("Făină");
    const std::int64_t lapte = ingredient("Lapte", "l");
    seteazaIngredientActiv(lapte, false);
    // The dates say otherwise: only the id orders the journal.
    bazaDeDate().execute(
        "INSERT INTO miscari_stoc (ingredient_id, tip, cantitate, referinta, data) VALUES "
        "($1, 'intrare', 2.5, 'NIR 1', '2030-01-01 10:00:00'), "
        "($2, 'consum', -0.45, NULL, '2020-01-01 10:00:00')",
        json::array({faina, lapte}));

    const std::vector<MiscareStoc> miscari = miscariStoc();
    ASSERT_EQ(miscari.size(), 2u);
    // Row 2 comes first although its date is ten years older. Its ingredient is inactive but still
    // named, and its NULL reference reads as empty text.
    EXPECT_EQ(miscari[0],
              (MiscareStoc{2, lapte, "Lapte", "l", "consum", -0.45, "", "2020-01-01 10:00:00"}));
    EXPECT_EQ(miscari[1].referinta, "NIR 1");
    EXPECT_EQ(miscari[1].data, "2030-01-01 10:00:00");
}

TEST_F(MiscariTest, TheDefaultLimitKeepsTheNewestHundred) {
    const std::int64_t faina = ingredient("Făină");
    bazaDeDate().execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
        "INSERT INTO miscari_stoc (ingredient_id, tip, cantitate, referinta) "
        "SELECT $1, 'ajustare', i, 'r' || i FROM n",
        json::array({faina}));
    const std::vector<MiscareStoc> miscari = miscariStoc();
    ASSERT_EQ(miscari.size(), 100u);
    // References run from r1 to r150 in id order, so the newest hundred are r150 down to r51.
    EXPECT_EQ(miscari.front().referinta, "r150");
    EXPECT_EQ(miscari.back().referinta, "r51");
    EXPECT_EQ(miscariStoc(3).size(), 3u);
}

}  // namespace
}  // namespace velmora
