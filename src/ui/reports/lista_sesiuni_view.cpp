/*
 * Builds a popup for choosing what a report covers: a first row for a range of days, then one row
 * per drawer session in the order given. A tap emits the matching signal and closes the popup. The
 * constructor builds all the rows and fixes the height, and showing the popup scrolls to the
 * checked row.
 */
#include "ui/reports/lista_sesiuni_view.h"

#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/reports/afisare_raport.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {

namespace {

constexpr int kInaltimeRand = 48;
constexpr int kSpatiuRanduri = 4;
// Beyond this many the list scrolls: a restaurant with many terminals keeps the popup on screen.
constexpr int kRanduriVazute = 8;

// Its own look, as the calendar's: a popup window of its own is outside the screen's widgets
// that the theme's rules reach through their ancestors.
QString foaieLista() {
    // The object name and the "sesiune-rand" class here must match those given to the frame and
    // its rows below, or the rules stop applying. The panel's border and a pressed row share the
    // colour %2.
    return QStringLiteral(
               "QFrame#lista-sesiuni { background: %1; border: 1px solid %2; }"
               "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent;"
               " border: none; }"
               "QPushButton[class~=\"sesiune-rand\"] { background: transparent; border-radius: 8px;"
               " padding: 0 16px; font-size: 16px; text-align: left; }"
               "QPushButton[class~=\"sesiune-rand\"]:pressed { background: %2; }"
               "QPushButton[class~=\"sesiune-rand\"]:checked { background: %3; font-weight: 600; }")
        .arg(culoare("panou"), culoare("panou-deschis"), culoare("accent"));
}

}  // namespace

ListaSesiuni::ListaSesiuni(const std::vector<SesiuneInLista>& sesiuni,
                           std::optional<std::int64_t> aleasa, QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    setObjectName("lista-sesiuni");
    setAccessibleName(QString::fromUtf8(kEtichetaSesiune));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(foaieLista());

    auto* cadru = new QVBoxLayout(this);
    cadru->setContentsMargins(8, 8, 8, 8);
    derulare_ = new QScrollArea(this);
    derulare_->setWidgetResizable(true);
    derulare_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    derulareTactila(derulare_);
    auto* continut = new QWidget;
    auto* coloana = new QVBoxLayout(continut);
    coloana->setContentsMargins(0, 0, 0, 0);
    coloana->setSpacing(kSpatiuRanduri);

    // Appends one row and returns it for connecting. The checked one is also kept in bifata_,
    // which showEvent needs later.
    auto adauga = [&](const QString& text, const QString& nume, bool bifat) {
        QPushButton* rand = buton({}, "sesiune-rand", nume, continut);
        setNume(rand, text);
        rand->setFocusPolicy(Qt::NoFocus);
        rand->setCheckable(true);
        rand->setChecked(bifat);
        rand->setFixedHeight(kInaltimeRand);
        coloana->addWidget(rand);
        if (bifat) {
            bifata_ = rand;
        }
        return rand;
    };
    // Checked when no session is chosen, so the list opens with the current choice marked.
    connect(adauga(QString::fromUtf8(kIntervalDeZile), "interval-zile", !aleasa),
            &QPushButton::clicked, this, [this] {
                emit intervalAles();
                close();
            });
    for (const SesiuneInLista& sesiune : sesiuni) {
        // The id is copied because the click comes after the loop, when the reference to the
        // session may no longer be valid.
        const qlonglong id = sesiune.id;
        // An empty choice equals no id, so no session row is checked then.
        connect(adauga(qs(textSesiune(sesiune)), "sesiune-" + QString::number(id), aleasa == id),
                &QPushButton::clicked, this, [this, id] {
                    emit sesiuneAleasa(id);
                    close();
                });
    }
    // The scroll area takes ownership of the content, which was created without a parent.
    derulare_->setWidget(continut);
    cadru->addWidget(derulare_);

    // Counts the range row too. Three sessions give 4 rows, 4 * 48 + 3 * 4 = 204 pixels; from
    // seven sessions on the height stays at 8 * 48 + 7 * 4 = 412.
    const int randuri = std::min(static_cast<int>(sesiuni.size()) + 1, kRanduriVazute);
    derulare_->setFixedHeight(randuri * kInaltimeRand + (randuri - 1) * kSpatiuRanduri);
    // Room for the vertical scroll bar is added only when the rows exceed the visible limit, so
    // that it does not narrow the longest text; horizontal scrolling is off.
    const int bara = static_cast<int>(sesiuni.size()) + 1 > kRanduriVazute
                         ? derulare_->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                         : 0;
    derulare_->setMinimumWidth(std::max(320, continut->sizeHint().width() + bara));
}

void ListaSesiuni::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Done on showing rather than in the constructor, where the rows have not been laid out and
    // have no final positions to scroll to.
    if (bifata_) {
        derulare_->ensureWidgetVisible(bifata_, 0, 0);
    }
}

}  // namespace velmora::ui
