/*
 * Shows one screen at a time for the state the root model is in, and lays the PIN screen and the
 * receipts panel over it. Every model change ends in actualizeaza, which derives a screen name and
 * then either refreshes the screen in place or builds a new one through the plugged-in factories.
 * Screens never swap themselves: their signals and callbacks change the model, which calls back
 * here. Login is optional and comes in through setAutentificare; from then on its state decides
 * whether the screen or the PIN is visible, and an application-wide event filter feeds the idle
 * timer.
 */
#include "ui/shell/radacina_view.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/ecran_eroare_view.h"
#include "ui/shell/ecran_pin_view.h"
#include "ui/shell/sesiune_view.h"
#include "ui/shell/stare_bonuri_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// The order decides what wins: an error hides whatever screen the model is on, and the chosen
// table counts only under Mese. With a table chosen and the screen set to Admin the result is
// "admin"; back on Mese with that table it is "comanda". The names must match those tested in
// construieste.
QString numePentru(const RadacinaModel& model) {
    if (model.eroare()) {
        return "eroare";
    }
    switch (model.ecran()) {
        case RadacinaModel::Ecran::Admin:
            return "admin";
        case RadacinaModel::Ecran::Gestiune:
            return "gestiune";
        case RadacinaModel::Ecran::Rapoarte:
            return "rapoarte";
        case RadacinaModel::Ecran::Mese:
            break;
    }
    return model.masaAleasa() ? "comanda" : "mese";
}

}  // namespace

RadacinaView::RadacinaView(RadacinaModel& model, FabricaEcrane fabrica, QWidget* parent)
    : QWidget(parent), model_(model), fabrica_(std::move(fabrica)) {
    setObjectName("radacina");
    setStil(this, "radacina");
    coloana_ = new QVBoxLayout(this);
    coloana_->setContentsMargins(0, 0, 0, 0);
    coloana_->setSpacing(0);
    model_.setLaSchimbare([this] { actualizeaza(); });
    connect(&StareBonuriView::instanta(), &StareBonuriView::deschidePanoul, this,
            &RadacinaView::deschideBonurile);
    // The callback fires only on later changes, so the first screen has to be built here.
    actualizeaza();
}

void RadacinaView::deschideBonurile() {
    if (panouBonuri_ || !fabrica_.panouBonuri) {
        return;
    }
    // Over the screen in use, which keeps its state underneath; the PIN screen stays on top.
    panouBonuri_ = fabrica_.panouBonuri();
    // setParent leaves a widget hidden, hence the show below. The panel is not in the column, so
    // its size is set by hand, here and in resizeEvent.
    panouBonuri_->setParent(this);
    panouBonuri_->setGeometry(rect());
    panouBonuri_->show();
    panouBonuri_->raise();
    if (pin_ != nullptr && pin_->isVisible()) {
        pin_->raise();
    }
}

// Both callbacks capture this view, so they are emptied before it goes. The model, and the login
// model if one was set, must therefore still be alive at this point.
RadacinaView::~RadacinaView() {
    model_.setLaSchimbare({});
    if (autentificare_ != nullptr) {
        autentificare_->setLaSchimbare({});
        qApp->removeEventFilter(this);
    }
}

// Needs a non-null model. The PIN screen and the timer are created before the event filter and the
// callback are installed, because eventFilter and urmeazaAutentificarea use them without checking.
void RadacinaView::setAutentificare(AutentificareModel* autentificare) {
    autentificare_ = autentificare;
    pin_ = new EcranPin(*autentificare_, this);
    pin_->hide();
    inactivitate_ = new QTimer(this);
    inactivitate_->setSingleShot(true);
    connect(inactivitate_, &QTimer::timeout, this,
            [this] { autentificare_->schimbaUtilizatorul(); });
    connect(&SesiuneView::instanta(), &SesiuneView::schimbaUtilizatorul, this,
            [this] { autentificare_->schimbaUtilizatorul(); });
    connect(&SesiuneView::instanta(), &SesiuneView::autentificareSchimbata, this,
            [this] { autentificare_->incarca(); });
    qApp->installEventFilter(this);
    autentificare_->setLaSchimbare([this] { urmeazaAutentificarea(); });
    // Applies the state the login model already holds, without waiting for its next change.
    urmeazaAutentificarea();
}

// Null also while the PIN screen exists but is hidden, so a non-null result means it is on
// display.
EcranPin* RadacinaView::ecranPin() const {
    return pin_ != nullptr && pin_->isVisible() ? pin_ : nullptr;
}

