#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace velmora::ui {

// A label showing a figure (an order's total, a report card's amount) in the given styles. A
// screen reader gets what the figure is (`ceEste`) as its name and the figure as its description:
// the accessibility bus carries those two, so it never hears the one without the other.
QLabel* cifra(const QString& ceEste, const QString& stiluri, QWidget* parent = nullptr);

// Shows a new figure on a label made by cifra(); a screen reader is told of the change.
void arataCifra(QLabel* cifra, const QString& text);

}  // namespace velmora::ui
