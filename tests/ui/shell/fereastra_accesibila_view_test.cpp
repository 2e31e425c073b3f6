#include <gtest/gtest.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>

#include "domain/baza_sql.h"
#include "store/config_directory.h"
#include "store/daily_backup.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panouri_admin_view.h"
#include "ui/reports/afisare_raport.h"
#include "ui/reports/rapoarte_view.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/service/ecran_mese_view.h"
#include "ui/shell/radacina_model.h"
#include "ui/shell/radacina_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

// What a screen reader or an on-screen keyboard does over the accessibility bus: it reads the
// object of every event as the event arrives, and later reads again, by id, objects it was told
// about. Under AddressSanitizer a widget freed while Qt still hands it out shows at once.
class ClientAccesibilitate {
  public:
    ClientAccesibilitate() {
        instanta_ = this;
        anterior_ = QAccessible::installUpdateHandler(&ClientAccesibilitate::laEveniment);
        // What the platform does when a client attaches; off screen nothing else turns it on,
        // and widgets raise no events while it is off.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~ClientAccesibilitate() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(anterior_);
        instanta_ = nullptr;
    }
    ClientAccesibilitate(const ClientAccesibilitate&) = delete;
    ClientAccesibilitate& operator=(const ClientAccesibilitate&) = delete;

    // Walks the whole tree under `radacina`, then every object heard of so far, by its id.
    void parcurge(QWidget* radacina) {
        parcurgeArbore(QAccessible::queryAccessibleInterface(radacina), 0);
        for (QAccessible::Id id : std::set<QAccessible::Id>(auzite_)) {
            citeste(QAccessible::accessibleInterface(id));
        }
    }

    std::size_t evenimente() const { return evenimente_; }

    // What the bus carried for this object when told its name or description changed: the new
    // name or description, as the bridge reads it at the event.
    QStringList anunturi(const QObject* obiect) const {
        const auto gasit = anunturi_.find(obiect);
        return gasit != anunturi_.end() ? gasit->second : QStringList();
    }

  private:
    static void laEveniment(QAccessibleEvent* eveniment) {
        if (instanta_ == nullptr) {
            return;
        }
        ++instanta_->evenimente_;
        QAccessibleInterface* iface = eveniment->accessibleInterface();
        if (iface != nullptr && iface->isValid()) {
            if (eveniment->type() == QAccessible::NameChanged) {
                instanta_->anunturi_[eveniment->object()] << iface->text(QAccessible::Name);
            } else if (eveniment->type() == QAccessible::DescriptionChanged) {
                instanta_->anunturi_[eveniment->object()] << iface->text(QAccessible::Description);
            }
        }
        if (iface != nullptr) {
            instanta_->auzite_.insert(QAccessible::uniqueId(iface));
            instanta_->citeste(iface);
            if (iface->isValid()) {
                instanta_->citeste(iface->parent());
            }
        }
    }

    void citeste(QAccessibleInterface* iface) {
        if (iface == nullptr || !iface->isValid()) {
            return;
        }
        for (QAccessible::Text tip :
             {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
            (void)iface->text(tip);
        }
        (void)iface->role();
        (void)iface->state();
        (void)iface->rect();
    }

    void parcurgeArbore(QAccessibleInterface* iface, int adancime) {
        if (iface == nullptr || !iface->isValid() || adancime > 64) {
            return;
        }
        auzite_.insert(QAccessible::uniqueId(iface));
        citeste(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            parcurgeArbore(iface->child(i), adancime + 1);
        }
    }

    static inline ClientAccesibilitate* instanta_ = nullptr;
    QAccessible::UpdateHandler anterior_ = nullptr;
    std::set<QAccessible::Id> auzite_;
    std::map<const QObject*, QStringList> anunturi_;
    std::size_t evenimente_ = 0;
};

// The whole window on the demo data, every screen plugged in, driven by taps while an
// accessibility client listens and walks the tree after each change of screen, tab and form.
class FereastraAccesibila : public ::testing::Test {
  protected:
    FereastraAccesibila() {
        aplicaTema(*qApp);  // as the program runs: its sheet and its cursor filter
        inregistreazaPanouriAdmin(fabrica_, executor_);
        fabrica_.mese = fabricaEcranMese();
        fabrica_.rapoarte = fabricaRapoarte(executor_);
        fabrica_.comanda = [this](const DateEcranComanda& date) {
            return new EcranComandaView(executor_, date);
        };
        fereastra_ = std::make_unique<RadacinaView>(model_, fabrica_);
        fereastra_->resize(1280, 800);
        fereastra_->show();
        QApplication::setActiveWindow(fereastra_.get());
        model_.incarcaListe();
        pas();
    }

