/*
 * Turns the typed receipt into lines ready to write, or into the message of the first failed
 * check. A single bad row rejects the whole receipt, so no partial list is returned.
 */
#include "ui/inventory/verificare_nir.h"

#include "text/formate.h"
#include "text/text_formular.h"

namespace velmora {

VerificareNir verificaNir(const std::string& numar, const std::string& furnizor,
                          const std::vector<RandNir>& randuri) {
    if (stripAlb(numar).empty()) {
        return std::string("Numărul NIR / facturii e obligatoriu.");
    }
    if (stripAlb(furnizor).empty()) {
        return std::string("Furnizorul e obligatoriu.");
    }
    std::vector<LinieNir> linii;
    for (const RandNir& rand : randuri) {
        if (!rand.ingredient_id && stripAlb(rand.cantitate).empty()) {
            continue;
        }
        const std::optional<double> cantitate = citesteCantitate(rand.cantitate);
        // A blank price counts as 0, but text that cannot be read gives no value and fails the
        // row. A quantity of 0 fails as well.
        const std::optional<std::int64_t> pret =
            stripAlb(rand.pret).empty() ? std::optional<std::int64_t>(0) : parseazaPret(rand.pret);
        if (!rand.ingredient_id || !cantitate || *cantitate <= 0 || !pret) {
            return std::string("Verifică rândurile: ingredient, cantitate pozitivă și preț valid.");
        }
        linii.push_back({*rand.ingredient_id, *cantitate, *pret});
    }
    // Also reached when every row was skipped as blank.
    if (linii.empty()) {
        return std::string("Adaugă cel puțin un rând.");
    }
    return linii;
}

}  // namespace velmora
