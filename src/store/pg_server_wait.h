#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "store/stop_signal.h"

namespace velmora::store {

// Every wait of a PostgreSQL connection on its server, each with a bound, so that a server that
// vanished or froze ends a command with a failure instead of holding its lane (and the window
// that waits for the lane) for as long as TCP takes to give up:
// - connections open with a connect time-out, TCP keepalives and a TCP user time-out of a few
//   seconds (the connection string's own settings win);
// - an answer silent for a while sends a liveness probe (PgLivenessProbe): a server that does
//   not answer that either has stopped;
// - the stop signal ends every wait at once.
class PgServerWait {
  public:
    using Clock = std::chrono::steady_clock;

    // How long an answer may be silent before the server is probed, and how long the probe
    // waits for the server's first word: together they bound the wait on a server that froze.
    static constexpr std::chrono::milliseconds kSilenceBeforeProbe{2000};
    static constexpr std::chrono::milliseconds kProbeWindow{4000};

    PgServerWait(std::string conninfo, std::shared_ptr<const StopSignal> stop);

    // An open connection in non-blocking mode. Throws StoreError (08001) when it cannot be
    // opened, when the connect time-out passes, or when the stop signal is thrown.
    PGconn* connect() const;

    // Returns once the answer to what was sent on `connection` has come in, so PQgetResult
    // will not block, or once the connection broke (PQgetResult then says how). Throws
    // StoreError (08006) when the server stopped answering, when nothing came within `limit`,
    // or when the stop signal is thrown: the connection is then in no state to be used again.
    void awaitAnswer(PGconn* connection, std::optional<Clock::duration> limit) const;

    // Whether the stop signal has been thrown.
    bool stopping() const { return stop_ && stop_->triggered(); }

  private:
    PGconn* start() const;

    std::string conninfo_;
    std::shared_ptr<const StopSignal> stop_;
};

}  // namespace velmora::store
