#include "store/pg_liveness_probe.h"

namespace velmora::store {

PgLivenessProbe::PgLivenessProbe(PGconn* attempt, Clock::time_point deadline)
    : attempt_(attempt), deadline_(deadline) {
    heardBack_ = attempt_ == nullptr || PQstatus(attempt_) == CONNECTION_BAD;
}

PgLivenessProbe::~PgLivenessProbe() {
    PQfinish(attempt_);
}

pollfd PgLivenessProbe::pollEntry() const {
    const short events = state_ == PGRES_POLLING_READING ? POLLIN : POLLOUT;
    return {PQsocket(attempt_), events, 0};
}

void PgLivenessProbe::onReady(short events) {
    if (state_ == PGRES_POLLING_READING && (events & (POLLIN | POLLHUP | POLLERR)) != 0) {
        heardBack_ = true;  // a byte, or the end of the stream: the server's processes run
        return;
    }
    // Connected (a frozen server's kernel still accepts), or on to the next address: libpq
    // sends its first packet and says what it waits for next.
    state_ = PQconnectPoll(attempt_);
    heardBack_ = state_ == PGRES_POLLING_OK || state_ == PGRES_POLLING_FAILED;
}

}  // namespace velmora::store
