/*
 * Shows the model's open note panel and sends edits back to it. A tap on an offered note and
 * typing in the field both end in scrieNota, so the panel's text is the single value that
 * actualizeaza reads back to mark the matching button and fill the field. The buttons for offered
 * notes are rebuilt by refaAlegerile only when another panel or another number of choices is
 * shown.
 */
#include "ui/service/panou_nota_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "domain/comenzi/carte_comenzi.h"
#include "ui/shell/flux_layout_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

PanouNotaView::PanouNotaView(EcranComandaModel& model, QWidget* parent)
    : QFrame(parent), model_(model) {
    setObjectName("nota-linie-panou");
    setStil(this, "panou-produse");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(24, 20, 24, 20);
    coloana->setSpacing(12);
    titlu_ = titlu({}, "pin-titlu", this);
    titlu_->setObjectName("nota-titlu");
    titlu_->setWordWrap(true);
    coloana->addWidget(titlu_);
    QLabel* explicatie =
        eticheta("Bucătăria o vede sub produs. Alege sau scrie:", "subtitlu", this);
    explicatie->setWordWrap(true);
    coloana->addWidget(explicatie);
    alegeri_ = new QWidget(this);
    fluxAlegeri_ = new FluxLayout(8, alegeri_);
    coloana->addWidget(alegeri_);
    auto* campuri = new QWidget(this);
    FluxLayout* randCamp = randCampuri(campuri);
    text_ = campText("nota-text", {}, Tastatura::Text, campuri);
    text_->setMaxLength(static_cast<int>(kLungimeNota));
    // textEdited fires for the user's typing but not for setText, so filling the field in
    // actualizeaza does not write the note back to the model.
    connect(text_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.scrieNota(text.toStdString()); });
    randCamp->addWidget(campCuEticheta("Altă notă", text_, campuri));
    coloana->addWidget(campuri);
    coloana->addStretch(1);

    mesaj_ = eticheta({}, "form-eroare", this);
    mesaj_->setObjectName("nota-mesaj");
    mesaj_->setWordWrap(true);
    coloana->addWidget(mesaj_);
    auto* butoane = new QHBoxLayout;
    butoane->setSpacing(12);
    salveaza_ = buton("Salvează", "btn-salveaza", "salveaza-nota", this);
    connect(salveaza_, &QPushButton::clicked, this, [this] { model_.salveazaNota(); });
    enterApasa(text_, salveaza_);
    sterge_ = buton("Fără notă", "btn-renunta", "sterge-nota", this);
    connect(sterge_, &QPushButton::clicked, this, [this] { model_.stergeNota(); });
    QPushButton* renunta = buton("Renunță", "btn-renunta", "renunta-nota", this);
    connect(renunta, &QPushButton::clicked, this, [this] { model_.renuntaNota(); });
    butoane->addWidget(salveaza_);
    butoane->addWidget(sterge_);
    butoane->addWidget(renunta);
    butoane->addStretch(1);
    coloana->addLayout(butoane);
    actualizeaza();
}

void PanouNotaView::refaAlegerile(const PanouNota& panou) {
    for (QPushButton* vechi : butoane_) {
        fluxAlegeri_->removeWidget(vechi);
        // Deferred, because the button may be the one whose click is still being handled.
        vechi->deleteLater();
    }
    butoane_.clear();
    for (std::size_t i = 0; i < panou.alegeri().size(); ++i) {
        const std::string& text = panou.alegeri()[i];
        QPushButton* alege = buton(qs(text), "pin-persoana", "nota" + QString::number(i), alegeri_);
        setNume(alege, qs(text));
        // The capture copies the string although text is a reference, so the handler does not
        // depend on the panel's list staying alive.
        connect(alege, &QPushButton::clicked, this, [this, text] { model_.scrieNota(text); });
        fluxAlegeri_->addWidget(alege);
        butoane_.push_back(alege);
    }
    afisat_ = &panou;
    alegeriAfisate_ = panou.alegeri().size();
}

void PanouNotaView::actualizeaza() {
    const PanouNota* panou = model_.panouNota();
    setVisible(panou != nullptr);
    if (panou == nullptr) {
        // Forgetting the closed panel makes the next one rebuild its buttons, even if it is
        // created at the same address. The pointer is only compared, never followed.
        afisat_ = nullptr;
        return;
    }
    // Choices that arrive after the panel was opened change the count, from 0 to 3 for example,
    // and so bring in their buttons.
    if (afisat_ != panou || alegeriAfisate_ != panou->alegeri().size()) {
        refaAlegerile(*panou);
    }
    titlu_->setText(qs(panou->titlu()));
    for (std::size_t i = 0; i < butoane_.size(); ++i) {
        // The index fits both lists, since there is one button per choice and the counts were
        // matched above.
        const bool aleasa = panou->alegeri()[i] == panou->text();
        comutaStil(butoane_[i], "pin-aleasa", aleasa);
        // Says in words what the style shows by looks alone, for a screen reader.
        butoane_[i]->setAccessibleDescription(aleasa ? "aleasă" : QString());
    }
    alegeri_->setVisible(!butoane_.empty());
    // setText moves the cursor to the end, so it is skipped when the field already holds the text;
    // otherwise each letter typed in the middle of a note would throw the cursor off.
    if (text_->text().toStdString() != panou->text()) {
        text_->setText(qs(panou->text()));
    }
    text_->setEnabled(!panou->inLucru());
    salveaza_->setEnabled(panou->poateSalva());
    sterge_->setEnabled(panou->poateSterge());
    mesaj_->setText(qs(panou->mesaj()));
    mesaj_->setVisible(!panou->mesaj().empty());
}

}  // namespace velmora::ui
