// scrie_fisier: drops one text file (the fiscal receipt) into a folder the register's connector
// watches. The folder must already exist; the name must be a plain file name.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "host/native_commands.h"
#include "host/os_error.h"
#include "host/unique_fd.h"

namespace velmora::host {

namespace {

// Follows symbolic links; a path that cannot be examined (or holds a NUL) is no folder.
bool isExistingDirectory(const std::string& path) {
    struct stat info {};
    return path.find('\0') == std::string::npos && stat(path.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

// Keeps the file inside the folder: no separators and no parent references.
bool isPlainFileName(std::string_view nume) {
    return nume.find('/') == std::string_view::npos && nume.find('\\') == std::string_view::npos &&
           nume.find("..") == std::string_view::npos;
}

std::string join(const std::string& folder, const std::string& nume) {
    if (!folder.empty() && folder.back() == '/') {
        return folder + nume;
    }
    return folder + "/" + nume;
}

// Creates or truncates `path` and writes every byte; the empty text means success.
std::string writeWhole(const std::string& path, std::string_view continut) {
    if (path.find('\0') != std::string::npos) {
        return "file name contained an unexpected NUL byte";
    }
    UniqueFd file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file) {
        return osErrorText(errno);
    }
    while (!continut.empty()) {
        ssize_t written = write(file.get(), continut.data(), continut.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return osErrorText(errno);
        }
        if (written == 0) {
            return "failed to write whole buffer";
        }
        continut.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems (network shares) report a failed write only at close; the receipt is
    // then not there and the cashier must hear about it. EINTR still closes the descriptor.
    if (file.close() != 0 && errno != EINTR) {
        return osErrorText(errno);
    }
    return {};
}

}  // namespace

CommandResult scrieFisier(const std::string& folder, const std::string& nume,
                          const std::string& continut) {
    if (!isExistingDirectory(folder)) {
        return CommandResult::failure("Folderul nu există: " + folder);
    }
    if (!isPlainFileName(nume)) {
        return CommandResult::failure("Nume de fișier invalid.");
    }
    std::string error = writeWhole(join(folder, nume), continut);
    if (!error.empty()) {
        return CommandResult::failure("Nu pot scrie fișierul: " + error);
    }
    return CommandResult::success();
}

}  // namespace velmora::host
