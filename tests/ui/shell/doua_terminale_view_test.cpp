// The tables screen of one terminal follows what another terminal does on the shared database.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include "domain/baza_sql.h"
#include "support/terminal.h"
#include "support/test_host.h"
#include "ui/service/ecran_mese_view.h"
#include "ui/shell/qt_executor_view.h"
#include "ui/shell/radacina_view.h"

namespace velmora::ui {
namespace {

// As often as the program reads the overview on a shared database.
constexpr std::chrono::milliseconds kReimprospatare{1000};

QString detaliu(RadacinaView& fereastra, std::int64_t masa) {
    auto* ecran = qobject_cast<EcranMese*>(fereastra.ecranCurent());
    QPushButton* tile = ecran != nullptr ? ecran->tile(masa) : nullptr;
    return tile != nullptr ? tile->accessibleDescription() : QString();
}

TEST(DouaTerminaleView, TheTablesScreenShowsAnotherTerminalsOrderWithinTwoSeconds) {
    if (!testing::PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
    }
    testing::TestHost gazda(testing::TestHost::Baza::postgres);
    bazaDeDate();
    QtExecutor executor;
    RadacinaModel model(executor);
    FabricaEcrane fabrica;
    fabrica.mese = fabricaEcranMese();
    RadacinaView fereastra(model, fabrica);
    fereastra.reimprospateazaMeseLaFiecare(kReimprospatare);
    fereastra.resize(1280, 800);
    fereastra.show();
    model.incarcaListe();
    QTRY_COMPARE_WITH_TIMEOUT(detaliu(fereastra, 5), QString::fromUtf8("liberă"), 30000);

    testing::Terminal bar(gazda.database());
    const std::string comanda = bar.cere("deschide 5").substr(3);
    ASSERT_EQ(bar.cere("adauga " + comanda + " 1"), "ok");  // Pizza Margherita, 32,00 lei
    QElapsedTimer dupaScriere;
    dupaScriere.start();
    QTRY_COMPARE_WITH_TIMEOUT(detaliu(fereastra, 5), QString("32,00 lei"), 2000);
    RecordProperty("milliseconds_until_shown", static_cast<int>(dupaScriere.elapsed()));

    // Cashed on the other terminal: free again here, without a tap.
    ASSERT_EQ(bar.cere("incaseaza " + comanda + " 5 numerar"), "ok incasata");
    QTRY_COMPARE_WITH_TIMEOUT(detaliu(fereastra, 5), QString::fromUtf8("liberă"), 2000);
}

}  // namespace
}  // namespace velmora::ui
