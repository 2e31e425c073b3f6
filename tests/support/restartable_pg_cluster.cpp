/*
 * Runs a private PostgreSQL server by calling a shell script to start, restart and stop it. The
 * constructor makes a temporary folder, finds a port and starts the cluster there; the destructor
 * stops it before deleting the folder. The script finds the cluster by its path under root_, so
 * that path must be the same in each call.
 */
#include "support/restartable_pg_cluster.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace velmora::testing {

namespace {

const std::filesystem::path kServer = "/usr/lib/postgresql/15/bin/postgres";

std::filesystem::path script() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "scripts" / "pg_cluster.sh";
}

// A loopback port nothing listens on now.
int freePort() {
    // The address leaves the port at 0, so bind lets the kernel choose one and getsockname reads
    // it back. The probe is closed before returning, because the server has to bind the same port.
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = probe >= 0 &&
                       bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (probe >= 0) {
        close(probe);
    }
    if (!bound) {
        throw std::runtime_error("no free loopback port");
    }
    return ntohs(address.sin_port);
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("failed: " + command);
    }
}

}  // namespace

bool RestartablePgCluster::installed() {
    return std::filesystem::exists(kServer);
}

RestartablePgCluster::RestartablePgCluster() {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and root_ is taken from
    // it only afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-restarts.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
    const int port = freePort();
    // The single quotes keep a path with spaces as one shell word.
    run("'" + script().string() + "' start '" + (root_ / "cluster").string() + "' " +
        std::to_string(port) + " >/dev/null");
    url_ = "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/postgres";
}

RestartablePgCluster::~RestartablePgCluster() {
    // Best effort: a server left behind lives in a temporary folder of its own.
    const int stopped = std::system(
        ("'" + script().string() + "' stop '" + (root_ / "cluster").string() + "'").c_str());
    static_cast<void>(stopped);
    // With an error code remove_all reports failure without a filesystem_error, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void RestartablePgCluster::restartAbruptly() {
    run("'" + script().string() + "' restart '" + (root_ / "cluster").string() + "'");
}

}  // namespace velmora::testing
