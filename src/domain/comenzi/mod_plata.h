#pragma once

namespace velmora {

// How an order is paid: the two methods the order screen offers.
enum class ModPlata { Numerar, Card };

// The stored word, as comenzi.mod_plata and the receipt's "mod_plata=" line hold it.
constexpr const char* cuvantModPlata(ModPlata mod) {
    switch (mod) {
        case ModPlata::Numerar:
            return "numerar";
        case ModPlata::Card:
            return "card";
    }
    return "numerar";  // not reached: every method is named above
}

}  // namespace velmora
