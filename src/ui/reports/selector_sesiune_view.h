#pragma once

#include <QPointer>
#include <QPushButton>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/casa/sesiune_casa.h"

namespace velmora::ui {

class ListaSesiuni;

// The report's session field, beside its dates: shows "Interval de zile" or the session whose
// figures are shown, and a tap opens the list to choose from under it. Its text is cut short with
// "…" where the bar is narrow; screen readers hear it whole.
class SelectorSesiune : public QPushButton {
    Q_OBJECT

  public:
    explicit SelectorSesiune(QWidget* parent = nullptr);

    // The sessions to offer, newest first, and the one shown (none while the range is), without
    // announcing a choice.
    void arata(const std::vector<SesiuneInLista>& sesiuni, std::optional<std::int64_t> aleasa);

    // Opens the list under the field; returns it (for the screen's tests and captures).
    ListaSesiuni* deschideLista();

    QSize sizeHint() const override { return marimeText_; }
    QSize minimumSizeHint() const override;

  signals:
    void intervalAles();
    void sesiuneAleasa(qlonglong id);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void scurteaza();

    std::vector<SesiuneInLista> sesiuni_;
    std::optional<std::int64_t> aleasa_;
    QString textIntreg_;
    QSize marimeText_;  // the size that shows the whole text
    QPointer<ListaSesiuni> lista_;
};

}  // namespace velmora::ui