void RadacinaView::urmeazaAutentificarea() {
    using Stare = AutentificareModel::Stare;
    const Stare stare = autentificare_->stare();
    // Until the login settings are read, the session counts as inactive, just as when login is
    // off.
    const bool activa = stare != Stare::Necitita && stare != Stare::Oprita;
    SesiuneView::instanta().seteaza(
        activa, autentificare_->utilizator() ? qs(*autentificare_->utilizator()) : QString());
    pin_->actualizeaza();
    // The screen in use keeps its state under the PIN screen, hidden so that nothing reaches it
    // (not even over the accessibility bus) until someone logs in.
    if (ecran_) {
        ecran_->setVisible(!autentificare_->cerePin());
    }
    if (autentificare_->cerePin()) {
        pin_->setGeometry(rect());
        pin_->raise();
        pin_->show();
        pin_->setFocus();
        inactivitate_->stop();
    } else {
        pin_->hide();
        if (stare == Stare::Autentificat && autentificare_->inactivitateSecunde() > 0) {
            // The timer takes milliseconds: 300 seconds become 300000. Each login change that
            // arrives while someone is logged in starts the count again; a limit of 0 leaves the
            // timer stopped.
            inactivitate_->start(autentificare_->inactivitateSecunde() * 1000);
        } else {
            inactivitate_->stop();
        }
    }
}

void RadacinaView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (pin_ != nullptr) {
        pin_->setGeometry(rect());
    }
    if (panouBonuri_) {
        panouBonuri_->setGeometry(rect());
    }
}

