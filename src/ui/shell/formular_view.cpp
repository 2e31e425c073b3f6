/*
 * Supplies the common pieces from which panels build their forms and lists: boxes, labelled
 * fields, button rows, message lines and list rows. Each piece is made under the parent it is
 * given, so Qt deletes it with that parent, and the pointers the caller still needs come back as
 * the result or through an out parameter. A form is put together from the top down, since pieces
 * are appended to the box's column in the order of the calls.
 */
#include "ui/shell/formular_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/flux_layout_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

// A minimum, not a fixed width: a layout may still make the field wider.
constexpr int kLatimeCamp = 220;

}  // namespace

// Starts empty and hidden, taking no room in its layout until arataMesaj shows it.
QLabel* liniaMesaj(const QString& nume, QWidget* parent) {
    QLabel* linie = eticheta({}, "form-eroare", parent);
    linie->setObjectName(nume);
    linie->setAccessibleName("Mesaj");
    linie->setWordWrap(true);
    linie->setIndent(0);
    linie->hide();
    return linie;
}

// No message clears the text and hides the line. Visibility follows the optional, not the text, so
// an empty string that is present still shows the line.
void arataMesaj(QLabel* linie, const std::optional<std::string>& mesaj) {
    const QString text = QString::fromStdString(mesaj.value_or(""));
    linie->setText(text);
    linie->setAccessibleDescription(text);
    linie->setVisible(mesaj.has_value());
}

CutieFormular cutieFormular(const QString& antet, QWidget* parent) {
    // The outer frame carries the 14 pixel gap below the styled box, so hiding or deleting it
    // removes the box and its gap together.
    auto* suport = new QFrame(parent);
    auto* margine = new QVBoxLayout(suport);
    margine->setContentsMargins(0, 0, 0, 14);
    auto* cutie = new QFrame(suport);
    margine->addWidget(cutie);
    setStil(cutie, "admin-form");
    auto* coloana = new QVBoxLayout(cutie);
    coloana->setContentsMargins(16, 16, 16, 16);
    coloana->setSpacing(0);
    QLabel* titluCutie = titlu(antet, {}, cutie);
    titluCutie->setIndent(0);
    coloana->addWidget(titluCutie);
    return {suport, cutie, coloana, titluCutie};
}

// Appends the row at the end of the box's column, so fields meant to stand above the buttons must
// be added before this call.
ButoaneFormular butoaneFormular(const CutieFormular& cutie, const QString& textPrimar,
                                const QString& numePrimar, const QString& numeRenunta) {
    auto* butoane = new QWidget(cutie.cutie);
    QHBoxLayout* rand = randButoaneFormular(butoane);
    QPushButton* primar = buton(textPrimar, "btn-salveaza", numePrimar, butoane);
    QPushButton* renunta = buton("Renunță", "btn-renunta", numeRenunta, butoane);
    rand->addWidget(primar);
    rand->addWidget(renunta);
    // Takes the spare width, which keeps both buttons at the left at their own size.
    rand->addStretch(1);
    cutie.coloana->addWidget(butoane);
    return {primar, renunta};
}

QLabel* explicatie(const QString& text, QWidget* parent) {
    QLabel* label = eticheta(text, "setari-explicatie", parent);
    label->setWordWrap(true);
    label->setIndent(0);
    return label;
}

FluxLayout* randCampuri(QWidget* campuri) {
    setStil(campuri, "form-randuri");
    return new FluxLayout(14, campuri);
}

QWidget* campCuEticheta(const QString& text, QWidget* camp, QWidget* parent,
                        Qt::Alignment aliniere) {
    auto* bloc = new QWidget(parent);
    auto* stiva = new QVBoxLayout(bloc);
    stiva->setContentsMargins(0, 0, 0, 0);
    stiva->setSpacing(6);
    stiva->addWidget(eticheta(text, {}, bloc));
    camp->setParent(bloc);
    // The label is not linked to the field as its buddy, so the field carries the same text as its
    // accessible name.
    camp->setAccessibleName(text);
    stiva->addWidget(camp, 0, aliniere);
    return bloc;
}

QLineEdit* campText(const QString& nume, const QString& text, Tastatura tastatura,
                    QWidget* parent) {
    auto* camp = new QLineEdit(text, parent);
    camp->setObjectName(nume);
    camp->setMinimumWidth(kLatimeCamp);
    // These hints only steer the on-screen keyboard. No validator is set, so the caller must still
    // check the text it reads back.
    if (tastatura == Tastatura::Zecimal) {
        camp->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    } else if (tastatura == Tastatura::Cifre) {
        camp->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    return camp;
}

void enterApasa(QLineEdit* camp, QPushButton* buton) {
    // click() does nothing on a disabled button and otherwise emits clicked, so Enter follows the
    // same path as a tap.
    QObject::connect(camp, &QLineEdit::returnPressed, buton, &QPushButton::click);
}

// The row comes back as the result and its layout through celule, which must not be null; the
// caller fills the cells from left to right.
QFrame* randLista(const QString& nume, QWidget* parent, QHBoxLayout** celule) {
    auto* rand = new QFrame(parent);
    rand->setObjectName(nume);
    setStil(rand, "admin-rand");
    *celule = new QHBoxLayout(rand);
    (*celule)->setContentsMargins(14, 10, 14, 10);
    (*celule)->setSpacing(14);
    return rand;
}

RandPozitie randCuPozitie(std::int64_t id, const QString& text, std::int64_t pozitie,
                          QWidget* parent, QHBoxLayout** celule) {
    // The id makes the object names distinct: id 7 gives "rand-7" and "editeaza-7".
    const QString sufix = QString::number(id);
    QFrame* rand = randLista("rand-" + sufix, parent, celule);
    rand->setAccessibleName(text);
    QLabel* eticetaText = eticheta(text, "rand-nume", rand);
    // Added with stretch 1, the name takes the spare width and pushes the position and the button
    // to the right.
    lasaSaSeIngusteze(eticetaText);
    (*celule)->addWidget(eticetaText, 1);
    (*celule)->addWidget(eticheta("Poziția " + QString::number(pozitie), "rand-detaliu", rand));
    QPushButton* editeaza = buton("Editează", "btn-mic", "editeaza-" + sufix, rand);
    // Each row's button reads the same, so the description tells a screen reader which row it
    // edits.
    editeaza->setAccessibleDescription(text);
    (*celule)->addWidget(editeaza);
    return {rand, editeaza};
}

// Returns the frame to place in a panel, while randuri receives the column the rows go into.
QFrame* listaRanduri(QWidget* parent, QVBoxLayout** randuri) {
    auto* lista = new QFrame(parent);
    lista->setObjectName("lista");
    setStil(lista, "admin-lista");
    *randuri = new QVBoxLayout(lista);
    (*randuri)->setContentsMargins(0, 0, 0, 0);
    (*randuri)->setSpacing(6);
    return lista;
}

// Empties a layout so that it can be filled again; takeAt(0) gives null once nothing is left,
// which ends the loop. Only widgets held directly by the layout are deleted, not those inside a
// nested one.
void golesteLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once so that old rows are not drawn among new ones, but deleted later,
            // because the call may come from a click on a button in one of these rows.
            widget->hide();
            widget->deleteLater();
        }
        // After takeAt the item belongs to the caller; deleting it does not delete its widget.
        delete item;
    }
}

}  // namespace velmora::ui
