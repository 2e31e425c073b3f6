/*
 * Works the settings panel through its own widgets, found by object name, and compares what it
 * shows with what is stored. The panel hands its work to a manual executor, so a queued job waits
 * until pas() runs it, and a test can look at the panel while a job is still pending. The second
 * test also opens the panel again inside the themed administration frame, where a saved switch has
 * to come back from the store.
 */
#include "ui/backoffice/panou_setari_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "domain/comenzi/plata.h"
#include "domain/setari.h"
#include "support/captura_marimi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panouri_admin_view.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

class PanouSetariViewTest : public ::testing::Test {
  protected:
    PanouSetariViewTest() {
        // The panel member already exists when this body runs; the address still reaches its field
        // because it is stored before the panel is shown and before the first queued job runs.
        scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9100");
        panou_.show();
        pas();
    }

    // Jobs go first and events second, so that layout and paint requests caused by the answers are
    // handled before a test looks at the widgets.
    void pas() {
        executor_.runAll();
        QCoreApplication::processEvents();
    }

    // A name that is not found is reported as a failure together with that name, and null is
    // returned.
    template <typename T>
    T* widget(const char* nume) {
        T* gasit = panou_.findChild<T*>(nume);
        EXPECT_NE(gasit, nullptr) << nume;
        return gasit;
    }

    // A test that themes the application takes the theme away again.
    void TearDown() override { qApp->setStyleSheet({}); }

    // Members are built in this order and destroyed in reverse, so the host and the executor exist
    // before the panel and outlive it.
    testing::TestHost host_;
    testing::ManualExecutor executor_;
    PanouSetariView panou_{executor_};
};

TEST_F(PanouSetariViewTest, FieldsSaveAndTheBusyTestButtons) {
    auto* bucatarie = widget<QLineEdit>("camp-imprimanta_bucatarie_adresa");
    auto* note = widget<QLineEdit>("camp-imprimanta_note_adresa");
    auto* folder = widget<QLineEdit>("camp-folder_bon_fiscal");
    auto* mesaj = widget<QLabel>("mesaj");
    EXPECT_EQ(bucatarie->text(), "127.0.0.1:9100");
    EXPECT_EQ(note->placeholderText(), "192.168.1.51:9100");
    EXPECT_EQ(folder->placeholderText(), "C:\\FiscalNet\\In");
    EXPECT_FALSE(mesaj->isVisible());

    note->selectAll();
    // insert() replaces the selection and reports an edit as typing does, which setText() would
    // not. The spaces around the address are there for the checks after the save.
    note->insert(" 127.0.0.1:9 ");
    QTest::mouseClick(widget<QPushButton>("btn-salveaza"), Qt::LeftButton);
    pas();
    EXPECT_TRUE(mesaj->isVisible());
    EXPECT_EQ(mesaj->text(), "Setările au fost salvate.");
    EXPECT_EQ(citesteSetari().at(kImprimantaNoteAdresa), "127.0.0.1:9");
    // The stored value lost its outer spaces, while the field keeps them: saving does not rewrite
    // what was typed.
    EXPECT_EQ(note->text(), " 127.0.0.1:9 ");

    // A test under way: both test buttons wait, the save button does not.
    auto* testBucatarie = widget<QPushButton>("test-bucatarie");
    auto* testNote = widget<QPushButton>("test-note");
    // No pas() follows this click, so the print job stays queued and the panel is seen in its busy
    // state. Either test button puts both into it.
    QTest::mouseClick(testNote, Qt::LeftButton);
    for (QPushButton* buton : {testBucatarie, testNote}) {
        EXPECT_FALSE(buton->isEnabled());
        EXPECT_EQ(buton->text(), "Se tipărește…");
    }
    // Starting a test also hides the message left by the save above.
    EXPECT_FALSE(mesaj->isVisible());
    EXPECT_TRUE(widget<QPushButton>("btn-salveaza")->isEnabled());
}

// The form box (style "admin-form") a widget sits in.
QWidget* cutia(QWidget* widget) {
    // The search starts at the widget itself and climbs through its parents; the result is null
    // when none of them has the style.
    while (widget != nullptr && !areStil(widget, "admin-form")) {
        widget = widget->parentWidget();
    }
    return widget;
}

