#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// One reason offered when a piece the kitchen already had is taken off an order.
struct RandMotiv {
    std::int64_t id = 0;
    std::string text;
    std::int64_t activ = 1;
    std::int64_t pozitie = 0;

    bool esteActiv() const { return activ != 0; }
    bool operator==(const RandMotiv&) const = default;
};

// Every reason, the offered ones first, by position. Throws HostError.
std::vector<RandMotiv> toateMotivele();
// The reasons the order screen offers, by position.
std::vector<RandMotiv> motiveActive();

// Insert without an id, update with one; checks the "personal" right and the text
// (kMotivGol), and logs the change. Throws HostError.
void salveazaMotiv(const std::string& text, std::int64_t pozitie, std::optional<std::int64_t> id);
void seteazaMotivActiv(std::int64_t id, bool activ);

inline constexpr char kMotivGol[] = "Textul motivului e obligatoriu.";

// The active people whose role may do `actiune`, by name: who can approve it.
struct Aprobator {
    std::int64_t id = 0;
    std::string nume;
    bool operator==(const Aprobator&) const = default;
};
std::vector<Aprobator> aprobatoriPentru(const std::string& actiune);

}  // namespace velmora
