#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>

#include "ui/service/acces_casa.h"
#include "ui/service/ecran_casa_view.h"

namespace velmora::ui {

// "Casa" in the tables screen's menu (style "btn-admin", objectName "casa"): shown only while the
// restaurant keeps its drawers in sessions and to whoever may open or close one; a tap opens the
// drawer's screen over the tables screen `ecran`.
class ButonCasaView : public QPushButton {
    Q_OBJECT

  public:
    ButonCasaView(Executor& executor, QWidget* ecran);
    ~ButonCasaView() override;

    // The drawer's screen, while it is open.
    EcranCasaView* ecranCasa() const { return casa_; }

  private:
    void actualizeaza();

    Executor& executor_;
    QWidget* ecran_;
    std::unique_ptr<AccesCasa> acces_;
    QPointer<EcranCasaView> casa_;
};

}  // namespace velmora::ui
