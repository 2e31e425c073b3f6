#pragma once

#include <string>

#include "domain/instructiune_sql.h"

namespace velmora {

// A writing transaction over order $1: `sqlite` and `postgres`, then COMMIT. SQLite's write lock,
// taken at the start, keeps every other writer out. PostgreSQL lets other terminals write beside
// it, so the order's row is locked first: every line write holds that row while it runs, so once
// the lock is held no line comes or goes, and a second terminal cashing, dividing or moving the
// same order waits there and then sees what the first left. `tinePg` (statements, each ended by
// "; ") is held next on PostgreSQL, in that order, by every transaction that needs it.
inline InstructiuneSql tranzactiePeComanda(const std::string& sqlite, const std::string& postgres,
                                           const std::string& tinePg = "") {
    return {kIncepeSqlite + sqlite + "; COMMIT",
            std::string(kIncepePg) + "SELECT id FROM comenzi WHERE id = $1 FOR UPDATE; " + tinePg +
                postgres + "; COMMIT"};
}

inline InstructiuneSql tranzactiePeComanda(const std::string& corp) {
    return tranzactiePeComanda(corp, corp);
}

}  // namespace velmora
