#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// One reason offered when money is put into the drawer or taken out of it.
struct RandMotivCasa {
    std::int64_t id = 0;
    std::string text;
    std::int64_t activ = 1;
    std::int64_t pozitie = 0;

    bool esteActiv() const { return activ != 0; }
    bool operator==(const RandMotivCasa&) const = default;
};

// Every reason, the offered ones first, by position. Throws HostError.
std::vector<RandMotivCasa> toateMotiveleCasa();
// The reasons the drawer's screen offers, by position.
std::vector<RandMotivCasa> motiveCasaActive();

// Insert without an id, update with one; checks the settings right and the text (kMotivGol),
// and logs the change. Throws HostError.
void salveazaMotivCasa(const std::string& text, std::int64_t pozitie,
                       std::optional<std::int64_t> id);
void seteazaMotivCasaActiv(std::int64_t id, bool activ);

}  // namespace velmora
