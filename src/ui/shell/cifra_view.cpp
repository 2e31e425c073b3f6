#include "ui/shell/cifra_view.h"

#include <QAccessibleWidget>
#include <QLabel>

#include "ui/shell/stil_view.h"

namespace velmora::ui {

namespace {

constexpr const char* kCifra = "velmora-cifra";

// A plain label gives its accessible name or, without one, its text: never both.
class CifraAccesibila : public QAccessibleWidget {
  public:
    explicit CifraAccesibila(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text tip) const override {
        if (tip == QAccessible::Value) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(tip);
    }
};

QAccessibleInterface* interfataCifra(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->property(kCifra).toBool()) {
        return new CifraAccesibila(label);
    }
    return nullptr;
}

}  // namespace

QLabel* cifra(const QString& ceEste, const QString& stiluri, QWidget* parent) {
    static const bool instalata = [] {
        QAccessible::installFactory(&interfataCifra);
        return true;
    }();
    (void)instalata;
    // Marked before it has a parent, so no accessible interface was made for it as a plain label.
    QLabel* label = eticheta({}, stiluri);
    label->setProperty(kCifra, true);
    label->setAccessibleName(ceEste);
    label->setParent(parent);
    return label;
}

}  // namespace velmora::ui
