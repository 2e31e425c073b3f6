#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace velmora::ui {

// The start-up error screen (style "ecran-eroare"): the heading "Eroare la pornire", the host's
// message as it came, and "Reîncearcă" (objectName "reincearca"), which emits reincearca().
// It has no title bar.
class EcranEroare : public QFrame {
    Q_OBJECT

  public:
    explicit EcranEroare(const QString& mesaj, QWidget* parent = nullptr);

    void setMesaj(const QString& mesaj);
    QString mesaj() const;

  signals:
    void reincearca();

  private:
    QLabel* mesaj_;
};

}  // namespace velmora::ui
