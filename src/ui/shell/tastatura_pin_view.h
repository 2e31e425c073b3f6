#pragma once

#include <QWidget>
#include <vector>

class QPushButton;

namespace velmora::ui {

// The keypad of a PIN: 1–9, then "⌫", 0 and the action button (e.g. "Intră"), in a 3 × 4 grid
// of large keys (style "pin-tasta"). It only reports taps.
class TastaturaPin : public QWidget {
    Q_OBJECT

  public:
    TastaturaPin(const QString& actiune, const QString& numeActiune, QWidget* parent = nullptr);

    // Which keys take a tap now.
    void seteaza(bool cifre, bool sterge, bool actiune);

  signals:
    void cifra(char cifra);
    void sterge();
    void confirma();

  private:
    std::vector<QPushButton*> cifre_;
    QPushButton* sterge_;
    QPushButton* actiune_;
};

}  // namespace velmora::ui
