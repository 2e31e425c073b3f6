/*
 * Draws the split bill by pieces and passes taps on to the model. The constructor builds the fixed
 * frame once: the undivided list on the left and a column for each possible part on the right. A
 * tap, a finished tip field or a payment button goes through peModel to the open split bill, and
 * the handlers here don't redraw anything themselves. Drawing happens when actualizeaza is called
 * with the model: it works out what each list should hold, lets refaLista rebuild those that
 * differ, then sets totals, texts and enabled states. The rows therefore hold ids to send back,
 * not state of their own.
 */
#include "ui/service/impartire_produse_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/service/piese_impartire_view.h"
#include "ui/shell/buton_compus_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int kLatimeNeimpartite = 300;
constexpr int kLatimeParte = 264;

// Puts the widget in a scroll area, which takes ownership of it. The widget needs its object name
// before it comes here, because the style sheet is put together once from that name. With inLatime
// the area may also scroll sideways, as the row of parts does; without it the content has to fit
// the width, as the undivided list does by wrapping its text.
QScrollArea* derulare(QWidget* continut, bool inLatime) {
    auto* zona = new QScrollArea;
    zona->setFrameShape(QFrame::NoFrame);
    zona->setWidgetResizable(true);
    zona->setHorizontalScrollBarPolicy(inLatime ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    zona->setWidget(continut);
    // The area shows what is behind it; rows and parts keep their own backgrounds.
    zona->setStyleSheet(QString("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#%1 { "
                                "background: transparent; }")
                            .arg(continut->objectName()));
    derulareTactila(zona);
    return zona;
}

// Searches the bill's lines one by one and gives nullptr when none has the id. The pointer is for
// use during the redraw that asked for it; what has to last longer, such as a click handler, keeps
// the id instead.
const LinieComanda* linia(const ImpartireNotaModel& model, std::int64_t id) {
    for (const LinieComanda& linie : model.linii()) {
        if (linie.id == id) {
            return &linie;
        }
    }
    return nullptr;
}

QString id(std::int64_t din, std::int64_t linieId) {
    return QString::number(din) + "-" + QString::number(linieId);
}

}  // namespace

// No model is read here, so lists, totals and button states stay at their initial values until the
// first actualizeaza. The undivided column has a fixed width and the parts take what remains
// through the stretch of 1.
ImpartireProduseView::ImpartireProduseView(EcranComandaModel& ecran, QWidget* parent)
    : QWidget(parent), ecran_(ecran) {
    setObjectName("impartire-produse");
    auto* rand = new QHBoxLayout(this);
    rand->setContentsMargins(16, 14, 16, 8);
    rand->setSpacing(16);
    rand->addWidget(coloanaNeimpartite());
    rand->addWidget(zonaParti(), 1);
}

// The model is asked for again on each call instead of being kept, so a handler can't reach a
// split bill that was closed or replaced in the meantime. When there is none, the action is
// dropped. The template is defined in this file, above its uses, and can be used only from here.
template <typename Fapta>
void ImpartireProduseView::peModel(Fapta fapta) {
    // The split bill may have closed since the widget was drawn (a field losing its focus).
    if (ImpartireNotaModel* model = ecran_.impartire()) {
        fapta(*model);
    }
}

QWidget* ImpartireProduseView::coloanaNeimpartite() {
    auto* panou = new QFrame;
    panou->setObjectName("neimpartite");
    setStil(panou, "panou-nota");
    panou->setFixedWidth(kLatimeNeimpartite);
    auto* coloana = new QVBoxLayout(panou);
    coloana->setContentsMargins(14, 14, 14, 14);
    coloana->setSpacing(10);
    auto* antet = new QHBoxLayout;
    antet->addWidget(titlu("Neîmpărțite"));
    antet->addStretch(1);
    totalNeimpartit_ = cifra("Total neîmpărțit", "linie-suma", panou);
    totalNeimpartit_->setObjectName("neimpartit-total");
    antet->addWidget(totalNeimpartit_);
    coloana->addLayout(antet);
    explicatie_ = eticheta({}, "setari-explicatie", panou);
    explicatie_->setObjectName("neimpartite-explicatie");
    explicatie_->setWordWrap(true);
    coloana->addWidget(explicatie_);
    // The list widget starts without a parent and is owned by the scroll area once derulare has
    // placed it. Its name is set before that call, as the style sheet needs it.
    neimpartite_.widget = new QWidget;
    neimpartite_.widget->setObjectName("neimpartite-lista");
    neimpartite_.randuri = new QVBoxLayout(neimpartite_.widget);
    neimpartite_.randuri->setContentsMargins(0, 0, 0, 0);
    neimpartite_.randuri->setSpacing(6);
    coloana->addWidget(derulare(neimpartite_.widget, false), 1);
    return panou;
}

