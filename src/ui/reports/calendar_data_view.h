#pragma once

#include <QDate>
#include <QFrame>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

namespace velmora::ui {

// A month of days to tap, for choosing a date on a touch screen: large day buttons, the month
// moved with two arrow buttons, "Azi" for today and "Șterge" to leave the date empty. Drawn on the
// theme's dark panels. Shown as a popup under the field that opened it.
class CalendarData : public QFrame {
    Q_OBJECT

  public:
    // `selectata` is the date now held (invalid when the field is empty); `azi` is marked as today.
    CalendarData(const QDate& selectata, const QDate& azi, QWidget* parent = nullptr);

    // The month shown, as its first day.
    QDate luna() const { return luna_; }
    void arataLuna(const QDate& oriceZi);

    // The text of a month's title, as in "decembrie 2026".
    static QString numeLuna(const QDate& zi);

  signals:
    void aleasa(const QDate& data);
    void stearsa();

  private:
    void umple();

    QDate aleasa_;
    QDate azi_;
    QDate luna_;
    QLabel* titluLuna_;
    std::vector<QPushButton*> zile_;  // 6 weeks of 7 days, Monday first
};

}  // namespace velmora::ui
