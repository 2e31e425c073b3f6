#pragma once

class QWidget;

namespace velmora::ui {

// Sizes `popup` to its contents and shows it under the field that opened it, their right edges
// together, kept inside the screen: where the report's date and session fields open their choices.
void arataSubCamp(QWidget* popup, const QWidget* camp);

}  // namespace velmora::ui
