/*
 * Draws the PIN entry from the login model and turns taps and keys into calls on it. The handlers
 * change no widgets themselves: new state appears when actualizeaza runs, which reads the model
 * afresh and sets the names, dots, keypad and message. refaNumele keeps afisate_ and butoaneNume_
 * in step, index for index, and actualizeaza relies on that to mark the chosen person.
 */
#include "ui/shell/ecran_pin_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/shell/stil_view.h"
#include "ui/shell/tastatura_pin_view.h"

namespace velmora::ui {

namespace {

constexpr char kTitlu[] = "Cine lucrează?";
constexpr char kAlegeNumele[] = "Atinge-ți numele, apoi scrie PIN-ul.";

}  // namespace

// Only a reference to the model is kept, so the model must outlive the screen.
EcranPin::EcranPin(AutentificareModel& model, QWidget* parent) : QFrame(parent), model_(model) {
    setObjectName("ecranPin");
    setStil(this, "pin-ecran");
    // Lets the screen itself take keyboard focus, which keyPressEvent needs to receive typed
    // digits.
    setFocusPolicy(Qt::StrongFocus);
    auto* rand = new QHBoxLayout(this);
    rand->setContentsMargins(48, 40, 48, 40);
    rand->setSpacing(48);

    // The names, in a column that scrolls when the staff is long.
    auto* stanga = new QVBoxLayout;
    stanga->addWidget(titlu(kTitlu, "pin-titlu"));
    stanga->addWidget(eticheta(kAlegeNumele, "subtitlu"));
    auto* lista = new QWidget;
    setStil(lista, "pin-lista");
    nume_ = new QVBoxLayout(lista);
    nume_->setContentsMargins(0, 0, 0, 0);
    nume_->setSpacing(10);
    // Stays the last item, as refaNumele inserts each name just before it; a short list then sits
    // at the top.
    nume_->addStretch();
    auto* derulare = new QScrollArea;
    derulare->setObjectName("numePersonal");
    derulare->setWidget(lista);
    derulare->setWidgetResizable(true);
    derulare->setFrameShape(QFrame::NoFrame);
    derulareTactila(derulare);
    stanga->addWidget(derulare, 1);
    rand->addLayout(stanga, 3);

    // The dots, the keypad and the message.
    auto* dreapta = new QVBoxLayout;
    dreapta->setSpacing(14);
    puncte_ = eticheta({}, "pin-puncte");
    puncte_->setObjectName("pinCifre");
    puncte_->setAlignment(Qt::AlignCenter);
    dreapta->addWidget(puncte_);
    tastatura_ = new TastaturaPin("Intră", "intra");
    connect(tastatura_, &TastaturaPin::cifra, this, [this](char c) { model_.apasaCifra(c); });
    connect(tastatura_, &TastaturaPin::sterge, this, [this] { model_.stergeCifra(); });
    connect(tastatura_, &TastaturaPin::confirma, this, [this] { model_.intra(); });
    dreapta->addWidget(tastatura_);
    mesaj_ = eticheta({}, "form-eroare");
    mesaj_->setObjectName("mesajPin");
    mesaj_->setWordWrap(true);
    mesaj_->setAlignment(Qt::AlignCenter);
    dreapta->addWidget(mesaj_);
    dreapta->addStretch();
    rand->addLayout(dreapta, 2);

    // Comes last because it writes to the dots, the keypad and the message label, which must exist
    // by now.
    actualizeaza();
}

void EcranPin::refaNumele() {
    for (QPushButton* vechi : butoaneNume_) {
        nume_->removeWidget(vechi);
        // Deleted later, so a button whose click is still being handled is not destroyed under it.
        vechi->deleteLater();
    }
    butoaneNume_.clear();
    // A copy, so that actualizeaza can tell when the model's list has changed since the buttons
    // were made.
    afisate_ = model_.persoane();
    for (const RandPersoana& persoana : afisate_) {
        QPushButton* numele = buton({}, "pin-persoana", "persoana" + QString::number(persoana.id));
        setNume(numele, qs(persoana.nume));
        // The id is captured by value because persoana refers into afisate_, which the next
        // rebuild replaces.
        connect(numele, &QPushButton::clicked, this,
                [this, id = persoana.id] { model_.alegePersoana(id); });
        // With only the stretch, count() is 1 and the first name goes to 0; then count() is 2 and
        // the second goes to 1. The names keep the model's order.
        nume_->insertWidget(nume_->count() - 1, numele);
        butoaneNume_.push_back(numele);
    }
}

void EcranPin::actualizeaza() {
    // The buttons are rebuilt only when the list differs, so typing a digit does not replace them.
    if (afisate_ != model_.persoane()) {
        refaNumele();
    }
    for (std::size_t i = 0; i < afisate_.size(); ++i) {
        // With nobody chosen the optional is empty and equals no id, so no name is marked.
        const bool aleasa = model_.persoanaAleasa() == afisate_[i].id;
        comutaStil(butoaneNume_[i], "pin-aleasa", aleasa);
        butoaneNume_[i]->setAccessibleDescription(aleasa ? "aleasă" : QString());
    }
    const bool asteapta = model_.stare() == AutentificareModel::Stare::Verifica;
    const QString puncte = QString("●").repeated(static_cast<int>(model_.cifre()));
    puncte_->setText(asteapta ? "Se verifică…" : puncte);
    // The dots say how many digits, never which: that is what a screen reader hears too.
    puncte_->setAccessibleName(asteapta ? "Se verifică PIN-ul"
                                        : QString("PIN: %1 cifre").arg(model_.cifre()));
    // False while the PIN is being checked, which turns off the first two flags below. With a
    // person chosen and eight digits typed, the first is false and the second true; with none
    // typed it is the other way round.
    const bool tasteaza =
        model_.stare() == AutentificareModel::Stare::CerePin && model_.persoanaAleasa().has_value();
    tastatura_->seteaza(tasteaza && model_.cifre() < AutentificareModel::kCifreMaxime,
                        tasteaza && model_.cifre() > 0, model_.poateIntra());
    mesaj_->setText(model_.mesaj() ? qs(*model_.mesaj()) : QString());
    // A hidden label takes no room in the column, so an absent message leaves no gap.
    mesaj_->setVisible(model_.mesaj().has_value());
}

void EcranPin::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys reach the model without passing the keypad's enabled flags, so limits on length and
    // state have to hold in the model as well.
    if (text.size() == 1 && text.at(0).isDigit()) {
        model_.apasaCifra(static_cast<char>(text.at(0).toLatin1()));
    } else if (event->key() == Qt::Key_Backspace) {
        model_.stergeCifra();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        model_.intra();
    } else {
        // Other keys go to the base class, which leaves them unaccepted so that a parent widget
        // can handle them.
        QFrame::keyPressEvent(event);
    }
}

}  // namespace velmora::ui
