/*
 * Lays out the opening form and passes what is typed or tapped to the model, which alone holds the
 * amount. actualizeaza goes the other way, writing the model's text and whether it can open back
 * into the keypad.
 */
#include "ui/service/deschidere_casa_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/service/tastare_suma_view.h"
#include "ui/service/texte_casa.h"
#include "ui/shell/formular_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

DeschidereCasaView::DeschidereCasaView(EcranCasaModel& model, QWidget* parent)
    : QFrame(parent), model_(model) {
    setObjectName("casa-deschidere");
    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(12);
    coloana->addWidget(titlu(casa::kDeschideCasa, "pin-titlu", this));
    coloana->addWidget(explicatie(casa::kExplicatieDeschidere, this));
    suma_ = new TastareSumaView(casa::kCampFond, casa::kTastaDeschide, "tasta-deschide", this);
    coloana->addWidget(suma_);
    // Takes up the spare height, so the form stays together at the top.
    coloana->addStretch(1);
    connect(suma_, &TastareSumaView::cifra, this, [this](char c) { model_.apasaCifra(c); });
    connect(suma_, &TastareSumaView::sterge, this, [this] { model_.stergeCifra(); });
    // Typing in the field replaces the whole amount, while a key adds one digit within the model's
    // limits.
    connect(suma_, &TastareSumaView::editat, this,
            [this](const QString& text) { model_.seteazaSuma(text.toStdString()); });
    connect(suma_, &TastareSumaView::confirma, this, [this] { model_.deschide(); });
}

void DeschidereCasaView::actualizeaza() {
    // poateDeschide turns false as soon as deschide has sent the opening.
    suma_->arata(qs(model_.suma()), model_.poateDeschide());
}

}  // namespace velmora::ui
