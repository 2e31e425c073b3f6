#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::host {

// What the other end of a connection sent within a wait, and how the wait ended.
struct ReadOutcome {
    std::vector<std::uint8_t> bytes;
    bool ended = false;  // the other end closed its side in order
    std::string error;   // the connection broke (reset, …)
    // Neither: the wait ran out, or `wanted` bytes arrived.
};

// Reads from the connected socket `fd` until `wanted` bytes arrived, the other end closes or
// resets, or `wait` has passed, whichever comes first. Signals do not end the wait early.
ReadOutcome readWithin(int fd, std::size_t wanted, std::chrono::milliseconds wait);

// Reads and drops whatever arrives until the other end closes or resets, or `wait` has passed.
ReadOutcome drainWithin(int fd, std::chrono::milliseconds wait);

}  // namespace velmora::host
