/*
 * Builds the drawer screen's widgets once and from then on only shows, hides, enables and refills
 * them to match the model. A tap calls a method of the model, the model's change callback runs
 * actualizeaza(), and that rereads the phase, the panel and the message, then ends with the
 * right-hand column in actualizeazaStarea(). Both follow plain pointers, so the constructor, with
 * coloanaStare(), creates the widgets before its first actualizeaza(). deschidePeste() lays the
 * screen over another one and records what it hid there; inchide() uses that record to bring it
 * back.
 */
#include "ui/service/ecran_casa_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "text/formate.h"
#include "ui/service/deschidere_casa_view.h"
#include "ui/service/miscare_casa_view.h"
#include "ui/service/numarare_casa_view.h"
#include "ui/service/rapoarte_casa_view.h"
#include "ui/service/raport_casa.h"
#include "ui/service/raport_casa_view.h"
#include "ui/service/texte_casa.h"
#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/sesiune_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

using Faza = EcranCasaModel::Faza;
using Panou = EcranCasaModel::Panou;

constexpr int kLatimeStare = 320;

// A count or a closing still under way belongs to the open session, so the float and the actions
// stay on screen until it is done. Deschidere is not here: while the opening runs the drawer still
// counts as closed.
bool sesiuneInLucru(Faza faza) {
    return faza == Faza::Deschisa || faza == Faza::Lucru || faza == Faza::Numarare ||
           faza == Faza::Inchidere;
}

// A phase under way reads as the state it started from: Deschidere still says closed, while Lucru,
// Numarare and Inchidere fall to the default and say open. A new phase without a case of its own
// would also read as open.
QString textStare(Faza faza) {
    switch (faza) {
        case Faza::Citire:
        case Faza::Necitita:
            return casa::kStareCitire;
        case Faza::Inchisa:
        case Faza::Deschidere:
            return casa::kStareInchisa;
        case Faza::Incheiata:
            return casa::kStareIncheiata;
        default:
            return casa::kStareDeschisa;
    }
}

// "Deschisă de Ana" over "la 12.01.2027 08:05", without the name while nobody logs in.
QString textCine(const char* ce, const std::string& cine, const std::string& moment) {
    const QString cand = qs(textMoment(moment));
    return cine.empty() ? QString(ce) + " la " + cand
                        : QString(ce) + " de " + qs(cine) + "\nla " + cand;
}

}  // namespace

