#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "store/backup_name.h"

namespace velmora::store {

// One copy in the folder.
struct BackupEntry {
    std::filesystem::path path;
    BackupName name;
    std::uintmax_t bytes = 0;
};

// The copies folder, `copii/` in the configuration directory (owner only). A copy is written
// under a ".partial" name and renamed into place only once verified, so every file the folder
// lists by its proper name is a whole, verified copy.
class BackupFolder {
  public:
    static constexpr char kFolderName[] = "copii";

    explicit BackupFolder(std::filesystem::path configurationDirectory);

    const std::filesystem::path& path() const { return folder_; }
    // Creates the folder for its owner alone; throws StoreError.
    void ensure() const;

    // Every copy, newest first; none while the folder does not exist. Throws StoreError when it
    // cannot be read.
    std::vector<BackupEntry> list() const;
    // True when a copy of `kind` was taken on `day` ("YYYY-MM-DD").
    bool hasCopyOn(BackupKind kind, const std::string& day) const;
    // Removes the oldest copies of `kind` beyond backupsKept(kind), and half-written files a
    // stopped copy left. Best effort: a file that cannot be removed waits for the next time.
    void rotate(BackupKind kind) const;

    // Runs `writeCopy` as the copy before a migration, one copy at a time in the folder, then
    // keeps the newest of that kind; any failure is the migration's: "the database was not
    // migrated: …", so that nothing is migrated without its copy.
    void copyBeforeMigrating(const std::function<void()>& writeCopy) const;

    // The lock held while a copy is written (FileLock, alone): one copy at a time per folder,
    // across the programs of the terminal.
    std::filesystem::path lockFile() const;

  private:
    std::filesystem::path folder_;
};

}  // namespace velmora::store
