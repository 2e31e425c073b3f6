#pragma once

#include <QString>
#include <cstdint>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora::ui {

// The pieces the split bill's views share.

// A choice that stays shown as chosen (style "btn-comutare", "mod-ales" while chosen): a
// checkable button, so a screen reader says which one is chosen.
QPushButton* butonComutare(const QString& text, const QString& nume, QWidget* parent);
void arataAles(QPushButton* buton, bool ales);

// "−", the count, "+" (touch keys), for a number of parts or shares: returned in `minus`,
// `numar` and `plus`; the count reads as `ceEste` to a screen reader.
QHBoxLayout* randNumar(const QString& ceEste, const QString& nume, QWidget* parent,
                       QPushButton** minus, QLabel** numar, QPushButton** plus);

// A tip typed in lei ("Bacșiș"), with a decimal keypad where the system has one.
QLineEdit* campBacsis(const QString& ceEste, const QString& nume, QWidget* parent);
// Shows the tip held, unless someone is typing in the field.
void arataBacsis(QLineEdit* camp, std::int64_t bani);

}  // namespace velmora::ui