EcranCasaView::EcranCasaView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<EcranCasaModel>(executor)) {
    setObjectName("ecran-casa");
    setStil(this, "pos-ecran");
    setAutoFillBackground(true);
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);
    auto* bara = new BaraTitlu(casa::kTitlu, this);
    bara->cuInapoi();
    bara->setSubtitlu("Terminal " + qs(model_->terminal()));
    connect(bara, &BaraTitlu::inapoi, this, &EcranCasaView::inchide);
    coloana->addWidget(bara);

    auto* rand = new QHBoxLayout;
    rand->setContentsMargins(0, 0, 0, 0);
    rand->setSpacing(0);
    auto* lucru = new QWidget;
    lucru->setObjectName("casa-lucru");
    setStil(lucru, "panou-produse");
    auto* panouri = new QVBoxLayout(lucru);
    panouri->setContentsMargins(24, 20, 24, 20);
    panouri->setSpacing(12);
    mesaj_ = eticheta({}, "form-eroare", lucru);
    mesaj_->setObjectName("casa-mesaj");
    mesaj_->setAccessibleName("Mesaj");
    mesaj_->setWordWrap(true);
    panouri->addWidget(mesaj_);
    citire_ = eticheta(casa::kStareCitire, "subtitlu", lucru);
    panouri->addWidget(citire_);
    necitita_ = new QWidget(lucru);
    auto* reincearca = new QVBoxLayout(necitita_);
    reincearca->setContentsMargins(0, 0, 0, 0);
    QPushButton* butonReincearca =
        buton(casa::kReincearca, "btn-salveaza", "casa-reincearca", necitita_);
    connect(butonReincearca, &QPushButton::clicked, this, [this] { model_->incarca(); });
    reincearca->addWidget(butonReincearca, 0, Qt::AlignLeft);
    panouri->addWidget(necitita_);
    // This panel and the movement, count and report-list panels get the screen's own model, so a
    // change made through one of them comes back by the one callback set below and redraws the
    // whole screen.
    deschidere_ = new DeschidereCasaView(*model_, lucru);
    panouri->addWidget(deschidere_);
    indemn_ = new QWidget(lucru);
    auto* indemn = new QVBoxLayout(indemn_);
    indemn->setContentsMargins(0, 0, 0, 0);
    indemn->setSpacing(12);
    indemn->addWidget(titlu(casa::kTitluDeschisa, "pin-titlu", indemn_));
    indemn->addWidget(explicatie(casa::kExplicatieDeschisa, indemn_));
    panouri->addWidget(indemn_);
    miscare_ = new MiscareCasaView(*model_, lucru);
    panouri->addWidget(miscare_);
    numarare_ = new NumarareCasaView(*model_, lucru);
    panouri->addWidget(numarare_);
    // This view gets no model: actualizeaza() hands it the report to show, and its wish to print
    // comes back as a signal.
    raport_ = new RaportCasaView(lucru);
    connect(raport_, &RaportCasaView::tipareste, this, [this] { model_->tipareste(); });
    panouri->addWidget(raport_);
    rapoarte_ = new RapoarteCasaView(*model_, lucru);
    panouri->addWidget(rapoarte_);
    panouri->addStretch(1);
    auto* derulare = new QScrollArea;
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setWidgetResizable(true);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulare->setWidget(lucru);
    derulareTactila(derulare);
    rand->addWidget(derulare, 1);
    rand->addWidget(coloanaStare());
    coloana->addLayout(rand, 1);

    // Set once the widgets exist, since a change reported earlier would reach pointers not yet
    // set. The call at the end of the constructor draws the state the model already has by then.
    model_->setLaSchimbare([this] { actualizeaza(); });
    // Another person logged in: what they may do here.
    connect(&SesiuneView::instanta(), &SesiuneView::schimbata, this, &EcranCasaView::actualizeaza);
    actualizeaza();
}

EcranCasaView::~EcranCasaView() {
    // The callback holds `this`. The model is destroyed after this body, so without the reset a
    // change it reported then would call into a screen half gone.
    model_->setLaSchimbare({});
}

void EcranCasaView::inchide() {
    // Only widgets that were visible at opening are listed, so one that was hidden before stays
    // hidden. A QPointer turns null when its widget is deleted, which covers one destroyed while
    // this screen was open.
    for (const QPointer<QWidget>& ascuns : ascunse_) {
        if (ascuns) {
            ascuns->show();
        }
    }
    hide();
    deleteLater();  // from its own button's click
}

