#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/personal.h"
#include "domain/personal/texte_personal.h"
#include "support/captura_marimi.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/service/ecran_mese_view.h"
#include "ui/shell/ecran_pin_view.h"
#include "ui/shell/radacina_view.h"
#include "ui/shell/sesiune_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

// The whole window on a real database with staff: the PIN screen over the tables, the name and
// "Schimbă utilizatorul" on the bar, and the reason panel of a piece the kitchen already had.
class Autentificare : public ::testing::Test {
  protected:
    void SetUp() override {
        admin_ = adaugaPersoana({"Ana", rol::kAdministrator}, "1111");
        autentifica(admin_, "1111");
        sef_ = adaugaPersoana({"Bogdan", rol::kSefSala}, "2222");
        ospatar_ = adaugaPersoana({"Cristi", rol::kOspatar}, "3333");
        iesire();
        aplicaTema(*qApp);  // as the program runs
        fabrica_.mese = fabricaEcranMese();
        fabrica_.comanda = [this](const DateEcranComanda& date) {
            return new EcranComandaView(executor_, date);
        };
        view_ = std::make_unique<RadacinaView>(model_, fabrica_);
        view_->setAutentificare(&autentificare_);
        view_->resize(1280, 800);
        view_->show();
        model_.incarcaListe();
        autentificare_.incarca();
        executor_.runAll();
    }

    void TearDown() override {
        view_.reset();
        qApp->setStyleSheet({});
        iesire();
        seteazaAutentificareActiva(false);
        SesiuneView::instanta().seteaza(false, {});
    }

    template <typename T = QPushButton>
    T* gaseste(const QString& nume) {
        // The PIN screen while it is shown, else the screen in use.
        QCoreApplication::processEvents();  // widgets added to a shown screen appear here
        QWidget* arata = view_->ecranPin() != nullptr ? view_->ecranPin() : view_->ecranCurent();
        // Rows are drawn again on each change: the one on screen is the visible one.
        T* widget = nullptr;
        for (T* gasit : arata->findChildren<T*>(nume)) {
            if (widget == nullptr || gasit->isVisible()) {
                widget = gasit;
            }
        }
        EXPECT_NE(widget, nullptr) << nume.toStdString();
        return widget;
    }

    void apasa(const QString& nume) {
        QPushButton* buton = gaseste(nume);
        ASSERT_NE(buton, nullptr);
        ASSERT_TRUE(buton->isVisible() && buton->isEnabled()) << nume.toStdString();
        QTest::mouseClick(buton, Qt::LeftButton);
        executor_.runAll();
    }

    void captura(const QString& nume) { testing::capturaLaAmbeleMarimi(view_.get(), nume); }

    void intra(std::int64_t id, const char* pin) {
        apasa("persoana" + QString::number(id));
        for (const char* c = pin; *c != '\0'; ++c) {
            apasa(QString("cifra") + *c);
        }
        apasa("intra");
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    RadacinaModel model_{executor_};
    AutentificareModel autentificare_{executor_};
    FabricaEcrane fabrica_;
    std::unique_ptr<RadacinaView> view_;
    std::int64_t admin_ = 0;
    std::int64_t sef_ = 0;
    std::int64_t ospatar_ = 0;
};

TEST_F(Autentificare, ThePinScreenComesFirstAndAfterSchimbaUtilizatorul) {
    ASSERT_NE(view_->ecranPin(), nullptr);
    EXPECT_FALSE(gaseste("intra")->isEnabled());
    intra(ospatar_, "9999");
    EXPECT_EQ(gaseste<QLabel>("mesajPin")->text().toStdString(), kPinGresit);
    captura("pin-gresit");
    ASSERT_NE(view_->ecranPin(), nullptr);
    // The dots say how many digits, never which.
    apasa("cifra3");
    EXPECT_EQ(gaseste<QLabel>("pinCifre")->text(), "●");

    apasa("stergeCifra");
    for (char c : std::string("3333")) {
        apasa(QString("cifra") + c);
    }
    apasa("intra");
    EXPECT_EQ(view_->ecranPin(), nullptr);
    EXPECT_EQ(utilizatorCurent()->nume, "Cristi");
    EXPECT_EQ(gaseste<QLabel>("utilizator")->text(), "Cristi");
    // A waiter's menu leaves out what the domain would refuse them.
    EXPECT_FALSE(gaseste("administrare")->isVisible());
    EXPECT_FALSE(gaseste("rapoarte")->isVisible());

    apasa("schimbaUtilizatorul");
    EXPECT_NE(view_->ecranPin(), nullptr);
    EXPECT_FALSE(utilizatorCurent());
    intra(admin_, "1111");
    EXPECT_TRUE(gaseste("administrare")->isVisible());
}

TEST_F(Autentificare, AWaiterTakesOffASentPieceWithAReasonAndAHeadWaitersPin) {
    intra(ospatar_, "3333");
    const std::int64_t comanda = deschideComanda(1);
    adaugaProdus(comanda, 1, "Pizza Margherita", 3200, 11);
    marcheazaTrimise(comanda);
    model_.onSelect(model_.mese().front());
    executor_.runAll();

    apasa("minus");
    ASSERT_NE(gaseste<QWidget>("anulare-panou"), nullptr);
    EXPECT_TRUE(gaseste<QWidget>("anulare-panou")->isVisible());
    EXPECT_EQ(citesteLinii(comanda).size(), 1u);  // nothing comes off before the reason
    apasa("motiv3");                              // "Produs refuzat"
    apasa("aprobator" + QString::number(sef_));
    for (char c : std::string("2222")) {
        apasa(QString("cifra") + c);
    }
    captura("anulare-aprobare");
    apasa("scoate-aprobat");
    EXPECT_TRUE(citesteLinii(comanda).empty());
    EXPECT_FALSE(gaseste<QWidget>("anulare-panou")->isVisible());
    EXPECT_EQ(bazaDeDate().select("SELECT aprobator_id FROM anulari").at(0).at("aprobator_id"),
              sef_);
}

}  // namespace
}  // namespace velmora::ui
