/*
 * Supplies the stock movement list with its reader and turns a movement's kind and quantity into
 * display text.
 */
#include "ui/inventory/panou_miscari.h"

#include "text/formate.h"

namespace velmora {

PanouMiscari::PanouMiscari(Executor& executor)
    : ListaCuFormular(executor, [] { return miscariStoc(); }) {}

std::string PanouMiscari::eticheta(const MiscareStoc& miscare) {
    if (miscare.tip == "intrare") {
        return "Intrare";
    }
    if (miscare.tip == "consum") {
        return "Consum";
    }
    if (miscare.tip == "ajustare") {
        return "Ajustare";
    }
    return miscare.tip;
}

// Only a quantity above zero gets a sign added here; zero stays bare, and a minus comes from
// formatCantitate.
std::string PanouMiscari::textCantitate(const MiscareStoc& miscare) {
    return (miscare.cantitate > 0 ? "+" : "") + formatCantitate(miscare.cantitate) + " " +
           miscare.um;
}

}  // namespace velmora
