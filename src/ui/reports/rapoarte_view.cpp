/*
 * Builds the reports screen once, then redraws it from RapoarteModel whenever the model announces
 * a change. A date or session picked in the title bar goes to the model, which calls back into
 * actualizeaza(); that writes the choice back into the fields and redraws message, cards and rows.
 * The write-back does not loop, because setValoare() and arata() emit no choice. The cards are
 * made once and only their figures change, while product and person rows are deleted and made anew
 * on each redraw.
 */
#include "ui/reports/rapoarte_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/reports/afisare_raport.h"
#include "ui/reports/selector_data_view.h"
#include "ui/reports/selector_sesiune_view.h"
#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/grila_auto_layout_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// A label above its field, in the range at the bar's right end.
QWidget* campCuEticheta(const char* text, QWidget* camp, QWidget* parent) {
    auto* coloana = new QWidget(parent);
    auto* asezare = new QVBoxLayout(coloana);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(4);
    asezare->addWidget(eticheta(QString::fromUtf8(text), {}, coloana));
    asezare->addWidget(camp);
    return coloana;
}

// A summary card: its label above its figure, which a screen reader hears under that label.
QWidget* cardRaport(const CardRaport& card, const QString& nume, QLabel** valoare,
                    QWidget* parent) {
    // card.valoare is not drawn here: the figure's label is handed back through valoare, and the
    // screen fills it later with arataCifra().
    auto* cutie = new QWidget(parent);
    setStil(cutie, "card-raport");
    auto* interior = new QVBoxLayout(cutie);
    interior->setContentsMargins(16, 16, 16, 16);
    interior->setSpacing(8);
    interior->addWidget(eticheta(qs(card.eticheta), "card-eticheta", cutie));
    *valoare = cifra(qs(card.eticheta), "card-valoare", cutie);
    (*valoare)->setObjectName(nume);
    interior->addWidget(*valoare);
    return cutie;
}

// The cards share the whole width, as many to a row as fit at the least width or more each. With
// the tips card the least is wider, so that five share a row only where a month's figures still
// fit in each: at 1024 px the tips card goes to a row of its own.
constexpr int kLatimeCard = 180;
// Inside the 20 px side margins a 1024 px screen leaves at most 984 px. Five cards of 180 with
// four gaps of 12 need 948 and would share that row; at 220 they need 1148, so only four do.
constexpr int kLatimeCardCuBacsis = 220;
constexpr int kSpatiuCarduri = 12;

}  // namespace

