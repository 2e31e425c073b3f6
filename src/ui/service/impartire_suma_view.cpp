/*
 * Draws the split bill paid by amounts and passes what is pressed on to the model. The typed
 * amount, its method and the payments added so far live in the model's PlatiSuma; the widgets here
 * only show them. Keys and buttons go through peModel to the open split bill, and the new state
 * appears when actualizeaza is called with the model. That call sets texts and enabled states and
 * has refaPlatile rebuild the payment rows when the payments differ from those last drawn.
 */
#include "ui/service/impartire_suma_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/service/piese_impartire_view.h"
#include "ui/service/tastatura_suma_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int kLatimeTastatura = 320;
constexpr int kLatimePlati = 420;

}  // namespace

// Builds the keypad side and the payments side and connects them, without reading the model.
// Amounts, the marked method and the enabled states are set by actualizeaza, so it has to run
// before the view shows anything meaningful.
ImpartireSumaView::ImpartireSumaView(EcranComandaModel& ecran, QWidget* parent)
    : QWidget(parent), ecran_(ecran) {
    setObjectName("impartire-suma");
    auto* rand = new QHBoxLayout(this);
    rand->setContentsMargins(16, 14, 16, 8);
    rand->setSpacing(24);
    rand->addStretch(1);

    auto* stanga = new QWidget(this);
    stanga->setFixedWidth(kLatimeTastatura);
    auto* coloana = new QVBoxLayout(stanga);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(10);
    tastat_ = cifra("Suma", "impartire-suma-tastata", stanga);
    tastat_->setObjectName("suma-tastata");
    tastat_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    coloana->addWidget(tastat_);
    tastatura_ = new TastaturaSuma(stanga);
    // The keypad reports the key and doesn't touch the amount label; the model takes the character
    // and actualizeaza writes the resulting text.
    connect(tastatura_, &TastaturaSuma::tasta, this,
            [this](char tasta) { peModel([tasta](ImpartireNotaModel& m) { m.tasteaza(tasta); }); });
    connect(tastatura_, &TastaturaSuma::sterge, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.stergeCifra(); }); });
    coloana->addWidget(tastatura_);
    auto* moduri = new QHBoxLayout;
    moduri->setSpacing(8);
    numerar_ = butonComutare(etichetaModPlata(ModPlata::Numerar), "suma-numerar", stanga);
    card_ = butonComutare(etichetaModPlata(ModPlata::Card), "suma-card", stanga);
    // Both buttons send their choice to the model, and actualizeaza marks the two from the one
    // method stored there, so they can't end up both marked.
    for (auto [comutare, mod] :
         {std::pair{numerar_, ModPlata::Numerar}, std::pair{card_, ModPlata::Card}}) {
        laAlegere(comutare, this, [this, mod = mod] {
            peModel([mod](ImpartireNotaModel& m) { m.alegeModSuma(mod); });
        });
        moduri->addWidget(comutare, 1);
    }
    coloana->addLayout(moduri);
    auto* actiuni = new QHBoxLayout;
    actiuni->setSpacing(8);
    restul_ = buton("Restul", "btn-secundar-nota", "suma-restul", stanga);
    restul_->setAccessibleDescription("Scrie suma rămasă de plată");
    connect(restul_, &QPushButton::clicked, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.puneRestul(); }); });
    adauga_ = buton("Adaugă plata", "btn-plata", "suma-adauga", stanga);
    connect(adauga_, &QPushButton::clicked, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.adaugaPlata(); }); });
    actiuni->addWidget(restul_, 1);
    actiuni->addWidget(adauga_, 2);
    coloana->addLayout(actiuni);
    coloana->addStretch(1);
    rand->addWidget(stanga);

    auto* dreapta = new QFrame(this);
    dreapta->setObjectName("suma-plati");
    setStil(dreapta, "panou-nota");
    dreapta->setMaximumWidth(kLatimePlati);
    auto* plati = new QVBoxLayout(dreapta);
    plati->setContentsMargins(14, 14, 14, 14);
    plati->setSpacing(10);
    plati->addWidget(titlu("Plăți", {}, dreapta));
    // Created without a parent, since the scroll area takes it over in setWidget. Its name has to
    // match the "suma-lista" selector in the style sheet below, or the list would not be covered
    // by the transparent background.
    lista_ = new QWidget;
    lista_->setObjectName("suma-lista");
    randuri_ = new QVBoxLayout(lista_);
    randuri_->setContentsMargins(0, 0, 0, 0);
    randuri_->setSpacing(6);
    auto* zona = new QScrollArea(dreapta);
    zona->setFrameShape(QFrame::NoFrame);
    zona->setWidgetResizable(true);
    zona->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zona->setWidget(lista_);
    zona->setStyleSheet(
        "QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#suma-lista { "
        "background: transparent; }");
    derulareTactila(zona);
    plati->addWidget(zona, 1);
    auto* randRest = new QFrame(dreapta);
    setStil(randRest, "nota-total");
    auto* celule = new QHBoxLayout(randRest);
    celule->setContentsMargins(2, 6, 2, 6);
    celule->addWidget(eticheta("Rest", {}, randRest));
    celule->addStretch(1);
    rest_ = cifra("Rest", "linie-suma", randRest);
    rest_->setObjectName("suma-rest");
    celule->addWidget(rest_);
    plati->addWidget(randRest);
    incaseaza_ = buton("Încasează", "btn-incaseaza", "incaseaza-sume", dreapta);
    connect(incaseaza_, &QPushButton::clicked, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.incaseazaSumele(); }); });
    plati->addWidget(incaseaza_);
    // With stretches of 1, 100 and 1 the panel takes nearly all the free width until it reaches
    // kLatimePlati. What is left beyond that goes to the two sides equally and keeps the keypad
    // and the panel centred.
    rand->addWidget(dreapta, 100);
    rand->addStretch(1);
}

