/*
 * Shows a date as a button and keeps it as ISO text. A tap opens a calendar under it; a day chosen
 * there, or the clearing, passes through alege(), which updates the field and then emits
 * dataAleasa. setValoare() alone changes the field silently, so the screen can write the model's
 * date back without starting another load.
 */
#include "ui/reports/selector_data_view.h"

#include <QPainter>
#include <QPixmap>

#include "domain/rapoarte/vanzari.h"
#include "ui/reports/calendar_data_view.h"
#include "ui/reports/sub_camp_view.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {

namespace {

// A small calendar sheet, so the field reads as a date to pick at a glance.
QIcon iconCalendar() {
    const int marime = 18;
    QPixmap pixmap(marime * 2, marime * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter pictor(&pixmap);
    pictor.setRenderHint(QPainter::Antialiasing);
    const QColor linie(culoare("text-secundar"));
    pictor.setPen(QPen(linie, 1.5));
    pictor.setBrush(Qt::NoBrush);
    pictor.drawRoundedRect(QRectF(1.5, 3.5, marime - 3, marime - 5), 2.5, 2.5);
    pictor.fillRect(QRectF(1.5, 3.5, marime - 3, 4), linie);
    pictor.drawLine(QPointF(5.5, 1), QPointF(5.5, 5));
    pictor.drawLine(QPointF(marime - 5.5, 1), QPointF(marime - 5.5, 5));
    for (int rand = 0; rand < 2; ++rand) {
        for (int col = 0; col < 3; ++col) {
            // The last square covers 11.5 to 13.5 across and 13 to 15 down, inside the frame that
            // ends at 16.5 both ways.
            pictor.fillRect(QRectF(4.5 + col * 3.5, 9.5 + rand * 3.5, 2, 2), linie);
        }
    }
    return QIcon(pixmap);
}

}  // namespace

QString SelectorData::foaieCamp() {
    // ~= matches one word of the class list, so a greyed field keeps the base rule too. The grey
    // rule comes last because at equal weight the later colour wins.
    return QStringLiteral(
               "QPushButton[class~=\"camp-data\"] { background: %1; color: %2;"
               " border: 1px solid %3; border-radius: 8px; padding: 8px 10px; font-size: 15px;"
               " text-align: left; }"
               "QPushButton[class~=\"camp-data\"]:pressed { background: %3; }"
               "QPushButton[class~=\"camp-data-gol\"], QPushButton[class~=\"camp-data-retras\"]"
               " { color: %4; }")
        .arg(culoare("fundal"), culoare("text"), culoare("panou-deschis"),
             culoare("text-secundar"));
}

SelectorData::SelectorData(const QString& eticheta, QWidget* parent) : QPushButton(parent) {
    setAccessibleName(eticheta);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(foaieCamp());
    setIcon(iconCalendar());
    setIconSize(QSize(18, 18));
    setMinimumWidth(150);
    setValoare({});
    connect(this, &QPushButton::clicked, this, &SelectorData::deschideCalendar);
}

void SelectorData::setValoare(const QString& valoare) {
    data_ = valoare;
    const QDate zi = QDate::fromString(valoare, Qt::ISODate);
    // 2026-12-16 is shown as 16.12.2026; an empty or unreadable text shows the placeholder but
    // stays in data_ as given.
    setText(zi.isValid() ? zi.toString("dd.MM.yyyy") : QStringLiteral("zz.ll.aaaa"));
    setAccessibleDescription(zi.isValid() ? text() : QString());
    setStil(this, zi.isValid() ? "camp-data" : "camp-data camp-data-gol");
    // The class list just set does not name this mark, so a field set aside gets it again after
    // each new value.
    if (retras_) {
        comutaStil(this, "camp-data-retras", true);
    }
}

void SelectorData::setRetras(bool retras) {
    if (retras == retras_) {
        return;
    }
    retras_ = retras;
    comutaStil(this, "camp-data-retras", retras);
}

CalendarData* SelectorData::deschideCalendar() {
    // Closing the earlier calendar keeps one per field; the QPointer turns null by itself once a
    // closed one is deleted.
    if (calendar_) {
        calendar_->close();
    }
    const QDate azi = QDate::fromString(QString::fromStdString(dataDeAzi()), Qt::ISODate);
    calendar_ = new CalendarData(QDate::fromString(data_, Qt::ISODate), azi, this);
    calendar_->setAttribute(Qt::WA_DeleteOnClose);
    connect(calendar_, &CalendarData::aleasa, this,
            [this](const QDate& zi) { alege(zi.toString(Qt::ISODate)); });
    connect(calendar_, &CalendarData::stearsa, this, [this] { alege({}); });

    arataSubCamp(calendar_, this);
    return calendar_;
}

void SelectorData::alege(const QString& valoare) {
    // The field is updated before the signal, so a listener reading valoare() already finds the
    // new date.
    setValoare(valoare);
    emit dataAleasa(valoare);
}

}  // namespace velmora::ui
