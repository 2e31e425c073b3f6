#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/baza_sql.h"

namespace velmora {

// A place that gets its own kitchen ticket ("Bucătărie", "Bar") and the printers it uses.
struct RandStatie {
    std::int64_t id = 0;
    std::string nume;
    std::string adresa;
    std::string adresa_rezerva;  // empty for none
    std::int64_t activ = 1;

    bool esteActiva() const { return activ != 0; }
    bool operator==(const RandStatie&) const = default;
};

// The station of every category that has not chosen one: the kitchen printer of the settings.
inline constexpr char kStatieImplicita[] = "Bucătărie";

inline constexpr char kNumeStatieGol[] = "Numele stației e obligatoriu.";
inline constexpr char kAdresaStatieGoala[] = "Adresa imprimantei stației e obligatorie.";

// Every station, the active ones first, by name. Throws HostError.
std::vector<RandStatie> toateStatiile();

// Insert without an id, update with one; needs the right to change settings, checks the name and
// the address, and logs the change. Throws HostError.
void salveazaStatie(const RandStatie& statie, std::optional<std::int64_t> id);
void seteazaStatieActiva(std::int64_t id, bool activ);

// Where a station's tickets go now: its printer and backup as stored, or, for none, the kitchen
// printer of the settings under kStatieImplicita (no backup). An address may be empty: nothing is
// configured yet.
struct Destinatie {
    std::optional<std::int64_t> statieId;
    std::string nume;
    std::string adresa;
    std::string adresaRezerva;
};
Destinatie destinatia(const BazaSql& db, std::optional<std::int64_t> statieId);

}  // namespace velmora