// A finger on the switch's box, not on its text.
void atingeComutatorul(QCheckBox* comutator) {
    // The style is asked where it draws the indicator, in the widget's own coordinates, because a
    // click without a position would land in the middle of the whole control.
    QStyleOptionButton optiune;
    optiune.initFrom(comutator);
    const QRect bifa =
        comutator->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &optiune, comutator);
    QTest::mouseClick(comutator, Qt::LeftButton, {}, bifa.center());
}

// The switch sits in the fiscal section under the folder's field, off on a restaurant that never
// turned it on; tapped on and saved, it is shown on when the tab is made again. With
// VELMORA_CAPTURI set, the themed administration frame is drawn there scrolled to that section.
TEST_F(PanouSetariViewTest, TheMixedPaymentSwitchIsTappedSavedAndShownAgain) {
    auto* comutator = widget<QCheckBox>("camp-plata_mixta_bon");
    EXPECT_EQ(comutator->text(), QString::fromUtf8(kEtichetaPlataMixta));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(comutator)->text(QAccessible::Name),
              QString::fromUtf8(kEtichetaPlataMixta));
    EXPECT_FALSE(comutator->isChecked());
    QWidget* fiscal = cutia(widget<QLineEdit>("camp-folder_bon_fiscal"));
    // Without this stop, two widgets outside any form box would both give null and pass the
    // comparison below as equal.
    ASSERT_NE(fiscal, nullptr);
    EXPECT_EQ(cutia(comutator), fiscal);
    QLabel* explicatie = nullptr;
    for (QLabel* label : fiscal->findChildren<QLabel*>()) {
        if (label->text() == QString::fromUtf8(kExplicatiePlataMixta)) {
            explicatie = label;
        }
    }
    ASSERT_NE(explicatie, nullptr);
    EXPECT_TRUE(areStil(explicatie, "setari-explicatie"));
    EXPECT_GT(explicatie->y(), comutator->y()) << "the explanation is under the switch";

    atingeComutatorul(comutator);
    EXPECT_TRUE(comutator->isChecked());
    EXPECT_EQ(citesteSetari().count(kPlataMixtaBon), 0u) << "nothing is stored before the save";
    QTest::mouseClick(widget<QPushButton>("btn-salveaza"), Qt::LeftButton);
    pas();
    EXPECT_EQ(widget<QLabel>("mesaj")->text(), "Setările au fost salvate.");
    EXPECT_TRUE(plataMixtaPeBon());

    aplicaTema(*qApp);
    FabricaEcrane fabrica;
    // The frame's panels get the fixture's executor too, so pas() drives them as well as panou_.
    inregistreazaPanouriAdmin(fabrica, executor_);
    std::vector<TabCadru> taburi;
    for (const auto& [id, eticheta] : {std::pair{"produse", "Produse"},
                                       {"categorii", "Categorii"},
                                       {"mese", "Mese"},
                                       {"setari", "Setări"},
                                       {"statii", "Stații"},
                                       {"note", "Note bucătărie"}}) {
        taburi.push_back({id, eticheta, fabrica.panouriAdmin.at(id)});
    }
    // The frame makes a settings panel of its own, so a checked switch in it can only come from
    // the stored value, not from the tap on panou_.
    CadruTaburi cadru("Administrare", taburi);
    cadru.resize(1280, 800);
    cadru.show();
    cadru.alegeTab("setari");
    pas();
    auto* incarcat = cadru.panouCurent()->findChild<QCheckBox*>("camp-plata_mixta_bon");
    ASSERT_NE(incarcat, nullptr);
    EXPECT_TRUE(incarcat->isChecked());
    // Scrolled as far towards the fiscal section as the content goes, at both sizes.
    QCoreApplication::processEvents();
    QScrollBar* derulare = cadru.continut()->verticalScrollBar();
    // The box's top is measured inside the scrolled content, less 16 pixels to leave a strip above
    // it. A box at 900 asks for 884, and the bar stops at its maximum if the content ends sooner.
    derulare->setValue(cutia(incarcat)->mapTo(cadru.continut()->widget(), QPoint(0, 0)).y() - 16);
    EXPECT_GT(derulare->value(), 0);
    testing::capturaLaAmbeleMarimi(&cadru, "setari-plata-mixta");
}

}  // namespace
}  // namespace velmora::ui
