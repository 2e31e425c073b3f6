#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// The keys of the settings table.
inline constexpr char kImprimantaBucatarieAdresa[] = "imprimanta_bucatarie_adresa";
inline constexpr char kImprimantaNoteAdresa[] = "imprimanta_note_adresa";
inline constexpr char kFolderBonFiscal[] = "folder_bon_fiscal";

// Whether the cash register's connector takes several payment methods on one receipt: "da"
// turns it on; off (no row, or any other value) for a restaurant that has not asked for it.
inline constexpr char kPlataMixtaBon[] = "plata_mixta_bon";
// Whether cashing needs an open drawer session on the terminal ("da"); off until turned on.
inline constexpr char kSesiuniCasa[] = "sesiuni_casa";
// The value of a setting that is turned on.
inline constexpr char kSetarePornita[] = "da";

// All three, in the order the settings screen shows them.
inline constexpr std::array<const char*, 3> kCheiSetari = {kImprimantaBucatarieAdresa,
                                                           kImprimantaNoteAdresa, kFolderBonFiscal};

// Every setting, key to value; a key without a row has no entry. Read afresh on each call.
// Throws HostError with the database command's message.
std::map<std::string, std::string> citesteSetari();

// Writes one setting exactly as given, replacing the key's row when it has one. Needs the right
// to change settings; a value that changes is logged ("setare") in the same transaction.
// Throws HostError with the database command's message.
void scrieSetare(const std::string& cheie, const std::string& valoare);

// Writes several settings as scrieSetare does, in one transaction: all of them or, when the
// database fails part-way, none. Throws HostError with the database command's message.
void scrieSetari(const std::vector<std::pair<std::string, std::string>>& setari);

}  // namespace velmora
