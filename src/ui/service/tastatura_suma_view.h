#pragma once

#include <QWidget>
#include <functional>
#include <map>

class QPushButton;

namespace velmora::ui {

// The keypad of an amount: 1–9, then ",", 0 and "⌫", in a 3 × 4 grid of large keys (style
// "pin-tasta", as the PIN's). It only reports taps.
class TastaturaSuma : public QWidget {
    Q_OBJECT

  public:
    explicit TastaturaSuma(QWidget* parent = nullptr);

    // Which keys take a tap now: each digit and the comma as `poate` answers, "⌫" by `sterge`.
    void seteaza(const std::function<bool(char)>& poate, bool sterge);

  signals:
    void tasta(char tasta);
    void sterge();

  private:
    std::map<char, QPushButton*> taste_;
    QPushButton* sterge_;
};

}  // namespace velmora::ui
