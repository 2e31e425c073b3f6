#include <gtest/gtest.h>

#include "domain/casa/motive_casa.h"
#include "domain/personal/motive.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panou_motive.h"

namespace velmora {
namespace {

// The tab's form writes through the domain, whose own refusals it shows; a second tap on
// "Salvează" while the first is on its way writes once.
TEST(PanouMotiveCasaTest, AddsEditsAndTogglesAReason) {
    testing::TestHost host;
    testing::ManualExecutor executor;
    PanouMotive panou(executor, kMotiveCasa);
    panou.incarca();
    executor.runAll();
    ASSERT_EQ(panou.motive().size(), 3u);

    panou.adauga();
    ASSERT_TRUE(panou.formular());
    EXPECT_EQ(panou.formular()->pozitie, "4");
    panou.seteazaText("Avans");
    panou.seteazaPozitie("patru");
    panou.salveaza();
    EXPECT_EQ(panou.mesaj(), kPozitieInvalida);
    panou.seteazaPozitie("4");
    panou.seteazaText("  ");
    panou.salveaza();
    executor.runAll();
    EXPECT_EQ(panou.mesaj(), kMotivGol);
    ASSERT_TRUE(panou.formular());  // kept as typed
    panou.seteazaText("Avans salariu");
    panou.salveaza();
    panou.salveaza();
    executor.runAll();
    EXPECT_FALSE(panou.formular());
    ASSERT_EQ(panou.motive().size(), 4u);
    EXPECT_EQ(panou.motive().back().text, "Avans salariu");

    const std::int64_t id = panou.motive().front().id;
    panou.editeaza(id);
    EXPECT_EQ(panou.formular()->text, "Plată furnizor");
    panou.seteazaText("Plată furnizori");
    panou.salveaza();
    panou.comuta(id);
    executor.runAll();
    EXPECT_EQ(panou.motive().back().text, "Plată furnizori");  // no longer offered: last
    EXPECT_FALSE(panou.motive().back().esteActiv());
}

}  // namespace
}  // namespace velmora
