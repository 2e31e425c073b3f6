#include "ui/shell/stil_view.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScroller>
#include <QScrollerProperties>
#include <QStyle>
#include <QWidget>

#if defined(__SANITIZE_ADDRESS__)
// Qt 6.4 never frees the 16-byte gesture recognizer of a scroller that saw no gesture; the
// sanitized test builds must not count that against us.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QScroller::grabGesture\n";
}
#endif

namespace velmora::ui {

namespace {

constexpr qreal opacitateInactiv = 0.45;

QStringList nume(const QWidget* widget) {
    return widget->property("class").toString().split(' ', Qt::SkipEmptyParts);
}

}  // namespace

void setStil(QWidget* widget, const QString& stiluri) {
    widget->setProperty("class", stiluri.simplified());
    // Plain containers paint a style-sheet background only when asked to.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void comutaStil(QWidget* widget, const QString& stil, bool prezent) {
    QStringList stiluri = nume(widget);
    stiluri.removeAll(stil);
    if (prezent) {
        stiluri.append(stil);
    }
    setStil(widget, stiluri.join(' '));
}

bool areStil(const QWidget* widget, const QString& stil) {
    return nume(widget).contains(stil);
}

QLabel* eticheta(const QString& text, const QString& stiluri, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setTextFormat(Qt::PlainText);
    setStil(label, stiluri);
    return label;
}

QLabel* titlu(const QString& text, const QString& stiluri, QWidget* parent) {
    auto* label = eticheta(text, ("titlu " + stiluri).trimmed(), parent);
    label->setAccessibleName(text);
    return label;
}

QPushButton* buton(const QString& text, const QString& stiluri, const QString& nume,
                   QWidget* parent) {
    auto* buton = new QPushButton(text, parent);
    buton->setObjectName(nume);
    setStil(buton, stiluri);
    return buton;
}

void setNume(QAbstractButton* buton, const QString& nume) {
    buton->setText(QString(nume).replace('&', QStringLiteral("&&")));
    buton->setAccessibleName(nume);
}

QHBoxLayout* randButoaneFormular(QWidget* butoane) {
    setStil(butoane, "form-butoane");
    auto* rand = new QHBoxLayout(butoane);
    rand->setContentsMargins(0, 14, 0, 0);
    rand->setSpacing(8);
    return rand;
}

void lasaSaSeIngusteze(QWidget* widget) {
    widget->setMinimumWidth(1);
}

void setMajuscule(QLabel* label) {
    // The style sheet owns the label's font, so capitals go into the text itself.
    label->setAccessibleName(label->text());
    label->setText(label->text().toUpper());
}

void setInactiv(QWidget* widget, bool inactiv) {
    comutaStil(widget, "rand-inactiv", inactiv);
    if (inactiv) {
        auto* effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(opacitateInactiv);
        widget->setGraphicsEffect(effect);  // the widget owns and replaces it
    } else {
        widget->setGraphicsEffect(nullptr);
    }
}

void derulareTactila(QAbstractScrollArea* area) {
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(area->viewport());
    QScrollerProperties props = scroller->scrollerProperties();
    const QVariant fara = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, fara);
    props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, fara);
    // A tap that moves a few pixels is still a tap on a tile, not a drag.
    props.setScrollMetric(QScrollerProperties::DragStartDistance, 0.004);
    scroller->setScrollerProperties(props);
}

}  // namespace velmora::ui
