/*
 * Drives a tabbed frame through real button clicks and checks which panel it holds, which tab
 * button carries the active style and when it asks to leave. Each test builds its own frame with
 * three tabs, of which only the first has a panel factory. That factory counts its calls, so the
 * tests can tell a newly made panel from one that was kept.
 */
#include "ui/shell/cadru_taburi_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {
namespace {

struct Cadru {
    Cadru() {
        std::vector<TabCadru> taburi;
        // The factory captures this, so the fixture has to stay at the address where it was built.
        taburi.push_back({"produse", "Produse", [this] {
                              ++facute;
                              return new QLineEdit;  // a panel with typed text to lose
                          }});
        // An empty factory stands for a tab that has no panel yet.
        taburi.push_back({"categorii", "Categorii", {}});
        taburi.push_back({"setari", "Setări", {}});
        cadru = std::make_unique<CadruTaburi>("Administrare", std::move(taburi));
    }
    std::unique_ptr<CadruTaburi> cadru;
    // Set to 0 before the constructor body runs, so the panel made while the frame is being built
    // already counts as 1.
    int facute = 0;
};

TEST(CadruTaburi, OpensOnTheFirstTabMarkedActive) {
    Cadru c;
    EXPECT_EQ(c.cadru->tabCurent(), "produse");
    EXPECT_EQ(c.facute, 1);
    EXPECT_TRUE(areStil(c.cadru->butonTab("produse"), "tab-activ"));
    EXPECT_FALSE(areStil(c.cadru->butonTab("categorii"), "tab-activ"));
    EXPECT_EQ(c.cadru->bara()->titlu()->text(), "Administrare");
    EXPECT_EQ(c.cadru->findChild<QPushButton*>("inapoi")->text(), "← Mese");
}

TEST(CadruTaburi, ChoosingATabDiscardsThePanelLeftAndMakesAFreshOne) {
    Cadru c;
    // QPointer turns null once the widget is destroyed, where a raw pointer would dangle.
    QPointer<QWidget> primul = c.cadru->panouCurent();
    qobject_cast<QLineEdit*>(primul.data())->setText("Ciorbă");
    QTest::mouseClick(c.cadru->butonTab("categorii"), Qt::LeftButton);
    // Deferred deletions wait for an event loop that the test doesn't run, so they are delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primul.isNull());
    EXPECT_EQ(c.cadru->tabCurent(), "categorii");
    EXPECT_TRUE(areStil(c.cadru->butonTab("categorii"), "tab-activ"));
    EXPECT_FALSE(areStil(c.cadru->butonTab("produse"), "tab-activ"));
    // A tab without its panel shows its own title and nothing else.
    auto etichete = c.cadru->panouCurent()->findChildren<QLabel*>();
    ASSERT_EQ(etichete.size(), 1);
    EXPECT_EQ(etichete.front()->text(), "Categorii");

    QTest::mouseClick(c.cadru->butonTab("produse"), Qt::LeftButton);
    EXPECT_EQ(c.facute, 2);
    // The text typed earlier is gone, so this is a new panel and not the old one shown again.
    EXPECT_EQ(qobject_cast<QLineEdit*>(c.cadru->panouCurent())->text(), "");
}

TEST(CadruTaburi, ChoosingTheCurrentTabChangesNothing) {
    Cadru c;
    QWidget* panou = c.cadru->panouCurent();
    QTest::mouseClick(c.cadru->butonTab("produse"), Qt::LeftButton);
    EXPECT_EQ(c.cadru->panouCurent(), panou);
    EXPECT_EQ(c.facute, 1);
}

TEST(CadruTaburi, BackButtonAsksToLeave) {
    Cadru c;
    QSignalSpy inapoi(c.cadru.get(), &CadruTaburi::inapoi);
    QTest::mouseClick(c.cadru->findChild<QPushButton*>("inapoi"), Qt::LeftButton);
    EXPECT_EQ(inapoi.count(), 1);
}

}  // namespace
}  // namespace velmora::ui
