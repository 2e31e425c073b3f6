/*
 * Starts the printer tool with its standard output and error joined in one pipe, and learns from
 * the first line printed which address it took. One routine does the reading and appends each
 * chunk to two strings: one is consumed line by line, the other keeps the whole output for error
 * messages and the final result. Waiting for the exit means reading until the pipe ends and then
 * reaping the child, after which the destructor has no process left to stop.
 */
#include "support/virtual_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace velmora::testing {

namespace {

// Only a guard against a hung child; a healthy run takes milliseconds.
constexpr int kSafetyLimitMs = 30'000;

}  // namespace

VirtualPrinter::VirtualPrinter(const std::string& program, const std::filesystem::path& saveDir) {
    int pipeEnds[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 do not
    // carry the flag and stay open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);

    // Port 0 lets the system pick a free port, so the address has to be read back from the output.
    std::vector<std::string> arguments = {program,          "--address", "127.0.0.1",
                                          "--port",         "0",         "--save-dir",
                                          saveDir.string(), "--jobs",    "1"};
    // These pointers lead into `arguments`, which must stay unchanged until the spawn returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, or reading would never reach the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program);
    }

    const std::string prefix = "Listening on ";
    const std::string first = readLine();
    if (first.rfind(prefix, 0) != 0) {
        throw std::runtime_error("the virtual printer did not start: " + all_);
    }
    address_ = first.substr(prefix.size());
}

VirtualPrinter::~VirtualPrinter() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) {
        ::close(output_);
    }
}

bool VirtualPrinter::readMore() {
    pollfd ready{output_, POLLIN, 0};
    // The limit applies to each wait for output, not to the whole run.
    if (::poll(&ready, 1, kSafetyLimitMs) <= 0) {
        throw std::runtime_error("the virtual printer stopped answering: " + all_);
    }
    char chunk[4096];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got <= 0) {
        return false;
    }
    buffered_.append(chunk, static_cast<std::size_t>(got));
    all_.append(chunk, static_cast<std::size_t>(got));
    return true;
}

std::string VirtualPrinter::readLine() {
    std::size_t end;
    while ((end = buffered_.find('\n')) == std::string::npos) {
        if (!readMore()) {
            break;
        }
    }
    std::string line = buffered_.substr(0, end);
    // Removes the newline too; output that ends without one is taken whole.
    buffered_.erase(0, end == std::string::npos ? end : end + 1);
    return line;
}

std::string VirtualPrinter::waitForExit() {
    // The pipe is drained before waiting, since a child blocked on a full pipe would never exit.
    while (readMore()) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Once reaped, the pid may be reused, so the destructor must not signal it.
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the virtual printer failed: " + all_);
    }
    return all_;
}

}  // namespace velmora::testing
