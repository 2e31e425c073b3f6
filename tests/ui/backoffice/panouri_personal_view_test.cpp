/*
 * Exercises the staff, reasons and log tabs through real clicks and key presses, then checks the
 * outcome in the widgets and in the stored data. One test starts with no staff at all; the other
 * first calls angajeaza to create people, a signed-in administrator and paid orders, and then
 * deschide to build the frame. The helpers look only inside the current tab's panel, so tab() has
 * to come before the widgets of another tab are used.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/personal.h"
#include "domain/personal/texte_personal.h"
#include "support/captura_marimi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panouri_admin_view.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

// The staff tabs of the administration frame, themed, as a restaurant's administrator sees them
// after a few orders.
class PanouriPersonalViewTest : public ::testing::Test {
  protected:
    void SetUp() override { aplicaTema(*qApp); }

    // The frame is destroyed first, while the theme, the login and the executor it was built with
    // are still there. The signed-in person and the login switch are not held by the fixture, so
    // they are reset by hand to keep them out of the next test.
    void TearDown() override {
        cadru_.reset();
        qApp->setStyleSheet({});
        iesire();
        seteazaAutentificareActiva(false);
    }

    void angajeaza() {
        admin_ = adaugaPersoana({"Ana Popescu", rol::kAdministrator}, "1111");
        // The administrator signs in before the other people and the orders are added, so
        // everything after this line happens under that login.
        autentifica(admin_, "1111");
        sef_ = adaugaPersoana({"Bogdan Ionescu", rol::kSefSala}, "2222");
        ospatar_ = adaugaPersoana({"Cristina Matei", rol::kOspatar}, "3333");
        // Three orders, each with one product and closed by card, leave the three payment entries
        // that the log tab is later filtered down to.
        for (std::int64_t masa : {1, 2, 3}) {
            const std::int64_t comanda = deschideComanda(masa);
            adaugaProdus(comanda, 1, "Pizza Margherita", 3200, 11);
            inchideComanda(comanda, "card");
        }
    }

    void deschide() {
        FabricaEcrane fabrica;
        inregistreazaPanouriAdmin(fabrica, executor_);
        std::vector<TabCadru> taburi;
        for (const char* id : {"personal", "motive", "jurnal"}) {
            taburi.push_back({id, id, fabrica.panouriAdmin.at(id)});
        }
        // The loop above used the id as a temporary label. These lines go by position, so they
        // must follow the order of the id list.
        taburi[0].eticheta = "Personal";
        taburi[1].eticheta = "Motive";
        taburi[2].eticheta = "Jurnal";
        cadru_ = std::make_unique<CadruTaburi>("Administrare", taburi);
        cadru_->resize(1280, 800);
        cadru_->show();
        pas();
    }

    void pas() {
        executor_.runAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    template <typename T = QWidget>
    T* widget(const QString& nume) {
        // Searching the current panel instead of the whole frame matters because names such as
        // btn-adauga occur on more than one tab.
        T* gasit = cadru_->panouCurent()->findChild<T*>(nume);
        EXPECT_NE(gasit, nullptr) << nume.toStdString();
        return gasit;
    }
    void apasa(const QString& nume) {
        QTest::mouseClick(widget<QPushButton>(nume), Qt::LeftButton);
        pas();
    }
    void tab(const QString& id) {
        cadru_->alegeTab(id);
        pas();
    }
    void captura(const QString& nume) {
        testing::capturaLaAmbeleMarimi(cadru_.get(), "admin-" + nume);
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    std::unique_ptr<CadruTaburi> cadru_;
    std::int64_t admin_ = 0;
    std::int64_t sef_ = 0;
    std::int64_t ospatar_ = 0;
};

TEST_F(PanouriPersonalViewTest, TheFirstPersonIsAnAdministratorWithAPinNobodySees) {
    // angajeaza is deliberately not called: with nobody stored yet, the form opens in its
    // first-person state, with an explanation and a role that cannot be changed.
    deschide();
    apasa("btn-adauga");
    EXPECT_NE(widget<QLabel>("explicatie-prima"), nullptr);
    EXPECT_FALSE(widget<QComboBox>("camp-rol")->isEnabled());
    QLineEdit* pin = widget<QLineEdit>("camp-pin");
    EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
    QTest::keyClicks(widget<QLineEdit>("camp-nume"), "Ana");
    // Of the six keys typed the four digits are kept, so "12ab34" becomes "1234".
    QTest::keyClicks(pin, "12ab34");  // letters never reach the PIN
    EXPECT_EQ(pin->text(), "1234");
    QPushButton* salveaza = widget<QPushButton>("btn-salveaza");
    QTest::mouseClick(salveaza, Qt::LeftButton);
    // pas() has not run between the two clicks, so the first save is still pending when the second
    // arrives.
    QTest::mouseClick(salveaza, Qt::LeftButton);  // a second tap while it saves adds nobody more
    pas();
    ASSERT_EQ(totPersonalul().size(), 1u);
    EXPECT_EQ(totPersonalul().front().rol, rol::kAdministrator);
    // Saving the first administrator also turns login on.
    EXPECT_TRUE(citesteAutentificare());
}

TEST_F(PanouriPersonalViewTest, TheStaffReasonsAndLogTabs) {
    angajeaza();
    deschide();
    EXPECT_NE(widget("rand-" + QString::number(ospatar_)), nullptr);
    EXPECT_NE(widget<QLineEdit>("camp-inactivitate"), nullptr);
    apasa("editeaza-" + QString::number(ospatar_));
    captura("personal");
    apasa("btn-renunta");

    // Turning login off takes an administrator's PIN: a wrong one leaves it on.
    apasa("btn-oprire");
    apasa("admin-" + QString::number(admin_));
    // The administrator's PIN is "1111", so this one is wrong and login must stay on.
    QTest::keyClicks(widget<QLineEdit>("camp-pin-oprire"), "9999");
    apasa("btn-confirma-oprire");
    EXPECT_EQ(widget<QLabel>("mesaj")->text().toStdString(), kPinGresit);
    EXPECT_TRUE(citesteAutentificare());
    apasa("btn-renunta-oprire");

    tab("motive");
    // The test adds no reasons itself, so this row comes from the data the host starts with.
    EXPECT_NE(widget("rand-1"), nullptr);
    apasa("btn-adauga");
    captura("motive");
    apasa("btn-renunta");

    tab("jurnal");
    EXPECT_EQ(widget<QLabel>("pagina")->text(), "Pagina 1");
    // The first page holds the latest entries, so there is nothing newer to go to.
    EXPECT_FALSE(widget<QPushButton>("mai-noi")->isEnabled());
    QComboBox* actiune = widget<QComboBox>("alege-actiune");
    EXPECT_NE(actiune->findText("plata"), -1);
    captura("jurnal");
    actiune->setCurrentIndex(actiune->findText("plata"));
    // Changing the index from code does not emit activated, which Qt sends only for a choice made
    // by the user. It is emitted by hand so that the panel applies the filter.
    emit actiune->activated(actiune->currentIndex());
    pas();
    // Each shown entry is a frame whose name starts with "eveniment-"; the three card payments
    // from angajeaza must be all that is left.
    EXPECT_EQ(
        cadru_->panouCurent()->findChildren<QFrame*>(QRegularExpression("^eveniment-")).size(), 3);
}

}  // namespace
}  // namespace velmora::ui
