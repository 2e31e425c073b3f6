#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace velmora::ui {

// The pieces the split bill's views share.

// A choice that stays shown as chosen (style "btn-comutare", "mod-ales" while chosen): a
// checkable button, so a screen reader says which one is chosen.
QPushButton* butonComutare(const QString& text, const QString& nume, QWidget* parent);
void arataAles(QPushButton* buton, bool ales);
// A choice acts on its toggle, whether a tap or an accessibility tool made it (their toggle
// action never clicks); the model's answer, not the toggle, decides what stays checked, so the
// toggle itself is undone before `alege` runs.
void laAlegere(QPushButton* buton, QObject* context, std::function<void()> alege);

// "−", the count, "+" (touch keys), for a number of parts or shares: returned in `minus`,
// `numar` and `plus`; the count reads as `ceEste` to a screen reader.
QHBoxLayout* randNumar(const QString& ceEste, const QString& nume, QWidget* parent,
                       QPushButton** minus, QLabel** numar, QPushButton** plus);

// A tip typed in lei ("Bacșiș"), with a decimal keypad where the system has one.
QLineEdit* campBacsis(const QString& ceEste, const QString& nume, QWidget* parent);
// Shows the tip held, unless someone is typing in the field.
void arataBacsis(QLineEdit* camp, std::int64_t bani);

}  // namespace velmora::ui
