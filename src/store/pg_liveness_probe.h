#pragma once

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>

namespace velmora::store {

// A second connection attempt to the server, made while an answer is long in coming. A server
// whose processes run answers an attempt at once, even while it works on a long statement; one
// that sends nothing back before the deadline has stopped (its machine gone, its processes
// frozen). Only the server's first word is awaited: the attempt never logs in.
class PgLivenessProbe {
  public:
    using Clock = std::chrono::steady_clock;

    // Takes over `attempt`, just started with PQconnectStartParams (or null when it could not
    // start, which proves nothing either way).
    PgLivenessProbe(PGconn* attempt, Clock::time_point deadline);
    ~PgLivenessProbe();
    PgLivenessProbe(const PgLivenessProbe&) = delete;
    PgLivenessProbe& operator=(const PgLivenessProbe&) = delete;

    Clock::time_point deadline() const { return deadline_; }
    // The server sent something back, or the attempt ended some other way than in silence.
    bool heardBack() const { return heardBack_; }
    // What to poll for until then.
    pollfd pollEntry() const;
    // Moves the attempt on once poll reported `events` for it.
    void onReady(short events);

  private:
    PGconn* attempt_;
    Clock::time_point deadline_;
    PostgresPollingStatusType state_ = PGRES_POLLING_WRITING;
    bool heardBack_ = false;
};

}  // namespace velmora::store
