/*
 * Lends connections under one mutex, with `open_` counting a slot from before its connection opens
 * until the slot is given up. acquire takes the most recently returned idle connection, opens a
 * new one while the limit allows, or queues a Waiter that lives on its own stack. A returning
 * Lease hands its connection to the first waiter or leaves it idle, and a freed slot passes to a
 * waiter as the right to open. The reaper thread closes idle connections that expire; close() must
 * come before the join, as the reaper's loop ends on `closed_`.
 */
#include "store/pool.h"

#include <algorithm>
#include <exception>

#include "store/pg_connection.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

const char kClosedPool[] = "attempted to acquire a connection on a closed pool";
const char kTimedOut[] = "pool timed out while waiting for an open connection";

}  // namespace

template <typename C, typename A>
BasicPool<C, A>::Lease::~Lease() {
    // A lease that was moved from holds no connection and has nothing to return.
    if (connection_) {
        pool_->giveBack(std::move(connection_));
    }
}

// `reaper_` is declared last, so the mutex and the lists exist before the thread starts to use
// them.
template <typename C, typename A>
BasicPool<C, A>::BasicPool(A address, PoolOptions options)
    : address_(std::move(address)), options_(options), reaper_([this] { reap(); }) {}

template <typename C, typename A>
BasicPool<C, A>::~BasicPool() {
    close();
    {
        // Notifying under the lock keeps the wake from falling between the reaper's check of
        // `closed_` and its wait.
        std::lock_guard lock(mutex_);
        reaperWake_.notify_all();
    }
    reaper_.join();
}

template <typename C, typename A>
bool BasicPool<C, A>::expiredLocked(const Idle& idle, typename C::Clock::time_point now) const {
    return now - idle.since >= options_.idleTimeout ||
           now - idle.connection->openedAt() >= options_.maxLifetime;
}

template <typename C, typename A>
typename BasicPool<C, A>::Lease BasicPool<C, A>::acquire() {
    for (;;) {
        std::unique_ptr<C> candidate;
        typename C::Clock::time_point idleSince;
        std::vector<std::unique_ptr<C>> expired;
        {
            std::unique_lock lock(mutex_);
            if (closed_) {
                throw StoreError(kClosedPool);
            }
            // A newcomer joins the queue when others already wait, or it would overtake them.
            if (waiters_.empty()) {
                const auto now = C::Clock::now();
                while (!idle_.empty() && !candidate) {
                    Idle idle = std::move(idle_.back());
                    idle_.pop_back();
                    if (expiredLocked(idle, now)) {
                        expired.push_back(std::move(idle.connection));
                        --open_;
                    } else {
                        candidate = std::move(idle.connection);
                        idleSince = idle.since;
                    }
                }
                if (!candidate && open_ < options_.maxConnections) {
                    // Counting the slot before unlocking keeps the limit: with a limit of 10 and 9
                    // open, this makes 10, and the next caller waits even while this one is still
                    // opening.
                    ++open_;
                    lock.unlock();
                    expired.clear();
                    return openNew();
                }
            }
            if (!candidate) {
                Waiter waiter;
                waiters_.push_back(&waiter);
                const auto deadline = C::Clock::now() + options_.acquireTimeout;
                bool served = waiter.wake.wait_until(lock, deadline, [&] {
                    return waiter.connection || waiter.mayOpen || waiter.closed;
                });
                if (!served) {
                    // Whoever serves a waiter also takes it off the queue; one that times out must
                    // do so itself, or `waiters_` would keep a pointer into a finished stack
                    // frame.
                    waiters_.erase(std::find(waiters_.begin(), waiters_.end(), &waiter));
                    throw StoreError(kTimedOut);
                }
                if (waiter.closed) {
                    throw StoreError(kClosedPool);
                }
                if (waiter.mayOpen) {
                    lock.unlock();
                    return openNew();
                }
                // Handed over straight from another command: in use a moment ago, no test needed.
                return Lease(*this, std::move(waiter.connection));
            }
        }
        expired.clear();
        // A server that ends a session while it sits here says so and closes it, which the local
        // check sees without a round trip; one is spent only on a connection idle long enough for
        // its server to have gone silent unnoticed.
        const bool longIdle = C::Clock::now() - idleSince >= options_.pingAfterIdle;
        bool alive = false;
        std::exception_ptr silent;
        try {
            alive = longIdle ? candidate->ping() : candidate->intact();
        } catch (...) {
            silent = std::current_exception();
        }
        if (alive) {
            return Lease(*this, std::move(candidate));
        }
        candidate.reset();
        {
            std::lock_guard lock(mutex_);
            // The failed connection is gone by now, so its slot can go to a waiter. Unless the
            // check threw, the loop then starts over with a fresh look at the pool.
            --open_;
            passSlotOnLocked();
        }
        if (silent) {
            // The server stopped answering: another connection to it would wait as long.
            std::rethrow_exception(silent);
        }
    }
}

