#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>

#include "ui/shell/autentificare_model.h"
#include "ui/shell/fabrica_ecrane_view.h"
#include "ui/shell/radacina_model.h"

class QTimer;
class QVBoxLayout;

namespace velmora::ui {

class EcranEroare;
class EcranPin;

// Shows the screen the root model selects: the start-up error screen over everything while an
// error is set; otherwise the tables screen, the order screen of the chosen table, the
// administration or inventory frame, or the reports screen. A screen is built fresh each time it
// is entered (screens and panels from FabricaEcrane) and deleted when it is left.
class RadacinaView : public QWidget {
    Q_OBJECT

  public:
    RadacinaView(RadacinaModel& model, FabricaEcrane fabrica, QWidget* parent = nullptr);
    ~RadacinaView() override;

    // While the tables screen is shown, reads the tables overview again every `interval`, so that
    // orders other terminals open, change or close appear by themselves (a shared database).
    void reimprospateazaMeseLaFiecare(std::chrono::milliseconds interval);

    // Login on a shared terminal: the PIN screen over the screen in use whenever `autentificare`
    // asks for it (at start, after "Schimbă utilizatorul", after its idle time without a touch),
    // and who is logged in on every top bar. Without it, or while login is off, nothing changes.
    void setAutentificare(AutentificareModel* autentificare);
    // The PIN screen, while it is shown.
    EcranPin* ecranPin() const;

    QWidget* ecranCurent() const { return ecran_; }
    // "eroare", "mese", "comanda", "admin", "gestiune" or "rapoarte".
    const QString& numeEcran() const { return nume_; }

  signals:
    // After the shown screen changed or was refreshed.
    void ecranSchimbat();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* obiect, QEvent* eveniment) override;

  private:
    void actualizeaza();
    void urmeazaAutentificarea();
    void deschideBonurile();
    void arataTabCasa();
    QWidget* construieste(const QString& nume);
    QWidget* ecranDoarTitlu(const QString& titlu, const QString& subtitlu);
    QWidget* cadru(const QString& titlu, const std::map<QString, FabricaPanou>& panouri,
                   std::vector<TabCadru> taburi);

    RadacinaModel& model_;
    FabricaEcrane fabrica_;
    QVBoxLayout* coloana_;
    QPointer<QWidget> ecran_;
    QString nume_;
    std::optional<std::int64_t> masaAfisata_;
    std::uint64_t listeAfisate_ = 0;  // the root's load whose lists the screen was given
    AutentificareModel* autentificare_ = nullptr;
    EcranPin* pin_ = nullptr;
    QPointer<QWidget> panouBonuri_;   // the kitchen tickets panel, while it is open
    QTimer* inactivitate_ = nullptr;  // restarted by every touch, click or key while logged in
};

}  // namespace velmora::ui
