#pragma once

#include <QDate>
#include <QPointer>
#include <QPushButton>

namespace velmora::ui {

class CalendarData;

// A date field made for touch: a tap opens a month of large day buttons under it, where a day is
// chosen, or the date cleared. Holds a date as YYYY-MM-DD text, or an empty text, and shows it as
// the day, month and year of the Romanian calendar (16.12.2026).
class SelectorData : public QPushButton {
    Q_OBJECT

  public:
    // `eticheta` names the field for accessibility ("De la", "Până la").
    explicit SelectorData(const QString& eticheta, QWidget* parent = nullptr);

    QString valoare() const { return data_; }
    // Shows `valoare` (YYYY-MM-DD or empty) without announcing a choice.
    void setValoare(const QString& valoare);
    // Greys the date while the figures come from a drawer session instead; a tap still opens the
    // calendar, whose day brings the range back.
    void setRetras(bool retras);

    // The field's look, from the theme's palette, for the report's other fields to share;
    // "camp-data-gol" greys the placeholder and "camp-data-retras" a date set aside.
    static QString foaieCamp();

    // Opens the calendar under the field; returns it (for the screen's tests and captures).
    CalendarData* deschideCalendar();

  signals:
    // The user chose a day (YYYY-MM-DD) or cleared the field (empty text).
    void dataAleasa(const QString& valoare);

  private:
    void alege(const QString& valoare);

    QString data_;
    bool retras_ = false;
    QPointer<CalendarData> calendar_;
};

}  // namespace velmora::ui