    ~FereastraAccesibila() override {
        fereastra_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qApp->setStyleSheet({});
    }

    // Lets every answer arrive and every widget left go, then walks the tree.
    void pas() {
        executor_.runAll();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        client_.parcurge(fereastra_.get());
    }

    void apasa(const QString& nume) {
        QWidget* ecran = fereastra_->ecranCurent();
        ASSERT_NE(ecran, nullptr);
        auto* buton = ecran->findChild<QPushButton*>(nume);
        ASSERT_NE(buton, nullptr) << nume.toStdString();
        ASSERT_TRUE(buton->isVisible()) << nume.toStdString();
        buton->setFocus(Qt::MouseFocusReason);  // a tap focuses the button it presses
        buton->click();
        client_.parcurge(fereastra_.get());  // before the answers, as a client reads at once
        pas();
    }

    ClientAccesibilitate client_;
    testing::TestHost host_;
    testing::ManualExecutor executor_;
    RadacinaModel model_{executor_};
    FabricaEcrane fabrica_;
    std::unique_ptr<RadacinaView> fereastra_;
};

TEST_F(FereastraAccesibila, EveryScreenTabAndFormCanBeWalkedWhileItChanges) {
    ASSERT_EQ(fereastra_->numeEcran(), "mese");

    apasa("administrare");
    apasa("btn-adauga");
    apasa("btn-renunta");
    apasa("editeaza-1");
    apasa("btn-salveaza");
    for (const char* tab : {"tab-categorii", "tab-mese", "tab-setari"}) {
        apasa(tab);
        if (QString(tab) != "tab-setari") {
            apasa("btn-adauga");
        }
    }
    auto* adresa =
        fereastra_->ecranCurent()->findChild<QLineEdit*>("camp-imprimanta_bucatarie_adresa");
    ASSERT_NE(adresa, nullptr);
    QTest::keyClicks(adresa, "127.0.0.1:9100");
    apasa("btn-salveaza");
    const bool copii = !testing::TestHost::onPostgres();  // a SQLite terminal's own copies
    if (copii) {
        ASSERT_TRUE(store::DailyBackup::copyIfDue(store::configurationDirectory() / "velmora.db"));
    }
    apasa("tab-copii");
    if (copii) {
        // A restore replaces every row of the list.
        apasa("restaureaza-0");
        apasa("btn-confirma");
    }
    apasa("inapoi");
    ASSERT_EQ(fereastra_->numeEcran(), "mese");

    apasa("rapoarte");
    apasa("inapoi");
    apasa("gestiune");
    apasa("inapoi");

    apasa("masa-1");
    ASSERT_EQ(fereastra_->numeEcran(), "comanda");
    apasa("produs-1");
    apasa("produs-1");
    apasa("categorie-7");
    apasa("minus");
    apasa("muta-masa");
    apasa("renunta-mutare");
    apasa("incaseaza");
    apasa("renunta-plata");
    for (const char* impartire : {"imparte-nota", "parti-plus", "mod-egal", "cote-plus", "mod-suma",
                                  "tasta-5", "mod-produse", "renunta-impartire"}) {
        apasa(impartire);
    }
    apasa("inapoi");
    ASSERT_EQ(fereastra_->numeEcran(), "mese");
    EXPECT_GT(client_.evenimente(), 0u);
}

// What a button draws of its text: "&&" as one "&", a lone "&" not at all (it marks a shortcut).
QString textDesenat(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    const QString text = qobject_cast<const QAbstractButton*>(widget)->text();
    QString desenat;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        desenat += text[i];
    }
    return desenat;
}

