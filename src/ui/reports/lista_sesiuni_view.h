#pragma once

#include <QFrame>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/casa/sesiune_casa.h"

class QPushButton;
class QScrollArea;

namespace velmora::ui {

// The choices of the report's session field, as a popup under it: "Interval de zile" first, then
// the drawer sessions newest first, each a large button; the one shown is checked. A tap chooses
// and closes it.
class ListaSesiuni : public QFrame {
    Q_OBJECT

  public:
    ListaSesiuni(const std::vector<SesiuneInLista>& sesiuni, std::optional<std::int64_t> aleasa,
                 QWidget* parent = nullptr);

  signals:
    void intervalAles();
    void sesiuneAleasa(qlonglong id);

  protected:
    // Scrolls the checked entry into sight, where a long list would hide it.
    void showEvent(QShowEvent* event) override;

  private:
    QScrollArea* derulare_;
    QPointer<QPushButton> bifata_;
};

}  // namespace velmora::ui
