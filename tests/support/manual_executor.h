#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "ui/shell/executor.h"

namespace velmora::testing {

// A deterministic executor: nothing runs until the test says so. Jobs wait in posting order; a
// test runs a job's work (which queues its completion) and delivers completions when it chooses,
// so races such as "a tap during a kitchen print" are reproduced exactly, without sleeps.
class ManualExecutor : public Executor {
  public:
    ManualExecutor();
    ~ManualExecutor() override;

    std::unique_ptr<Lane> newLane() override;

    std::size_t pendingJobs() const { return jobs_.size(); }
    std::size_t pendingCompletions() const { return completions_.size(); }

    // Runs the work of the index-th waiting job (which must be the oldest of its lane).
    void runJob(std::size_t index = 0);
    // Delivers the index-th waiting completion.
    void deliver(std::size_t index = 0);
    // Runs the oldest job and delivers its completion at once.
    void step();
    // Runs and delivers everything, including work posted by completions.
    void runAll();

  private:
    class ManualLane;
    struct Entry {
        int lane;
        std::function<std::function<void()>()> work;
    };
    struct Completion {
        int lane;
        std::function<void()> done;
    };

    void forget(int lane);

    int nextLane_ = 0;
    std::deque<Entry> jobs_;
    std::deque<Completion> completions_;
    std::shared_ptr<ManualExecutor*> self_;  // lets lanes that outlive the executor stay inert
};

}  // namespace velmora::testing