// The model sends its first load while it is being constructed, before any widget exists. That
// works because it gets its callback only near the end of this body, and the closing
// actualizeaza() draws whatever state it has by then.
RapoarteView::RapoarteView(Executor& executor, const std::string& azi, QWidget* parent)
    : QWidget(parent), model_(std::make_unique<RapoarteModel>(executor, azi)) {
    setObjectName("rapoarte");
    setStil(this, "admin-ecran");
    auto* ecran = new QVBoxLayout(this);
    ecran->setContentsMargins(0, 0, 0, 0);
    ecran->setSpacing(0);

    auto* bara = new BaraTitlu(QString::fromUtf8(kTitluRapoarte), this);
    bara->cuInapoi();
    connect(bara, &BaraTitlu::inapoi, this, &RapoarteView::inapoi);
    auto* interval = new QWidget(bara);
    interval->setObjectName("interval");
    setStil(interval, "rapoarte-interval");
    auto* randInterval = new QHBoxLayout(interval);
    randInterval->setContentsMargins(0, 0, 0, 0);
    randInterval->setSpacing(12);
    deLa_ = new SelectorData(QString::fromUtf8(kEtichetaDeLa));
    deLa_->setObjectName("de-la");
    panaLa_ = new SelectorData(QString::fromUtf8(kEtichetaPanaLa));
    panaLa_->setObjectName("pana-la");
    randInterval->addWidget(campCuEticheta(kEtichetaDeLa, deLa_, interval));
    randInterval->addWidget(campCuEticheta(kEtichetaPanaLa, panaLa_, interval));
    sesiune_ = new SelectorSesiune;
    sesiune_->setObjectName("sesiune");
    coloanaSesiune_ = campCuEticheta(kEtichetaSesiune, sesiune_, interval);
    coloanaSesiune_->hide();
    randInterval->addWidget(coloanaSesiune_);
    bara->adaugaDreapta(interval);
    ecran->addWidget(bara);

    auto* derulare = new QScrollArea(this);
    derulare->setObjectName("continut");
    setStil(derulare, "admin-continut");
    derulare->setWidgetResizable(true);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulareTactila(derulare);
    auto* continut = new QWidget;
    auto* coloana = new QVBoxLayout(continut);
    coloana->setContentsMargins(20, 16, 20, 16);
    coloana->setSpacing(0);

    eroare_ = eticheta({}, "form-eroare", continut);
    eroare_->setObjectName("eroare");
    eroare_->setWordWrap(true);
    coloana->addWidget(eroare_);

    carduri_ = new QWidget(continut);
    carduri_->setObjectName("carduri");
    auto* marginiCarduri = new QVBoxLayout(carduri_);
    marginiCarduri->setContentsMargins(0, 0, 0, 20);
    grilaCarduri_ = new QWidget(carduri_);
    setStil(grilaCarduri_, "rapoarte-carduri");
    // An empty summary serves only to get the labels. actualizeaza() later fills valori_ by the
    // same index, so carduriRaport() has to return its cards in one fixed order.
    const std::array<CardRaport, 4> etichete = carduriRaport(SumarVanzari{});
    for (std::size_t i = 0; i < etichete.size(); ++i) {
        carduriVanzari_[i] =
            cardRaport(etichete[i], "card-" + QString::number(i), &valori_[i], grilaCarduri_);
    }
    cardBacsis_ = cardRaport({kEtichetaBacsis, {}}, "card-bacsis", &valoareBacsis_, grilaCarduri_);
    // A child of the grid's widget that is in no layout would still be drawn, over the first card,
    // so it has to be hidden as well as left out of the grid.
    cardBacsis_->hide();
    aseazaCarduri(false);
    marginiCarduri->addWidget(grilaCarduri_);
    coloana->addWidget(carduri_);

    QLabel* subtitlu = eticheta(QString::fromUtf8(kSubtitluProduse), "rapoarte-subtitlu", continut);
    setMajuscule(subtitlu);
    coloana->addWidget(subtitlu);

    lista_ = new QWidget(continut);
    lista_->setObjectName("lista");
    setStil(lista_, "admin-lista");
    randuri_ = new QVBoxLayout(lista_);
    randuri_->setContentsMargins(0, 0, 0, 0);
    randuri_->setSpacing(6);
    coloana->addWidget(lista_);

    // Only once staff has worked in the range: without it the screen stays as it was.
    ospatari_ = new QWidget(continut);
    ospatari_->setObjectName("ospatari");
    auto* sectiune = new QVBoxLayout(ospatari_);
    sectiune->setContentsMargins(0, 0, 0, 0);
    sectiune->setSpacing(6);
    QLabel* peOspatari = eticheta(QString::fromUtf8(kSubtitluOspatari), "rapoarte-subtitlu");
    setMajuscule(peOspatari);
    sectiune->addWidget(peOspatari);
    // The rows get a layout of their own, so that clearing them leaves the subtitle above in
    // place.
    randuriOspatari_ = new QVBoxLayout;
    randuriOspatari_->setSpacing(6);
    sectiune->addLayout(randuriOspatari_);
    coloana->addWidget(ospatari_);
    coloana->addStretch(1);

    derulare->setWidget(continut);
    ecran->addWidget(derulare, 1);

    connect(deLa_, &SelectorData::dataAleasa, this,
            [this](const QString& zi) { model_->setDeLa(zi.toStdString()); });
    connect(panaLa_, &SelectorData::dataAleasa, this,
            [this](const QString& zi) { model_->setPanaLa(zi.toStdString()); });
    connect(sesiune_, &SelectorSesiune::intervalAles, this, [this] { model_->alegeInterval(); });
    connect(sesiune_, &SelectorSesiune::sesiuneAleasa, this,
            [this](qlonglong id) { model_->alegeSesiune(id); });
    model_->setLaSchimbare([this] { actualizeaza(); });
    model_->incarcaSesiuni();
    actualizeaza();
}

// model_ is destroyed before the QWidget base deletes the child widgets. The model drops its
// pending answers as it goes, so its callback cannot reach a label or field that is already gone.
RapoarteView::~RapoarteView() = default;

// Often runs inside the signal of the very field that was tapped: the model announces a new choice
// at once, and again when its figures arrive. In between, the fields show the new choice over the
// earlier figures.
void RapoarteView::actualizeaza() {
    deLa_->setValoare(qs(model_->deLa()));
    panaLa_->setValoare(qs(model_->panaLa()));
    const bool dinSesiune = model_->sursa() == RapoarteModel::Sursa::Sesiune;
    deLa_->setRetras(dinSesiune);
    panaLa_->setRetras(dinSesiune);
    coloanaSesiune_->setVisible(!model_->sesiuni().empty());
    sesiune_->arata(model_->sesiuni(), model_->sesiuneAleasa());

    eroare_->setVisible(model_->eroare().has_value());
    eroare_->setText(qs(model_->eroare().value_or("")));

    carduri_->setVisible(model_->sumar().has_value());
    if (model_->sumar()) {
        const std::array<CardRaport, 4> carduri = carduriRaport(*model_->sumar());
        for (std::size_t i = 0; i < carduri.size(); ++i) {
            arataCifra(valori_[i], qs(carduri[i].valoare));
        }
        actualizeazaBacsis();
    }
    actualizeazaProduse();
    actualizeazaOspatari();
}

