/*
 * Lays out a PIN keypad and turns its taps into signals; it stores no digits, so its owner
 * collects them and uses seteaza() to decide which keys react.
 */
#include "ui/shell/tastatura_pin_view.h"

#include <QGridLayout>
#include <QPushButton>

#include "ui/shell/stil_view.h"

namespace velmora::ui {

TastaturaPin::TastaturaPin(const QString& actiune, const QString& numeActiune, QWidget* parent)
    : QWidget(parent) {
    auto* grila = new QGridLayout(this);
    grila->setContentsMargins(0, 0, 0, 0);
    grila->setSpacing(10);
    for (int valoare = 0; valoare <= 9; ++valoare) {
        const QString text = QString::number(valoare);
        QPushButton* tasta = buton(text, "pin-tasta", "cifra" + text, this);
        // '0' + valoare gives the digit's character, so key 7 emits '7'.
        connect(tasta, &QPushButton::clicked, this,
                [this, valoare] { emit cifra(static_cast<char>('0' + valoare)); });
        // Cells count from the top left, three to a row: 7 goes to cell 6, row 2, column 0, while
        // 0 goes to cell 10, row 3, column 1, between the two keys added below.
        const int loc = valoare == 0 ? 10 : valoare - 1;
        grila->addWidget(tasta, loc / 3, loc % 3);
        cifre_.push_back(tasta);
    }
    sterge_ = buton("⌫", "pin-tasta", "stergeCifra", this);
    sterge_->setAccessibleName("Șterge o cifră");
    connect(sterge_, &QPushButton::clicked, this, &TastaturaPin::sterge);
    grila->addWidget(sterge_, 3, 0);
    actiune_ = buton(actiune, "pin-tasta btn-salveaza", numeActiune, this);
    connect(actiune_, &QPushButton::clicked, this, &TastaturaPin::confirma);
    grila->addWidget(actiune_, 3, 2);
}

void TastaturaPin::seteaza(bool cifre, bool sterge, bool actiune) {
    for (QPushButton* tasta : cifre_) {
        tasta->setEnabled(cifre);
    }
    sterge_->setEnabled(sterge);
    actiune_->setEnabled(actiune);
}

}  // namespace velmora::ui
