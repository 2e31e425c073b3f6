#include "ui/service/acces_casa.h"

#include <gtest/gtest.h>

#include "domain/baza_sql.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/personal.h"
#include "domain/personal/texte_personal.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/shell/radacina_model.h"

namespace velmora {
namespace {

// While the drawer is not kept in sessions (the default) nothing offers it: neither the tables
// screen nor the back office. Once it is, the tables screen offers it to whoever may open it,
// and the back office reads the setting each time it opens.
class AccesCasa : public ::testing::Test {
  protected:
    void TearDown() override {
        seteazaUtilizator(std::nullopt);
        seteazaAutentificareActiva(false);
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
};

TEST_F(AccesCasa, OfferedOnlyWhileSessionsAreOnAndToWhoMayOpenTheDrawer) {
    testing::ManualExecutor& executor = executor_;
    velmora::AccesCasa acces(executor);
    RadacinaModel radacina(executor);
    int schimbari = 0;
    acces.setLaSchimbare([&schimbari] { ++schimbari; });
    auto citeste = [&] {
        acces.incarca();
        radacina.onAdmin();
        executor.runAll();
        radacina.onInapoi();
        executor.runAll();
    };

    citeste();
    EXPECT_FALSE(acces.vizibil());
    EXPECT_FALSE(radacina.sesiuniCasa());
    EXPECT_EQ(schimbari, 1);

    scrieSetare(kSesiuniCasa, kSetarePornita);
    citeste();
    EXPECT_TRUE(acces.vizibil());
    EXPECT_TRUE(radacina.sesiuniCasa());

    const std::int64_t admin = adaugaPersoana({"Ana", rol::kAdministrator}, "1111");
    autentifica(admin, "1111");
    const std::int64_t ospatar = adaugaPersoana({"Cristi", rol::kOspatar}, "3333");
    bazaDeDate().execute("DELETE FROM drepturi WHERE rol = 'ospatar' AND actiune = 'sesiune_casa'");
    iesire();
    autentifica(ospatar, "3333");
    EXPECT_FALSE(acces.vizibil());  // asked again at each change of person, without a read
    iesire();
    autentifica(admin, "1111");
    EXPECT_TRUE(acces.vizibil());

    scrieSetare(kSesiuniCasa, "");
    citeste();
    EXPECT_FALSE(acces.vizibil());
    EXPECT_FALSE(radacina.sesiuniCasa());
}

}  // namespace
}  // namespace velmora