// Call only while model_->sumar() holds a value, as it is read unchecked.
void RapoarteView::actualizeazaBacsis() {
    const std::optional<CardRaport> card = cardBacsis(*model_->sumar());
    // The card's place in the grid is the record of what is shown, so the grid is rebuilt only
    // when that changes. Going from figures with tips to figures without, false meets true and the
    // card leaves; the next figures without tips compare false with false.
    if (card.has_value() != (grila_->indexOf(cardBacsis_) >= 0)) {
        aseazaCarduri(card.has_value());
        cardBacsis_->setVisible(card.has_value());
    }
    if (card) {
        arataCifra(valoareBacsis_, qs(card->valoare));
    }
}

void RapoarteView::aseazaCarduri(bool cuBacsis) {
    delete grila_;  // its items only: the cards stay with the grid's widget
    // The least width is given to the grid's constructor, so changing it means a new grid. The old
    // one has to go first, because a widget takes no second layout while it has one. On the first
    // call grila_ is null and the delete does nothing.
    grila_ = new GrilaAutoLayout(cuBacsis ? kLatimeCardCuBacsis : kLatimeCard, kSpatiuCarduri,
                                 grilaCarduri_, true);
    for (QWidget* card : carduriVanzari_) {
        grila_->addWidget(card);
    }
    if (cuBacsis) {
        grila_->addWidget(cardBacsis_);
    }
}

void RapoarteView::actualizeazaOspatari() {
    // takeAt() hands the item over, so both it and its row must be deleted here, the row first,
    // since it is reached through the item. The loop ends when the empty layout returns null.
    while (QLayoutItem* item = randuriOspatari_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    ospatari_->setVisible(!model_->ospatari().empty());
    for (const VanzareOspatar& ospatar : model_->ospatari()) {
        auto* rand = new QWidget(ospatari_);
        setStil(rand, "admin-rand");
        auto* asezare = new QHBoxLayout(rand);
        asezare->setContentsMargins(14, 10, 14, 10);
        asezare->setSpacing(14);
        asezare->addWidget(eticheta(qs(ospatar.nume), "rand-nume", rand), 1);
        asezare->addWidget(eticheta(qs(textNote(ospatar.nr_note)), "rand-detaliu", rand));
        asezare->addWidget(eticheta(qs(textAnulate(ospatar.bucati_anulate)), "rand-detaliu", rand));
        if (const std::optional<std::string> bacsis = textBacsis(ospatar.bacsis_bani)) {
            asezare->addWidget(eticheta(qs(*bacsis), "rand-detaliu", rand));
        }
        asezare->addWidget(eticheta(qs(formatLei(ospatar.total_bani)), "rand-suma", rand));
        randuriOspatari_->addWidget(rand);
    }
}

void RapoarteView::actualizeazaProduse() {
    // Rows can be deleted at once, without deleteLater(), because they are plain labels with no
    // signal connected: none can be the sender of the signal being handled.
    while (QLayoutItem* item = randuri_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (model_->produse().empty()) {
        const bool dinSesiune = model_->sursa() == RapoarteModel::Sursa::Sesiune;
        QLabel* gol = eticheta(QString::fromUtf8(dinSesiune ? kNicioVanzareSesiune : kNicioVanzare),
                               "setari-explicatie", lista_);
        gol->setObjectName("nicio-vanzare");
        gol->setWordWrap(true);
        randuri_->addWidget(gol);
        return;
    }
    for (const VanzareProdus& produs : model_->produse()) {
        auto* rand = new QWidget(lista_);
        setStil(rand, "admin-rand");
        auto* asezare = new QHBoxLayout(rand);
        asezare->setContentsMargins(14, 10, 14, 10);
        asezare->setSpacing(14);
        asezare->addWidget(eticheta(qs(produs.nume_produs), "rand-nume", rand), 1);
        asezare->addWidget(eticheta(qs(textBucati(produs.bucati)), "rand-detaliu", rand));
        asezare->addWidget(eticheta(qs(formatLei(produs.suma_bani)), "rand-suma", rand));
        randuri_->addWidget(rand);
    }
}

std::function<QWidget*(std::function<void()> onInapoi)> fabricaRapoarte(Executor& executor) {
    // The executor is captured by reference and must outlive both the factory and the screens it
    // makes.
    return [&executor](std::function<void()> onInapoi) -> QWidget* {
        // The date is read on each call, so a screen made after midnight starts on the new day. It
        // has no parent yet: the caller has to take it over.
        auto* ecran = new RapoarteView(executor, dataDeAzi());
        QObject::connect(ecran, &RapoarteView::inapoi, ecran, std::move(onInapoi));
        return ecran;
    };
}

}  // namespace velmora::ui
