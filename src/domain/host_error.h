#pragma once

#include <stdexcept>
#include <string>

#include "store/command_result.h"

namespace velmora {

// A failed host command as seen by the interface: carries the host's message verbatim, so the
// screens can show it unchanged, and whether the command may have taken effect all the same.
class HostError : public std::runtime_error {
  public:
    explicit HostError(const std::string& message, FailureKind kind = FailureKind::failed)
        : std::runtime_error(message), kind_(kind) {}

    FailureKind kind() const { return kind_; }

  private:
    FailureKind kind_;
};

}  // namespace velmora
