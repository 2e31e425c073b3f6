#pragma once

#include <QString>
#include <string>

class QAbstractButton;
class QAbstractScrollArea;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace velmora::ui {

// Sets the theme's style names on a widget (e.g. "admin-rand rand-inactiv") through its dynamic
// property "class", which the style sheet matches with [class~="name"], and re-polishes it so a
// change at run time takes effect at once. Containers also get a styled background.
// A text of the domain (UTF-8) as Qt shows it.
inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

void setStil(QWidget* widget, const QString& stiluri);

// Adds or removes one style name, keeping the others.
void comutaStil(QWidget* widget, const QString& stil, bool prezent);

// True when the widget bears the style name.
bool areStil(const QWidget* widget, const QString& stil);

// A text label in the given styles. Labels never select text: a long press or a swipe over them
// selects nothing.
QLabel* eticheta(const QString& text, const QString& stiluri, QWidget* parent = nullptr);

// A heading (style "titlu" plus the given ones); the context decides its size.
QLabel* titlu(const QString& text, const QString& stiluri = {}, QWidget* parent = nullptr);

// A push button in the given styles, named `nume` so tests and the view find it again.
QPushButton* buton(const QString& text, const QString& stiluri, const QString& nume,
                   QWidget* parent = nullptr);

// Shows a name someone typed (a table, a category) on a button exactly as written: the button
// would take an "&" in it for the mark of a keyboard shortcut and not draw it. The name as written
// is the button's accessible name. Labels made by eticheta() show any text literally already.
void setNume(QAbstractButton* buton, const QString& nume);

// A widget that shows a name typed by someone (a product, a table) may be narrower than its text,
// which is then cut at its edge: a name with no place to wrap never widens the window.
void lasaSaSeIngusteze(QWidget* widget);

// Makes `butoane` the row of a form's buttons (style "form-butoane"), set a little below the
// fields, and gives the row's layout for the buttons.
QHBoxLayout* randButoaneFormular(QWidget* butoane);

// Shows the label's text in capitals (zone headings, report subtitles; the sheet adds the letter
// spacing). The text as written stays the label's accessible name.
void setMajuscule(QLabel* label);

// Draws the widget, with its children, at 0.45 opacity while `inactiv` (style "rand-inactiv"
// as well); its buttons stay usable.
void setInactiv(QWidget* widget, bool inactiv);

// Kinetic scrolling for touch: a finger (or a mouse drag) flicks the area, with overshoot off.
void derulareTactila(QAbstractScrollArea* area);

}  // namespace velmora::ui
