/*
 * Lays out the reports screen once and refreshes it from its model. A date picked in either field
 * goes to the model, which loads the new range and notifies; actualizeaza() then copies dates,
 * error, cards and rows back into the widgets. The cards are permanent and only change their
 * figures, while product and staff rows are deleted and made again on each refresh. The view keeps
 * no figures itself, so what is on screen follows the model's last good load.
 */
#include "ui/reports/rapoarte_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/reports/afisare_raport.h"
#include "ui/reports/selector_data_view.h"
#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/grila_auto_layout_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// A label above its date field, in the range at the bar's right end.
QWidget* campCuEticheta(const char* text, SelectorData* camp, QWidget* parent) {
    auto* coloana = new QWidget(parent);
    auto* asezare = new QVBoxLayout(coloana);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(4);
    asezare->addWidget(eticheta(QString::fromUtf8(text), {}, coloana));
    // The field is created without a parent; adding it to this layout makes the column its parent
    // and owner.
    asezare->addWidget(camp);
    return coloana;
}

}  // namespace

RapoarteView::RapoarteView(Executor& executor, const std::string& azi, QWidget* parent)
    : QWidget(parent), model_(std::make_unique<RapoarteModel>(executor, azi)) {
    setObjectName("rapoarte");
    setStil(this, "admin-ecran");
    auto* ecran = new QVBoxLayout(this);
    ecran->setContentsMargins(0, 0, 0, 0);
    ecran->setSpacing(0);

    auto* bara = new BaraTitlu(QString::fromUtf8(kTitluRapoarte), this);
    bara->cuInapoi();
    // The bar's signal is passed on as the screen's own, so whoever opened the screen decides
    // where going back leads.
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
    bara->adaugaDreapta(interval);
    ecran->addWidget(bara);

    auto* derulare = new QScrollArea(this);
    derulare->setObjectName("continut");
    setStil(derulare, "admin-continut");
    // The content follows the width of the scroll area, which suits the missing horizontal bar:
    // long texts wrap and do not scroll sideways.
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

    // The cards share the whole width, as many to a row as fit at 180 px or more each.
    carduri_ = new QWidget(continut);
    carduri_->setObjectName("carduri");
    auto* marginiCarduri = new QVBoxLayout(carduri_);
    // The gap below the cards belongs to this container, so hiding the cards removes the gap as
    // well.
    marginiCarduri->setContentsMargins(0, 0, 0, 20);
    auto* grilaWidget = new QWidget(carduri_);
    setStil(grilaWidget, "rapoarte-carduri");
    auto* grila = new GrilaAutoLayout(180, 12, grilaWidget, true);
    // A default summary is enough here, since only the labels are used. The figures are filled in
    // later by the same index.
    const std::array<CardRaport, 4> etichete = carduriRaport(SumarVanzari{});
    for (std::size_t i = 0; i < etichete.size(); ++i) {
        auto* card = new QWidget(grilaWidget);
        setStil(card, "card-raport");
        auto* interior = new QVBoxLayout(card);
        interior->setContentsMargins(16, 16, 16, 16);
        interior->setSpacing(8);
        interior->addWidget(eticheta(qs(etichete[i].eticheta), "card-eticheta", card));
        valori_[i] = cifra(qs(etichete[i].eticheta), "card-valoare", card);
        valori_[i]->setObjectName("card-" + QString::number(i));
        interior->addWidget(valori_[i]);
        grila->addWidget(card);
    }
    marginiCarduri->addWidget(grilaWidget);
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
    // The staff rows have a layout of their own inside the section, so clearing them leaves the
    // heading in place.
    randuriOspatari_ = new QVBoxLayout;
    randuriOspatari_->setSpacing(6);
    sectiune->addLayout(randuriOspatari_);
    coloana->addWidget(ospatari_);
    coloana->addStretch(1);

    // The content already has its layout at this point, as QScrollArea requires for it to show.
    // The scroll area now owns the widget, which was created without a parent.
    derulare->setWidget(continut);
    ecran->addWidget(derulare, 1);

    // An emptied field arrives as an empty text, which the model takes as a cleared date. A date
    // equal to the one held is ignored there, so writing the same value back starts no new load.
    connect(deLa_, &SelectorData::dataAleasa, this,
            [this](const QString& zi) { model_->setDeLa(zi.toStdString()); });
    connect(panaLa_, &SelectorData::dataAleasa, this,
            [this](const QString& zi) { model_->setPanaLa(zi.toStdString()); });
    model_->setLaSchimbare([this] { actualizeaza(); });
    // The model sent its first load from its own constructor, before the callback was set. This
    // call draws the starting state: both dates filled in, the cards and the staff section hidden
    // until there are figures for them.
    actualizeaza();
}

// model_ is destroyed before the base class deletes the child widgets, and its lanes drop pending
// answers, so no late result reaches a deleted label.
RapoarteView::~RapoarteView() = default;

void RapoarteView::actualizeaza() {
    deLa_->setValoare(qs(model_->deLa()));
    panaLa_->setValoare(qs(model_->panaLa()));

    // A hidden label takes no room in the column, so the content moves up when there is no error.
    eroare_->setVisible(model_->eroare().has_value());
    eroare_->setText(qs(model_->eroare().value_or("")));

    // Once a load has succeeded the summary stays set, so the cards remain visible during later
    // loads and after a failed one.
    carduri_->setVisible(model_->sumar().has_value());
    if (model_->sumar()) {
        const std::array<CardRaport, 4> carduri = carduriRaport(*model_->sumar());
        for (std::size_t i = 0; i < carduri.size(); ++i) {
            arataCifra(valori_[i], qs(carduri[i].valoare));
        }
    }
    actualizeazaProduse();
    actualizeazaOspatari();
}

void RapoarteView::actualizeazaOspatari() {
    // takeAt() hands over the item, so both it and its widget must be deleted; deleting the item
    // alone would leave the row on screen. Index 0 is taken each time because the rest move up,
    // until null marks the end.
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
        // The stretch of 1 gives the name the spare width and pushes the figures to the right
        // edge.
        asezare->addWidget(eticheta(qs(ospatar.nume), "rand-nume", rand), 1);
        asezare->addWidget(eticheta(qs(textNote(ospatar.nr_note)), "rand-detaliu", rand));
        asezare->addWidget(eticheta(qs(textAnulate(ospatar.bucati_anulate)), "rand-detaliu", rand));
        asezare->addWidget(eticheta(qs(formatLei(ospatar.total_bani)), "rand-suma", rand));
        randuriOspatari_->addWidget(rand);
    }
}

void RapoarteView::actualizeazaProduse() {
    while (QLayoutItem* item = randuri_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (model_->produse().empty()) {
        // The message sits in the row layout like any row, so the next refresh clears it in the
        // same way.
        QLabel* gol = eticheta(QString::fromUtf8(kNicioVanzare), "setari-explicatie", lista_);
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

// The returned maker keeps a reference to the executor, which must outlive it and the screens it
// makes.
std::function<QWidget*(std::function<void()> onInapoi)> fabricaRapoarte(Executor& executor) {
    return [&executor](std::function<void()> onInapoi) -> QWidget* {
        // Today is read on each call, so a screen opened after midnight starts on the new day. The
        // screen gets no parent here; the caller takes it over.
        auto* ecran = new RapoarteView(executor, dataDeAzi());
        // With the screen as context object, the connection and the stored onInapoi go away
        // together with it.
        QObject::connect(ecran, &RapoarteView::inapoi, ecran, std::move(onInapoi));
        return ecran;
    };
}

}  // namespace velmora::ui
