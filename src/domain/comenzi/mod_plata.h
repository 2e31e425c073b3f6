#pragma once

#include <optional>
#include <string_view>

namespace velmora {

// How a payment is made.
enum class ModPlata { Numerar, Card };

// The method as stored in mod_plata and written in the fiscal file: "numerar", "card".
constexpr const char* textModPlata(ModPlata mod) {
    return mod == ModPlata::Card ? "card" : "numerar";
}

// The method a stored text names; none for any other text.
constexpr std::optional<ModPlata> modPlataDinText(std::string_view text) {
    if (text == "numerar") {
        return ModPlata::Numerar;
    }
    if (text == "card") {
        return ModPlata::Card;
    }
    return std::nullopt;
}

}  // namespace velmora
