#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "store/backup_folder.h"

struct sqlite3;

namespace velmora::store {

class Connection;

// Rows per table of a SQLite database, read in the caller's transaction.
std::map<std::string, std::int64_t> tableRowCounts(sqlite3* db);

// Writes a consistent copy of the database behind `source` into `folder` under `name`, and
// verifies it before it takes that name: the copy opens, SQLite's integrity check answers "ok"
// and every table holds as many rows as the source held at the moment copied. The copy is one
// self-contained file (no write-ahead log) for its owner alone. Throws StoreError saying what
// failed; then nothing but a ".partial" file is left, which the next rotation removes.
// `stopped`, when given, is asked between chunks of pages: the program closing abandons the
// copy (StoreError) instead of waiting for it.
std::filesystem::path writeVerifiedCopy(Connection& source, const BackupFolder& folder,
                                        const BackupName& name,
                                        const std::function<bool()>& stopped = nullptr);

// SQLite's integrity check of an open database, its rows joined by "; ": "ok" when whole.
std::string integrityCheck(sqlite3* db);

// Makes what was written to `path` durable: a file's bytes, or a folder's entries. Throws
// StoreError ("cannot write … to disk: …").
void syncToDisk(const std::filesystem::path& path);

// The highest version in the migration ledger of an open database; 0 without a ledger.
std::int64_t schemaVersionOf(sqlite3* db);

}  // namespace velmora::store
