#include "store/pg_server_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/pg_liveness_probe.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

using Clock = PgServerWait::Clock;

constexpr char kCannotConnect[] = "08001";
constexpr char kConnectionLost[] = "08006";

StoreError failure(const char* sqlstate, const std::string& message) {
    return StoreError("error returned from database: (code: " + std::string(sqlstate) + ") " +
                      message);
}

std::string firstLine(const char* message) {
    std::string_view text = message != nullptr ? message : "";
    return std::string(text.substr(0, text.find('\n')));
}

std::string wholeSeconds(Clock::duration duration) {
    return std::to_string(std::chrono::round<std::chrono::seconds>(duration).count()) + " s";
}

StoreError stopped() {
    return failure(kConnectionLost, "the terminal stopped waiting for the server as it closes");
}

// libpq's reading of connect_timeout: none at 0 or below, never under 2 s.
std::optional<Clock::duration> connectTimeout(PGconn* attempt) {
    std::optional<Clock::duration> timeout;
    PQconninfoOption* options = PQconninfo(attempt);
    for (const PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
        if (std::string_view(o->keyword) == "connect_timeout" && o->val != nullptr) {
            int seconds = 0;
            const char* end = o->val + std::strlen(o->val);
            if (std::from_chars(o->val, end, seconds).ec == std::errc() && seconds > 0) {
                timeout = std::chrono::seconds(std::max(seconds, 2));
            }
        }
    }
    PQconninfoFree(options);
    return timeout;
}

// Polls until an entry is ready or the deadline passes (none: until one is ready).
// Answers false when the deadline passed first.
bool pollUntil(std::vector<pollfd>& entries, std::optional<Clock::time_point> deadline) {
    for (;;) {
        int timeout = -1;
        if (deadline) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
            timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        const int ready = poll(entries.data(), entries.size(), timeout);
        if (ready > 0) {
            return true;
        }
        if (ready == 0) {
            return false;
        }
        if (errno != EINTR) {
            throw failure(kConnectionLost,
                          "cannot wait for the server: " + std::system_category().message(errno));
        }
    }
}

}  // namespace

PgServerWait::PgServerWait(std::string conninfo, std::shared_ptr<const StopSignal> stop)
    : conninfo_(std::move(conninfo)), stop_(std::move(stop)) {}

PGconn* PgServerWait::start() const {
    // Settings given before "dbname" are defaults that the connection string may override.
    // A server on the restaurant's network answers a connection in milliseconds: 5 s to open
    // one keeps a silent server's loss within the tables screen's few seconds even when no
    // connection is open. Keepalives and the user time-out (milliseconds) notice a server whose
    // machine is gone within about eight seconds, whether the connection is idle or has data on
    // its way; on the local socket they do not apply.
    static const char* const keywords[] = {"connect_timeout",
                                           "fallback_application_name",
                                           "keepalives",
                                           "keepalives_idle",
                                           "keepalives_interval",
                                           "keepalives_count",
                                           "tcp_user_timeout",
                                           "dbname",
                                           nullptr};
    const char* const values[] = {"5",    "velmora",         "1",    "4", "2", "2",
                                  "8000", conninfo_.c_str(), nullptr};
    return PQconnectStartParams(keywords, values, 1);
}

PGconn* PgServerWait::connect() const {
    if (stop_ && stop_->triggered()) {
        throw stopped();
    }
    std::unique_ptr<PGconn, decltype(&PQfinish)> attempt(start(), &PQfinish);
    if (!attempt) {
        throw failure(kCannotConnect, "out of memory");
    }
    std::optional<Clock::time_point> deadline;
    if (const auto timeout = connectTimeout(attempt.get())) {
        deadline = Clock::now() + *timeout;
    }
    // As if PQconnectPoll had just asked to write, which is where an attempt begins.
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    for (;;) {
        if (PQstatus(attempt.get()) == CONNECTION_BAD || state == PGRES_POLLING_FAILED) {
            throw failure(kCannotConnect, firstLine(PQerrorMessage(attempt.get())));
        }
        if (state == PGRES_POLLING_OK) {
            break;
        }
        std::vector<pollfd> entries{
            {PQsocket(attempt.get()),
             static_cast<short>(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0}};
        if (stop_) {
            entries.push_back({stop_->descriptor(), POLLIN, 0});
        }
        const bool ready = pollUntil(entries, deadline);
        if (stop_ && stop_->triggered()) {
            throw stopped();
        }
        if (!ready) {
            // libpq has already written which server it was trying: "connection to server at
            // …, port … failed: ", as its own time-out would.
            throw failure(
                kCannotConnect,
                firstLine(
                    (std::string(PQerrorMessage(attempt.get())) + "timeout expired").c_str()));
        }
        state = PQconnectPoll(attempt.get());
    }
    if (PQsetnonblocking(attempt.get(), 1) != 0) {
        throw failure(kCannotConnect, firstLine(PQerrorMessage(attempt.get())));
    }
    return attempt.release();
}

void PgServerWait::awaitAnswer(PGconn* connection, std::optional<Clock::duration> limit) const {
    const auto started = Clock::now();
    auto heardFrom = started;  // the server's last sign of life
    std::unique_ptr<PgLivenessProbe> probe;
    for (;;) {
        if (stop_ && stop_->triggered()) {
            throw stopped();
        }
        const int unsent = PQflush(connection);
        if (unsent < 0 || (unsent == 0 && !PQisBusy(connection))) {
            return;
        }
        const auto now = Clock::now();
        if (limit && now - started >= *limit) {
            throw failure(kConnectionLost,
                          "no answer from the server within " + wholeSeconds(*limit));
        }
        if (probe && !probe->heardBack() && now >= probe->deadline()) {
            throw failure(kConnectionLost, "the server stopped answering (nothing from it for " +
                                               wholeSeconds(now - heardFrom) + ")");
        }
        if (probe && probe->heardBack()) {
            heardFrom = now;
            probe.reset();
        }
        if (!probe && now - heardFrom >= kSilenceBeforeProbe) {
            probe = std::make_unique<PgLivenessProbe>(start(), now + kProbeWindow);
            continue;
        }
        auto wake = probe ? probe->deadline() : heardFrom + kSilenceBeforeProbe;
        if (limit) {
            wake = std::min(wake, started + *limit);
        }
        const short events = static_cast<short>(POLLIN | (unsent > 0 ? POLLOUT : 0));
        std::vector<pollfd> entries{{PQsocket(connection), events, 0}};
        if (probe) {
            entries.push_back(probe->pollEntry());
        }
        if (stop_) {
            entries.push_back({stop_->descriptor(), POLLIN, 0});
        }
        if (!pollUntil(entries, wake)) {
            continue;
        }
        if ((entries[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            // A failure here leaves the connection bad; the caller's PQgetResult reports it.
            PQconsumeInput(connection);
            heardFrom = Clock::now();
            probe.reset();
        }
        if (probe && entries[1].revents != 0) {
            probe->onReady(entries[1].revents);
        }
    }
}

}  // namespace velmora::store
