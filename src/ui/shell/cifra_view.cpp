#include "ui/shell/cifra_view.h"

#include <QLabel>

#include "ui/shell/stil_view.h"

namespace velmora::ui {

QLabel* cifra(const QString& ceEste, const QString& stiluri, QWidget* parent) {
    QLabel* label = eticheta({}, stiluri, parent);
    label->setAccessibleName(ceEste);
    return label;
}

void arataCifra(QLabel* cifra, const QString& text) {
    cifra->setText(text);
    // Raises the description's change event, which the bus passes on with the new text.
    cifra->setAccessibleDescription(text);
}

}  // namespace velmora::ui
