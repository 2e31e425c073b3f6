/*
 * Exercises the receipt form against a test database: what a successful save writes and resets,
 * and what a refused or failed one leaves alone. Each test fills rows by index, calls salveaza and
 * drains the executor, since the write happens only then. A receipt is stored whole or not at all,
 * header, lines, movements and stock together.
 */
#include "ui/inventory/panou_nir.h"

#include <gtest/gtest.h>

#include "domain/inventar/ingrediente.h"
#include "domain/inventar/inventar_fixture.h"
#include "support/manual_executor.h"

namespace velmora {
namespace {

using nlohmann::json;

const char kRanduri[] = "Verifică rândurile: ingredient, cantitate pozitivă și preț valid.";

class PanouNirTest : public ::testing::Test, protected testing::InventarFixture {
  protected:
    std::unique_ptr<PanouNir> panou() {
        auto p = std::make_unique<PanouNir>(executor_);
        p->incarca();
        executor_.runAll();
        return p;
    }

    testing::ManualExecutor executor_;
};

TEST_F(PanouNirTest, ASavedReceiptResetsTheFormAndConfirms) {
    const std::int64_t faina = ingredient("Făină");
    const std::int64_t vechi = ingredient("Vechi");
    // Inactive ingredients are not offered, so the panel lists only Făină.
    seteazaIngredientActiv(vechi, false);
    auto p = panou();
    ASSERT_EQ(p->ingrediente().size(), 1u);

    p->seteazaNumar("  1234 ");
    p->seteazaFurnizor(" Moara ");
    p->alegeIngredient(0, faina);
    p->seteazaCantitate(0, "2,5");
    // The comma is the decimal sign and the price is stored in bani: 12,40 becomes 1240.
    p->seteazaPret(0, "12,40");
    p->adaugaRand();
    p->seteazaPret(1, "3");  // a price alone: skipped
    p->salveaza();
    EXPECT_TRUE(p->salvareInCurs());
    p->salveaza();  // a second press while the first is being written
    executor_.runAll();

    EXPECT_EQ(numar("niruri"), 1);
    EXPECT_EQ(randuri("SELECT numar, furnizor FROM niruri"),
              (json{{{"numar", "1234"}, {"furnizor", "Moara"}}}));
    EXPECT_EQ(randuri("SELECT cantitate, pret_unitar_bani FROM nir_linii"),
              (json{{{"cantitate", 2.5}, {"pret_unitar_bani", 1240}}}));
    EXPECT_EQ(randuri("SELECT tip, cantitate, referinta FROM miscari_stoc"),
              (json{{{"tip", "intrare"}, {"cantitate", 2.5}, {"referinta", "NIR 1234"}}}));
    EXPECT_DOUBLE_EQ(stoc(faina), 2.5);

    EXPECT_EQ(p->mesaj(), "NIR salvat — stocurile au fost actualizate.");
    EXPECT_EQ(p->numar(), "");
    EXPECT_EQ(p->furnizor(), "");
    // The reset leaves one blank row, not an empty list, so row 0 can be filled at once.
    EXPECT_EQ(p->randuri(), std::vector<RandNir>{RandNir{}});
    EXPECT_FALSE(p->salvareInCurs());

    p->salveaza();  // the next press replaces the confirmation
    EXPECT_EQ(p->mesaj(), "Numărul NIR / facturii e obligatoriu.");
}

TEST_F(PanouNirTest, ABrokenRowWritesNothingEvenWithValidRows) {
    const std::int64_t faina = ingredient("Făină");
    auto p = panou();
    p->seteazaNumar("1");
    p->seteazaFurnizor("F");
    p->alegeIngredient(0, faina);
    p->seteazaCantitate(0, "1");
    p->adaugaRand();
    p->alegeIngredient(1, faina);
    p->seteazaCantitate(1, "1");
    // Three decimals are too many for a price in bani, so this row is refused. Row 0 has no price
    // and would pass, yet it is not written either.
    p->seteazaPret(1, "12,345");
    const json inainte = instantaneu();
    p->salveaza();
    executor_.runAll();
    EXPECT_EQ(p->mesaj(), kRanduri);
    EXPECT_EQ(instantaneu(), inainte);
    EXPECT_EQ(p->randuri().size(), 2u);
}

TEST_F(PanouNirTest, AHostFailureIsShownAndEverythingTypedStays) {
    const std::int64_t faina = ingredient("Făină");
    auto p = panou();
    p->seteazaNumar("9");
    p->seteazaFurnizor("F");
    p->alegeIngredient(0, faina);
    p->seteazaCantitate(0, "1");
    // Stopping the journal makes the stock movement fail while the receipt is being saved, so the
    // count of 0 in niruri shows that no header stays without its movements.
    opresteJurnalul();
    p->salveaza();
    executor_.runAll();
    EXPECT_NE(p->mesaj().value_or("").find("jurnal oprit"), std::string::npos);
    EXPECT_EQ(p->numar(), "9");
    EXPECT_EQ(p->randuri().at(0), (RandNir{faina, "1", ""}));
    EXPECT_EQ(numar("niruri"), 0);

    pornesteJurnalul();
    p->salveaza();
    executor_.runAll();
    EXPECT_EQ(numar("niruri"), 1);
    EXPECT_DOUBLE_EQ(stoc(faina), 1);
}

}  // namespace
}  // namespace velmora
