#include "store/config_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "store/store_error.h"

namespace velmora::store {

namespace {

// Creates `directory` and its missing parents for the owner alone (as the XDG base directory
// rules ask); a directory that already exists is left as it is.
void createForOwner(const std::filesystem::path& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) == 0) {
        return;
    }
    if (const auto parent = directory.parent_path(); !parent.empty() && parent != directory) {
        createForOwner(parent);
    }
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
        const int code = errno;
        throw StoreError("cannot create the configuration directory " + directory.string() + ": " +
                         systemMessage(code));
    }
}

}  // namespace

std::filesystem::path configurationDirectory() {
    // Read once at start-up and by tests; nothing in the program changes its environment.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");  // NOLINT(concurrency-mt-unsafe)
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kApplicationIdentifier;
    }
    const char* home = std::getenv("HOME");  // NOLINT(concurrency-mt-unsafe)
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".config" / kApplicationIdentifier;
    }
    throw StoreError(
        "cannot find the configuration directory: neither XDG_CONFIG_HOME nor HOME holds an "
        "absolute path");
}

std::filesystem::path ensureConfigurationDirectory() {
    std::filesystem::path directory = configurationDirectory();
    createForOwner(directory);
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0) {
        const int code = errno;
        throw StoreError("cannot create the configuration directory " + directory.string() + ": " +
                         systemMessage(code));
    }
    if (!S_ISDIR(status.st_mode)) {
        throw StoreError("cannot create the configuration directory " + directory.string() + ": " +
                         systemMessage(ENOTDIR));
    }
    // The directory holds the sales and maybe a password: one left open to other accounts by an
    // earlier version or by hand is closed. Only the program's own directory, never its parents.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        ::chmod(directory.c_str(), status.st_mode & S_IRWXU) != 0) {
        const int code = errno;
        throw StoreError("cannot make the configuration directory " + directory.string() +
                         " private to its owner: " + systemMessage(code));
    }
    return directory;
}

}  // namespace velmora::store
