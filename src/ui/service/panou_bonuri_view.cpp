/*
 * Draws the kitchen tickets panel from a PanouBonuri that it owns. Buttons call the model, the
 * model calls back through setLaSchimbare(), and actualizeaza() then rebuilds all the rows. A
 * change of ticket state signalled by StareBonuriView makes the model read again, which ends in
 * the same redraw. No row is updated in place, so nothing kept in a row's widgets survives a
 * change.
 */
#include "ui/service/panou_bonuri_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/shell/bara_titlu_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stare_bonuri_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// "Masa 3 · Bucătărie · 21:05", with the kind for a slip and where it was meant for.
QString descriere(const BonBucatarie& bon) {
    // In a time written as "YYYY-MM-DD HH:MM", the five characters from position 11 are the hour
    // and minute. A text shorter than 16 is shown whole; the check also keeps substr() from
    // throwing when the text ends before position 11.
    QString text = qs(bon.masa) + " · " + qs(bon.statie_nume) + " · " +
                   qs(bon.creat_la.size() >= 16 ? bon.creat_la.substr(11, 5) : bon.creat_la);
    if (bon.tip != TipBon::Comanda) {
        text += " · " + qs(textTip(bon.tip));
    }
    if (!bon.redirectionat_de_la.empty()) {
        text += " · de la " + qs(bon.redirectionat_de_la);
    }
    return text;
}

}  // namespace

PanouBonuriView::PanouBonuriView(Executor& executor, QWidget* parent)
    : QFrame(parent), model_(std::make_unique<PanouBonuri>(executor)) {
    setObjectName("panou-bonuri");
    setStil(this, "pos-ecran");
    setAutoFillBackground(true);
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);
    auto* bara = new BaraTitlu("Bonuri bucătărie", this);
    QPushButton* inchide = buton("Închide", "btn-mic-secundar", "inchide-bonuri", bara);
    // deleteLater waits for the event loop, because the button being clicked is itself a child of
    // the panel that goes away.
    connect(inchide, &QPushButton::clicked, this, &QObject::deleteLater);
    bara->adaugaDreapta(inchide);
    coloana->addWidget(bara);

    auto* continut = new QWidget;
    auto* interior = new QVBoxLayout(continut);
    interior->setContentsMargins(24, 16, 24, 16);
    interior->setSpacing(8);
    mesaj_ = eticheta({}, "form-eroare", continut);
    mesaj_->setObjectName("bonuri-mesaj");
    mesaj_->setWordWrap(true);
    interior->addWidget(mesaj_);
    listaRanduri(continut, &randuri_);
    interior->addWidget(randuri_->parentWidget());
    interior->addStretch(1);
    auto* derulare = new QScrollArea(this);
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setWidgetResizable(true);
    derulare->setWidget(continut);
    derulareTactila(derulare);
    coloana->addWidget(derulare, 1);

    // The callback is set before the first incarca(), so the answer to that read has someone to
    // tell.
    model_->setLaSchimbare([this] { actualizeaza(); });
    // With this as the context, Qt drops the connection when the panel is destroyed, and the
    // shared instance does not call into a closed panel.
    connect(&StareBonuriView::instanta(), &StareBonuriView::bonuriSchimbate, this,
            [this] { model_->incarca(); });
    model_->incarca();
    // Draws once without counting on the read having answered; while the list is empty, the line
    // saying there are no tickets stands in for it.
    actualizeaza();
}

PanouBonuriView::~PanouBonuriView() = default;

// Can run while a click is still being handled: actioneaza() calls schimbat() directly, so the
// rows are emptied before the clicked signal of one of their buttons has returned.
void PanouBonuriView::actualizeaza() {
    golesteLayout(randuri_);
    mesaj_->setText(qs(model_->mesaj()));
    mesaj_->setVisible(!model_->mesaj().empty());
    if (model_->bonuri().empty()) {
        randuri_->addWidget(explicatie("Niciun bon de bucătărie încă.", randuri_->parentWidget()));
    }
    for (const BonBucatarie& bon : model_->bonuri()) {
        QHBoxLayout* celule = nullptr;
        QFrame* rand =
            randLista("bon-" + QString::number(bon.id), randuri_->parentWidget(), &celule);
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        QLabel* cine = eticheta(descriere(bon), "linie-nume", rand);
        lasaSaSeIngusteze(cine);
        text->addWidget(cine);
        QLabel* stare =
            eticheta(qs(textStare(bon.stare)),
                     cerePersoana(bon.stare) ? "form-eroare" : "setari-explicatie", rand);
        stare->setObjectName("bon-stare");
        text->addWidget(stare);
        if (!bon.mesaj.empty()) {
            QLabel* mesaj = eticheta(qs(bon.mesaj), "setari-explicatie", rand);
            mesaj->setWordWrap(true);
            lasaSaSeIngusteze(mesaj);
            text->addWidget(mesaj);
        }
        celule->addLayout(text, 1);
        for (ActiuneBon actiune : actiuniPosibile(bon.stare)) {
            // The object name uses the enum's number, so reordering ActiuneBon renames the buttons
            // for whoever finds them by name.
            QPushButton* fa = buton(textActiune(actiune), "btn-mic-secundar",
                                    "actiune-" + QString::number(static_cast<int>(actiune)), rand);
            // The same action repeats from row to row, so the accessible name adds the ticket it
            // belongs to.
            fa->setAccessibleName(QString("%1: %2").arg(textActiune(actiune), descriere(bon)));
            fa->setEnabled(!model_->ocupat());
            // The id is copied because bon refers into the model's list, which the next read
            // replaces while this button may still exist.
            connect(fa, &QPushButton::clicked, this,
                    [this, id = bon.id, actiune] { model_->actioneaza(id, actiune); });
            celule->addWidget(fa, 0, Qt::AlignVCenter);
        }
        randuri_->addWidget(rand);
        // An empty optional equals no id, so with no choice open no station row is drawn.
        if (model_->alegeStatiaPentru() == bon.id) {
            // The stations this ticket can go to, right under it.
            QHBoxLayout* statii = nullptr;
            QFrame* alegere = randLista("alege-statia", randuri_->parentWidget(), &statii);
            statii->addWidget(eticheta("Trimite la:", "subtitlu", alegere));
            for (const Destinatie& statie : model_->statii()) {
                QPushButton* la = buton(qs(statie.nume), "btn-mic", "statie", alegere);
                la->setAccessibleName("Trimite la " + qs(statie.nume));
                // The whole station is copied into the lambda, since a read can replace statii()
                // while the button is on screen.
                connect(la, &QPushButton::clicked, this,
                        [this, statie] { model_->trimiteLa(statie); });
                statii->addWidget(la);
            }
            QPushButton* renunta = buton("Renunță", "btn-mic-secundar", "renunta-statie", alegere);
            connect(renunta, &QPushButton::clicked, this, [this] { model_->renuntaStatie(); });
            statii->addWidget(renunta);
            statii->addStretch(1);
            randuri_->addWidget(alegere);
        }
    }
}

}  // namespace velmora::ui
