#pragma once

#include <filesystem>

namespace velmora::fuzz {

// A private directory for one fuzzing process, in memory (/dev/shm) when the machine has it so
// that database files cost no disk writes; removed with everything in it when the process ends
// normally.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace velmora::fuzz
