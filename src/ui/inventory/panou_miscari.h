#pragma once

#include <string>
#include <vector>

#include "domain/inventar/miscari.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// The "Mișcări" tab: the newest journal rows, read once when the tab is shown. A failed read
// leaves the list empty and keeps the host's message to show beside the empty text.
class PanouMiscari : public ListaCuFormular<std::vector<MiscareStoc>> {
  public:
    explicit PanouMiscari(Executor& executor);

    const std::vector<MiscareStoc>& miscari() const { return lista(); }

    // "Intrare", "Consum", "Ajustare" (an unknown kind as stored).
    static std::string eticheta(const MiscareStoc& miscare);
    // "+2.500 kg", "-0.450 kg", "0.000 kg".
    static std::string textCantitate(const MiscareStoc& miscare);
    static bool negativa(const MiscareStoc& miscare) { return miscare.cantitate < 0; }
};

}  // namespace velmora
