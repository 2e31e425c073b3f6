#pragma once

namespace velmora::store {

// The application's database: the file velmora.db in the configuration directory.
inline constexpr const char* kDefaultDatabase = "sqlite:velmora.db";

}  // namespace velmora::store
