#include "ui/reports/selector_sesiune_view.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "ui/reports/afisare_raport.h"
#include "ui/reports/lista_sesiuni_view.h"
#include "ui/reports/selector_data_view.h"
#include "ui/reports/sub_camp_view.h"
#include "ui/shell/stil_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {

namespace {

// As narrow as a date field, at the least.
constexpr int kLatimeMinima = 150;

// A till on its drawer, so the field reads as the choice of a drawer session at a glance; drawn
// the size of the date fields' calendar, so the three fields stand equally high.
QIcon iconSertar() {
    const int marime = 18;
    QPixmap pixmap(marime * 2, marime * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter pictor(&pixmap);
    pictor.setRenderHint(QPainter::Antialiasing);
    const QColor linie(culoare("text-secundar"));
    pictor.setPen(QPen(linie, 1.5));
    pictor.setBrush(Qt::NoBrush);
    pictor.drawRoundedRect(QRectF(4.5, 2.5, marime - 9, 6), 1.5, 1.5);
    pictor.drawRoundedRect(QRectF(1.5, 9.5, marime - 3, marime - 12), 2, 2);
    pictor.drawLine(QPointF(7, 13), QPointF(marime - 7, 13));
    return QIcon(pixmap);
}

}  // namespace

SelectorSesiune::SelectorSesiune(QWidget* parent) : QPushButton(parent) {
    setAccessibleName(QString::fromUtf8(kEtichetaSesiune));
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(SelectorData::foaieCamp());
    setStil(this, "camp-data");
    setIcon(iconSertar());
    setIconSize(QSize(18, 18));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // a button would never narrow
    arata({}, std::nullopt);
    connect(this, &QPushButton::clicked, this, &SelectorSesiune::deschideLista);
}

void SelectorSesiune::arata(const std::vector<SesiuneInLista>& sesiuni,
                            std::optional<std::int64_t> aleasa) {
    sesiuni_ = sesiuni;
    aleasa_ = aleasa;
    QString text = QString::fromUtf8(kIntervalDeZile);
    if (aleasa) {
        const auto sesiune = std::find_if(sesiuni.begin(), sesiuni.end(),
                                          [&](const SesiuneInLista& s) { return s.id == *aleasa; });
        if (sesiune != sesiuni.end()) {
            text = qs(textSesiune(*sesiune));
        }
    }
    if (text == textIntreg_) {
        return;
    }
    textIntreg_ = text;
    setAccessibleDescription(text);
    ensurePolished();
    setText(QString(text).replace('&', "&&"));  // a lone "&" would mark a shortcut, not be drawn
    marimeText_ = QPushButton::sizeHint();
    updateGeometry();
    scurteaza();
}

QSize SelectorSesiune::minimumSizeHint() const {
    return {std::min(kLatimeMinima, marimeText_.width()), marimeText_.height()};
}

void SelectorSesiune::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    scurteaza();
}

void SelectorSesiune::scurteaza() {
    // What the field takes besides its text: the icon, the padding and the border.
    const int rest = marimeText_.width() - fontMetrics().horizontalAdvance(textIntreg_);
    setText(fontMetrics()
                .elidedText(textIntreg_, Qt::ElideRight, std::max(0, width() - rest))
                .replace('&', "&&"));
}

ListaSesiuni* SelectorSesiune::deschideLista() {
    if (lista_) {
        lista_->close();
    }
    lista_ = new ListaSesiuni(sesiuni_, aleasa_, this);
    lista_->setAttribute(Qt::WA_DeleteOnClose);
    connect(lista_, &ListaSesiuni::intervalAles, this, &SelectorSesiune::intervalAles);
    connect(lista_, &ListaSesiuni::sesiuneAleasa, this, &SelectorSesiune::sesiuneAleasa);
    arataSubCamp(lista_, this);
    return lista_;
}

}  // namespace velmora::ui
