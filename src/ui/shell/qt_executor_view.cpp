#include "ui/shell/qt_executor_view.h"

#include <QCoreApplication>
#include <QObject>
#include <QRunnable>
#include <deque>
#include <mutex>

namespace velmora::ui {

namespace {

using Work = std::function<std::function<void()>()>;

// What a lane shares with the pool's threads. `destinatar` lives on the GUI thread; it is cleared
// (under the lock) when the lane goes, so no thread posts to a dead object, and Qt discards the
// completions already posted to it when it is deleted.
struct StareLane {
    std::mutex lock;
    std::deque<Work> coada;
    bool ruleaza = false;
    QObject* destinatar = nullptr;
};

class Golire : public QRunnable {
  public:
    explicit Golire(std::shared_ptr<StareLane> stare) : stare_(std::move(stare)) {}

    // Runs the lane's jobs one after another until its queue is empty.
    void run() override {
        for (;;) {
            Work work;
            {
                std::lock_guard guard(stare_->lock);
                if (stare_->coada.empty() || stare_->destinatar == nullptr) {
                    stare_->coada.clear();
                    stare_->ruleaza = false;
                    return;
                }
                work = std::move(stare_->coada.front());
                stare_->coada.pop_front();
            }
            std::function<void()> done;
            try {
                done = work();
            } catch (...) {
                // runOn turns failures into outcomes; anything else has no one to tell.
                qWarning("a job failed without an outcome");
            }
            std::lock_guard guard(stare_->lock);
            if (stare_->destinatar != nullptr && done) {
                QMetaObject::invokeMethod(
                    stare_->destinatar, [done = std::move(done)] { done(); }, Qt::QueuedConnection);
            }
        }
    }

  private:
    std::shared_ptr<StareLane> stare_;
};

}  // namespace

class QtExecutor::QtLane : public Lane {
  public:
    explicit QtLane(QThreadPool& pool) : pool_(pool), stare_(std::make_shared<StareLane>()) {
        destinatar_ = std::make_unique<QObject>();
        stare_->destinatar = destinatar_.get();
    }

    ~QtLane() override {
        std::lock_guard guard(stare_->lock);
        stare_->destinatar = nullptr;
        stare_->coada.clear();
        // destinatar_ is deleted after the lock is released, taking its posted completions.
    }

    void post(Work work) override {
        bool porneste = false;
        {
            std::lock_guard guard(stare_->lock);
            stare_->coada.push_back(std::move(work));
            if (!stare_->ruleaza) {
                stare_->ruleaza = true;
                porneste = true;
            }
        }
        if (porneste) {
            pool_.start(new Golire(stare_));
        }
    }

  private:
    QThreadPool& pool_;
    std::shared_ptr<StareLane> stare_;
    std::unique_ptr<QObject> destinatar_;
};

QtExecutor::QtExecutor(int fireMaxime) {
    pool_.setMaxThreadCount(fireMaxime);
}

QtExecutor::~QtExecutor() {
    pool_.waitForDone();
}

std::unique_ptr<Lane> QtExecutor::newLane() {
    return std::make_unique<QtLane>(pool_);
}

void QtExecutor::asteaptaTot() {
    pool_.waitForDone();
}

}  // namespace velmora::ui
