#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The actions a role may be allowed, as the rights table names them.
namespace drept {
inline constexpr char kDeschideMasa[] = "deschide_masa";
inline constexpr char kAdaugaBucati[] = "adauga_bucati";
inline constexpr char kTrimiteBucatarie[] = "trimite_bucatarie";
inline constexpr char kTiparesteNota[] = "tipareste_nota";
inline constexpr char kIncaseaza[] = "incaseaza";
inline constexpr char kScoateTrimise[] = "scoate_trimise";
inline constexpr char kMutaComanda[] = "muta_comanda";
inline constexpr char kReduceri[] = "reduceri";
inline constexpr char kRapoarte[] = "rapoarte";
inline constexpr char kCatalog[] = "catalog";
inline constexpr char kSetari[] = "setari";
inline constexpr char kGestiune[] = "gestiune";
inline constexpr char kPersonal[] = "personal";
inline constexpr char kSesiuneCasa[] = "sesiune_casa";
inline constexpr char kMiscariCasa[] = "miscari_casa";
}  // namespace drept

inline constexpr char kAutentificaTe[] = "Autentifică-te mai întâi.";

// "Nu ai dreptul să muți comanda.": the refusal of `actiune` to someone whose role lacks it.
std::string mesajFaraDrept(std::string_view actiune);

// Refuses, by throwing HostError, what the person at this terminal may not do: nothing while
// login is off; everything while login is on and nobody is logged in (kAutentificaTe); the
// actions their role lacks (mesajFaraDrept). Every protected operation of the domain calls it
// first, so a screen reached any other way still cannot do more than its user may.
void cereDrept(std::string_view actiune);

// The same as a question: whether cereDrept would let `actiune` through.
bool areDrept(std::string_view actiune);

}  // namespace velmora
