#pragma once

#include <filesystem>
#include <optional>

namespace velmora::store {

// An advisory lock (flock) on a small file of its own, held until the object goes: between the
// programs of one terminal, and between threads of one program too (each lock opens the file
// anew). Never a lock on a database file itself: closing a second descriptor on it would drop
// SQLite's own locks.
class FileLock {
  public:
    enum class Mode { shared, alone };

    // nullopt while a holder in the other mode (or any, for `alone`) has it. Throws StoreError
    // when the file cannot be opened.
    static std::optional<FileLock> tryTake(const std::filesystem::path& file, Mode mode);
    // Waits for the other holders; alone. Throws StoreError.
    static FileLock take(const std::filesystem::path& file);

    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

// The file whose lock says a SQLite database is open: every program using it shares the lock,
// and a restore takes it alone, so that it never replaces the file under a running program.
std::filesystem::path databaseUseLockFile(const std::filesystem::path& database);

}  // namespace velmora::store
