#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "domain/casa/sesiune_casa.h"
#include "domain/rapoarte/vanzari.h"

namespace velmora {

// The texts of the reports screen, shared by its view and its tests.
inline constexpr const char* kTitluRapoarte = "Rapoarte";
inline constexpr const char* kEtichetaDeLa = "De la";
inline constexpr const char* kEtichetaPanaLa = "Până la";
inline constexpr const char* kSubtitluProduse = "Vânzări pe produs";
inline constexpr const char* kNicioVanzare = "Nicio vânzare în intervalul ales.";
inline constexpr const char* kSubtitluOspatari = "Pe ospătari";
inline constexpr const char* kEtichetaBacsis = "Bacșiș";
inline constexpr const char* kEtichetaSesiune = "Sesiune";
inline constexpr const char* kIntervalDeZile = "Interval de zile";
inline constexpr const char* kNicioVanzareSesiune = "Nicio vânzare în sesiunea aleasă.";

// One summary card: its label above its figure.
struct CardRaport {
    std::string eticheta;
    std::string valoare;
};

// The four cards, in the order they stand on screen.
std::array<CardRaport, 4> carduriRaport(const SumarVanzari& sumar);

// The tips card, after "Card", for a range with tips only: a restaurant that takes none sees the
// four cards alone, as it always did.
std::optional<CardRaport> cardBacsis(const SumarVanzari& sumar);

// A drawer session as it is offered for choosing: "casa-1 · 03.01 08:00 – 23:10", the day of the
// closing as well when it is not the opening's, and "– deschisă" while it is open.
std::string textSesiune(const SesiuneInLista& sesiune);

// The pieces of a product row, as in "12 buc".
std::string textBucati(std::int64_t bucati);

// A person's row: "1 notă" / "12 note", and "0 anulate" / "1 anulată" / "3 anulate" (pieces
// taken off after the kitchen had them).
std::string textNote(std::int64_t note);
std::string textAnulate(std::int64_t bucati);
// "Bacșiș 12,00 lei", for a person who cashed tips only.
std::optional<std::string> textBacsis(std::int64_t bacsisBani);

}  // namespace velmora
