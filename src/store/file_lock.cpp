/*
 * Opens a lock file and holds an flock on it for the life of a FileLock object, either trying once
 * or waiting.
 */
#include "store/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "store/store_error.h"

namespace velmora::store {

namespace {

int openLockFile(const std::filesystem::path& file) {
    // O_CLOEXEC keeps the descriptor out of programs started with exec, which could otherwise hold
    // the lock after this object is gone. O_NOFOLLOW makes the open fail when the file itself is a
    // symbolic link.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        const int code = errno;
        throw StoreError("cannot open " + file.string() + ": " + systemMessage(code));
    }
    return fd;
}

int lockRetried(int fd, int how) {
    int taken = 0;
    // A signal can interrupt the call; that says nothing about the lock, so it is repeated.
    do {
        taken = ::flock(fd, how);
    } while (taken != 0 && errno == EINTR);
    return taken;
}

}  // namespace

std::optional<FileLock> FileLock::tryTake(const std::filesystem::path& file, Mode mode) {
    const int fd = openLockFile(file);
    if (lockRetried(fd, (mode == Mode::shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return FileLock(fd);
}

FileLock FileLock::take(const std::filesystem::path& file) {
    const int fd = openLockFile(file);
    if (lockRetried(fd, LOCK_EX) != 0) {
        const int code = errno;
        ::close(fd);
        throw StoreError("cannot lock " + file.string() + ": " + systemMessage(code));
    }
    return FileLock(fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the descriptor releases the lock
    }
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) {
    // The moved-from object must not close the descriptor, which would release the lock under its
    // new owner.
    other.fd_ = -1;
}

std::filesystem::path databaseUseLockFile(const std::filesystem::path& database) {
    return database.string() + "-lock";
}

}  // namespace velmora::store
