#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// One reason of a list kept in the back office.
struct RandMotiv {
    std::int64_t id = 0;
    std::string text;
    std::int64_t activ = 1;
    std::int64_t pozitie = 0;

    bool esteActiv() const { return activ != 0; }
    bool operator==(const RandMotiv&) const = default;
};

// A list of reasons: the table it lives in (text, activ, pozitie), the right that changes it and
// the name its changes go in the audit log under ("<entitate>_salvat", "<entitate>_activ"). Names
// written in the code, never data.
struct ListaMotive {
    const char* tabel;
    const char* drept;
    const char* entitate;
};

// Every reason, the offered ones first, by position. Throws HostError.
std::vector<RandMotiv> toateMotivele(const ListaMotive& lista);
// The reasons offered, by position.
std::vector<RandMotiv> motiveActive(const ListaMotive& lista);

// Insert without an id, update with one; checks the list's right and the text (kMotivGol), and
// logs the change. Throws HostError.
void salveazaMotiv(const ListaMotive& lista, const std::string& text, std::int64_t pozitie,
                   std::optional<std::int64_t> id);
void seteazaMotivActiv(const ListaMotive& lista, std::int64_t id, bool activ);

inline constexpr char kMotivGol[] = "Textul motivului e obligatoriu.";

}  // namespace velmora
