#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "store/backup_folder.h"

namespace velmora::store {

// True when pg_dump and pg_restore are on this terminal's PATH.
bool pgDumpInstalled();

// Writes `db` (a PostgreSQL connection string) with pg_dump --format=custom into `folder` under
// `name`, and verifies the archive with pg_restore --list before it takes that name. The password,
// if the string holds one, reaches pg_dump in its environment, never on its command line.
// `stopped`, when given, is asked while pg_dump runs; the program closing ends it. Throws
// StoreError with pg_dump's own message when it fails.
std::filesystem::path writePgDump(const std::string& db, const BackupFolder& folder,
                                  const BackupName& name,
                                  const std::function<bool()>& stopped = nullptr);

}  // namespace velmora::store
