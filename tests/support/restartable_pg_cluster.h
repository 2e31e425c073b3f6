#pragma once

#include <filesystem>
#include <string>

namespace velmora::testing {

// A PostgreSQL 15 server of the test's own (scripts/pg_cluster.sh) that the test may restart
// abruptly, which the server shared by the other tests must never be. It keeps the server's
// durable settings, as a restaurant's server runs, so that a commit it answered survives the
// restart; it listens on a free loopback port. Stopped and removed when destroyed.
class RestartablePgCluster {
  public:
    // Whether PostgreSQL 15's server programs are installed.
    static bool installed();

    RestartablePgCluster();  // throws std::runtime_error when the server does not start
    ~RestartablePgCluster();
    RestartablePgCluster(const RestartablePgCluster&) = delete;
    RestartablePgCluster& operator=(const RestartablePgCluster&) = delete;

    // Its database "postgres" over loopback TCP.
    const std::string& url() const { return url_; }

    // pg_ctl restart -m immediate: every server process ends at once, as in a crash; returns once
    // the server accepts connections again. Throws std::runtime_error when it does not.
    void restartAbruptly();

  private:
    std::filesystem::path root_;
    std::string url_;
};

}  // namespace velmora::testing
