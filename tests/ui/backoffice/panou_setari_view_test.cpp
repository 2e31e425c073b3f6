/*
 * Clicks through the settings view as a user would and checks the widgets, found by their object
 * names, against the stored settings. Jobs wait on a ManualExecutor until pas() runs them, which
 * lets the single test look at the buttons while a test ticket is still pending.
 */
#include "ui/backoffice/panou_setari_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "domain/setari.h"
#include "support/manual_executor.h"
#include "support/test_host.h"

namespace velmora::ui {
namespace {

class PanouSetariViewTest : public ::testing::Test {
  protected:
    PanouSetariViewTest() {
        // The view already exists here, since members are constructed before this body runs. The
        // value still reaches its field because the settings are read later than this write, at
        // the latest when pas() runs the queued work.
        scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9100");
        panou_.show();
        pas();
    }

    // Jobs run first and Qt events second, so that repaints and other events caused by a job's
    // result are handled before the test looks at the widgets.
    void pas() {
        executor_.runAll();
        QCoreApplication::processEvents();
    }

    template <typename T>
    T* widget(const char* nume) {
        T* gasit = panou_.findChild<T*>(nume);
        EXPECT_NE(gasit, nullptr) << nume;
        return gasit;
    }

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

    // Selecting everything and then inserting replaces the old text the way typing over it does.
    note->selectAll();
    note->insert(" 127.0.0.1:9 ");
    QTest::mouseClick(widget<QPushButton>("btn-salveaza"), Qt::LeftButton);
    pas();
    EXPECT_TRUE(mesaj->isVisible());
    EXPECT_EQ(mesaj->text(), "Setările au fost salvate.");
    EXPECT_EQ(citesteSetari().at(kImprimantaNoteAdresa), "127.0.0.1:9");
    EXPECT_EQ(note->text(), " 127.0.0.1:9 ");

    // A test under way: both test buttons wait, the save button does not.
    auto* testBucatarie = widget<QPushButton>("test-bucatarie");
    auto* testNote = widget<QPushButton>("test-note");
    // There is no pas() after this click: the job stays queued, and so the busy state can be
    // observed.
    QTest::mouseClick(testNote, Qt::LeftButton);
    for (QPushButton* buton : {testBucatarie, testNote}) {
        EXPECT_FALSE(buton->isEnabled());
        EXPECT_EQ(buton->text(), "Se tipărește…");
    }
    // Starting a test clears the message left by the save above.
    EXPECT_FALSE(mesaj->isVisible());
    EXPECT_TRUE(widget<QPushButton>("btn-salveaza")->isEnabled());
}

}  // namespace
}  // namespace velmora::ui
