#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "domain/inventar/nir.h"

namespace velmora {

// One entry row of the receipt form, as typed.
struct RandNir {
    std::optional<std::int64_t> ingredient_id;
    std::string cantitate;
    std::string pret;

    bool operator==(const RandNir&) const = default;
};

// The receipt to write, or the message of the first rule it breaks.
using VerificareNir = std::variant<std::vector<LinieNir>, std::string>;

// Tests the form in order: the number, the supplier, each row from the top (rows with neither an
// ingredient nor a quantity are skipped, whatever their price), then at least one line.
VerificareNir verificaNir(const std::string& numar, const std::string& furnizor,
                          const std::vector<RandNir>& randuri);

}  // namespace velmora