TEST_F(FereastraAccesibila, NamesWithAnAmpersandAreShownAndReadAsWritten) {
    BazaSql baza = bazaDeDate();
    baza.execute("INSERT INTO categorii (id, nume, pozitie) VALUES (90, 'Vin & Bere', -1)");
    baza.execute(
        "INSERT INTO produse (id, categorie_id, nume, pret_bani, cota_tva, pozitie) "
        "VALUES (90, 90, 'Ness & Lapte', 1200, 19, 0)");
    baza.execute(
        "INSERT INTO mese (id, nume, zona, pozitie) VALUES "
        "(90, 'Bar & Grill', 'Terasă & Grădină', -2), (91, 'Colț & Geam', 'Salon', -1)");
    baza.execute(
        "INSERT INTO comenzi (id, masa_id, status, inchisa_la, total_bani, mod_plata) "
        "VALUES (90, 91, 'inchisa', datetime('now', 'localtime'), 1200, 'card')");
    baza.execute(
        "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
        "pret_unitar_bani, cota_tva, cantitate) VALUES (90, 90, 'Ness & Lapte', 1200, "
        "19, 1)");
    model_.incarcaListe();
    pas();

    struct Caz {
        const char* unde;
        std::function<QWidget*()> widget;
        QString afisat;  // as drawn
        QString nume;    // as read by a screen reader
    };
    auto cu = [this](const char* nume) {
        return [this, nume]() -> QWidget* {
            return fereastra_->ecranCurent()->findChild<QWidget*>(nume);
        };
    };
    auto eticheta = [this](const char* parinte, const QString& text) {
        return [this, parinte, text]() -> QWidget* {
            QWidget* ecran = fereastra_->ecranCurent();
            QWidget* p = parinte == nullptr ? ecran : ecran->findChild<QWidget*>(parinte);
            for (QLabel* label : p == nullptr ? QList<QLabel*>() : p->findChildren<QLabel*>()) {
                if (label->text() == text) {
                    return label;
                }
            }
            return nullptr;
        };
    };
    auto verifica = [](const std::vector<Caz>& cazuri) {
        for (const Caz& caz : cazuri) {
            SCOPED_TRACE(caz.unde);
            QWidget* widget = caz.widget();
            if (widget == nullptr) {
                ADD_FAILURE() << "not found";
                continue;
            }
            EXPECT_EQ(textDesenat(widget).toStdString(), caz.afisat.toStdString());
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), caz.nume.toStdString());
        }
    };

    verifica({
        {"table tile", cu("masa-90"), "", "Bar & Grill"},
        {"table tile's name", eticheta("masa-90", "Bar & Grill"), "Bar & Grill", "Bar & Grill"},
        {"zone heading", eticheta(nullptr, "TERASĂ & GRĂDINĂ"), "TERASĂ & GRĂDINĂ",
         "Terasă & Grădină"},
    });

    apasa("masa-90");
    apasa("categorie-90");
    apasa("produs-90");
    apasa("muta-masa");
    verifica({
        {"title bar", cu("titlu"), "Bar & Grill", "Bar & Grill"},
        {"zone in the title bar", cu("subtitlu"), "Terasă & Grădină", "Terasă & Grădină"},
        {"category button", cu("categorie-90"), "Vin & Bere", "Vin & Bere"},
        {"product tile", cu("produs-90"), "", "Ness & Lapte"},
        {"product tile's name", eticheta("produs-90", "Ness & Lapte"), "Ness & Lapte",
         "Ness & Lapte"},
        {"order line", eticheta("nota-linii", "Ness & Lapte"), "Ness & Lapte", "Ness & Lapte"},
        {"move target", cu("muta-91"), "Colț & Geam", "Colț & Geam"},
    });
    apasa("renunta-mutare");
    apasa("minus");
    apasa("inapoi");

    apasa("administrare");
    verifica({{"product row", eticheta("rand-90", "Ness & Lapte"), "Ness & Lapte", "Ness & Lapte"},
              {"product row's category", eticheta("rand-90", "Vin & Bere"), "Vin & Bere",
               "Vin & Bere"}});
    apasa("tab-categorii");
    verifica({{"category row", eticheta("rand-90", "Vin & Bere"), "Vin & Bere", "Vin & Bere"}});
    apasa("tab-mese");
    verifica({{"table row", eticheta("rand-90", "Bar & Grill"), "Bar & Grill", "Bar & Grill"}});
    apasa("inapoi");

    apasa("rapoarte");
    verifica({{"sales row", eticheta("lista", "Ness & Lapte"), "Ness & Lapte", "Ness & Lapte"}});
}

