// scrie_fisier and exista_fisier: drop one text file (the fiscal receipt) into a folder the
// register's connector watches, and tell whether it is still there. The folder must already
// exist; the name must be a plain file name.
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "host/atomic_file.h"
#include "host/native_commands.h"
#include "host/os_error.h"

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

// The refusal of a folder or a name both commands share, or nothing when they are usable.
std::optional<CommandResult> refusal(const std::string& folder, const std::string& nume) {
    if (!isExistingDirectory(folder)) {
        return CommandResult::failure("Folderul nu există: " + folder);
    }
    if (!isPlainFileName(nume)) {
        return CommandResult::failure("Nume de fișier invalid.");
    }
    return std::nullopt;
}

}  // namespace

CommandResult scrieFisier(const std::string& folder, const std::string& nume,
                          const std::string& continut) {
    if (auto refused = refusal(folder, nume)) {
        return *refused;
    }
    // The connector takes a file as soon as its name appears: it must never see it half written.
    std::string error = writeFileAtomically(folder, nume, continut);
    if (!error.empty()) {
        return CommandResult::failure("Nu pot scrie fișierul: " + error);
    }
    return CommandResult::success();
}

CommandResult existaFisier(const std::string& folder, const std::string& nume) {
    if (auto refused = refusal(folder, nume)) {
        return *refused;
    }
    // No file can have a NUL in its name; asking for one is a mistake, not a "no".
    if (nume.find('\0') != std::string::npos) {
        return CommandResult::failure("Nume de fișier invalid.");
    }
    struct stat info {};
    if (stat(pathInFolder(folder, nume).c_str(), &info) == 0) {
        return CommandResult::success(S_ISREG(info.st_mode));
    }
    // A name too long for the folder cannot be there either.
    if (errno == ENOENT || errno == ENAMETOOLONG) {
        return CommandResult::success(false);
    }
    return CommandResult::failure("Nu pot verifica fișierul: " + osErrorText(errno));
}

}  // namespace velmora::host
