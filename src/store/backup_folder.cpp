/*
 * Keeps the folder of database copies: creates it, lists its copies by what their names say, and
 * thins them out. list() is the base of hasCopyOn() and rotate(), so a file whose name
 * BackupName::parse() refuses counts for neither. copyBeforeMigrating() ties the steps together:
 * folder, lock, copy, then rotation.
 */
#include "store/backup_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "store/file_lock.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

constexpr char kLockFile[] = ".copiere";
constexpr char kPartialSuffix[] = ".partial";

}  // namespace

BackupFolder::BackupFolder(std::filesystem::path configurationDirectory)
    : folder_(std::move(configurationDirectory) / kFolderName) {}

void BackupFolder::ensure() const {
    // An existing entry is accepted here and examined next.
    if (::mkdir(folder_.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        const int code = errno;
        throw StoreError("cannot create the copies folder " + folder_.string() + ": " +
                         systemMessage(code));
    }
    struct stat status {};
    // lstat does not follow links, so a symbolic link under this name is refused even when it
    // points to a folder.
    if (::lstat(folder_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        throw StoreError("cannot create the copies folder " + folder_.string() + ": " +
                         systemMessage(ENOTDIR));
    }
    ::chmod(folder_.c_str(), S_IRWXU);
}

std::vector<BackupEntry> BackupFolder::list() const {
    std::vector<BackupEntry> entries;
    std::error_code error;
    std::filesystem::directory_iterator items(folder_, error);
    // For a missing folder the iterator is already at its end, so the loop below does not run and
    // the list is empty.
    if (error && error != std::errc::no_such_file_or_directory) {
        throw StoreError("cannot read the copies folder " + folder_.string() + ": " +
                         error.message());
    }
    for (const auto& item : items) {
        std::error_code ignored;
        if (!item.is_regular_file(ignored)) {
            continue;
        }
        // The whole name must match, so the lock file and ".partial" files are passed over.
        if (std::optional<BackupName> name = BackupName::parse(item.path().filename().string())) {
            entries.push_back({item.path(), *name, item.file_size(ignored)});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
        // takenAt has a fixed width with the year first, so text order is time order. Copies of
        // the same second fall back to their path, which keeps the order stable between calls.
        return a.name.takenAt != b.name.takenAt ? a.name.takenAt > b.name.takenAt : a.path > b.path;
    });
    return entries;
}

bool BackupFolder::hasCopyOn(BackupKind kind, const std::string& day) const {
    const std::vector<BackupEntry> entries = list();
    return std::any_of(entries.begin(), entries.end(), [&](const BackupEntry& entry) {
        // Compares only the leading characters: "2026-12-18 07:30:05" matches the day
        // "2026-12-18".
        return entry.name.kind == kind && entry.name.takenAt.compare(0, day.size(), day) == 0;
    });
}

void BackupFolder::rotate(BackupKind kind) const {
    std::size_t kept = 0;
    std::error_code ignored;
    std::vector<BackupEntry> entries;
    try {
        entries = list();
    } catch (const StoreError&) {
        return;  // best effort: the next copy tries again
    }
    for (const BackupEntry& entry : entries) {
        // Entries come newest first and only those of `kind` are counted. With 14 kept, the
        // fifteenth newest and those after it are removed.
        if (entry.name.kind == kind && ++kept > backupsKept(kind)) {
            std::filesystem::remove(entry.path, ignored);
        }
    }
    for (const auto& item : std::filesystem::directory_iterator(folder_, ignored)) {
        const std::string name = item.path().filename().string();
        if (name.size() > sizeof kPartialSuffix &&
            name.compare(name.size() - (sizeof kPartialSuffix - 1), std::string::npos,
                         kPartialSuffix) == 0) {
            std::filesystem::remove(item.path(), ignored);
        }
    }
}

void BackupFolder::copyBeforeMigrating(const std::function<void()>& writeCopy) const {
    try {
        // The lock file lies inside the folder, so the folder has to exist before the lock is
        // taken.
        ensure();
        const FileLock copying = FileLock::take(lockFile());
        writeCopy();
    } catch (const StoreError& error) {
        throw StoreError(std::string("the database was not migrated: ") + error.what());
    }
    // Reached only after the copy succeeded, so a failed attempt costs no older copy.
    rotate(BackupKind::beforeMigration);
}

std::filesystem::path BackupFolder::lockFile() const {
    return folder_ / kLockFile;
}

}  // namespace velmora::store
