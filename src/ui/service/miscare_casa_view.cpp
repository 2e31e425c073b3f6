/*
 * Shows the form for cash put into the drawer or taken out, and passes choices and typing straight
 * to the cash screen's model. The model holds the chosen reason, the amount and the open panel;
 * the view keeps just a copy of the reasons it has drawn. actualizeaza rebuilds the reason buttons
 * when that copy is out of date, then sets the titles, the marked reason, the amount and the
 * enabled states.
 */
#include "ui/service/miscare_casa_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/service/tastare_suma_view.h"
#include "ui/service/texte_casa.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

// Creates the widgets and connects them; the title and the amount are filled in by actualizeaza.
// The handlers use model_ by reference, so the model has to outlive the view.
MiscareCasaView::MiscareCasaView(EcranCasaModel& model, QWidget* parent)
    : QFrame(parent), model_(model) {
    setObjectName("casa-miscare");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(12);
    titlu_ = titlu({}, "pin-titlu", this);
    titlu_->setObjectName("casa-miscare-titlu");
    coloana->addWidget(titlu_);

    auto* randuri = new QHBoxLayout;
    randuri->setSpacing(32);
    auto* stanga = new QVBoxLayout;
    stanga->setSpacing(10);
    stanga->addWidget(eticheta(casa::kAlegeMotivul, "subtitlu", this));
    faraMotive_ = explicatie(casa::kFaraMotive, this);
    stanga->addWidget(faraMotive_);
    motive_ = new QVBoxLayout;
    motive_->setSpacing(8);
    stanga->addLayout(motive_);
    stanga->addStretch(1);
    renunta_ = buton(casa::kRenunta, "btn-renunta", "renunta-miscare", this);
    connect(renunta_, &QPushButton::clicked, this, [this] { model_.inchidePanoul(); });
    stanga->addWidget(renunta_, 0, Qt::AlignLeft);
    randuri->addLayout(stanga, 1);
    suma_ = new TastareSumaView(casa::kCampSuma, casa::kTastaPune, "tasta-miscare", this);
    randuri->addWidget(suma_, 1, Qt::AlignTop);
    coloana->addLayout(randuri, 1);

    // The amount can come key by key from the keypad or as a whole text from the field. Both paths
    // end in the model, and arata then shows its text, so the two can't drift apart.
    connect(suma_, &TastareSumaView::cifra, this, [this](char c) { model_.apasaCifra(c); });
    connect(suma_, &TastareSumaView::sterge, this, [this] { model_.stergeCifra(); });
    connect(suma_, &TastareSumaView::editat, this,
            [this](const QString& text) { model_.seteazaSuma(text.toStdString()); });
    connect(suma_, &TastareSumaView::confirma, this, [this] { model_.inregistreaza(); });
}

// Replaces the reason buttons. butoane_ and afisate_ are refilled together, in the same order and
// length, because actualizeaza reads both by one index. Old buttons are deleted later, through the
// event loop, in case one of them is still handling its click.
void MiscareCasaView::refaMotivele() {
    for (QPushButton* vechi : butoane_) {
        motive_->removeWidget(vechi);
        vechi->deleteLater();
    }
    butoane_.clear();
    afisate_ = model_.motive();
    for (const RandMotiv& motiv : afisate_) {
        // A reason is drawn as the PIN screen draws a name, and read as written.
        QPushButton* alege = buton({}, "pin-persoana", "motiv-" + QString::number(motiv.id), this);
        setNume(alege, qs(motiv.text));
        // The handler has its own copy of the text, so it doesn't depend on afisate_, which is
        // overwritten at the next rebuild.
        connect(alege, &QPushButton::clicked, this,
                [this, text = motiv.text] { model_.alegeMotiv(text); });
        motive_->addWidget(alege);
        butoane_.push_back(alege);
    }
}

void MiscareCasaView::actualizeaza() {
    // On the first call afisate_ is empty. If the model has no reasons either, nothing is rebuilt,
    // and the separate faraMotive_ label says so.
    if (afisate_ != model_.motive()) {
        refaMotivele();
    }
    // A panel other than Intrare is drawn as money taken out, so the view should be shown just for
    // the two movement panels.
    const bool intrare = model_.panou() == EcranCasaModel::Panou::Intrare;
    titlu_->setText(intrare ? casa::kIntrareNumerar : casa::kIesireNumerar);
    suma_->setActiune(intrare ? casa::kTastaPune : casa::kTastaScoate);
    faraMotive_->setVisible(afisate_.empty());
    const bool activ = model_.poateInregistra();
    for (std::size_t i = 0; i < butoane_.size(); ++i) {
        // The model remembers the chosen reason by its text, so the button is found by comparing
        // texts, not ids. The choice is also put in the accessible description, as the style alone
        // can't be read aloud.
        const bool ales = afisate_[i].text == model_.motiv();
        comutaStil(butoane_[i], "pin-aleasa", ales);
        butoane_[i]->setAccessibleDescription(ales ? "ales" : QString());
        butoane_[i]->setEnabled(activ);
    }
    suma_->arata(qs(model_.suma()), activ);
    renunta_->setEnabled(activ);
}

}  // namespace velmora::ui