// Asks the order screen for its split bill at the moment of the action and does nothing when none
// is open. Handlers keep no pointer to the model for this reason.
template <typename Fapta>
void ImpartireSumaView::peModel(Fapta fapta) {
    if (ImpartireNotaModel* model = ecran_.impartire()) {
        fapta(*model);
    }
}

// Rebuilds the payment rows from the model, unless the same payments are already drawn. afisat_
// marks that a first drawing took place: afisate_ starts empty, so without the flag a bill with no
// payments would compare equal at once and the hint would not appear.
void ImpartireSumaView::refaPlatile(const ImpartireNotaModel& model) {
    const std::vector<PlataBon>& plati = model.plati().plati();
    if (afisat_ && afisate_ == plati) {
        return;
    }
    afisat_ = true;
    // A copy is kept, because a reference to the model's list would change along with it and the
    // comparison would find no difference.
    afisate_ = plati;
    scoate_.clear();
    while (QLayoutItem* item = randuri_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The "×" just pressed may be in one of these rows with its clicked signal still
            // running. The row leaves the screen at once, but its deletion waits for the event
            // loop, so the sender is not destroyed during its own signal.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    if (plati.empty()) {
        randuri_->addWidget(
            eticheta("Adaugă plățile una câte una, până la total.", "nota-goala", lista_));
    }
    // Rows are numbered from 1 for the reader, while the handler keeps the position from 0 that
    // scoatePlata takes. With three payments, "×" on row 2 sends 1; the list then differs, so it
    // is redrawn and the former row 3 becomes row 2 with position 1. A row's position thus stays
    // right as long as the rows are redrawn after each change.
    for (std::size_t i = 0; i < plati.size(); ++i) {
        auto* rand = new QFrame(lista_);
        rand->setObjectName("plata-" + QString::number(i + 1));
        setStil(rand, "nota-linie");
        auto* celule = new QHBoxLayout(rand);
        celule->setContentsMargins(10, 6, 8, 6);
        celule->setSpacing(8);
        const QString mod = etichetaModPlata(plati[i].mod);
        celule->addWidget(eticheta(QString::number(i + 1) + ". " + mod, "linie-nume", rand), 1);
        celule->addWidget(eticheta(qs(formatLei(plati[i].suma_bani)), "linie-suma", rand));
        QPushButton* scoate =
            buton("×", "btn-minus", "scoate-plata-" + QString::number(i + 1), rand);
        scoate->setAccessibleName("Scoate plata " + QString::number(i + 1));
        connect(scoate, &QPushButton::clicked, this,
                [this, i] { peModel([i](ImpartireNotaModel& m) { m.scoatePlata(i); }); });
        celule->addWidget(scoate);
        scoate_.push_back(scoate);
        randuri_->addWidget(rand);
    }
    randuri_->addStretch(1);
}

// Shows the model's current state. refaPlatile comes before the loop over scoate_, so that newly
// made "×" buttons get their enabled state in the same call.
void ImpartireSumaView::actualizeaza(const ImpartireNotaModel& model) {
    const PlatiSuma& plati = model.plati();
    // The typed text is shown as it stands, not formatted as a sum, so an unfinished entry looks
    // as it was typed: "25" gives "25 lei" and no text gives "0 lei".
    arataCifra(tastat_, plati.text().empty() ? QString("0 lei") : qs(plati.text() + " lei"));
    // The function passed for the keys refers to the model by reference, so it is meant to be
    // asked during this call and not kept. It lets the model decide key by key what may be typed
    // next.
    tastatura_->seteaza([&model](char tasta) { return model.poateTasta(tasta); },
                        model.poateStergeCifra());
    arataAles(numerar_, plati.mod() == ModPlata::Numerar);
    arataAles(card_, plati.mod() == ModPlata::Card);
    numerar_->setEnabled(model.poateSchimbaPlati());
    card_->setEnabled(model.poateSchimbaPlati());
    restul_->setEnabled(model.poatePuneRestul());
    adauga_->setEnabled(model.poateAdaugaPlata());
    refaPlatile(model);
    for (QPushButton* scoate : scoate_) {
        scoate->setEnabled(model.poateSchimbaPlati());
    }
    // The rest is asked from the model and not summed from the rows, so what is shown and what
    // poateIncasaSumele decides come from the same source.
    arataCifra(rest_, qs(formatLei(model.rest())));
    incaseaza_->setEnabled(model.poateIncasaSumele());
}

}  // namespace velmora::ui