QWidget* ImpartireProduseView::zonaParti() {
    auto* zona = new QWidget;
    auto* coloana = new QVBoxLayout(zona);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(10);
    auto* sus = new QHBoxLayout;
    sus->setSpacing(12);
    sus->addWidget(eticheta("Părți", "subtitlu", zona));
    QHBoxLayout* numar = randNumar("Părți", "parti", zona, &minus_, &numar_, &plus_);
    connect(minus_, &QPushButton::clicked, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.scadeParti(); }); });
    connect(plus_, &QPushButton::clicked, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.cresteParti(); }); });
    sus->addLayout(numar);
    sus->addStretch(1);
    coloana->addLayout(sus);

    auto* rand = new QWidget;
    rand->setObjectName("parti-rand");
    auto* parti = new QHBoxLayout(rand);
    parti->setContentsMargins(0, 0, 0, 0);
    parti->setSpacing(12);
    // All kMaxParti columns are made up front, and actualizeaza shows as many as the bill has
    // parts. Numbers start at 1 and positions at 0, so parti_[0] is the column of part 1. The
    // handlers keep the number given here, so the model's parts have to come in the same order,
    // with part i + 1 at position i.
    for (std::int64_t numarParte = 1; numarParte <= kMaxParti; ++numarParte) {
        parti_.push_back(coloanaParte(numarParte, rand));
        parti->addWidget(parti_.back().cadru, 0, Qt::AlignTop);
    }
    parti->addStretch(1);
    coloana->addWidget(derulare(rand, true), 1);
    return zona;
}

// Builds one column with its handlers and returns it by value. The handlers capture the part
// number and, for the tip, the field itself, never the address of the struct, because the struct
// is moved into parti_ and may move again as that vector grows.
ImpartireProduseView::ColoanaParte ImpartireProduseView::coloanaParte(std::int64_t numar,
                                                                      QWidget* parent) {
    ColoanaParte parte{};
    const QString nume = "parte-" + QString::number(numar);
    const QString text = qs(numeParte(numar));
    parte.cadru = new QFrame(parent);
    parte.cadru->setObjectName(nume);
    setStil(parte.cadru, "impartire-parte");
    parte.cadru->setFixedWidth(kLatimeParte);
    auto* coloana = new QVBoxLayout(parte.cadru);
    coloana->setContentsMargins(12, 10, 12, 12);
    coloana->setSpacing(8);

    auto* antet = new QHBoxLayout;
    parte.antet = buton(text, "impartire-antet", nume + "-antet", parte.cadru);
    parte.antet->setCheckable(true);
    parte.antet->setAccessibleDescription("Produsele atinse vin în această parte");
    laAlegere(parte.antet, this,
              [this, numar] { peModel([numar](ImpartireNotaModel& m) { m.alegeParte(numar); }); });
    antet->addWidget(parte.antet, 1);
    parte.total = cifra("Total " + text.toLower(), "linie-suma impartire-total", parte.cadru);
    parte.total->setObjectName(nume + "-total");
    antet->addWidget(parte.total);
    coloana->addLayout(antet);
    parte.stare = eticheta({}, "impartire-platita", parte.cadru);
    parte.stare->setObjectName(nume + "-stare");
    coloana->addWidget(parte.stare);

    parte.bucati.widget = new QWidget(parte.cadru);
    parte.bucati.randuri = new QVBoxLayout(parte.bucati.widget);
    parte.bucati.randuri->setContentsMargins(0, 0, 0, 0);
    parte.bucati.randuri->setSpacing(6);
    coloana->addWidget(parte.bucati.widget);

    auto* bacsis = new QHBoxLayout;
    bacsis->setSpacing(8);
    bacsis->addWidget(eticheta("Bacșiș", "rand-detaliu", parte.cadru));
    parte.bacsis = campBacsis("Bacșiș " + text.toLower(), nume + "-bacsis", parte.cadru);
    QLineEdit* camp = parte.bacsis;
    // The signal comes on Enter or when the field loses focus, so the model gets a finished text
    // and not one call per key. The text is read from the field at that moment, then copied into
    // the function given to the model.
    connect(camp, &QLineEdit::editingFinished, this, [this, numar, camp] {
        peModel([numar, text = camp->text().toStdString()](ImpartireNotaModel& m) {
            m.scrieBacsisParte(numar, text);
        });
    });
    bacsis->addWidget(camp, 1);
    coloana->addLayout(bacsis);

    auto* plata = new QHBoxLayout;
    plata->setSpacing(8);
    parte.numerar =
        buton(etichetaModPlata(ModPlata::Numerar), "btn-plata", nume + "-numerar", parte.cadru);
    parte.card = buton(etichetaModPlata(ModPlata::Card), "btn-plata", nume + "-card", parte.cadru);
    // The same loop wires both buttons so that they differ only in the method. The init capture
    // copies mod into the handler, since the pair it names is gone by the time of a click.
    for (auto [butonPlata, mod] :
         {std::pair{parte.numerar, ModPlata::Numerar}, std::pair{parte.card, ModPlata::Card}}) {
        butonPlata->setAccessibleDescription("Încasează " + text.toLower());
        connect(butonPlata, &QPushButton::clicked, this, [this, numar, mod = mod] {
            peModel([numar, mod](ImpartireNotaModel& m) { m.incaseazaPartea(numar, mod); });
        });
        plata->addWidget(butonPlata, 1);
    }
    coloana->addLayout(plata);
    return parte;
}

