#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace velmora::ui {

// A label showing a figure (an order's total, a report card's amount) in the given styles. A
// screen reader gets what the figure is (`ceEste`) as its name and the figure as its value, so it
// never hears the one without the other, whatever the label shows later.
QLabel* cifra(const QString& ceEste, const QString& stiluri, QWidget* parent = nullptr);

}  // namespace velmora::ui
