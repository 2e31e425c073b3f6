#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace velmora::ui {

// The bar across the top of every screen (style "bara-titlu"): from the left the back button
// "← Mese" (when asked for), the title as a heading, an optional subtitle, and the screen's own
// controls pushed to the right end, then, while kitchen tickets wait for a person, their count
// (it opens the tickets panel), and, while login is on, who is logged in and "Schimbă
// utilizatorul".
class BaraTitlu : public QFrame {
    Q_OBJECT

  public:
    explicit BaraTitlu(const QString& titlu, QWidget* parent = nullptr);

    // Adds the back button "← Mese" (style "btn-inapoi", objectName "inapoi") at the left end;
    // it emits inapoi(). Returns the button.
    QPushButton* cuInapoi();
    // Shows a subtitle (style "subtitlu") after the title.
    QLabel* setSubtitlu(const QString& text);
    // Adds a control at the right end, after those added before.
    void adaugaDreapta(QWidget* control);

    QLabel* titlu() const { return titlu_; }

  signals:
    void inapoi();

  private:
    void adaugaBonuri();
    void adaugaSesiunea();

    QHBoxLayout* rand_;
    QLabel* titlu_;
    QLabel* subtitlu_ = nullptr;
    QPushButton* inapoi_ = nullptr;
    QLabel* utilizator_ = nullptr;    // who is logged in, while login is on
    QPushButton* schimba_ = nullptr;  // "Schimbă utilizatorul"
    QPushButton* bonuri_ = nullptr;   // the kitchen tickets waiting for a person, when any
};

}  // namespace velmora::ui
