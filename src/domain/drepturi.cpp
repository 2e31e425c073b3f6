/*
 * Decides whether the person at this terminal may do an action, and words the refusal. The yes/no
 * question and the throwing check read the login switch and the current user afresh on each call
 * and keep nothing between calls. They repeat the same tests separately, so a change to one must
 * be made in the other.
 */
#include "domain/drepturi.h"

#include <array>
#include <utility>

#include "domain/host_error.h"
#include "domain/sesiune.h"

namespace velmora {

namespace {

// Each phrase completes "Nu ai dreptul să ", so it starts with a verb in that form and has no full
// stop. A row beyond the declared size does not compile.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kCeFace = {{
    {drept::kDeschideMasa, "deschizi o masă"},
    {drept::kAdaugaBucati, "adaugi produse"},
    {drept::kTrimiteBucatarie, "trimiți la bucătărie"},
    {drept::kTiparesteNota, "tipărești nota"},
    {drept::kIncaseaza, "încasezi"},
    {drept::kScoateTrimise, "scoți produse trimise la bucătărie"},
    {drept::kMutaComanda, "muți comanda"},
    {drept::kReduceri, "dai reduceri"},
    {drept::kRapoarte, "vezi rapoartele"},
    {drept::kCatalog, "modifici catalogul"},
    {drept::kSetari, "modifici setările"},
    {drept::kGestiune, "modifici gestiunea"},
    {drept::kPersonal, "administrezi personalul"},
    {drept::kSesiuneCasa, "deschizi sau închizi casa"},
    {drept::kMiscariCasa, "pui sau scoți bani din casă"},
}};

}  // namespace

std::string mesajFaraDrept(std::string_view actiune) {
    for (const auto& [nume, ceFace] : kCeFace) {
        if (nume == actiune) {
            return "Nu ai dreptul să " + std::string(ceFace) + ".";
        }
    }
    // Reached by an action without a row above: it is still refused, just in general words.
    return "Nu ai dreptul la această acțiune.";
}

bool areDrept(std::string_view actiune) {
    if (!autentificareActiva()) {
        return true;
    }
    const std::optional<Utilizator> utilizator = utilizatorCurent();
    // With nobody logged in the left side is false, so the empty optional is never dereferenced.
    return utilizator && utilizator->poate(std::string(actiune));
}

void cereDrept(std::string_view actiune) {
    if (!autentificareActiva()) {
        return;
    }
    const std::optional<Utilizator> utilizator = utilizatorCurent();
    if (!utilizator) {
        throw HostError(kAutentificaTe);
    }
    if (!utilizator->poate(std::string(actiune))) {
        throw HostError(mesajFaraDrept(actiune));
    }
}

}  // namespace velmora
