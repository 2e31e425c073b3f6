#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/restore_outcome.h"
#include "store/store.h"

namespace velmora::store {

// Puts the SQLite copy `copy` in place of the database file `database`. The copy is checked
// first: a SQLite file, whole (integrity check), and a database of this program whose ledger
// holds only migrations of `known`, unchanged, none newer. Then, with no program using the
// database (refused otherwise), the current database is kept as a copy in the copies folder,
// and the copy takes its place in one rename. The caller loads it, which migrates it forward.
// Throws StoreError saying why nothing was replaced.
RestoreOutcome restoreSqlite(const std::filesystem::path& database,
                             const std::filesystem::path& copy,
                             const std::vector<Migration>& known);

}  // namespace velmora::store
