// Names of any length or script never make a screen wider than the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

#include "domain/baza_sql.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/citeste_mese.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panou_catalog_view.h"
#include "ui/backoffice/panouri_catalog.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/service/ecran_mese_view.h"
#include "ui/shell/fabrica_ecrane_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

using nlohmann::json;

// Each name is given to a product, a category, a table with its zone, and an order line, and then
// every screen below is opened at 1024 by 700. Both widths are checked because a window with a
// layout grows when its content needs more than it was given.
TEST(IntrariNeobisnuiteView, LongAndStrangeNamesKeepEveryScreenWithinTheSmallestWindow) {
    // The body runs again in the same process under --gtest_repeat; the flag keeps the theme from
    // being applied a second time.
    static bool temaAplicata = false;
    if (!temaAplicata) {
        aplicaTema(*qApp);
        temaAplicata = true;
    }
    const std::vector<std::string> nume = {
        std::string(100000, 'W'),
        "\xE2\x80\xAE" + std::string(3000, 'x') + " \xF0\x9F\x8D\x95",  // RLO, then an emoji
        "Cuvânt" + std::string(500, '-') + "\x01\x1b\x7f",
    };
    for (const std::string& n : nume) {
        // The first 20 bytes tell the three names apart and keep a failure readable; none of them
        // is cut inside a character there.
        SCOPED_TRACE(n.substr(0, 20));
        velmora::testing::TestHost gazda;
        velmora::testing::ManualExecutor executor;
        BazaSql baza = bazaDeDate();
        baza.execute("UPDATE produse SET nume = $1 WHERE id = (SELECT MIN(id) FROM produse)",
                     json::array({n}));
        baza.execute("UPDATE categorii SET nume = $1 WHERE id = (SELECT MIN(id) FROM categorii)",
                     json::array({n}));
        // $1 is used twice, so the single parameter fills both the name and the zone.
        baza.execute("UPDATE mese SET nume = $1, zona = $1 WHERE id = (SELECT MIN(id) FROM mese)",
                     json::array({n}));
        // The line copies the product's name, so this has to come after the product was renamed.
        // MAX(id) picks the order inserted just before it.
        baza.execute(
            "INSERT INTO comenzi (masa_id) SELECT MIN(id) FROM mese; "
            "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
            "cota_tva) SELECT (SELECT MAX(id) FROM comenzi), id, nume, pret_bani, cota_tva "
            "FROM produse WHERE id = (SELECT MIN(id) FROM produse)");

        DateEcranComanda comanda;
        comanda.mese = citesteMese();
        comanda.masa = comanda.mese.at(0);
        comanda.categorii = categoriiActive();
        comanda.produse = produseActive();
        comanda.onInapoi = [] {};
        DateEcranMese mese;
        mese.mese = comanda.mese;
        mese.onSelect = [](const RandMasa&) {};
        mese.onAdmin = mese.onGestiune = mese.onRapoarte = [] {};

        // Declared after the host and the executor, so the screens are destroyed before either of
        // them.
        std::vector<std::unique_ptr<QWidget>> ecrane;
        ecrane.emplace_back(new EcranComandaView(executor, comanda));
        ecrane.emplace_back(fabricaEcranMese()(mese));
        ecrane.emplace_back(new PanouCatalogView(configuratieProduse(), executor));
        ecrane.emplace_back(new PanouCatalogView(configuratieCategorii(), executor));
        ecrane.emplace_back(new PanouCatalogView(configuratieMese(), executor));
        for (const auto& ecran : ecrane) {
            ecran->resize(1024, 700);
            ecran->show();
            executor.runAll();
            QApplication::processEvents();
            EXPECT_LE(ecran->minimumSizeHint().width(), 1024) << ecran->objectName().toStdString();
            EXPECT_EQ(ecran->width(), 1024) << ecran->objectName().toStdString();
        }
        // The split bill lists the same names, a part's column being narrower still.
        auto& ecranComanda = static_cast<EcranComandaView&>(*ecrane.front());
        ecranComanda.model().arataImpartire();
        executor.runAll();
        QApplication::processEvents();
        EXPECT_LE(ecranComanda.minimumSizeHint().width(), 1024);
        EXPECT_EQ(ecranComanda.width(), 1024);
    }
}

}  // namespace
}  // namespace velmora::ui
