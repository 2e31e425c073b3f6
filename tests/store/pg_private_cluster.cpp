/*
 * Runs a throwaway PostgreSQL server for one test through a shell script, in a temporary folder
 * whose path and port feed both connection strings. Signals go straight to the server's processes,
 * found from its pid file and from the parent pids in /proc. Freezing records each process it
 * stopped, and thawing resumes just those. Destruction thaws first because a process held by
 * SIGSTOP cannot act on a shutdown request, then stops the server and deletes the folder.
 */
#include "pg_private_cluster.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmora::testing {

namespace {

namespace fs = std::filesystem;

const std::string kScript = VELMORA_SOURCE_DIR "/scripts/pg_cluster.sh";

// A loopback port nothing listens on now.
int freePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
    // back.
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(probe);
        throw std::runtime_error("no free loopback port");
    }
    close(probe);
    return ntohs(address.sin_port);
}

pid_t parentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ppid …": the name may hold anything but ends at the last ')'.
    const auto close = line.rfind(')');
    // A process may end between the listing of /proc and this read; its line is then empty, and 0
    // matches no running server.
    if (close == std::string::npos) {
        return 0;
    }
    // For "42 (a) b) S 7" the rest is " S 7", so the parent is 7.
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

}  // namespace

PgPrivateCluster::PgPrivateCluster() {
    std::string pattern = (fs::temp_directory_path() / "velmora-pgx-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's in place, so it needs a mutable buffer.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the cluster");
    }
    root_ = pattern;
    port_ = freePort();
    const std::string command = "'" + kScript + "' start '" + (root_ / "cluster").string() + "' " +
                                std::to_string(port_) + " >/dev/null";
    if (std::system(command.c_str()) != 0) {
        // The destructor does not run when the constructor throws, so the folder is removed here.
        fs::remove_all(root_);
        throw std::runtime_error("the private cluster did not start");
    }
}

PgPrivateCluster::~PgPrivateCluster() {
    thaw();
    const std::string command =
        "'" + kScript + "' stop '" + (root_ / "cluster").string() + "' >/dev/null 2>&1";
    [[maybe_unused]] const int ignored = std::system(command.c_str());
    // With an error code, remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code error;
    fs::remove_all(root_, error);
}

std::string PgPrivateCluster::socketConninfo() const {
    return "host=" + (root_ / "cluster").string() + " port=" + std::to_string(port_) +
           " user=postgres dbname=postgres";
}

std::string PgPrivateCluster::tcpConninfo() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " user=postgres dbname=postgres";
}

pid_t PgPrivateCluster::postmaster() const {
    std::ifstream file(root_ / "cluster" / "data" / "postmaster.pid");
    pid_t pid = 0;
    file >> pid;
    return pid;
}

std::vector<pid_t> PgPrivateCluster::children() const {
    const pid_t server = postmaster();
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Names such as "self" are skipped before std::stoi, which would throw on them.
        if (name.find_first_not_of("0123456789") == std::string::npos &&
            parentOf(std::stoi(name)) == server) {
            found.push_back(std::stoi(name));
        }
    }
    return found;
}

void PgPrivateCluster::freeze() {
    // The server first, so that it starts no process the list below would miss.
    if (const pid_t server = postmaster(); kill(server, SIGSTOP) == 0) {
        frozen_.push_back(server);
    }
    for (const pid_t pid : children()) {
        if (kill(pid, SIGSTOP) == 0) {
            frozen_.push_back(pid);
        }
    }
}

void PgPrivateCluster::thaw() {
    // In reverse order the children resume before the server, which was frozen first. Clearing the
    // list makes a second call, such as the destructor's, do nothing.
    for (auto pid = frozen_.rbegin(); pid != frozen_.rend(); ++pid) {
        kill(*pid, SIGCONT);
    }
    frozen_.clear();
}

void PgPrivateCluster::stop() {
    const pid_t server = postmaster();
    // Opened before the signal, the handle keeps referring to this process even if its pid is
    // reused. It turns readable when the process exits, which poll can await although the server
    // need not be a child of the test.
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, server, 0));
    if (handle < 0 || kill(server, SIGQUIT) != 0) {
        throw std::runtime_error("cannot stop the private cluster");
    }
    pollfd gone{handle, POLLIN, 0};
    poll(&gone, 1, -1);
    close(handle);
}

}  // namespace velmora::testing
