#pragma once

#include <QFrame>
#include <QPointer>
#include <memory>
#include <vector>

#include "ui/service/ecran_casa_model.h"

class QLabel;
class QPushButton;

namespace velmora::ui {

class DeschidereCasaView;
class MiscareCasaView;
class NumarareCasaView;
class RapoarteCasaView;
class RaportCasaView;

// The drawer's screen (objectName "ecran-casa", style "pos-ecran"): the title bar "Casa" with
// "← Mese" (it closes the screen), the panel of the phase on the left (the float and its keypad,
// money put in or taken out, the blind count, a report, the kept reports), and on the right the
// drawer's state (who opened it, when, the float) with the actions: "casa-intrare",
// "casa-iesire", "casa-raport-x", "casa-rapoarte" and the main one, "casa-deschide" or
// "casa-inchide".
class EcranCasaView : public QFrame {
    Q_OBJECT

  public:
    explicit EcranCasaView(Executor& executor, QWidget* parent = nullptr);
    ~EcranCasaView() override;

    // Opens the screen over `ecran`, whose own widgets it hides until it closes, so that nothing
    // beneath reaches a tap or the accessibility bus; it follows the size of `ecran` and deletes
    // itself on "← Mese".
    static EcranCasaView* deschidePeste(Executor& executor, QWidget* ecran);

    EcranCasaModel& model() { return *model_; }

    // "← Mese": what it covers shows again and the screen goes.
    void inchide();

  protected:
    bool eventFilter(QObject* obiect, QEvent* eveniment) override;

  private:
    QWidget* coloanaStare();
    void actualizeaza();
    void actualizeazaStarea();

    std::unique_ptr<EcranCasaModel> model_;
    QLabel* mesaj_;
    QLabel* citire_;
    QWidget* necitita_;
    DeschidereCasaView* deschidere_;
    QWidget* indemn_;
    MiscareCasaView* miscare_;
    NumarareCasaView* numarare_;
    RaportCasaView* raport_;
    RapoarteCasaView* rapoarte_;
    QLabel* stare_;
    QLabel* detalii_;
    QWidget* randFond_;
    QLabel* fond_;
    QPushButton* intrare_;
    QPushButton* iesire_;
    QPushButton* raportX_;
    QPushButton* listaRapoarte_;
    QPushButton* deschide_;
    QPushButton* inchide_;
    std::vector<QPointer<QWidget>> ascunse_;  // what the screen covers, shown again on closing
};

}  // namespace velmora::ui
