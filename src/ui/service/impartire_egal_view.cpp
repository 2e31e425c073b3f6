/*
 * Draws the split of a bill in equal shares and turns taps into calls on the split model. The
 * constructor creates a row for each possible share, up to kMaxParti; actualizeaza then shows as
 * many as the model has and fills them in. No part of the division is stored here: a handler asks
 * the order screen for its current split model and changes that, and the result becomes visible
 * when actualizeaza is next called.
 */
#include "ui/service/impartire_egal_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/service/piese_impartire_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr int kLatimeCote = 720;

}  // namespace

ImpartireEgalView::ImpartireEgalView(EcranComandaModel& ecran, QWidget* parent)
    : QWidget(parent), ecran_(ecran) {
    setObjectName("impartire-egal");
    // The shares keep a readable width, in the middle of a wide window.
    auto* exterior = new QHBoxLayout(this);
    exterior->setContentsMargins(16, 14, 16, 8);
    auto* continut = new QWidget(this);
    continut->setMaximumWidth(kLatimeCote);
    exterior->addStretch(1);
    // Stretch 100 against 1 on either side gives the content nearly all the width until it reaches
    // its maximum; the sides share what remains. In a window 1000 wide, the margins leave 968, so
    // the content gets 720 and each side about 124.
    exterior->addWidget(continut, 100);
    exterior->addStretch(1);
    auto* coloana = new QVBoxLayout(continut);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(12);

    auto* sus = new QHBoxLayout;
    sus->setSpacing(12);
    sus->addWidget(eticheta("Număr de părți", "subtitlu", continut));
    // randNumar fills minus_, numar_ and plus_ through the pointers it is given, so it has to run
    // before the two connects below.
    sus->addLayout(randNumar("Părți egale", "cote", continut, &minus_, &numar_, &plus_));
    connect(minus_, &QPushButton::clicked, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.scadeCote(); }); });
    connect(plus_, &QPushButton::clicked, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.cresteCote(); }); });
    sus->addStretch(1);
    coloana->addLayout(sus);
    regula_ = cifra("Regula împărțirii", "impartire-regula", continut);
    regula_->setObjectName("cote-regula");
    regula_->setWordWrap(true);
    coloana->addWidget(regula_);

    auto* lista = new QWidget;
    lista->setObjectName("cote-lista");
    auto* randuri = new QVBoxLayout(lista);
    randuri->setContentsMargins(0, 0, 0, 0);
    randuri->setSpacing(6);
    // Row i stands for share i for good: randCota fixes the index in the row's handlers, and
    // actualizeaza addresses cote_ by the same index.
    for (int cota = 0; cota < kMaxParti; ++cota) {
        cote_.push_back(randCota(cota, lista));
        randuri->addWidget(cote_.back().rand);
    }
    randuri->addStretch(1);
    auto* zona = new QScrollArea(continut);
    zona->setFrameShape(QFrame::NoFrame);
    zona->setWidgetResizable(true);
    zona->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zona->setWidget(lista);
    // cote-lista is matched by the object name set above, so the name and this rule must change
    // together.
    zona->setStyleSheet(
        "QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#cote-lista { "
        "background: transparent; }");
    derulareTactila(zona);
    coloana->addWidget(zona, 1);

    auto* jos = new QHBoxLayout;
    jos->setSpacing(16);
    deIncasat_ = cifra("De încasat", "nota-total-text", continut);
    deIncasat_->setObjectName("cote-de-incasat");
    deIncasat_->setWordWrap(true);
    jos->addWidget(deIncasat_, 1);
    incaseaza_ = buton("Încasează", "btn-incaseaza", "incaseaza-egal", continut);
    incaseaza_->setMinimumWidth(240);
    connect(incaseaza_, &QPushButton::clicked, this,
            [this] { peModel([](ImpartireNotaModel& m) { m.incaseazaEgal(); }); });
    jos->addWidget(incaseaza_);
    coloana->addLayout(jos);
}

// Runs fapta on the split model if one is open and drops the event otherwise. The pointer is asked
// for at each event and not kept, because the split may have been closed in the meantime.
template <typename Fapta>
void ImpartireEgalView::peModel(Fapta fapta) {
    if (ImpartireNotaModel* model = ecran_.impartire()) {
        fapta(*model);
    }
}

