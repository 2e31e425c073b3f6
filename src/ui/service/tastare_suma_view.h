#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace velmora::ui {

class TastaturaPin;

// An amount in lei typed on the keypad of the PIN screen or on a keyboard: the field "camp-suma"
// under its label, then the keys, whose action key (named as given) confirms. It only reports
// what is typed; the screen's model holds the amount.
class TastareSumaView : public QWidget {
    Q_OBJECT

  public:
    TastareSumaView(const QString& eticheta, const QString& actiune, const QString& numeActiune,
                    QWidget* parent = nullptr);

    // Shows the model's amount (the field keeps its cursor when that is what it holds already)
    // and whether typing is open.
    void arata(const QString& suma, bool activ);
    // Another word on the action key (the same panel puts money in and takes it out).
    void setActiune(const QString& actiune);
    QLineEdit* camp() const { return camp_; }

  signals:
    void cifra(char cifra);
    void sterge();
    void editat(const QString& text);
    void confirma();

  private:
    QLineEdit* camp_;
    TastaturaPin* tastatura_;
    QPushButton* actiune_;
};

}  // namespace velmora::ui