QWidget* EcranCasaView::coloanaStare() {
    auto* panou = new QFrame;
    panou->setObjectName("casa-stare");
    setStil(panou, "panou-nota");
    panou->setFixedWidth(kLatimeStare);
    auto* coloana = new QVBoxLayout(panou);
    coloana->setContentsMargins(14, 14, 14, 14);
    coloana->setSpacing(10);
    stare_ = titlu({}, {}, panou);
    stare_->setObjectName("casa-stare-titlu");
    stare_->setWordWrap(true);
    coloana->addWidget(stare_);
    detalii_ = eticheta({}, "subtitlu", panou);
    detalii_->setObjectName("casa-deschisa");
    detalii_->setWordWrap(true);
    coloana->addWidget(detalii_);
    randFond_ = new QFrame(panou);
    setStil(randFond_, "nota-total");
    auto* fond = new QHBoxLayout(randFond_);
    fond->setContentsMargins(2, 6, 2, 6);
    fond->addWidget(eticheta(casa::kFondInitial, {}, randFond_));
    fond->addStretch(1);
    fond_ = cifra(casa::kFondInitial, "linie-suma", randFond_);
    fond_->setObjectName("casa-fond");
    fond->addWidget(fond_);
    coloana->addWidget(randFond_);
    coloana->addStretch(1);

    intrare_ = buton(casa::kIntrareNumerar, "btn-secundar-nota", "casa-intrare", panou);
    iesire_ = buton(casa::kIesireNumerar, "btn-secundar-nota", "casa-iesire", panou);
    raportX_ = buton(casa::kRaportX, "btn-secundar-nota", "casa-raport-x", panou);
    listaRapoarte_ = buton(casa::kRapoarte, "btn-secundar-nota", "casa-rapoarte", panou);
    deschide_ = buton(casa::kDeschideCasa, "btn-incaseaza", "casa-deschide", panou);
    inchide_ = buton(casa::kInchideCasa, "btn-incaseaza", "casa-inchide", panou);
    auto* miscari = new QHBoxLayout;
    miscari->setSpacing(8);
    miscari->addWidget(intrare_, 1);
    miscari->addWidget(iesire_, 1);
    coloana->addLayout(miscari);
    auto* rapoarte = new QHBoxLayout;
    rapoarte->setSpacing(8);
    rapoarte->addWidget(raportX_, 1);
    rapoarte->addWidget(listaRapoarte_, 1);
    coloana->addLayout(rapoarte);
    coloana->addWidget(deschide_);
    coloana->addWidget(inchide_);
    connect(intrare_, &QPushButton::clicked, this, [this] { model_->alegeIntrare(); });
    connect(iesire_, &QPushButton::clicked, this, [this] { model_->alegeIesire(); });
    connect(raportX_, &QPushButton::clicked, this, [this] { model_->raportX(); });
    connect(listaRapoarte_, &QPushButton::clicked, this, [this] { model_->alegeRapoarte(); });
    // With the float's form open the main button opens the drawer with it; from anywhere else
    // it brings that form back.
    connect(deschide_, &QPushButton::clicked, this, [this] {
        if (model_->poateDeschide()) {
            model_->deschide();
        } else {
            model_->alegeDeschiderea();
        }
    });
    connect(inchide_, &QPushButton::clicked, this, [this] { model_->incepeInchiderea(); });
    return panou;
}

void EcranCasaView::actualizeazaStarea() {
    const EcranCasaModel& m = *model_;
    const Faza faza = m.faza();
    // The phase alone is not enough: the session is dereferenced below, so it must be there too.
    // The same goes for the closing in the next line.
    const bool deschisa = sesiuneInLucru(faza) && m.sesiune().has_value();
    const bool incheiata = faza == Faza::Incheiata && m.inchidere().has_value();
    stare_->setText(textStare(faza));
    if (deschisa) {
        detalii_->setText(textCine("Deschisă", m.deschisaDe(), m.sesiune()->deschisa_la));
    } else if (incheiata) {
        const RaportTura& z = m.inchidere()->raport;
        detalii_->setText(textCine("Închisă", z.inchisa_de, z.pana_la));
    }
    detalii_->setVisible(deschisa || incheiata);
    randFond_->setVisible(deschisa);
    if (deschisa) {
        arataCifra(fond_, qs(formatLei(m.sesiune()->fond_bani)));
    }
    const bool citita = faza != Faza::Citire && faza != Faza::Necitita;
    // Without the right to move cash the two buttons are gone; with it they stay in place and are
    // only greyed while the model refuses a movement.
    intrare_->setVisible(deschisa && m.areDreptMiscari());
    iesire_->setVisible(deschisa && m.areDreptMiscari());
    intrare_->setEnabled(m.poateMisca());
    iesire_->setEnabled(m.poateMisca());
    comutaStil(intrare_, "pin-aleasa", m.panou() == Panou::Intrare);
    comutaStil(iesire_, "pin-aleasa", m.panou() == Panou::Iesire);
    raportX_->setVisible(deschisa);
    raportX_->setEnabled(m.poateFaceX());
    listaRapoarte_->setVisible(citita);
    listaRapoarte_->setEnabled(m.poateVedeaRapoarte());
    comutaStil(listaRapoarte_, "pin-aleasa", m.panou() == Panou::Rapoarte);
    // The two main buttons never show together: this one needs no open session, the closing one
    // needs it. In Citire and Necitita neither shows. It is enabled when either branch of its
    // click handler has something to do.
    deschide_->setVisible(citita && !deschisa);
    deschide_->setEnabled(m.poateDeschide() || m.poateAlegeDeschiderea());
    inchide_->setVisible(deschisa);
    inchide_->setEnabled(m.poateInchide());
}

