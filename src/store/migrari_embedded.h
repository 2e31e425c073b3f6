#pragma once

#include <string_view>
#include <vector>

namespace velmora::store {

// One migration script compiled into the program, named by its file in src/store/migrari.
struct EmbeddedSql {
    std::string_view fileName;
    std::string_view text;
};

// Every embedded script, sorted by file name.
const std::vector<EmbeddedSql>& migrariIncluse();
// The same for PostgreSQL, from src/store/migrari_pg.
const std::vector<EmbeddedSql>& migrariPgIncluse();

}  // namespace velmora::store
