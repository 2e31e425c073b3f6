/*
 * Makes a verified copy of a PostgreSQL database by running pg_dump and pg_restore as child
 * processes. The dump is written under a partial name, read back with pg_restore, and renamed to
 * its final name only when both programs exit with 0. Both runs share one helper, which collects
 * standard error for the failure message and can end the child early when the caller asks to stop.
 * Failures reach the caller as StoreError.
 */
#include "store/pg_dump_copy.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "store/connection_password.h"
#include "store/store_error.h"

extern char** environ;

namespace velmora::store {

namespace {

StoreError dumpFailed(const std::string& what) {
    return StoreError("the copy of the database could not be made: " + what);
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");  // NOLINT(concurrency-mt-unsafe)
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With "/usr/bin:/bin" the first colon is at 8, giving "/usr/bin" and a new start of 9; the
    // next search finds none, so the end is the length, 13, giving "/bin", and start becomes 14,
    // which ends the loop. Empty entries are skipped.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Runs `arguments` (the program first, found on PATH) with `password` added to the environment
// as PGPASSWORD; answers its exit status and what it wrote on standard error.
struct Ran {
    int status = -1;
    std::string errors;
};

Ran runProgram(const std::vector<std::string>& arguments,
               const std::optional<std::string>& password, const std::function<bool()>& stopped) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // An inherited PGPASSWORD is left out, so the child sees the given password or none at
        // all.
        if (std::string(*variable).rfind("PGPASSWORD=", 0) != 0) {
            environment.emplace_back(*variable);
        }
    }
    if (password) {
        environment.push_back("PGPASSWORD=" + *password);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // These pointers reach into the strings of the environment list, so they are taken only once
    // it is complete: a later push_back could move the strings.
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    int errorsPipe[2];
    if (::pipe2(errorsPipe, O_CLOEXEC) != 0) {
        throw dumpFailed("cannot start " + arguments[0] + ": " + systemMessage(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 lacks the close-on-exec flag, so the child keeps its standard error
    // while both original pipe ends close when the program starts.
    posix_spawn_file_actions_adddup2(&actions, errorsPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, arguments[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(errorsPipe[1]);
    // The parent's write end is already closed by now; if it stayed open, the read below would
    // never see the end of the pipe. posix_spawnp returns its error number instead of setting
    // errno.
    if (spawned != 0) {
        ::close(errorsPipe[0]);
        throw dumpFailed("cannot start " + arguments[0] + ": " + systemMessage(spawned));
    }
    Ran ran;
    char buffer[4096];
    for (;;) {
        pollfd waiting{errorsPipe[0], POLLIN, 0};
        // Waking at least every 200 ms lets a stop request be noticed while the child writes
        // nothing. After SIGTERM the loop goes on until the pipe closes.
        const int ready = ::poll(&waiting, 1, 200);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (stopped && stopped()) {
            ::kill(child, SIGTERM);
        }
        if (ready > 0) {
            const ssize_t got = ::read(errorsPipe[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            // Reading continues once enough text is kept, since a full pipe would block the child.
            if (ran.errors.size() < 16384) {
                ran.errors.append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    ::close(errorsPipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and gives -1, which callers treat as a failure
    // like any other non-zero value.
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// Trailing line ends go first, so "a\nb\n" gives "b"; text of a single line comes back whole.
std::string lastLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    const std::size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

}  // namespace

bool pgDumpInstalled() {
    // Both are needed, because a dump counts as a copy only after pg_restore has listed it.
    return onPath("pg_dump") && onPath("pg_restore");
}

std::filesystem::path writePgDump(const std::string& db, const BackupFolder& folder,
                                  const BackupName& name, const std::function<bool()>& stopped) {
    folder.ensure();
    const std::filesystem::path target = folder.path() / name.fileName();
    const std::filesystem::path partial = target.string() + ".partial";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    // The password travels in the environment because command lines can be seen in process
    // listings. With --no-password pg_dump fails instead of prompting for one.
    const Ran dump = runProgram({"pg_dump", "--format=custom", "--no-password",
                                 "--file=" + partial.string(), "--dbname=" + droppingPassword(db)},
                                passwordOf(db), stopped);
    if (dump.status != 0) {
        std::filesystem::remove(partial, ignored);
        // Asked again because a dump ended by the stop request also reports a non-zero status.
        if (stopped && stopped()) {
            throw dumpFailed("the program is closing");
        }
        throw dumpFailed("pg_dump: " + lastLine(dump.errors));
    }
    std::filesystem::permissions(
        partial, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    // The archive reads back whole: its table of contents lists every part.
    const Ran check = runProgram({"pg_restore", "--list", partial.string()}, std::nullopt, nullptr);
    if (check.status != 0) {
        std::filesystem::remove(partial, ignored);
        throw dumpFailed("the dump does not read back: " + lastLine(check.errors));
    }
    // Both names are in the same folder, so the rename puts the finished file in place in one
    // step, replacing a copy of the same name.
    if (std::error_code error; std::filesystem::rename(partial, target, error), error) {
        throw dumpFailed("cannot name the copy " + target.string() + ": " + error.message());
    }
    return target;
}

}  // namespace velmora::store
