/*
 * Creates a uniquely named directory on construction and removes it with its contents on
 * destruction.
 */
#include "support/scratch_directory.h"

#include <stdlib.h>

#include "support/check.h"

namespace velmora::fuzz {

ScratchDirectory::ScratchDirectory() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "velmora-fuzz-XXXXXX").string();
    // mkdtemp writes the final name over the X's in this very buffer, so pattern is the real path
    // only after the call.
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made", pattern);
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace velmora::fuzz
