#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/defect_imprimanta.h"

namespace velmora::tools {

// One print job as received: every byte the client sent before closing its connection, less
// the status requests.
struct Job {
    std::vector<std::uint8_t> bytes;
    std::string peer;        // the client's address, IP:port
    std::string error;       // set when the connection ended with an error instead of a close
    int statusRequests = 0;  // DLE EOT requests read (and answered, unless the mode is silent)
    bool dropped = false;    // a fault: nothing comes out of the printer
};

// A raw-printing TCP port: accepts one connection at a time and reads it to its end, the way a
// network receipt printer takes jobs on port 9100.
class Listener {
  public:
    // Binds and listens on the literal IPv4 or IPv6 address; port 0 picks a free port.
    // Throws std::runtime_error with the system's reason when that fails.
    Listener(const std::string& ip, std::uint16_t port);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // The address actually bound, IP:port (IPv6 in brackets).
    std::string address() const;

    // Waits for the next connection and reads it as a printer in `mode` would (see readJob) until
    // the client closes it, or until no byte has arrived for `idleSeconds`. Throws
    // std::runtime_error when accepting fails.
    Job nextJob(int idleSeconds, const testing::ModImprimanta& mode);

  private:
    int socket_ = -1;
};

}  // namespace velmora::tools
