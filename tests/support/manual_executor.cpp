/*
 * Queues the work of its lanes and runs it on the caller's thread when asked. A lane's post() adds
 * to jobs_, runJob() runs one job and puts the function it returns into completions_, and
 * deliver() calls that function. Destroying a lane removes whatever it still has in either queue.
 */
#include "support/manual_executor.h"

#include <algorithm>
#include <stdexcept>

namespace velmora::testing {

class ManualExecutor::ManualLane : public Lane {
  public:
    ManualLane(std::weak_ptr<ManualExecutor*> owner, int id) : owner_(std::move(owner)), id_(id) {}
    ~ManualLane() override {
        if (auto owner = owner_.lock()) {
            (*owner)->forget(id_);
        }
    }

    void post(std::function<std::function<void()>()> work) override {
        if (auto owner = owner_.lock()) {
            (*owner)->jobs_.push_back({id_, std::move(work)});
        }
    }

  private:
    // Points to the executor's address without keeping the executor alive. Once the executor is
    // gone lock() gives null, and posting or destroying the lane does nothing.
    std::weak_ptr<ManualExecutor*> owner_;
    int id_;
};

ManualExecutor::ManualExecutor() : self_(std::make_shared<ManualExecutor*>(this)) {}

ManualExecutor::~ManualExecutor() = default;

std::unique_ptr<Lane> ManualExecutor::newLane() {
    return std::make_unique<ManualLane>(self_, nextLane_++);
}

void ManualExecutor::runJob(std::size_t index) {
    if (index >= jobs_.size()) {
        throw std::logic_error("no such waiting job");
    }
    int lane = jobs_[index].lane;
    // With jobs waiting from lanes 0, 1, 0, index 1 may run first but index 2 may not.
    for (std::size_t i = 0; i < index; ++i) {
        if (jobs_[i].lane == lane) {
            throw std::logic_error("a lane runs its jobs in order");
        }
    }
    // Taken out of the queue before it runs, because the work may itself post and change jobs_.
    Entry entry = std::move(jobs_[index]);
    jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(index));
    completions_.push_back({lane, entry.work()});
}

void ManualExecutor::deliver(std::size_t index) {
    if (index >= completions_.size()) {
        throw std::logic_error("no such waiting completion");
    }
    // Removed first, since the completion may destroy its lane and so make forget() erase from
    // this queue.
    Completion completion = std::move(completions_[index]);
    completions_.erase(completions_.begin() + static_cast<std::ptrdiff_t>(index));
    completion.done();
}

void ManualExecutor::step() {
    runJob(0);
    // runJob() appends, so the last completion is the one just produced, even if older ones wait.
    deliver(completions_.size() - 1);
}

void ManualExecutor::runAll() {
    while (!jobs_.empty() || !completions_.empty()) {
        while (!jobs_.empty()) {
            runJob(0);
        }
        // One at a time, so jobs posted by a completion run before the next is delivered.
        if (!completions_.empty()) {
            deliver(0);
        }
    }
}

void ManualExecutor::forget(int lane) {
    auto fromLane = [lane](const auto& item) { return item.lane == lane; };
    jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), fromLane), jobs_.end());
    completions_.erase(std::remove_if(completions_.begin(), completions_.end(), fromLane),
                       completions_.end());
}

}  // namespace velmora::testing
