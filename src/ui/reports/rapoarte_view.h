#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "ui/reports/rapoarte_model.h"

class QLabel;
class QVBoxLayout;

namespace velmora::ui {

class GrilaAutoLayout;
class SelectorData;
class SelectorSesiune;

// The reports screen: the range of days in the title bar, and beside it, once there is a drawer
// session, the session field; the four summary cards (a fifth, "card-bacsis", for figures with
// tips), and the sales of each product and, for a range, of each person. All its figures come
// from RapoarteModel; this only draws them.
class RapoarteView : public QWidget {
    Q_OBJECT

  public:
    // Opens on `azi` (YYYY-MM-DD) for both dates and starts the first load on `executor`.
    RapoarteView(Executor& executor, const std::string& azi, QWidget* parent = nullptr);
    ~RapoarteView() override;

    RapoarteModel& model() { return *model_; }
    SelectorData* deLa() const { return deLa_; }
    SelectorData* panaLa() const { return panaLa_; }
    SelectorSesiune* sesiune() const { return sesiune_; }

  signals:
    // "← Mese" was pressed.
    void inapoi();

  private:
    void actualizeaza();
    void actualizeazaBacsis();
    // Lays the cards out anew, with the tips card or without it.
    void aseazaCarduri(bool cuBacsis);
    void actualizeazaProduse();
    void actualizeazaOspatari();

    std::unique_ptr<RapoarteModel> model_;
    SelectorData* deLa_;
    SelectorData* panaLa_;
    SelectorSesiune* sesiune_;
    QWidget* coloanaSesiune_;  // the field with its label, shown only once there is a session
    QLabel* eroare_;
    QWidget* carduri_;
    std::array<QLabel*, 4> valori_{};
    QWidget* grilaCarduri_;
    GrilaAutoLayout* grila_ = nullptr;
    std::array<QWidget*, 4> carduriVanzari_{};
    // In the grid only while it is shown, so that four cards share the row as they always did.
    QWidget* cardBacsis_;
    QLabel* valoareBacsis_ = nullptr;
    QWidget* lista_;
    QVBoxLayout* randuri_;
    QWidget* ospatari_;
    QVBoxLayout* randuriOspatari_;
};

// How the root makes the reports screen: opened on today's date, "← Mese" calling `onInapoi`.
std::function<QWidget*(std::function<void()> onInapoi)> fabricaRapoarte(Executor& executor);

}  // namespace velmora::ui
