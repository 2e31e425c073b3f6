#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/store.h"

namespace velmora::store {

enum class Engine { sqlite, postgres };

// The engine a connection string names: "sqlite:<file>" a SQLite file in the configuration
// directory; a "postgres://" or "postgresql://" URL, or libpq's "key=value …" form, a PostgreSQL
// server. Nothing for any other text.
std::optional<Engine> engineOf(const std::string& db);

// Why libpq cannot read a PostgreSQL connection string, or would read it otherwise than it is
// written (an unescaped '@' or '/' in a URL's password), in a message that quotes none of its
// values; nothing for a text it reads one way only. libpq's own messages quote the text.
std::optional<std::string> unreadableConnectionString(const std::string& db);

// The connection string with any password replaced by "***", for messages and the window; a
// SQLite one as it is. A text that cannot be read whole shows none of its values.
std::string withoutPassword(const std::string& db);

// A short name for the database a terminal shares, for its window title: "dbname@host:port"
// (or "dbname" on the local socket); empty for a SQLite file, which nothing shares, and for a
// text that cannot be read.
std::string sharedDatabaseName(const std::string& db);

// The application's migrations in the dialect of the engine `db` names.
std::vector<Migration> migrationsFor(const std::string& db);

}  // namespace velmora::store
