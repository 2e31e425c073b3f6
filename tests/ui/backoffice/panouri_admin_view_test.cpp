#include "ui/backoffice/panouri_admin_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <string>

#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

// The administration frame with the five panels, themed, at the sizes the counter terminal
// runs at. Each tab is shown with its form open (and, on the catalogue tabs, a rule message in
// it); nothing may be wider than the content region. With VELMORA_CAPTURI set to a folder, the
// frames are also saved there as PNG files to be looked at.
class PanouriAdminViewTest : public ::testing::TestWithParam<QSize> {
  protected:
    void SetUp() override { aplicaTema(*qApp); }
    // The style sheet belongs to the application, not to this fixture, so it would carry over into
    // later tests if it stayed set.
    void TearDown() override { qApp->setStyleSheet({}); }

    void pas() {
        executor_.runAll();
        // Widgets released with deleteLater disappear only when their DeferredDelete event is
        // delivered, which processEvents does not do outside a running event loop. Without this
        // line replaced widgets could still be found and measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
};

TEST_P(PanouriAdminViewTest, EveryTabFitsWithItsFormOpen) {
    FabricaEcrane fabrica;
    inregistreazaPanouriAdmin(fabrica, executor_);
    const std::vector<std::pair<QString, QString>> taburi = {
        {"produse", "Produse"},         {"categorii", "Categorii"}, {"mese", "Mese"},
        {"setari", "Setări"},           {"statii", "Stații"},       {"note", "Note bucătărie"},
        {"copii", "Copii de siguranță"}};
    std::vector<TabCadru> tabCadru;
    for (const auto& [id, eticheta] : taburi) {
        ASSERT_TRUE(fabrica.panouriAdmin.count(id)) << id.toStdString();
        tabCadru.push_back({id, eticheta, fabrica.panouriAdmin.at(id)});
    }
    CadruTaburi cadru("Administrare", tabCadru);
    cadru.resize(GetParam());
    cadru.show();
    const QByteArray capturi = qgetenv("VELMORA_CAPTURI");

    for (const auto& [id, eticheta] : taburi) {
        cadru.alegeTab(id);
        pas();
        QWidget* panou = cadru.panouCurent();
        ASSERT_NE(panou, nullptr);
        if (auto* adauga = panou->findChild<QPushButton*>("btn-adauga")) {
            QTest::mouseClick(adauga, Qt::LeftButton);
            pas();
            QTest::mouseClick(panou->findChild<QPushButton*>("btn-salveaza"), Qt::LeftButton);
            pas();
        }
        QWidget* viewport = cadru.continut()->viewport();
        EXPECT_LE(panou->minimumSizeHint().width(), viewport->width() - 40)
            << id.toStdString() << " at " << GetParam().width();
        if (!capturi.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(capturi));
            const QString nume = QString("%1/admin-%2-%3x%4.png")
                                     .arg(QString::fromLocal8Bit(capturi), id)
                                     .arg(GetParam().width())
                                     .arg(GetParam().height());
            EXPECT_TRUE(cadru.grab().save(nume)) << nume.toStdString();
        }
    }
}

// Names each run after its size, for example 1280x800. The separator is a letter because test
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Marimi, PanouriAdminViewTest,
                         ::testing::Values(QSize(1280, 800), QSize(1024, 700)),
                         [](const ::testing::TestParamInfo<QSize>& marime) {
                             return std::to_string(marime.param.width()) + "x" +
                                    std::to_string(marime.param.height());
                         });

}  // namespace
}  // namespace velmora::ui
