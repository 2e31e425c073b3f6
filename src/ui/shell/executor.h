#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "domain/host_error.h"

namespace velmora {

// A serial queue of jobs. Each job's work runs off the GUI thread, one job after another in the
// order posted; its completion runs on the GUI thread. Destroying a lane drops every completion
// not yet delivered, so a model that owns its lanes never hears from work it no longer awaits.
class Lane {
  public:
    virtual ~Lane() = default;

    // `work` runs off the GUI thread and returns the completion to run on the GUI thread.
    virtual void post(std::function<std::function<void()>()> work) = 0;
};

// Makes lanes. The application uses a thread-backed executor; tests use ManualExecutor.
class Executor {
  public:
    virtual ~Executor() = default;
    virtual std::unique_ptr<Lane> newLane() = 0;
};

// The result of a job as seen by its completion: a value, or the host's message.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::string error;

    bool ok() const { return value.has_value(); }
};

template <>
struct Outcome<void> {
    bool succeeded = false;
    std::string error;

    bool ok() const { return succeeded; }
};

// Runs `work` on `lane`; HostError (or any other exception) thrown by the work becomes the
// outcome's error text.
template <typename T, typename Work, typename Done>
void runOn(Lane& lane, Work work, Done done) {
    lane.post([work = std::move(work), done = std::move(done)]() mutable {
        Outcome<T> outcome;
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                outcome.succeeded = true;
            } else {
                outcome.value.emplace(work());
            }
        } catch (const HostError& failure) {
            outcome.error = failure.what();
        } catch (const std::exception& failure) {
            // An answer of an unexpected shape must reach the screen as a message, not end
            // the program on a worker thread.
            outcome.error = failure.what();
        }
        return std::function<void()>(
            [done = std::move(done), outcome = std::move(outcome)]() mutable {
                done(std::move(outcome));
            });
    });
}

}  // namespace velmora