// cota counts from 0, as in the model, while names and captions count from 1: cota 0 gives the row
// "cota-1" with the text of numeParte(1).
ImpartireEgalView::RandCota ImpartireEgalView::randCota(int cota, QWidget* parent) {
    const QString nume = "cota-" + QString::number(cota + 1);
    const QString text = qs(numeParte(cota + 1));
    RandCota rand{};
    rand.rand = new QFrame(parent);
    rand.rand->setObjectName(nume);
    setStil(rand.rand, "admin-rand");
    auto* celule = new QHBoxLayout(rand.rand);
    celule->setContentsMargins(12, 8, 12, 8);
    celule->setSpacing(10);
    celule->addWidget(eticheta(text, "linie-nume", rand.rand), 1);
    rand.suma = cifra(text, "linie-suma impartire-total", rand.rand);
    rand.suma->setObjectName(nume + "-suma");
    rand.suma->setMinimumWidth(96);
    rand.suma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    celule->addWidget(rand.suma);
    rand.numerar = butonComutare(etichetaModPlata(ModPlata::Numerar), nume + "-numerar", rand.rand);
    rand.card = butonComutare(etichetaModPlata(ModPlata::Card), nume + "-card", rand.rand);
    for (auto [comutare, mod] :
         {std::pair{rand.numerar, ModPlata::Numerar}, std::pair{rand.card, ModPlata::Card}}) {
        // The two captions are the same in each row; the description tells a screen reader which
        // share the button belongs to.
        comutare->setAccessibleDescription(text);
        comutare->setMinimumWidth(96);
        // mod = mod is needed because a structured binding cannot be captured by its plain name
        // before C++20.
        laAlegere(comutare, this, [this, cota, mod = mod] {
            peModel([cota, mod](ImpartireNotaModel& m) { m.alegeModCota(cota, mod); });
        });
        celule->addWidget(comutare);
    }
    celule->addSpacing(6);
    celule->addWidget(eticheta("Bacșiș", "rand-detaliu", rand.rand));
    rand.bacsis = campBacsis("Bacșiș " + text.toLower(), nume + "-bacsis", rand.rand);
    QLineEdit* camp = rand.bacsis;
    // editingFinished comes on Enter or when the field loses focus, not at each key, so a
    // half-typed amount is not parsed. The text is read at that moment.
    connect(camp, &QLineEdit::editingFinished, this, [this, cota, camp] {
        peModel([cota, text = camp->text().toStdString()](ImpartireNotaModel& m) {
            m.scrieBacsisCota(cota, text);
        });
    });
    camp->setMaximumWidth(120);
    celule->addWidget(camp);
    return rand;
}

void ImpartireEgalView::actualizeaza(const ImpartireNotaModel& model) {
    const CoteEgale& cote = model.cote();
    arataCifra(numar_, QString::number(cote.numar()));
    minus_->setEnabled(model.poateScadeaCote());
    plus_->setEnabled(model.poateCresteCote());
    arataCifra(regula_, qs(cote.regula(model.total())));
    // Expected to hold an amount for every share shown: at() below throws if there are fewer.
    const std::vector<std::int64_t> sume = cote.sume(model.total());
    std::int64_t bacsis = 0;
    for (int cota = 0; cota < static_cast<int>(cote_.size()); ++cota) {
        RandCota& rand = cote_[static_cast<std::size_t>(cota)];
        const bool arata = cota < cote.numar();
        // With 3 shares, rows 0 to 2 are shown and the others hidden. A hidden row keeps its old
        // content, which is refilled in the pass that shows it again.
        rand.rand->setVisible(arata);
        if (!arata) {
            continue;
        }
        arataCifra(rand.suma, qs(formatLei(sume.at(static_cast<std::size_t>(cota)))));
        // Both buttons are set from the model, so the mark follows what it accepted and not the
        // tap itself.
        arataAles(rand.numerar, cote.mod(cota) == ModPlata::Numerar);
        arataAles(rand.card, cote.mod(cota) == ModPlata::Card);
        arataBacsis(rand.bacsis, cote.bacsis(cota));
        for (QWidget* control :
             {static_cast<QWidget*>(rand.numerar), static_cast<QWidget*>(rand.card),
              static_cast<QWidget*>(rand.bacsis)}) {
            control->setEnabled(model.poateSchimbaCote());
        }
        bacsis += cote.bacsis(cota);
    }
    // Tips are shown beside the total, not added to it: a total of 10000 with tips of 500, 0 and
    // 500 gives formatLei(10000), then " + bacșiș " and formatLei(1000). Without tips the second
    // half is left out.
    std::string text = "De încasat: " + formatLei(model.total());
    if (bacsis > 0) {
        text += " + bacșiș " + formatLei(bacsis);
    }
    arataCifra(deIncasat_, qs(text));
    incaseaza_->setEnabled(model.poateIncasaEgal());
}

}  // namespace velmora::ui
