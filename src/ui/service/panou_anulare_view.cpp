/*
 * Draws the removal panel from the model's current PanouAnulare and sends each tap back to the
 * model. The constructor builds the fixed frame once, while refaListele creates the reason and
 * approver buttons when the lists to show have changed. actualizeaza is the single refresh path:
 * it hides the view when no panel is open, rebuilds the lists if needed, then updates marks,
 * enabled states, dots and message. The view keeps no choice of its own, so what is shown follows
 * the model.
 */
#include "ui/service/panou_anulare_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/stil_view.h"
#include "ui/shell/tastatura_pin_view.h"

namespace velmora::ui {

namespace {

void goleste(QVBoxLayout* coloana, std::vector<QPushButton*>& butoane) {
    for (QPushButton* vechi : butoane) {
        coloana->removeWidget(vechi);
        // Deletion is deferred to the event loop because a rebuild may be set off by a click on
        // one of these buttons, whose signal is then still being delivered.
        vechi->deleteLater();
    }
    butoane.clear();
}

// A choice of the panel, drawn as the PIN screen draws a name.
QPushButton* alegere(const std::string& text, const QString& nume, QWidget* parinte) {
    // The local variable hides the helper of the same name, so the call needs the ui:: prefix.
    QPushButton* buton = ui::buton({}, "pin-persoana", nume, parinte);
    setNume(buton, qs(text));
    return buton;
}

}  // namespace

PanouAnulareView::PanouAnulareView(EcranComandaModel& model, QWidget* parent)
    : QFrame(parent), model_(model) {
    setObjectName("anulare-panou");
    setStil(this, "panou-produse");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(24, 20, 24, 20);
    coloana->setSpacing(12);
    titlu_ = titlu({}, "pin-titlu", this);
    titlu_->setObjectName("anulare-titlu");
    titlu_->setWordWrap(true);
    coloana->addWidget(titlu_);

    auto* randuri = new QHBoxLayout;
    randuri->setSpacing(32);
    // The reasons on the left.
    auto* stanga = new QVBoxLayout;
    stanga->setSpacing(10);
    QLabel* explicatie = eticheta("Bucătăria l-a primit deja. Alege motivul:", "subtitlu", this);
    explicatie->setWordWrap(true);
    stanga->addWidget(explicatie);
    motive_ = new QVBoxLayout;
    motive_->setSpacing(8);
    stanga->addLayout(motive_);
    stanga->addStretch(1);
    randuri->addLayout(stanga, 1);

    // Who approves, for someone without the right, on the right.
    aprobare_ = new QWidget(this);
    auto* aprobare = new QVBoxLayout(aprobare_);
    aprobare->setContentsMargins(0, 0, 0, 0);
    aprobare->setSpacing(10);
    QLabel* cine = eticheta("Aprobă, cu PIN-ul său:", "subtitlu", aprobare_);
    cine->setWordWrap(true);
    aprobare->addWidget(cine);
    aprobatori_ = new QVBoxLayout;
    aprobatori_->setSpacing(8);
    aprobare->addLayout(aprobatori_);
    puncte_ = eticheta({}, "pin-puncte", aprobare_);
    puncte_->setObjectName("anulare-pin");
    puncte_->setAlignment(Qt::AlignCenter);
    aprobare->addWidget(puncte_);
    // The keypad's confirm and the separate scoate_ button lead to the same model call;
    // actualizeaza shows one or the other, depending on whether approval is needed.
    tastatura_ = new TastaturaPin("Scoate", "scoate-aprobat", aprobare_);
    connect(tastatura_, &TastaturaPin::cifra, this,
            [this](char c) { model_.apasaCifraAprobare(c); });
    connect(tastatura_, &TastaturaPin::sterge, this, [this] { model_.stergeCifraAprobare(); });
    connect(tastatura_, &TastaturaPin::confirma, this, [this] { model_.confirmaAnularea(); });
    aprobare->addWidget(tastatura_);
    aprobare->addStretch(1);
    // Both columns have stretch 1 and share the width equally. When aprobare_ is hidden the layout
    // skips it and the reasons take the whole row.
    randuri->addWidget(aprobare_, 1);
    coloana->addLayout(randuri, 1);

    mesaj_ = eticheta({}, "form-eroare", this);
    mesaj_->setObjectName("anulare-mesaj");
    mesaj_->setWordWrap(true);
    coloana->addWidget(mesaj_);
    auto* butoane = new QHBoxLayout;
    butoane->setSpacing(12);
    scoate_ = buton("Scoate", "btn-salveaza", "scoate-anulare", this);
    connect(scoate_, &QPushButton::clicked, this, [this] { model_.confirmaAnularea(); });
    QPushButton* renunta = buton("Renunță", "btn-renunta", "renunta-anulare", this);
    connect(renunta, &QPushButton::clicked, this, [this] { model_.renuntaAnulare(); });
    butoane->addWidget(scoate_);
    butoane->addWidget(renunta);
    butoane->addStretch(1);
    coloana->addLayout(butoane);
    // Must stay last, since it uses the label, keypad and button pointers assigned above.
    actualizeaza();
}

// Replaces both button lists and records what they were drawn from, so that actualizeaza can tell
// when they are out of date. Buttons are added in the order of the panel's lists, which the index
// matching there relies on.
void PanouAnulareView::refaListele(const PanouAnulare& panou) {
    goleste(motive_, butoaneMotive_);
    for (const RandMotiv& motiv : panou.motive()) {
        QPushButton* alege = alegere(motiv.text, "motiv" + QString::number(motiv.id), this);
        // The text is copied into the handler because the button can outlive the panel's own list,
        // which primesteListe replaces.
        connect(alege, &QPushButton::clicked, this,
                [this, text = motiv.text] { model_.alegeMotiv(text); });
        motive_->addWidget(alege);
        butoaneMotive_.push_back(alege);
    }
    goleste(aprobatori_, butoaneAprobatori_);
    for (const Aprobator& aprobator : panou.aprobatori()) {
        QPushButton* alege =
            alegere(aprobator.nume, "aprobator" + QString::number(aprobator.id), aprobare_);
        connect(alege, &QPushButton::clicked, this,
                [this, id = aprobator.id] { model_.alegeAprobator(id); });
        aprobatori_->addWidget(alege);
        butoaneAprobatori_.push_back(alege);
    }
    // Kept for comparing identity; the lists themselves are read through the panel the model
    // returns.
    afisat_ = &panou;
    motiveAfisate_ = panou.motive().size();
    aprobatoriAfisati_ = panou.aprobatori().size();
}

void PanouAnulareView::actualizeaza() {
    const PanouAnulare* panou = model_.panouAnulare();
    setVisible(panou != nullptr);
    if (panou == nullptr) {
        // Forgetting the pointer forces a rebuild at the next opening, even if the new panel
        // happens to be allocated at the same address.
        afisat_ = nullptr;
        return;
    }
    // A new panel starts with empty lists that are filled later, so a count going from 0 to 5
    // triggers a rebuild, while a typed digit leaves the buttons in place.
    if (afisat_ != panou || motiveAfisate_ != panou->motive().size() ||
        aprobatoriAfisati_ != panou->aprobatori().size()) {
        refaListele(*panou);
    }
    titlu_->setText(qs(panou->titlu()));
    // After the check above there are as many buttons as reasons, so the same index is valid in
    // both.
    for (std::size_t i = 0; i < butoaneMotive_.size(); ++i) {
        const bool ales = panou->motive()[i].text == panou->motiv();
        comutaStil(butoaneMotive_[i], "pin-aleasa", ales);
        butoaneMotive_[i]->setAccessibleDescription(ales ? "ales" : QString());
    }
    for (std::size_t i = 0; i < butoaneAprobatori_.size(); ++i) {
        // An empty optional equals no id, so no approver is marked before one is chosen.
        const bool ales = panou->aprobator() == panou->aprobatori()[i].id;
        comutaStil(butoaneAprobatori_[i], "pin-aleasa", ales);
        butoaneAprobatori_[i]->setAccessibleDescription(ales ? "ales" : QString());
    }
    aprobare_->setVisible(panou->cereAprobare());
    scoate_->setVisible(!panou->cereAprobare());
    scoate_->setEnabled(panou->poateScoate());
    // Typing needs a chosen approver and no job in progress. With 8 digits typed the first flag
    // below turns false while the second stays true, so a digit can still be taken back.
    const bool tasteaza = panou->aprobator().has_value() && !panou->inLucru();
    tastatura_->seteaza(tasteaza && panou->cifre() < PanouAnulare::kCifreMaxime,
                        tasteaza && panou->cifre() > 0, panou->poateScoate());
    // The panel gives out the number of digits and not the digits, so 4 typed digits arrive here
    // as 4 dots.
    puncte_->setText(QString("●").repeated(static_cast<int>(panou->cifre())));
    puncte_->setAccessibleName(QString("PIN: %1 cifre").arg(panou->cifre()));
    mesaj_->setText(qs(panou->mesaj()));
    mesaj_->setVisible(!panou->mesaj().empty());
}

}  // namespace velmora::ui