// Redraws everything from the model, so a caller need not say what changed. The phase and the
// panel decide together what is shown: in Lucru with no panel the prompt appears, in Lucru with
// Intrare the movement form, while Numarare and Inchidere show the count whatever the panel.
void EcranCasaView::actualizeaza() {
    const EcranCasaModel& m = *model_;
    const Faza faza = m.faza();
    const Panou panou = m.panou();
    arataMesaj(mesaj_, m.mesaj());
    setStil(mesaj_, m.mesajDeEroare() ? "form-eroare" : "subtitlu");
    citire_->setVisible(faza == Faza::Citire);
    necitita_->setVisible(faza == Faza::Necitita);
    const bool inchisa = faza == Faza::Inchisa || faza == Faza::Deschidere;
    deschidere_->setVisible(inchisa && panou == Panou::Niciunul);
    deschidere_->actualizeaza();
    indemn_->setVisible((faza == Faza::Deschisa || faza == Faza::Lucru) &&
                        panou == Panou::Niciunul);
    miscare_->setVisible(panou == Panou::Intrare || panou == Panou::Iesire);
    miscare_->actualizeaza();
    numarare_->setVisible(faza == Faza::Numarare || faza == Faza::Inchidere);
    numarare_->actualizeaza();
    // The report of a closing just made shows by itself until a panel is chosen. It cannot
    // coincide with raportAfisat, which needs the panel Raport, so the single report view never
    // has two sources.
    const bool zAcum = faza == Faza::Incheiata && panou == Panou::Niciunul && m.inchidere();
    const bool raportAfisat = panou == Panou::Raport && m.raport();
    raport_->setVisible(zAcum || raportAfisat);
    if (zAcum) {
        raport_->arata(*m.inchidere(), true);
    } else if (raportAfisat) {
        raport_->arata(*m.raport(), false);
    }
    raport_->setTiparire(m.poateTipari(), m.seTipareste());
    rapoarte_->setVisible(panou == Panou::Rapoarte);
    rapoarte_->actualizeaza();
    actualizeazaStarea();
}

EcranCasaView* EcranCasaView::deschidePeste(Executor& executor, QWidget* ecran) {
    auto* casa = new EcranCasaView(executor, ecran);
    for (QWidget* copil : ecran->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // findChildren() also returns the new screen, already a child of `ecran`, so it is left
        // out. Direct children are enough, because hiding a widget hides what is inside it.
        // isVisible() is false for each child while `ecran` itself is not shown, so `ecran` must
        // be on display before this call.
        if (copil != casa && copil->isVisible()) {
            copil->hide();
            casa->ascunse_.emplace_back(copil);
        }
    }
    // The screen is added to no layout, so its size is set here and kept by the event filter.
    casa->setGeometry(ecran->rect());
    ecran->installEventFilter(casa);
    casa->show();
    casa->raise();
    return casa;
}

bool EcranCasaView::eventFilter(QObject* obiect, QEvent* eveniment) {
    // rect() is in the coordinates of `ecran`, so the screen starts at its corner and covers it
    // whole. The event is only watched: the base class returns false and the resize still reaches
    // `ecran`.
    if (obiect == parentWidget() && eveniment->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QFrame::eventFilter(obiect, eveniment);
}

}  // namespace velmora::ui
