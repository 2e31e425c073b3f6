#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace velmora {

// The payment's own texts.
inline constexpr const char* kPrefixBonFiscal = "Bon fiscal: ";
inline constexpr const char* kComandaDejaIncasata = "Comanda a fost deja încasată.";
inline constexpr const char* kIntrebareBonTiparit =
    "Bonul fiscal a fost tipărit de casa de marcat?";
inline constexpr const char* kFaraFolderBonFiscal = "folderul bonurilor fiscale nu este setat.";
// The answers kept with a receipt (bon_confirmat).
inline constexpr const char* kBonTiparit = "tiparit";
inline constexpr const char* kBonNetiparit = "netiparit";

// How long a payment that finds the receipt recorded by another attempt waits for that attempt
// to write the file and close before it decides for itself.
inline constexpr std::chrono::milliseconds kAsteptareAltaIncercare{2000};

// The outcome of one payment attempt.
struct Incasare {
    bool incasata = false;  // closed by this attempt, its stock deducted
    // Found closed by another attempt or terminal; eroare holds kComandaDejaIncasata.
    bool dejaIncasata = false;
    // The receipt was recorded but its file is gone from the folder and nothing is closed: the
    // register may have printed it. Only a person can tell (confirmaBonFiscal).
    bool bonNeconfirmat = false;
    std::string eroare;  // the message for the screen when it is not cashed
    // The method on the receipt this attempt wrote; the screen keeps it for its next attempt.
    std::optional<std::string> modBonScris;
};

}  // namespace velmora
