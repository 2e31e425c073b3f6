/*
 * Builds the toggles, counters and tip fields of the split bill and puts the model's values into
 * them. For a toggle, laAlegere reverses the user's flip and runs the callback, and arataAles
 * later shows what the model decided.
 */
#include "ui/service/piese_impartire_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "text/formate.h"
#include "ui/shell/cifra_view.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

QPushButton* butonComutare(const QString& text, const QString& nume, QWidget* parent) {
    QPushButton* comutare = buton(text, "btn-comutare", nume, parent);
    comutare->setCheckable(true);
    return comutare;
}

// The signals are blocked because laAlegere listens to toggled: without that, showing a choice
// would run its callback as if someone had tapped.
void arataAles(QPushButton* buton, bool ales) {
    // Qt flips a checkable button before the tap reaches the model: the model's choice wins.
    const QSignalBlocker blocare(buton);
    buton->setChecked(ales);
    if (areStil(buton, "mod-ales") != ales) {
        comutaStil(buton, "mod-ales", ales);
    }
}

void laAlegere(QPushButton* buton, QObject* context, std::function<void()> alege) {
    QObject::connect(buton, &QPushButton::toggled, context,
                     [buton, alege = std::move(alege)](bool pornit) {
                         {
                             // The inner braces end the blocking before alege runs, so the button
                             // has its signals back and the blocker no longer touches it, whatever
                             // alege does.
                             const QSignalBlocker blocare(buton);
                             buton->setChecked(!pornit);
                         }
                         alege();
                     });
}

// The three output pointers are written unchecked and must not be null. The layout comes back
// without a parent, for the caller to place.
QHBoxLayout* randNumar(const QString& ceEste, const QString& nume, QWidget* parent,
                       QPushButton** minus, QLabel** numar, QPushButton** plus) {
    auto* rand = new QHBoxLayout;
    rand->setSpacing(8);
    *minus = buton("−", "pin-tasta btn-numar", nume + "-minus", parent);
    (*minus)->setAccessibleName("Mai puține " + ceEste.toLower());
    *numar = cifra(ceEste, "impartire-numar", parent);
    (*numar)->setObjectName(nume + "-numar");
    (*numar)->setAlignment(Qt::AlignCenter);
    *plus = buton("+", "pin-tasta btn-numar", nume + "-plus", parent);
    (*plus)->setAccessibleName("Mai multe " + ceEste.toLower());
    rand->addWidget(*minus);
    rand->addWidget(*numar);
    rand->addWidget(*plus);
    return rand;
}

QLineEdit* campBacsis(const QString& ceEste, const QString& nume, QWidget* parent) {
    QLineEdit* camp = campText(nume, {}, Tastatura::Zecimal, parent);
    setStil(camp, "camp-bacsis");
    camp->setAccessibleName(ceEste);
    camp->setPlaceholderText("0,00");
    camp->setMinimumWidth(96);
    return camp;
}

void arataBacsis(QLineEdit* camp, std::int64_t bani) {
    // Rewriting the field during typing would replace a half-typed amount such as "5,".
    if (camp->hasFocus()) {
        return;
    }
    // Zero becomes an empty field, which lets the placeholder show.
    const QString text = bani == 0 ? QString() : qs(formatSuma(bani));
    if (camp->text() != text) {
        camp->setText(text);
    }
}

}  // namespace velmora::ui
