#include "store/config_directory.h"

#include <cstdlib>
#include <system_error>

#include "store/store_error.h"

namespace velmora::store {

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
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw StoreError("cannot create the configuration directory " + directory.string() + ": " +
                         error.message());
    }
    return directory;
}

}  // namespace velmora::store
