#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

// A PostgreSQL cluster of the test's own (scripts/pg_cluster.sh), on a Unix socket in its folder
// and on a loopback TCP port, which the test may freeze, thaw and stop without disturbing the
// shared test server. Removed, thawed first, whatever happened.
class PgPrivateCluster {
  public:
    PgPrivateCluster();  // throws std::runtime_error when it cannot start
    ~PgPrivateCluster();
    PgPrivateCluster(const PgPrivateCluster&) = delete;
    PgPrivateCluster& operator=(const PgPrivateCluster&) = delete;

    // Its "postgres" database, over the socket or over TCP.
    std::string socketConninfo() const;
    std::string tcpConninfo() const;

    // SIGSTOP to the server and every process it started: the server stops answering, while
    // its machine's kernel still accepts connections and acknowledges data for it.
    void freeze();
    // SIGCONT to the same processes.
    void thaw();
    // An immediate shutdown (SIGQUIT), waited for: the server is gone.
    void stop();

  private:
    pid_t postmaster() const;
    std::vector<pid_t> children() const;

    std::filesystem::path root_;
    int port_ = 0;
    std::vector<pid_t> frozen_;
};

}  // namespace velmora::testing
