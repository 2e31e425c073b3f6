/*
 * Starts the terminal program as a child process and talks to it in lines over two pipes. The
 * constructor gives it the chosen database through its environment and waits for its greeting.
 * After that each step sent is matched by one answer, read in the order the steps were sent.
 * Closing its input is what tells the child to end.
 */
#include "support/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "store/database_choice.h"

extern char** environ;

namespace velmora::testing {

namespace {

// A sanitizer build starting on a busy machine may take a while to answer.
constexpr std::chrono::seconds kAsteptare{60};

}  // namespace

Terminal::Terminal(const std::string& conexiune) {
    int intrare[2];
    int iesire[2];
    // Close-on-exec keeps the original pipe ends out of every child; one holding a write end of
    // its own input would never see that input end. The copies dup2 makes as standard input and
    // output stay open.
    if (pipe2(intrare, O_CLOEXEC) != 0 || pipe2(iesire, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    posix_spawn_file_actions_t actiuni;
    posix_spawn_file_actions_init(&actiuni);
    posix_spawn_file_actions_adddup2(&actiuni, intrare[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actiuni, iesire[1], STDOUT_FILENO);
    std::vector<std::string> mediu;
    const std::string cheie = std::string(store::kDatabaseVariable) + "=";
    for (char** v = environ; *v != nullptr; ++v) {
        // An inherited value is left out so that the variable appears once. The "=" in the prefix
        // keeps longer names that merely begin the same way.
        if (std::string(*v).rfind(cheie, 0) != 0) {
            mediu.emplace_back(*v);
        }
    }
    mediu.push_back(cheie + conexiune);
    std::vector<char*> env;
    // Pointers are taken only once the list is complete, since a growing vector may move its
    // strings.
    for (std::string& v : mediu) {
        env.push_back(v.data());
    }
    env.push_back(nullptr);
    std::string program = VELMORA_TERMINAL;
    std::vector<char*> argv = {program.data(), nullptr};
    const int pornit =
        posix_spawn(&pid_, program.c_str(), &actiuni, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actiuni);
    // The child's ends are closed here too, or reading would not report the end when the child
    // exits.
    close(intrare[0]);
    close(iesire[1]);
    intrare_ = intrare[1];
    iesire_ = iesire[0];
    if (pornit != 0) {
        close(intrare_);
        close(iesire_);
        throw std::runtime_error("cannot start " + program);
    }
    const std::string primul = raspuns();
    if (primul != "gata") {
        throw std::runtime_error("the terminal did not start: " + primul);
    }
}

Terminal::~Terminal() {
    close(intrare_);  // the end of its input ends it
    int stare = 0;
    // Waiting follows the close of its input, without which the child would go on waiting for
    // steps.
    waitpid(pid_, &stare, 0);
    close(iesire_);
}

void Terminal::trimite(const std::string& pas) {
    const std::string rand = pas + "\n";
    if (write(intrare_, rand.data(), rand.size()) != static_cast<ssize_t>(rand.size())) {
        throw std::runtime_error("the terminal is gone");
    }
}

std::string Terminal::raspuns() {
    for (;;) {
        // One read may bring part of a line or several lines, so the rest stays in citit_ for
        // later calls: from "ok 5\nok" the first call returns "ok 5" and keeps "ok".
        if (const std::size_t capat = citit_.find('\n'); capat != std::string::npos) {
            std::string rand = citit_.substr(0, capat);
            citit_.erase(0, capat + 1);
            return rand;
        }
        pollfd gata{iesire_, POLLIN, 0};
        char buffer[4096];
        // A timeout counts as 0 bytes, so silence, end of output and a read error all end in the
        // same exception. The time limit starts anew with each wait.
        const ssize_t primit =
            poll(&gata, 1, static_cast<int>(std::chrono::milliseconds(kAsteptare).count())) > 0
                ? read(iesire_, buffer, sizeof buffer)
                : 0;
        if (primit <= 0) {
            throw std::runtime_error("the terminal ended or stopped answering");
        }
        citit_.append(buffer, static_cast<std::size_t>(primit));
    }
}

std::string Terminal::cere(const std::string& pas) {
    // The answer belongs to this step only if no earlier one is still unanswered.
    trimite(pas);
    return raspuns();
}

}  // namespace velmora::testing
