#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>

#include "ui/shell/fabrica_ecrane_view.h"
#include "ui/shell/radacina_model.h"

class QVBoxLayout;

namespace velmora::ui {

class EcranEroare;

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

    QWidget* ecranCurent() const { return ecran_; }
    // "eroare", "mese", "comanda", "admin", "gestiune" or "rapoarte".
    const QString& numeEcran() const { return nume_; }

  signals:
    // After the shown screen changed or was refreshed.
    void ecranSchimbat();

  private:
    void actualizeaza();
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
};

}  // namespace velmora::ui
