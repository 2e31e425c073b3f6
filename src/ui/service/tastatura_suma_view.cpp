/*
 * An amount's keypad, built once by the constructor; each tap leaves as a signal, and seteaza
 * switches the keys on and off.
 */
#include "ui/service/tastatura_suma_view.h"

#include <QGridLayout>
#include <QPushButton>

#include "ui/shell/stil_view.h"

namespace velmora::ui {

TastaturaSuma::TastaturaSuma(QWidget* parent) : QWidget(parent) {
    auto* grila = new QGridLayout(this);
    grila->setContentsMargins(0, 0, 0, 0);
    grila->setSpacing(8);
    const QString ordine = "123456789,0";
    // Position gives the cell: the comma, at 9, opens row 3 and 0 follows it, leaving column 2 for
    // the erase key.
    for (int loc = 0; loc < ordine.size(); ++loc) {
        const char c = ordine[loc].toLatin1();
        const QString nume = c == ',' ? QString("tasta-virgula") : "tasta-" + QString(c);
        QPushButton* cheie = buton(QString(c), "pin-tasta", nume, this);
        if (c == ',') {
            cheie->setAccessibleName("Virgulă");
        }
        // c is captured by value, since it ends with each turn of the loop.
        connect(cheie, &QPushButton::clicked, this, [this, c] { emit tasta(c); });
        grila->addWidget(cheie, loc / 3, loc % 3);
        taste_[c] = cheie;
    }
    sterge_ = buton("⌫", "pin-tasta", "tasta-sterge", this);
    sterge_->setAccessibleName("Șterge o cifră");
    connect(sterge_, &QPushButton::clicked, this, &TastaturaSuma::sterge);
    grila->addWidget(sterge_, 3, 2);
}

// `poate` is asked once per key during the call and is not kept, so call again whenever the
// answers change.
void TastaturaSuma::seteaza(const std::function<bool(char)>& poate, bool sterge) {
    for (auto& [c, cheie] : taste_) {
        cheie->setEnabled(poate(c));
    }
    sterge_->setEnabled(sterge);
}

}  // namespace velmora::ui
