/*
 * Builds the PostgreSQL migration list from the scripts that migrariPgIncluse returns.
 */
#include "store/pg_migrations.h"

#include "store/migrari_embedded.h"

namespace velmora::store {

std::vector<Migration> velmoraPgMigrations() {
    return migrationsFromScripts(migrariPgIncluse());
}

}  // namespace velmora::store
