/*
 * Checks how a movement is turned into a label, a signed text and a negative flag, and what the
 * panel shows when its read fails.
 */
#include "ui/inventory/panou_miscari.h"

#include <gtest/gtest.h>

#include "domain/inventar/inventar_fixture.h"
#include "support/manual_executor.h"

namespace velmora {
namespace {

TEST(PanouMiscari, LabelsAndSigns) {
    struct Caz {
        std::string tip;
        double cantitate;
        std::string eticheta;
        std::string text;
    };
    // The sign follows the quantity, not the type, so ajustare appears with -1.2 and with 0. Zero
    // gets neither a plus nor the negative flag.
    for (const Caz& caz : std::vector<Caz>{{"intrare", 2.5, "Intrare", "+2.500 kg"},
                                           {"consum", -0.45, "Consum", "-0.450 kg"},
                                           {"ajustare", -1.2, "Ajustare", "-1.200 kg"},
                                           {"ajustare", 0, "Ajustare", "0.000 kg"}}) {
        MiscareStoc miscare;
        miscare.tip = caz.tip;
        miscare.cantitate = caz.cantitate;
        miscare.um = "kg";
        EXPECT_EQ(PanouMiscari::eticheta(miscare), caz.eticheta);
        EXPECT_EQ(PanouMiscari::textCantitate(miscare), caz.text);
        EXPECT_EQ(PanouMiscari::negativa(miscare), caz.cantitate < 0);
    }
}

class PanouMiscariTest : public ::testing::Test, protected testing::InventarFixture {
  protected:
    testing::ManualExecutor executor_;
};

TEST_F(PanouMiscariTest, AFailedReadLeavesTheListEmptyAndSaysWhy) {
    // With the table renamed the panel's query fails, and the error text names the missing table,
    // which the last check looks for.
    bazaDeDate().execute("ALTER TABLE miscari_stoc RENAME TO miscari_vechi");
    PanouMiscari panou(executor_);
    int schimbari = 0;
    panou.setLaSchimbare([&schimbari] { ++schimbari; });
    panou.incarca();
    executor_.runAll();
    // One notification is expected even though the read failed.
    EXPECT_EQ(schimbari, 1);
    EXPECT_TRUE(panou.miscari().empty());
    EXPECT_NE(panou.mesaj().value_or("").find("miscari_stoc"), std::string::npos);
}

}  // namespace
}  // namespace velmora
