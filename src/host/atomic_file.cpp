#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <random>

#include "host/os_error.h"
#include "host/unique_fd.h"

namespace velmora::host {

namespace {

// Another writer's temporary under the same name is only a matter of bad luck; after this many
// the folder is not behaving like a folder.
constexpr int kNameAttempts = 16;
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kRandomDigits = 12;

// ".<name>.<random hex digits>.tmp": hidden from a connector that skips dot-files, unique among
// concurrent writers, and cut short so that a name the folder accepts gives a temporary it
// accepts too.
std::string temporaryName(const std::string& name) {
    constexpr std::size_t kFixed = 2 + kRandomDigits + kTemporarySuffix.size();
    std::random_device device;
    std::uint64_t bits = (std::uint64_t{device()} << 32) | device();
    std::string digits(kRandomDigits, '0');
    for (char& digit : digits) {
        digit = "0123456789abcdef"[bits & 0xf];
        bits >>= 4;
    }
    return "." + name.substr(0, NAME_MAX - kFixed) + "." + digits + std::string(kTemporarySuffix);
}

// Every byte into `fd`; the empty text means success.
std::string writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return osErrorText(errno);
        }
        if (written == 0) {
            return "failed to write whole buffer";
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Makes the rename itself durable. A folder the terminal may write into but not read (a drop
// box) cannot be opened, and some file systems cannot sync a folder (EINVAL): the rename then
// stands as durable as that file system makes it.
std::string syncFolder(const std::string& folder) {
    UniqueFd directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory) {
        return errno == EACCES ? std::string() : osErrorText(errno);
    }
    if (fsync(directory.get()) != 0 && errno != EINVAL) {
        return osErrorText(errno);
    }
    return {};
}

}  // namespace

std::string pathInFolder(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

std::string writeFileAtomically(const std::string& folder, const std::string& name,
                                std::string_view content) {
    if (name.find('\0') != std::string::npos) {
        return "file name contained an unexpected NUL byte";
    }
    const std::string target = pathInFolder(folder, name);
    // A rename over a folder (the folder itself for "" or ".") fails differently for each
    // spelling; a write into one is simply "Is a directory".
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        return osErrorText(EISDIR);
    }

    std::string temporary;
    UniqueFd file;
    for (int attempt = 0; attempt < kNameAttempts && !file; ++attempt) {
        temporary = pathInFolder(folder, temporaryName(name));
        // 0666 like any new file: the umask then gives the file the permissions it would have
        // had if written in place, so the connector can read it.
        file = UniqueFd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file && errno != EEXIST) {
            return osErrorText(errno);
        }
    }
    if (!file) {
        return osErrorText(EEXIST);
    }
    // The error is taken before the temporary goes, so unlink() cannot change it.
    auto discard = [&temporary](const std::string& error) {
        unlink(temporary.c_str());
        return error;
    };
    if (std::string error = writeAll(file.get(), content); !error.empty()) {
        return discard(error);
    }
    if (fsync(file.get()) != 0) {
        return discard(osErrorText(errno));
    }
    // Some file systems (network shares) report a failed write only at close. EINTR still
    // closes the descriptor.
    if (file.close() != 0 && errno != EINTR) {
        return discard(osErrorText(errno));
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        return discard(osErrorText(errno));
    }
    return syncFolder(folder);
}

}  // namespace velmora::host
