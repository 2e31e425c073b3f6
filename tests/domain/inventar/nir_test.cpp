/*
 * Checks that salveazaNir writes a goods receipt as one unit: the note, its lines, the increase of
 * each ingredient's stock and one incoming journal row per line. The tests call it and then read
 * each table by direct SQL. The last one makes the journal refuse a later line, to show that
 * everything written before it is undone and that a retry starts clean.
 */
#include "domain/inventar/nir.h"

#include <gtest/gtest.h>

#include "domain/inventar/inventar_fixture.h"

namespace velmora {
namespace {

using nlohmann::json;

class NirTest : public ::testing::Test, protected testing::InventarFixture {};

TEST_F(NirTest, OneRowStoresTheNoteItsLineTheStockAndOneIncomingRow) {
    const std::int64_t faina = ingredient("Făină");
    salveazaNir("1234", "Moara Veche", {{faina, 2.5, 1240}});

    const json note = randuri("SELECT id, numar, furnizor, data FROM niruri");
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(note[0].at("numar"), "1234");
    EXPECT_EQ(note[0].at("furnizor"), "Moara Veche");
    // The moment itself is not known to the test, so only its length is checked: 19 characters, as
    // in "YYYY-MM-DD HH:MM:SS".
    EXPECT_EQ(note[0].at("data").get<std::string>().size(), 19u);
    EXPECT_EQ(randuri("SELECT nir_id, ingredient_id, cantitate, pret_unitar_bani FROM nir_linii"),
              (json{{{"nir_id", note[0].at("id")},
                     {"ingredient_id", faina},
                     {"cantitate", 2.5},
                     {"pret_unitar_bani", 1240}}}));
    EXPECT_DOUBLE_EQ(stoc(faina), 2.5);
    EXPECT_EQ(randuri("SELECT ingredient_id, tip, cantitate, referinta FROM miscari_stoc"),
              (json{{{"ingredient_id", faina},
                     {"tip", "intrare"},
                     {"cantitate", 2.5},
                     {"referinta", "NIR 1234"}}}));
}

TEST_F(NirTest, RowsAreNeverMergedAndNumbersMayRepeat) {
    const std::int64_t faina = ingredient("Făină");
    const std::int64_t lapte = ingredient("Lapte", "l");
    // Flour appears twice and must stay two lines and two journal rows, while its stock gets the
    // sum, 1 + 0.5 = 1.5.
    salveazaNir("7", "A", {{faina, 1, 0}, {lapte, 2, 500}, {faina, 0.5, 0}});
    salveazaNir("7", "B", {{lapte, 1, 0}});

    EXPECT_EQ(numar("niruri"), 2);
    // The literal note ids 1 and 2 hold because the database is fresh and these are its first
    // receipts.
    EXPECT_EQ(randuri("SELECT nir_id, ingredient_id, cantitate FROM nir_linii ORDER BY id"),
              (json{{{"nir_id", 1}, {"ingredient_id", faina}, {"cantitate", 1.0}},
                    {{"nir_id", 1}, {"ingredient_id", lapte}, {"cantitate", 2.0}},
                    {{"nir_id", 1}, {"ingredient_id", faina}, {"cantitate", 0.5}},
                    {{"nir_id", 2}, {"ingredient_id", lapte}, {"cantitate", 1.0}}}));
    EXPECT_DOUBLE_EQ(stoc(faina), 1.5);
    EXPECT_DOUBLE_EQ(stoc(lapte), 3);
    EXPECT_EQ(randuri("SELECT ingredient_id, cantitate FROM miscari_stoc ORDER BY id"),
              (json{{{"ingredient_id", faina}, {"cantitate", 1.0}},
                    {{"ingredient_id", lapte}, {"cantitate", 2.0}},
                    {{"ingredient_id", faina}, {"cantitate", 0.5}},
                    {{"ingredient_id", lapte}, {"cantitate", 1.0}}}));
}

TEST_F(NirTest, AFailurePartWayLeavesNoPartialReceiptAndARetryWritesItOnce) {
    const std::int64_t faina = ingredient("Făină", "kg", 1);
    const std::int64_t lapte = ingredient("Lapte", "l");
    salveazaNir("1", "A", {{faina, 1, 0}});
    const json inainte = instantaneu();

    // The second line's journal row fails after the note, the first line and its stock.
    opresteJurnalul("NEW.ingredient_id = " + std::to_string(lapte));
    EXPECT_THROW(salveazaNir("2", "B", {{faina, 2, 100}, {lapte, 3, 200}}), HostError);
    EXPECT_EQ(instantaneu(), inainte);

    pornesteJurnalul();
    // The totals count the first receipt and one successful second one: 1 + 2 = 3 lines and as
    // many journal rows, and flour at 1 + 1 + 2 = 4. Anything kept from the failed attempt would
    // raise them.
    salveazaNir("2", "B", {{faina, 2, 100}, {lapte, 3, 200}});
    EXPECT_EQ(numar("niruri"), 2);
    EXPECT_EQ(numar("nir_linii"), 3);
    EXPECT_EQ(numar("miscari_stoc"), 3);
    EXPECT_DOUBLE_EQ(stoc(faina), 4);
    EXPECT_DOUBLE_EQ(stoc(lapte), 3);
}

}  // namespace
}  // namespace velmora
