#pragma once

#include <QString>
#include <utility>
#include <vector>

class QApplication;

namespace velmora::ui {

// The palette: every colour of the theme, by the name the style sheet refers to it with
// (var(--fundal) and so on). Views that paint a colour themselves take it from here.
const std::vector<std::pair<QString, QString>>& paleta();
QString culoare(const QString& nume);

// The style sheet of resources/tema.qss with the palette and the digit font filled in.
QString foaieDeStil();

// The family used for figures: one whose digits are all one width (tabular).
QString fontCifre();

// Applies the theme to the whole application: the font chain ("Segoe UI", then the system's
// interface font, then any sans-serif), the dark palette, the style sheet, and a pointing-hand
// cursor on every enabled button. Call once, after QApplication is constructed.
void aplicaTema(QApplication& app);

}  // namespace velmora::ui
