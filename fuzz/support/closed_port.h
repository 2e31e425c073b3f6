#pragma once

#include <string>

#include "host/unique_fd.h"

namespace velmora::fuzz {

// A loopback TCP port that is bound by this process and never listened on: a connection to it is
// refused at once, and no other program can take it while the process runs. Print jobs of the
// fuzzer go there and nowhere else.
class ClosedPort {
  public:
    ClosedPort();

    // "127.0.0.1:port", and "[::1]:port" when the machine has IPv6 loopback (else the IPv4 one).
    const std::string& ipv4() const { return ipv4_; }
    const std::string& ipv6() const { return ipv6_; }

  private:
    host::UniqueFd v4Socket_;
    host::UniqueFd v6Socket_;
    std::string ipv4_;
    std::string ipv6_;
};

}  // namespace velmora::fuzz
