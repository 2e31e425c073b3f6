#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "support/crash_scenario.h"

namespace velmora::testing {

// How one run of the crash worker ended.
struct CrashRun {
    bool killed = false;  // by our SIGKILL; otherwise it stopped by itself
    std::string ending;   // how it ended when it was not killed
    // The last step it announced, i.e. had begun; none when it died before its first.
    std::optional<std::int64_t> lastStep;
};

// Starts velmora_crash_worker on the database of this process's XDG_CONFIG_HOME, waits until it is
// ready, lets it run steps from `firstStep` on for `delay` and kills it with SIGKILL.
CrashRun runWorkerAndKill(CrashOperation operation, std::int64_t firstStep,
                          std::chrono::microseconds delay);

}  // namespace velmora::testing
