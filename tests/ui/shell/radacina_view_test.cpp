/*
 * Clicks through the real root view and model, with query answers taken from fixture fields and an
 * executor that moves only when told to. A click changes the model, the view swaps its current
 * screen, and any load stays queued until runAll, so a test can look at the state in between.
 * Replaced screens are deleted later through the event queue, which is why the helpers flush
 * deferred deletions after acting.
 */
#include "ui/shell/radacina_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/manual_executor.h"
#include "support/rand_masa_test.h"
#include "ui/service/ecran_mese_view.h"
#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/ecran_eroare_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {
namespace {

using testing::masa;

// Member order matters: the executor and the answers exist before the model that uses them, and
// the view, declared last, is destroyed first, while the model and the factories are still alive.
class Radacina : public ::testing::Test {
  protected:
    Radacina() : model(executor, surse()) { fabrica.mese = fabricaEcranMese(); }

    // The lambdas read the fields when a job runs, not when it is queued, so a test can change the
    // answer up to runAll. Only the tables query can fail, and an empty message means success.
    RadacinaModel::Surse surse() {
        return {[this] {
                    if (!eroare.empty())
                        throw HostError(eroare);
                    return mese;
                },
                [] { return std::vector<RandCategorie>{}; },
                [] { return std::vector<RandProdus>{}; }};
    }

    // Built on the first call, which lets a test fill in the factories beforehand. Tests that call
    // it alone on a line do so to have the view in place before the load.
    RadacinaView& view() {
        if (!view_) {
            view_ = std::make_unique<RadacinaView>(model, fabrica);
            view_->resize(1280, 800);
            view_->show();
        }
        return *view_;
    }

