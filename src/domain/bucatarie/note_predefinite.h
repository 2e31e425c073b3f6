#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// A note offered for a category's products on the order screen ("în sânge", "fără ceapă").
struct RandNotaPredefinita {
    std::int64_t id = 0;
    std::int64_t categorie_id = 0;
    std::string text;
    std::int64_t pozitie = 0;
    bool operator==(const RandNotaPredefinita&) const = default;
};

inline constexpr char kTextNotaGol[] = "Textul notei e obligatoriu.";

// Every offered note, by category, then position. Throws HostError.
std::vector<RandNotaPredefinita> toateNotelePredefinite();
// The texts offered for one category's products, by position.
std::vector<std::string> noteCategoriei(std::int64_t categorieId);

// Insert without an id, update with one; needs the catalogue right, checks the text, and logs the
// change. Removing takes it off the list (lines keep their own copy of a note). Throws HostError.
void salveazaNotaPredefinita(const RandNotaPredefinita& nota, std::optional<std::int64_t> id);
void stergeNotaPredefinita(std::int64_t id);

}  // namespace velmora
