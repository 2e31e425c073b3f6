#pragma once

#include <string>

namespace velmora::store {

// The variable that names this terminal's database, over the configuration file (tests, kiosks).
inline constexpr char kDatabaseVariable[] = "VELMORA_DB";
// The configuration file, in the configuration directory, that names this terminal's database:
// its first line that is neither blank nor a "#" comment is the connection string.
inline constexpr char kDatabaseFile[] = "baza_de_date.conf";

// This terminal's connection string: $VELMORA_DB when set, else the configuration file's, else
// kDefaultDatabase (the SQLite file of one terminal). Throws StoreError when the configuration
// file exists but cannot be read: a terminal of a shared restaurant must not quietly fall back
// to a database of its own.
std::string chosenDatabase();

}  // namespace velmora::store
