#pragma once

#include <cstdint>
#include <filesystem>

namespace velmora::store {

// What a restore did.
struct RestoreOutcome {
    std::int64_t restoredSchema = 0;  // the copy's schema version, before any migration
    std::filesystem::path keptAside;  // the database as it was; empty when there was none
};

}  // namespace velmora::store