    void incarca() {
        model.incarcaListe();
        executor.runAll();
        // Carries out pending deleteLater requests, so a replaced screen is gone before the next
        // lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Searches the current screen only. The screen itself is compared first because findChild
    // looks at descendants alone; a missing name is recorded as a test failure and gives null.
    template <typename T = QPushButton>
    T* gaseste(const QString& nume) {
        QWidget* ecran = view().ecranCurent();
        T* widget =
            ecran->objectName() == nume ? qobject_cast<T*>(ecran) : ecran->findChild<T*>(nume);
        EXPECT_NE(widget, nullptr) << nume.toStdString();
        return widget;
    }

    void apasa(const QString& nume) {
        if (QPushButton* buton = gaseste(nume)) {
            QTest::mouseClick(buton, Qt::LeftButton);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testing::ManualExecutor executor;
    std::vector<RandMasa> mese{masa(1, "Masa 1", "Salon"), masa(2, "Terasa 1", "Terasa")};
    std::string eroare;
    RadacinaModel model;
    FabricaEcrane fabrica;
    std::unique_ptr<RadacinaView> view_;
};

TEST_F(Radacina, TablesScreenShowsAtOnceAndItsButtonsWorkBeforeTheLoad) {
    view();
    model.incarcaListe();
    EXPECT_EQ(view().numeEcran(), "mese");
    // The load is queued but has not run, so the overview is present without any tile.
    EXPECT_EQ(gaseste<EcranMese>("mese-ecran")->tile(1), nullptr);
    apasa("administrare");
    EXPECT_EQ(view().numeEcran(), "admin");
}

TEST_F(Radacina, TheThreeButtonsSwitchScreensAndBackReloads) {
    view();
    incarca();
    struct Caz {
        QString buton, ecran, titlu;
    };
    for (const Caz& caz :
         {Caz{"rapoarte", "rapoarte", "Rapoarte"}, Caz{"gestiune", "gestiune", "Gestiune"},
          Caz{"administrare", "admin", "Administrare"}}) {
        apasa(caz.buton);
        EXPECT_EQ(view().numeEcran(), caz.ecran);
        EXPECT_EQ(gaseste<QLabel>("titlu")->text(), caz.titlu);
        // Added before going back, so that the reload finds it. The ids follow the list's size:
        // two tables at the start, then 3, 4 and 5 over the three passes.
        mese.push_back(masa(static_cast<std::int64_t>(mese.size()) + 1, "Nouă", "Salon"));
        apasa("inapoi");
        EXPECT_EQ(view().numeEcran(), "mese");
        EXPECT_EQ(executor.pendingJobs(), 3u);  // the return reloads the lists
        executor.runAll();
        EXPECT_NE(gaseste<EcranMese>("mese-ecran")->tile(mese.back().id), nullptr);
    }
}

TEST_F(Radacina, FramesOpenOnTheirFirstTabEachTime) {
    view();
    incarca();
    apasa("administrare");
    auto* cadru = qobject_cast<CadruTaburi*>(view().ecranCurent());
    ASSERT_NE(cadru, nullptr);
    QStringList taburi;
    for (const char* id : {"produse", "categorii", "mese", "setari", "copii"}) {
        taburi << cadru->butonTab(id)->text();
    }
    EXPECT_EQ(taburi,
              (QStringList{"Produse", "Categorii", "Mese", "Setări", "Copii de siguranță"}));
    apasa("tab-setari");
    EXPECT_EQ(cadru->tabCurent(), "setari");
    apasa("inapoi");
    executor.runAll();
    apasa("administrare");
    // Fetched again because going back discarded the earlier frame; the old pointer must not be
    // used after that.
    cadru = qobject_cast<CadruTaburi*>(view().ecranCurent());
    EXPECT_EQ(cadru->tabCurent(), "produse");
    EXPECT_TRUE(areStil(cadru->butonTab("produse"), "tab-activ"));

    apasa("inapoi");
    executor.runAll();
    apasa("gestiune");
    cadru = qobject_cast<CadruTaburi*>(view().ecranCurent());
    ASSERT_NE(cadru, nullptr);
    EXPECT_EQ(cadru->tabCurent(), "stoc");
    QStringList etichete;
    for (const char* id : {"stoc", "retete", "nir", "miscari"}) {
        etichete << cadru->butonTab(id)->text();
    }
    EXPECT_EQ(etichete, (QStringList{"Stoc", "Rețete", "NIR", "Mișcări"}));
}

TEST_F(Radacina, ErrorScreenShowsTheMessageAndRetries) {
    eroare = "unable to open database file";
    view();
    incarca();
    ASSERT_EQ(view().numeEcran(), "eroare");
    auto* ecran = qobject_cast<EcranEroare*>(view().ecranCurent());
    ASSERT_NE(ecran, nullptr);
    EXPECT_EQ(ecran->mesaj(), "unable to open database file");
    // Without a name, findChild returns the first label it meets, so this also expects the heading
    // to come ahead of the message.
    EXPECT_EQ(ecran->findChild<QLabel*>()->text(), "Eroare la pornire");
    EXPECT_EQ(ecran->findChild<BaraTitlu*>(), nullptr);

    // The click only queues the retry; runAll below gives it its answer.
    apasa("reincearca");  // still failing
    executor.runAll();
    EXPECT_EQ(view().numeEcran(), "eroare");

    eroare.clear();
    apasa("reincearca");
    EXPECT_EQ(view().numeEcran(), "eroare");  // unchanged while the retry runs
    executor.runAll();
    EXPECT_EQ(view().numeEcran(), "mese");
    EXPECT_NE(gaseste<EcranMese>("mese-ecran")->tile(2), nullptr);
}

TEST_F(Radacina, TileOpensTheOrderScreenAndBackReturns) {
    view();
    incarca();
    QTest::mouseClick(gaseste<EcranMese>("mese-ecran")->tile(2), Qt::LeftButton);
    EXPECT_EQ(view().numeEcran(), "comanda");
    EXPECT_EQ(gaseste<QLabel>("titlu")->text(), "Terasa 1");
    EXPECT_EQ(gaseste<QLabel>("subtitlu")->text(), "Terasa");
    apasa("inapoi");
    EXPECT_EQ(view().numeEcran(), "mese");
    EXPECT_FALSE(model.masaAleasa());
    EXPECT_EQ(executor.pendingJobs(), 3u);
}

TEST_F(Radacina, PluggedScreensGetTheirDataAndMayLeaveFromTheirOwnSlot) {
    // Holds a copy of the data, since the reference passed to the factory need not outlive the
    // call.
    std::optional<DateEcranComanda> primite;
    fabrica.comanda = [&primite](const DateEcranComanda& date) {
        primite = date;
        auto* buton = new QPushButton("Plecare");
        buton->setObjectName("plecare");
        // The button is also the context object, so the connection ends with it.
        QObject::connect(buton, &QPushButton::clicked, buton, date.onInapoi);
        return buton;
    };
    int panouri = 0;
    // Counts constructions, to show that a panel is built when its tab is opened: still 0 when the
    // frame opens on its first tab, then 1 after the click.
    fabrica.panouriAdmin["categorii"] = [&panouri] {
        ++panouri;
        return new QLabel("panou categorii");
    };
    view();
    incarca();
    QTest::mouseClick(gaseste<EcranMese>("mese-ecran")->tile(1), Qt::LeftButton);
    ASSERT_TRUE(primite);
    EXPECT_EQ(primite->masa.nume, "Masa 1");
    EXPECT_EQ(primite->mese.size(), 2u);
    // The screen asks to leave from its own click; it is deleted only afterwards.
    QTest::mouseClick(qobject_cast<QPushButton*>(view().ecranCurent()), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view().numeEcran(), "mese");

    executor.runAll();
    apasa("administrare");
    EXPECT_EQ(panouri, 0);
    apasa("tab-categorii");
    EXPECT_EQ(panouri, 1);
    auto* panou =
        qobject_cast<QLabel*>(qobject_cast<CadruTaburi*>(view().ecranCurent())->panouCurent());
    ASSERT_NE(panou, nullptr);
    EXPECT_EQ(panou->text(), "panou categorii");
}

TEST_F(Radacina, AnOrderScreenOpenedBeforeTheReloadAnsweredGetsTheNewLists) {
    struct EcranCuListe : QWidget, PrimesteListe {
        void setListe(const std::vector<RandMasa>& noi, const std::vector<RandCategorie>&,
                      const std::vector<RandProdus>&) override {
            mese = noi;
            ++primite;
        }
        std::vector<RandMasa> mese;
        int primite = 0;
    };
    // Becomes null when the screen it points to is deleted, so the first screen cannot leave a
    // dangling pointer behind before the second one replaces it.
    QPointer<QWidget> deschis;
    fabrica.comanda = [&deschis](const DateEcranComanda& date) {
        auto* ecran = new EcranCuListe;
        ecran->mese = date.mese;
        deschis = ecran;
        return ecran;
    };
    view();
    incarca();
    QTest::mouseClick(gaseste<EcranMese>("mese-ecran")->tile(1), Qt::LeftButton);
    // Called on the model directly because this screen has no back button. The reload it queues
    // stays unanswered until runAll further down.
    model.onInapoi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mese.push_back(masa(3, "Masa 3", "Salon"));

    // A table tapped while the reload is still out: the screen opens on the lists it had.
    QTest::mouseClick(gaseste<EcranMese>("mese-ecran")->tile(1), Qt::LeftButton);
    // The local struct has no Q_OBJECT, so qobject_cast cannot be used for it.
    auto* ecran = dynamic_cast<EcranCuListe*>(deschis.data());
    ASSERT_NE(ecran, nullptr);
    EXPECT_EQ(ecran->mese.size(), 2u);
    executor.runAll();
    // The same screen object went from two tables to three through one setListe call, without
    // being rebuilt.
    EXPECT_EQ(ecran->mese.size(), 3u);
    EXPECT_EQ(ecran->primite, 1);
    model.onSelect(mese[0]);  // a change without a new load hands nothing over again
    EXPECT_EQ(ecran->primite, 1);
}

}  // namespace
}  // namespace velmora::ui
