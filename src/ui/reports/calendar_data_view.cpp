/*
 * Shows a month as a grid of day buttons in a popup and reports the day tapped. The 42 buttons are
 * made once; moving to another month only changes luna_ and has umple() relabel them. A tap works
 * out its date from luna_ at that moment, with the same Monday-first arithmetic as umple(), so the
 * two must change together. Choosing a day, today or the empty date emits a signal and then closes
 * the popup.
 */
#include "ui/reports/calendar_data_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {

namespace {

// Six rows are the most a month can need: 31 days starting on a Sunday take 6 + 31 = 37 cells, and
// five rows hold only 35.
constexpr int kSaptamani = 6;
constexpr int kLatimeZi = 54;
constexpr int kInaltimeZi = 50;

const char* const kLuni[] = {"ianuarie",   "februarie", "martie",    "aprilie",
                             "mai",        "iunie",     "iulie",     "august",
                             "septembrie", "octombrie", "noiembrie", "decembrie"};
const char* const kZileSaptamana[] = {"Lu", "Ma", "Mi", "Jo", "Vi", "Sâ", "Du"};

// The calendar's own look, from the theme's palette: it is a popup window of its own, outside
// the screen's widgets that the theme's rules reach through their ancestors.
QString foaieCalendar() {
    // The ~= selector matches one word of the class list, so a day can carry several marks at
    // once. Order matters between rules of equal weight: the chosen day's background has to come
    // after the transparent one of all days. The four colours are each placed wherever their
    // number stands.
    return QStringLiteral(
               "QFrame#calendar-data { background: %1; border: 1px solid %2; }"
               "QLabel[class~=\"calendar-luna\"] { font-size: 18px; font-weight: 600; }"
               "QLabel[class~=\"calendar-zi-saptamana\"] { color: %3; font-size: 13px; }"
               "QPushButton[class~=\"calendar-sageata\"] { background: %2; font-size: 20px;"
               " padding: 0; min-width: 52px; min-height: 48px; }"
               "QPushButton[class~=\"calendar-zi\"] { background: transparent; border-radius: 8px;"
               " padding: 0; font-size: 17px; }"
               "QPushButton[class~=\"calendar-zi\"]:pressed { background: %2; }"
               "QPushButton[class~=\"calendar-alta-luna\"] { color: %3; }"
               "QPushButton[class~=\"calendar-azi\"] { border: 1px solid %4; }"
               "QPushButton[class~=\"calendar-aleasa\"] { background: %4; font-weight: 700; }"
               "QPushButton[class~=\"calendar-buton\"] { background: %2; padding: 12px 22px;"
               " font-size: 16px; }"
               "QPushButton[class~=\"calendar-buton-azi\"] { background: %4; font-weight: 600; }")
        .arg(culoare("panou"), culoare("panou-deschis"), culoare("text-secundar"),
             culoare("accent"));
}

// Calendar buttons never take the keyboard focus, so no focus frame is drawn after a tap.
QPushButton* butonCalendar(const QString& text, const QString& stil, const QString& nume,
                           QWidget* parent) {
    QPushButton* b = buton(text, stil, nume, parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// As a Qt::Popup window it also closes on a press outside it, in which case neither signal is
// sent.
CalendarData::CalendarData(const QDate& selectata, const QDate& azi, QWidget* parent)
    : QFrame(parent, Qt::Popup), aleasa_(selectata), azi_(azi) {
    setObjectName("calendar-data");
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(foaieCalendar());

    auto* coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(14, 14, 14, 14);
    coloana->setSpacing(10);

    auto* antet = new QHBoxLayout;
    antet->setSpacing(8);
    auto* inapoi = butonCalendar("‹", "calendar-sageata", "luna-anterioara", this);
    inapoi->setAccessibleName("Luna anterioară");
    auto* inainte = butonCalendar("›", "calendar-sageata", "luna-urmatoare", this);
    inainte->setAccessibleName("Luna următoare");
    titluLuna_ = eticheta({}, "calendar-luna", this);
    titluLuna_->setAlignment(Qt::AlignCenter);
    antet->addWidget(inapoi);
    antet->addWidget(titluLuna_, 1);
    antet->addWidget(inainte);
    coloana->addLayout(antet);

    auto* grila = new QGridLayout;
    grila->setHorizontalSpacing(4);
    grila->setVerticalSpacing(4);
    for (int zi = 0; zi < 7; ++zi) {
        auto* nume = eticheta(QString::fromUtf8(kZileSaptamana[zi]), "calendar-zi-saptamana", this);
        nume->setAlignment(Qt::AlignCenter);
        grila->addWidget(nume, 0, zi);
    }
    // Grid row 0 holds the weekday names, so the days start at row 1: button 8 lands in row 2,
    // column 1.
    for (int i = 0; i < kSaptamani * 7; ++i) {
        auto* zi = butonCalendar({}, "calendar-zi", {}, this);
        zi->setFixedSize(kLatimeZi, kInaltimeZi);
        connect(zi, &QPushButton::clicked, this, [this, i] {
            // In a month starting on a Wednesday, dayOfWeek() is 3, so button 0 is two days before
            // the 1st and button 2 is the 1st itself. Days of the neighbouring months can be
            // chosen too.
            emit aleasa(luna_.addDays(i - (luna_.dayOfWeek() - 1)));
            close();
        });
        grila->addWidget(zi, 1 + i / 7, i % 7);
        zile_.push_back(zi);
    }
    coloana->addLayout(grila);

    auto* subsol = new QHBoxLayout;
    subsol->setSpacing(8);
    auto* sterge = butonCalendar("Șterge", "calendar-buton", "sterge", this);
    auto* astazi = butonCalendar("Azi", "calendar-buton calendar-buton-azi", "azi", this);
    subsol->addWidget(sterge);
    subsol->addStretch(1);
    subsol->addWidget(astazi);
    coloana->addLayout(subsol);

    // luna_ is a first of the month, so addMonths() has no day to shorten, as it would when going
    // from the 31st to a shorter month.
    connect(inapoi, &QPushButton::clicked, this, [this] { arataLuna(luna_.addMonths(-1)); });
    connect(inainte, &QPushButton::clicked, this, [this] { arataLuna(luna_.addMonths(1)); });
    // Clearing has a signal of its own, so listeners need not look for an invalid date in aleasa.
    connect(sterge, &QPushButton::clicked, this, [this] {
        emit stearsa();
        close();
    });
    connect(astazi, &QPushButton::clicked, this, [this] {
        emit aleasa(azi_);
        close();
    });

    // Comes last because it fills the title and the buttons made above. With no date held, the
    // month of today opens.
    arataLuna(aleasa_.isValid() ? aleasa_ : azi_);
}

// Needs a valid date: month() is 0 for an invalid one, which falls outside the table of names.
QString CalendarData::numeLuna(const QDate& zi) {
    return QString::fromUtf8(kLuni[zi.month() - 1]) + ' ' + QString::number(zi.year());
}

// Any day of the month will do; it is brought back to the 1st, on which the grid arithmetic
// relies.
void CalendarData::arataLuna(const QDate& oriceZi) {
    luna_ = QDate(oriceZi.year(), oriceZi.month(), 1);
    umple();
}

void CalendarData::umple() {
    titluLuna_->setText(numeLuna(luna_));
    // Steps back to the Monday on or before the 1st: by nothing when the 1st is a Monday, by six
    // days when it is a Sunday.
    const QDate prima = luna_.addDays(-(luna_.dayOfWeek() - 1));
    for (int i = 0; i < static_cast<int>(zile_.size()); ++i) {
        const QDate zi = prima.addDays(i);
        QPushButton* b = zile_[static_cast<std::size_t>(i)];
        b->setText(QString::number(zi.day()));
        // The name follows the date and not the button, so it changes with the month shown.
        b->setObjectName("zi-" + zi.toString(Qt::ISODate));
        b->setAccessibleName(QString::number(zi.day()) + ' ' + numeLuna(zi));
        // The style is put together from the base each time, so marks from the month shown before
        // do not linger. Today, when also chosen, gets both marks.
        QString stil = "calendar-zi";
        if (zi.month() != luna_.month()) {
            stil += " calendar-alta-luna";
        }
        if (zi == azi_) {
            stil += " calendar-azi";
        }
        if (zi == aleasa_) {
            stil += " calendar-aleasa";
        }
        setStil(b, stil);
    }
}

}  // namespace velmora::ui
