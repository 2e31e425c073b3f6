#pragma once

#include <optional>
#include <string>

namespace velmora::store {

// True when `db` names a PostgreSQL database and gives a password for it.
bool holdsPassword(const std::string& db);

// The password `db` gives, if any: for a program of libpq's (pg_dump) to receive in PGPASSWORD,
// never on its command line, where every account could read it.
std::optional<std::string> passwordOf(const std::string& db);

// `db` (a PostgreSQL connection string) in libpq's key=value form without its password; libpq
// then looks for one where it always does (PGPASSWORD, ~/.pgpass).
std::string droppingPassword(const std::string& db);

}  // namespace velmora::store
