#pragma once

#include <filesystem>

namespace velmora::store {

// The application identifier; the per-user configuration directory is named after it.
inline constexpr char kApplicationIdentifier[] = "ro.velmora.pos";

// The application's configuration directory: $XDG_CONFIG_HOME when it holds an absolute path,
// otherwise $HOME/.config, followed by the application identifier. Throws StoreError when
// neither variable gives a place.
std::filesystem::path configurationDirectory();

// The same directory, created with its missing parents, for its owner alone (mode 0700; an
// existing one is narrowed to that, its parents are left as they are); throws StoreError when it
// cannot be.
std::filesystem::path ensureConfigurationDirectory();

}  // namespace velmora::store