// Installed on the application, so it sees input meant for any widget. It only watches: the base
// call returns false and the event goes on to its target.
bool RadacinaView::eventFilter(QObject* obiect, QEvent* eveniment) {
    switch (eveniment->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // A stopped timer stays stopped, so typing a PIN does not start the idle count.
            // start() without an argument reuses the last interval.
            if (inactivitate_->isActive()) {
                inactivitate_->start();  // a touch anywhere: the person is still here
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(obiect, eveniment);
}

void RadacinaView::reimprospateazaMeseLaFiecare(std::chrono::milliseconds interval) {
    auto* ceas = new QTimer(this);
    connect(ceas, &QTimer::timeout, this, [this] {
        // Checked at each tick, as the timer runs under all screens. A failed refresh turns the
        // name into "eroare", so the refreshing pauses until a load succeeds.
        if (nume_ == "mese") {
            model_.reimprospateazaMese();
        }
    });
    ceas->start(interval);
}

void RadacinaView::actualizeaza() {
    const QString nume = numePentru(model_);
    // The name alone is not enough: going from table 3 to table 5 stays "comanda" but needs a new
    // screen.
    const std::optional<std::int64_t> masa =
        model_.masaAleasa() ? std::optional(model_.masaAleasa()->id) : std::nullopt;
    if (ecran_ && nume == nume_ && masa == masaAfisata_) {
        // Same screen: only the tables screen and the error text follow the model.
        if (auto* eroare = qobject_cast<EcranEroare*>(ecran_.data())) {
            eroare->setMesaj(qs(*model_.eroare()));
        } else if (auto* liste = dynamic_cast<PrimesteListe*>(ecran_.data());
                   liste && listeAfisate_ != model_.listeAplicate()) {
            // Remembering the load count means a change that left the lists alone does not make
            // the screen redraw them.
            listeAfisate_ = model_.listeAplicate();
            liste->setListe(model_.mese(), model_.categorii(), model_.produse());
        } else if (nume_ == "admin") {
            arataTabCasa();
        }
        emit ecranSchimbat();
        return;
    }
    if (ecran_) {
        // A screen may be asking to leave from one of its own slots: delete it later.
        ecran_->hide();
        coloana_->removeWidget(ecran_);
        ecran_->deleteLater();
    }
    nume_ = nume;
    masaAfisata_ = masa;
    // The new screen is built from the model's current lists, so they count as already shown.
    listeAfisate_ = model_.listeAplicate();
    ecran_ = construieste(nume);
    if (nume == "admin") {
        arataTabCasa();
    }
    coloana_->addWidget(ecran_);
    // A screen built while the PIN is asked for stays hidden until urmeazaAutentificarea reveals
    // it.
    ecran_->setVisible(autentificare_ == nullptr || !autentificare_->cerePin());
    if (pin_ != nullptr) {
        pin_->raise();
    }
    if (autentificare_ != nullptr && nume == "mese") {
        // Back at the tables: staff or the idle time may have changed in the back office.
        autentificare_->incarca();
    }
    emit ecranSchimbat();
}

// The result has no parent yet; adding it to the column in actualizeaza gives it one. A name
// matched by no test falls through to the reports.
QWidget* RadacinaView::construieste(const QString& nume) {
    // Going back changes the model, which runs actualizeaza before this call returns, so the
    // calling screen is replaced while its own code is still running.
    auto inapoi = [this] { model_.onInapoi(); };
    if (nume == "eroare") {
        auto* ecran = new EcranEroare(qs(*model_.eroare()));
        connect(ecran, &EcranEroare::reincearca, this, [this] { model_.incarcaListe(); });
        return ecran;
    }
    if (nume == "mese") {
        if (fabrica_.mese) {
            return fabrica_.mese({model_.mese(),
                                  [this](const RandMasa& masa) { model_.onSelect(masa); },
                                  [this] { model_.onAdmin(); }, [this] { model_.onGestiune(); },
                                  [this] { model_.onRapoarte(); }});
        }
        return ecranDoarTitlu("Velmora", "Alege masa");
    }
    if (nume == "comanda") {
        // Always filled here, since numePentru answers "comanda" only with a table chosen.
        const RandMasa& masa = *model_.masaAleasa();
        if (fabrica_.comanda) {
            return fabrica_.comanda(
                {masa, model_.mese(), model_.categorii(), model_.produse(), inapoi});
        }
        return ecranDoarTitlu(qs(masa.nume), qs(masa.zona));
    }
    if (nume == "admin") {
        // The ids are the keys looked up in the factory map, and "motive-casa" is also the one
        // arataTabCasa asks for. The empty third field is the panel factory, filled in by cadru.
        return cadru("Administrare", fabrica_.panouriAdmin,
                     {{"produse", "Produse", {}},
                      {"categorii", "Categorii", {}},
                      {"mese", "Mese", {}},
                      {"setari", "Setări", {}},
                      {"statii", "Stații", {}},
                      {"note", "Note bucătărie", {}},
                      {"personal", "Personal", {}},
                      {"motive", "Motive", {}},
                      {"motive-casa", "Motive casă", {}},
                      {"jurnal", "Jurnal", {}},
                      {"copii", "Copii de siguranță", {}}});
    }
    if (nume == "gestiune") {
        return cadru("Gestiune", fabrica_.panouriGestiune,
                     {{"stoc", "Stoc", {}},
                      {"retete", "Rețete", {}},
                      {"nir", "NIR", {}},
                      {"miscari", "Mișcări", {}}});
    }
    if (fabrica_.rapoarte) {
        return fabrica_.rapoarte(inapoi);
    }
    return ecranDoarTitlu("Rapoarte", {});
}

// The drawer's reasons are a tab only while the drawer is kept in sessions.
void RadacinaView::arataTabCasa() {
    // The setting is read after the back office is already on screen, so this runs once when it is
    // built and again on later model changes. Until the answer comes the tab is hidden.
    if (auto* cadru = qobject_cast<CadruTaburi*>(ecran_.data())) {
        if (QPushButton* tab = cadru->butonTab("motive-casa")) {
            tab->setVisible(model_.sesiuniCasa());
        }
    }
}

// A screen whose content lives elsewhere and is not plugged in: its title bar and nothing else.
QWidget* RadacinaView::ecranDoarTitlu(const QString& titlu, const QString& subtitlu) {
    auto* ecran = new QFrame;
    setStil(ecran, "admin-ecran");
    auto* coloana = new QVBoxLayout(ecran);
    coloana->setContentsMargins(0, 0, 0, 0);
    auto* bara = new BaraTitlu(titlu, ecran);
    bara->cuInapoi();
    if (!subtitlu.isEmpty()) {
        bara->setSubtitlu(subtitlu);
    }
    connect(bara, &BaraTitlu::inapoi, this, [this] { model_.onInapoi(); });
    coloana->addWidget(bara);
    coloana->addStretch(1);
    return ecran;
}

// A tab whose id has no factory keeps an empty one.
QWidget* RadacinaView::cadru(const QString& titlu, const std::map<QString, FabricaPanou>& panouri,
                             std::vector<TabCadru> taburi) {
    for (TabCadru& tab : taburi) {
        if (auto gasit = panouri.find(tab.id); gasit != panouri.end()) {
            tab.panou = [this, fabrica = gasit->second] {
                QWidget* panou = fabrica();
                // A panel that can replace the database gets a callback that reloads the shared
                // lists, which would otherwise still show the old data.
                if (auto* inlocuieste = dynamic_cast<InlocuiesteBaza*>(panou)) {
                    inlocuieste->setLaBazaInlocuita([this] { model_.incarcaListe(); });
                }
                return panou;
            };
        }
    }
    auto* ecran = new CadruTaburi(titlu, std::move(taburi));
    connect(ecran, &CadruTaburi::inapoi, this, [this] { model_.onInapoi(); });
    return ecran;
}

}  // namespace velmora::ui
