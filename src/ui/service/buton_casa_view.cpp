#include "ui/service/buton_casa_view.h"

#include "ui/service/ecran_casa_view.h"
#include "ui/service/texte_casa.h"
#include "ui/shell/sesiune_view.h"
#include "ui/shell/stil_view.h"

namespace velmora::ui {

ButonCasaView::ButonCasaView(Executor& executor, QWidget* ecran)
    : QPushButton(casa::kButonMese),
      executor_(executor),
      ecran_(ecran),
      acces_(std::make_unique<AccesCasa>(executor)) {
    setObjectName("casa");
    setStil(this, "btn-admin");
    hide();
    connect(this, &QPushButton::clicked, this, [this] {
        if (!casa_) {
            casa_ = EcranCasaView::deschidePeste(executor_, ecran_);
        }
    });
    connect(&SesiuneView::instanta(), &SesiuneView::schimbata, this, &ButonCasaView::actualizeaza);
    acces_->setLaSchimbare([this] { actualizeaza(); });
    acces_->incarca();
}

ButonCasaView::~ButonCasaView() {
    acces_->setLaSchimbare({});
}

void ButonCasaView::actualizeaza() {
    if (parentWidget() == nullptr) {
        return;  // not in the menu yet: shown, it would open a window of its own
    }
    setVisible(acces_->vizibil());
    // Someone who may not use the drawer took over the terminal: its screen closes.
    if (casa_ && !acces_->vizibil()) {
        casa_->inchide();
    }
}

}  // namespace velmora::ui