void ImpartireProduseView::refaLista(Lista& lista, std::int64_t din, const Continut& continut,
                                     const ImpartireNotaModel& model) {
    if (lista.afisat == continut) {
        return;
    }
    lista.afisat = continut;
    // The button pointers are dropped before their widgets go, so actualizeazaButoane can't meet a
    // deleted one.
    lista.butoane.clear();
    // takeAt hands the layout item over to the caller, so it is deleted here, separately from its
    // widget. The stretch at the end is an item without a widget, and the loop ends when takeAt
    // returns nullptr.
    while (QLayoutItem* item = lista.randuri->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A row may hold the sender of the tap being handled: it goes once that is done, and
            // leaves the list at once.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    for (const auto& [linieId, bucati] : continut) {
        const LinieComanda* linie = linia(model, linieId);
        // Pieces whose line is not among the bill's lines have no name or price to show, so they
        // get no row.
        if (linie == nullptr) {
            continue;
        }
        auto* rand = new QFrame(lista.widget);
        rand->setObjectName("rand-" + id(din, linieId));
        setStil(rand, "nota-linie");
        auto* celule = new QHBoxLayout(rand);
        celule->setContentsMargins(4, 4, 8, 4);
        celule->setSpacing(6);
        RandBucata tinta{din, linieId, nullptr, nullptr};
        // The text wraps rather than being cut: the row is narrow and names are long.
        const QString text = QString::number(bucati) + "× " + qs(linie->nume_produs);
        tinta.bucata = new ButonCompus(rand);
        tinta.bucata->setObjectName("bucata-" + id(din, linieId));
        setStil(tinta.bucata, "impartire-bucata");
        tinta.bucata->setAccessibleName(text);
        auto* fata = new QVBoxLayout(tinta.bucata);
        fata->setContentsMargins(6, 8, 6, 8);
        QLabel* nume = eticheta(text, "impartire-bucata-text", tinta.bucata);
        nume->setWordWrap(true);
        lasaSaSeIngusteze(nume);
        // The label covers the face of the button; letting mouse events pass through it makes a
        // tap on the text count as a tap on the button.
        nume->setAttribute(Qt::WA_TransparentForMouseEvents);
        fata->addWidget(nume);
        lasaSaSeIngusteze(tinta.bucata);
        // The handler keeps the list number and the line id, not the line pointer, which is good
        // only during this redraw.
        connect(tinta.bucata, &QPushButton::clicked, this, [this, din, linieId = linieId] {
            peModel([din, linieId](ImpartireNotaModel& m) { m.atingeBucata(din, linieId); });
        });
        celule->addWidget(tinta.bucata, 1);
        // The amount is worked out from the pieces in this list, not from the quantity of the
        // whole line, so a line shared between parts shows a share in each.
        celule->addWidget(eticheta(qs(formatLei(valoareLinie(linie->pret_unitar_bani, bucati))),
                                   "linie-suma", rand));
        // For a single piece "Toate" would do what a tap on the piece does, so the button is left
        // out and the pointer stays null.
        if (bucati > 1) {
            tinta.toate = buton("Toate", "btn-mic", "toate-" + id(din, linieId), rand);
            tinta.toate->setAccessibleName("Toate: " + qs(linie->nume_produs));
            connect(tinta.toate, &QPushButton::clicked, this, [this, din, linieId = linieId] {
                peModel(
                    [din, linieId](ImpartireNotaModel& m) { m.atingeBucata(din, linieId, true); });
            });
            celule->addWidget(tinta.toate);
        }
        lista.randuri->addWidget(rand);
        lista.butoane.push_back(tinta);
    }
    // Takes up the free height below, so that a few rows stay together at the top.
    lista.randuri->addStretch(1);
}

