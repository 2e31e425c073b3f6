// scrie_fisier: drops one text file (the fiscal receipt) into a folder the register's connector
// watches. The folder must already exist; the name must be a plain file name.
#include <sys/stat.h>

#include <optional>
#include <string_view>

#include "host/atomic_file.h"
#include "host/native_commands.h"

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

// The refusal of the folder or the name, or nothing when they are usable.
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

}  // namespace velmora::host
