#pragma once

#include <vector>

#include "store/store.h"

namespace velmora::store {

// The application's migrations written for PostgreSQL: the same versions,
// descriptions, tables, columns, defaults and demonstration data as velmoraMigrations().
std::vector<Migration> velmoraPgMigrations();

}  // namespace velmora::store
