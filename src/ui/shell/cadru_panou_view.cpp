/*
 * Builds the shared pieces of a panel: its column, an actions row and a holder for a form. The
 * column must exist first, since the other two append to it, and the order of those calls is the
 * order from top to bottom.
 */
#include "ui/shell/cadru_panou_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/stil_view.h"

namespace velmora::ui {

QVBoxLayout* coloanaPanou(QFrame* panou) {
    setStil(panou, "admin-tab");
    auto* coloana = new QVBoxLayout(panou);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(0);
    return coloana;
}

QPushButton* randAdauga(const QString& text, QVBoxLayout* coloana, QWidget* panou) {
    auto* actiuni = new QWidget(panou);
    setStil(actiuni, "admin-actiuni");
    auto* rand = new QHBoxLayout(actiuni);
    rand->setContentsMargins(0, 0, 0, 12);
    QPushButton* adauga = buton(text, "btn-adauga", "btn-adauga", actiuni);
    rand->addWidget(adauga);
    // Takes up the spare width, so the button stays at the left.
    rand->addStretch(1);
    coloana->addWidget(actiuni);
    return adauga;
}

QVBoxLayout* locFormular(QVBoxLayout* coloana, QWidget* panou) {
    auto* suport = new QWidget(panou);
    auto* stiva = new QVBoxLayout(suport);
    // With no margins or spacing, an empty holder asks for no height of its own yet keeps the
    // form's place in the column.
    stiva->setContentsMargins(0, 0, 0, 0);
    stiva->setSpacing(0);
    coloana->addWidget(suport);
    return stiva;
}

}  // namespace velmora::ui