template <typename C, typename A>
typename BasicPool<C, A>::Lease BasicPool<C, A>::openNew() {
    try {
        return Lease(*this, C::open(address_));
    } catch (...) {
        // The slot was counted before this call, so a failed opening gives it back and lets the
        // next waiter try.
        std::lock_guard lock(mutex_);
        --open_;
        passSlotOnLocked();
        throw;
    }
}

template <typename C, typename A>
void BasicPool<C, A>::giveBack(std::unique_ptr<C> connection) {
    // No transaction spans two commands: whatever a query left open is undone here.
    connection->rollbackOpenTransaction();
    const auto now = C::Clock::now();
    std::unique_lock lock(mutex_);
    bool tooOld = now - connection->openedAt() >= options_.maxLifetime;
    if (closed_ || tooOld || connection->inTransaction()) {
        --open_;
        if (!closed_) {
            passSlotOnLocked();
        }
        allReturned_.notify_all();
        lock.unlock();
        connection.reset();
        return;
    }
    // A connection goes idle only when the queue is empty. On a hand-over `open_` stays as it is,
    // since the slot moves with the connection.
    if (!waiters_.empty()) {
        Waiter* first = waiters_.front();
        waiters_.pop_front();
        first->connection = std::move(connection);
        first->wake.notify_one();
        return;
    }
    // Whichever limit comes first: with the defaults, a connection returned 25 minutes after
    // opening expires in 5 minutes by age, not in 10 by idling.
    const auto expires =
        std::min(now + options_.idleTimeout, connection->openedAt() + options_.maxLifetime);
    idle_.push_back({std::move(connection), now});
    if (expires < reaperWakes_) {
        reaperWakes_ = expires;
        reaperWake_.notify_all();
    }
}

template <typename C, typename A>
void BasicPool<C, A>::passSlotOnLocked() {
    if (!waiters_.empty() && open_ < options_.maxConnections) {
        Waiter* first = waiters_.front();
        waiters_.pop_front();
        // Counted here on the waiter's behalf, so no other command can take the slot before it
        // wakes.
        ++open_;
        first->mayOpen = true;
        first->wake.notify_one();
    }
}

template <typename C, typename A>
void BasicPool<C, A>::close() {
    std::vector<Idle> idle;
    std::unique_lock lock(mutex_);
    closed_ = true;
    idle.swap(idle_);
    open_ -= idle.size();
    for (Waiter* waiter : waiters_) {
        waiter->closed = true;
        waiter->wake.notify_one();
    }
    waiters_.clear();
    lock.unlock();
    idle.clear();
    lock.lock();
    allReturned_.wait(lock, [this] { return open_ == 0; });
}

template <typename C, typename A>
void BasicPool<C, A>::reap() {
    std::unique_lock lock(mutex_);
    while (!closed_) {
        // With nothing idle, `next` stays at max, and the reaper waits without a deadline until
        // giveBack brings one forward.
        auto next = C::Clock::time_point::max();
        for (const Idle& idle : idle_) {
            next = std::min({next, idle.since + options_.idleTimeout,
                             idle.connection->openedAt() + options_.maxLifetime});
        }
        reaperWakes_ = next;
        if (next == C::Clock::time_point::max()) {
            reaperWake_.wait(lock);
        } else {
            reaperWake_.wait_until(lock, next);
        }
        const auto now = C::Clock::now();
        std::vector<std::unique_ptr<C>> expired;
        for (auto it = idle_.begin(); it != idle_.end();) {
            if (expiredLocked(*it, now)) {
                expired.push_back(std::move(it->connection));
                it = idle_.erase(it);
                --open_;
            } else {
                ++it;
            }
        }
        if (!expired.empty()) {
            passSlotOnLocked();
            // `idle_` and `closed_` may change while the lock is released, so the loop looks at
            // both again.
            lock.unlock();
            expired.clear();
            lock.lock();
        }
    }
}

template <typename C, typename A>
std::size_t BasicPool<C, A>::openConnections() const {
    std::lock_guard lock(mutex_);
    return open_;
}

template <typename C, typename A>
std::size_t BasicPool<C, A>::waitingCommands() const {
    std::lock_guard lock(mutex_);
    return waiters_.size();
}

template <typename C, typename A>
std::size_t BasicPool<C, A>::idleConnections() const {
    std::lock_guard lock(mutex_);
    return idle_.size();
}

// The member bodies are visible only in this source, so each pool type in use needs its
// instantiation here.
template class BasicPool<Connection, std::filesystem::path>;
template class BasicPool<PgConnection, PgAddress>;

}  // namespace velmora::store