// Kept apart from refaLista because what a tap does, and whether it is allowed, can change while
// the pieces stay the same. It runs after refaLista so that it works on the buttons now in the
// list, and it skips the null "Toate" of single pieces.
void ImpartireProduseView::actualizeazaButoane(Lista& lista, const ImpartireNotaModel& model) {
    for (const RandBucata& rand : lista.butoane) {
        const bool poate = model.poateAtingeBucata(rand.din, rand.linieId);
        const QString ceFace = qs(model.ceFaceAtingerea(rand.din));
        for (QPushButton* tinta : {rand.bucata, rand.toate}) {
            if (tinta != nullptr) {
                tinta->setEnabled(poate);
                tinta->setAccessibleDescription(ceFace);
            }
        }
    }
}

void ImpartireProduseView::actualizeaza(const ImpartireNotaModel& model) {
    Continut neimpartite;
    for (const LinieComanda& linie : model.linii()) {
        // A line with nothing left to divide is left out, so an empty result is what switches the
        // explanation below to its "all divided" text.
        if (const std::int64_t bucati = model.neimpartite(linie); bucati > 0) {
            neimpartite.emplace_back(linie.id, bucati);
        }
    }
    refaLista(neimpartite_, 0, neimpartite, model);
    actualizeazaButoane(neimpartite_, model);
    arataCifra(totalNeimpartit_, qs(formatLei(model.totalNeimpartit())));
    explicatie_->setText(neimpartite.empty() ? "Toate produsele sunt împărțite."
                                             : "Alege partea, apoi atinge produsele.");
    arataCifra(numar_, QString::number(model.parti().size()));
    minus_->setEnabled(model.poateScadeaParti());
    plus_->setEnabled(model.poateCresteParti());

    for (std::size_t i = 0; i < parti_.size(); ++i) {
        ColoanaParte& coloana = parti_[i];
        // Columns beyond the bill's parts get nullptr: with 3 parts, positions 0 to 2 are filled
        // and the others hidden. A hidden column keeps its old content, which is compared and
        // refreshed when it is shown again.
        const ParteNota* parte = i < model.parti().size() ? &model.parti()[i] : nullptr;
        coloana.cadru->setVisible(parte != nullptr);
        if (parte == nullptr) {
            continue;
        }
        const bool aleasa = parte->numar == model.parteAleasa();
        // The style is switched only when it differs, which spares restyling the column on each
        // redraw.
        if (areStil(coloana.cadru, "impartire-aleasa") != aleasa) {
            comutaStil(coloana.cadru, "impartire-aleasa", aleasa);
        }
        {
            // setChecked emits toggled when the state changes. The blocker keeps a redraw from
            // passing for a choice by the user, and its scope ends right after the call.
            const QSignalBlocker blocare(coloana.antet);
            coloana.antet->setChecked(aleasa);
        }
        coloana.antet->setEnabled(model.poateAlegeParte(parte->numar));
        // The part holds line ids and counts, so the bill's lines are passed in to supply the
        // prices.
        arataCifra(coloana.total, qs(formatLei(parte->total(model.linii()))));
        coloana.stare->setText(qs(model.stareParte(*parte)));
        coloana.stare->setVisible(parte->fixata());
        Continut bucati;
        for (const BucatiInParte& b : parte->bucati) {
            bucati.emplace_back(b.linie_id, b.bucati);
        }
        refaLista(coloana.bucati, parte->numar, bucati, model);
        actualizeazaButoane(coloana.bucati, model);
        arataBacsis(coloana.bacsis, parte->bacsis_bani);
        coloana.bacsis->setEnabled(model.poateSchimbaParte(parte->numar));
        // Cash and card are asked about separately, so one may be available while the other is
        // not.
        coloana.numerar->setEnabled(model.poateIncasaParte(parte->numar, ModPlata::Numerar));
        coloana.card->setEnabled(model.poateIncasaParte(parte->numar, ModPlata::Card));
    }
}

}  // namespace velmora::ui
