#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/bon_nou.h"
#include "printing/bonuri_bucatarie.h"

namespace velmora {

// The slips that tell a station what changed after it had an order's pieces: a piece taken back,
// the order moved to another table, a note changed. Each is built here, before the transaction of
// the change, and kept by that transaction (textBonNou) under the change's own condition.

// One piece of line `linieId` taken back, for the station that had it: the station of the newest
// ticket that carried the line, or else its category's. `motiv` may be empty; the person is the
// one logged in here, if any.
BonNou bonNouAnulare(const BazaSql& db, std::int64_t comandaId, std::int64_t linieId,
                     const std::string& produs, const std::string& motiv);

// "MUTARE <deLa> → <la>" for every station that has had or is getting pieces of the order.
std::vector<BonNou> bonuriNoiMutare(const BazaSql& db, std::int64_t comandaId,
                                    const std::string& deLa, const std::string& la);

// The pieces of one line that moved to another table and that the kitchen has had or is getting.
struct BucatiMutate {
    std::int64_t linieId = 0;
    ArticolBucatarie articol;
};

// "MUTARE <deLa> → <la>" with the pieces that moved, for each station that had them (the
// station of the line's newest ticket, else its category's), kept with order `comandaId`. None
// for an empty list: pieces the kitchen never had come with the next ticket of their table.
std::vector<BonNou> bonuriNoiMutareBucati(const BazaSql& db, std::int64_t comandaId,
                                          const std::string& deLa, const std::string& la,
                                          const std::vector<BucatiMutate>& bucati);

// The line's new note for its `bucati` pieces the station already has (an empty note: removed).
BonNou bonNouModificare(const BazaSql& db, std::int64_t comandaId, std::int64_t linieId,
                        const std::string& produs, std::int64_t bucati, const std::string& nota);

// The table of an order as tickets print it: its name and zone.
struct MasaComenzii {
    std::string nume;
    std::string zona;
};
MasaComenzii masaComenzii(const BazaSql& db, std::int64_t comandaId);

}  // namespace velmora
