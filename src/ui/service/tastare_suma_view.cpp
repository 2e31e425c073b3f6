#include "ui/service/tastare_suma_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tastatura_pin_view.h"

namespace velmora::ui {

namespace {

// Wide enough for an action key of a word ("Deschide", "Salvează") at the keys' size.
constexpr int kLatimeTastatura = 372;

}  // namespace

TastareSumaView::TastareSumaView(const QString& eticheta, const QString& actiune,
                                 const QString& numeActiune, QWidget* parent)
    : QWidget(parent) {
    setStil(this, "form-randuri");
    setMaximumWidth(kLatimeTastatura);
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(12);
    camp_ = campText("camp-suma", {}, Tastatura::Zecimal, this);
    camp_->setPlaceholderText("0");
    // Lei, and at most two digits of bani after a comma or a point.
    camp_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}([,.][0-9]{0,2})?"), camp_));
    coloana->addWidget(campCuEticheta(eticheta, camp_, this));
    tastatura_ = new TastaturaPin(actiune, numeActiune, this);
    actiune_ = tastatura_->findChild<QPushButton*>(numeActiune);
    coloana->addWidget(tastatura_);
    connect(tastatura_, &TastaturaPin::cifra, this, &TastareSumaView::cifra);
    connect(tastatura_, &TastaturaPin::sterge, this, &TastareSumaView::sterge);
    connect(tastatura_, &TastaturaPin::confirma, this, &TastareSumaView::confirma);
    // Changed, not only edited: text set over the accessibility bus counts as typed.
    connect(camp_, &QLineEdit::textChanged, this, &TastareSumaView::editat);
    connect(camp_, &QLineEdit::returnPressed, this, &TastareSumaView::confirma);
}

void TastareSumaView::arata(const QString& suma, bool activ) {
    if (camp_->text() != suma) {
        const QSignalBlocker blocare(camp_);
        camp_->setText(suma);
    }
    camp_->setEnabled(activ);
    tastatura_->seteaza(activ, activ && !suma.isEmpty(), activ);
}

void TastareSumaView::setActiune(const QString& actiune) {
    if (actiune_ != nullptr && actiune_->text() != actiune) {
        actiune_->setText(actiune);
    }
}

}  // namespace velmora::ui
