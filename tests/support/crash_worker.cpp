/*
 * Runs the worker as a child process with its standard output on a pipe, kills it after a delay
 * and works out how far it got. The wait for "ready" keeps start-up time out of the delay. What
 * the worker announced is read to the end only after it has been reaped, and the last number read
 * becomes the last step begun.
 */
#include "support/crash_worker.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

// Handed on to the worker, which so finds the same XDG_CONFIG_HOME.
extern char** environ;

namespace velmora::testing {

namespace {

// Reads what is available within `timeout`; false at the end of the stream or on time-out.
bool readSome(int fd, std::string& into, std::chrono::milliseconds timeout) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
}

std::string describe(int status) {
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended with wait status " + std::to_string(status);
}

}  // namespace

CrashRun runWorkerAndKill(CrashOperation operation, std::int64_t firstStep,
                          std::chrono::microseconds delay) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's own descriptors close on exec; the duplicate made here stays open as the worker's
    // standard output.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::string program = VELMORA_CRASH_WORKER;
    std::string name = crashOperationName(operation);
    std::string first = std::to_string(firstStep);
    std::vector<char*> argv = {program.data(), name.data(), first.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the reads below would never see the end of the stream.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + program);
    }

    // A sanitizer build starting on a busy machine may take a while before it is ready.
    std::string output;
    while (output.find("ready\n") == std::string::npos &&
           readSome(pipeFds[0], output, std::chrono::seconds(60))) {
    }
    const bool ready = output.find("ready\n") != std::string::npos;
    if (ready) {
        std::this_thread::sleep_for(delay);
    }
    // If the worker has already ended, this changes nothing: its pid stays reserved until
    // waitpid(), and the status still tells how it ended.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // The pipe keeps what was written before the death, including steps announced during the
    // delay.
    while (readSome(pipeFds[0], output, std::chrono::seconds(5))) {
    }
    close(pipeFds[0]);

    CrashRun run;
    run.killed = ready && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!run.killed) {
        run.ending = ready ? describe(status) : "never ready, " + describe(status);
    }
    if (!ready) {
        return run;
    }
    // Each announcement is one write of a short line, so a pipe never holds half of one.
    std::istringstream lines(output.substr(output.find("ready\n") + 6));
    // Each number replaces the one before: "ready", 5, 6 leaves 6. With nothing after "ready",
    // lastStep stays empty.
    for (std::string line; std::getline(lines, line);) {
        run.lastStep = std::stoll(line);
    }
    return run;
}

}  // namespace velmora::testing