// Every figure a person reads reaches a screen reader as the accessibility bus carries it: the
// name says what it is, the description what it shows, and a new figure is announced with it.
TEST_F(FereastraAccesibila, FiguresAreReadWithWhatTheyAre) {
    struct Caz {
        QString obiect, nume, descriere;
    };
    auto verifica = [this](const std::vector<Caz>& cazuri) {
        for (const Caz& caz : cazuri) {
            SCOPED_TRACE(caz.obiect.toStdString());
            auto* widget = fereastra_->ecranCurent()->findChild<QWidget*>(caz.obiect);
            if (widget == nullptr) {
                ADD_FAILURE() << "not found";
                continue;
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), caz.nume.toStdString());
            EXPECT_EQ(iface->text(QAccessible::Description).toStdString(),
                      caz.descriere.toStdString());
            EXPECT_TRUE(client_.anunturi(widget).contains(caz.descriere))
                << client_.anunturi(widget).join(" | ").toStdString();
        }
    };

    apasa("rapoarte");
    std::vector<Caz> carduri;
    const std::array<CardRaport, 4> etichete = carduriRaport(SumarVanzari{});
    for (std::size_t i = 0; i < etichete.size(); ++i) {
        const QString obiect = "card-" + QString::number(i);
        auto* valoare = fereastra_->ecranCurent()->findChild<QLabel*>(obiect);
        ASSERT_NE(valoare, nullptr);
        ASSERT_FALSE(valoare->text().isEmpty());
        carduri.push_back({obiect, QString::fromStdString(etichete[i].eticheta), valoare->text()});
    }
    verifica(carduri);
    apasa("inapoi");

    apasa("masa-1");
    verifica({{"total", "Total", "0,00 lei"}});
    apasa("produs-1");
    verifica({{"total", "Total", "32,00 lei"}});
    apasa("produs-1");
    verifica({{"total", "Total", "64,00 lei"}});
    apasa("inapoi");
    verifica({{"masa-1", "Masa 1", "64,00 lei"}});
}

// "Salvează toate setările" then "← Mese" at once: the save answers before the frame goes, while
// it goes, or after; the client reads on throughout.
TEST_F(FereastraAccesibila, LeavingTheSettingsWhileTheirSaveAnswers) {
    enum class Raspuns { DupaPlecare, ScrisInainte, DupaStergere };
    for (Raspuns raspuns : {Raspuns::DupaPlecare, Raspuns::ScrisInainte, Raspuns::DupaStergere}) {
        apasa("administrare");
        apasa("tab-setari");
        QWidget* ecran = fereastra_->ecranCurent();
        ecran->findChild<QPushButton*>("btn-salveaza")->click();
        client_.parcurge(fereastra_.get());
        if (raspuns == Raspuns::ScrisInainte) {
            executor_.runJob();  // written; the answer waits
        }
        QTest::mouseClick(ecran->findChild<QPushButton*>("inapoi"), Qt::LeftButton);
        client_.parcurge(fereastra_.get());
        if (raspuns == Raspuns::DupaStergere) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            client_.parcurge(fereastra_.get());
        }
        executor_.runAll();
        client_.parcurge(fereastra_.get());
        pas();
        ASSERT_EQ(fereastra_->numeEcran(), "mese");
    }
}

}  // namespace
}  // namespace velmora::ui
