#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// A failed host command as seen by the interface: carries the host's message verbatim, so the
// screens can show it unchanged.
class HostError : public std::runtime_error {
  public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace velmora
