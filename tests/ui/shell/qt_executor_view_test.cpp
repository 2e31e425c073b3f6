/*
 * Runs the executor on real threads: work posted to a lane runs away from the GUI thread and
 * returns a function, which is then called on the GUI thread. That second half needs the event
 * loop, so the tests turn it with qWaitFor or processEvents before they look at results. Where two
 * threads must meet in a known order, a gate holds a job halfway instead of relying on timing.
 */
#include "ui/shell/qt_executor_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace velmora::ui {
namespace {

// Lets a test hold a job's work until it says so.
class Poarta {
  public:
    // The flag changes under the lock, so a waiter cannot test it, miss the notification and sleep
    // on. Once open the gate stays open, and later calls to asteapta return at once.
    void deschide() {
        std::lock_guard guard(lock_);
        deschisa_ = true;
        cv_.notify_all();
    }
    void asteapta() {
        std::unique_lock guard(lock_);
        // The predicate covers both a spurious wake-up and a gate that was opened before the job
        // got here.
        cv_.wait(guard, [this] { return deschisa_; });
    }

  private:
    std::mutex lock_;
    std::condition_variable cv_;
    bool deschisa_ = false;
};

TEST(QtExecutor, WorkRunsOffTheGuiThreadAndCompletionsOnItInOrder) {
    QtExecutor executor;
    auto lane = executor.newLane();
    QThread* gui = QThread::currentThread();
    // Jobs on worker threads update these counters, hence the atomics. The plain vector is touched
    // only by completions and by the test body, both on the GUI thread.
    std::atomic<int> peGui{0};
    std::atomic<int> simultane{0};
    std::atomic<int> maxSimultane{0};
    std::vector<int> ordine;
    for (int i = 0; i < 40; ++i) {
        lane->post([&, i] {
            if (QThread::currentThread() == gui) {
                ++peGui;
            }
            int acum = ++simultane;
            maxSimultane = std::max(maxSimultane.load(), acum);
            // Stretches each job, so that two overlapping ones would be seen together and raise
            // the maximum to 2.
            QThread::usleep(200);
            --simultane;
            return std::function<void()>([&, i] {
                EXPECT_EQ(QThread::currentThread(), gui);
                ordine.push_back(i);
            });
        });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return ordine.size() == 40; }, 5000));
    EXPECT_EQ(peGui.load(), 0);
    EXPECT_EQ(maxSimultane.load(), 1);  // a lane is serial
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(ordine[i], i);
    }
}

TEST(QtExecutor, SeparateLanesOverlap) {
    QtExecutor executor;
    auto a = executor.newLane();
    auto b = executor.newLane();
    Poarta poarta;
    bool gataA = false;
    bool gataB = false;
    // Lane a's job is posted first and blocks, so b can finish only if the two lanes do not share
    // one queue.
    a->post([&] {
        poarta.asteapta();  // holds lane a until lane b has finished
        return std::function<void()>([&] { gataA = true; });
    });
    b->post([&] { return std::function<void()>([&] { gataB = true; }); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return gataB; }, 5000));
    EXPECT_FALSE(gataA);
    poarta.deschide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gataA; }, 5000));
}

TEST(QtExecutor, DestroyedLaneDropsItsCompletions) {
    QtExecutor executor;
    auto lane = executor.newLane();
    Poarta poarta;
    std::atomic<bool> inceput{false};
    std::atomic<bool> lucrat{false};
    int livrate = 0;
    lane->post([&] {
        inceput = true;
        poarta.asteapta();
        lucrat = true;
        return std::function<void()>([&] { ++livrate; });
    });
    lane->post([&] { return std::function<void()>([&] { ++livrate; }); });
    // Waits until the first job is really running, so the reset below meets one job in progress
    // and a second posted behind it.
    while (!inceput) {
        QThread::usleep(100);
    }
    lane.reset();  // the model went away while its job was running
    // The gate must open before asteaptaTot, which would otherwise wait for a job that cannot
    // finish.
    poarta.deschide();
    executor.asteaptaTot();
    // Gives a stray completion the chance to arrive; without turning the event loop, a count of
    // zero would prove nothing.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_TRUE(lucrat.load());
    EXPECT_EQ(livrate, 0);
}

TEST(QtExecutor, CompletionAlreadyPostedIsDroppedWithItsLane) {
    QtExecutor executor;
    auto lane = executor.newLane();
    int livrate = 0;
    lane->post([&] { return std::function<void()>([&] { ++livrate; }); });
    executor.asteaptaTot();  // the completion now waits in the GUI thread's queue
    lane.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(livrate, 0);
}

TEST(QtExecutor, FailureBecomesTheOutcomeText) {
    QtExecutor executor;
    auto lane = executor.newLane();
    std::optional<Outcome<int>> rezultat;
    // The work needs its explicit int return type, since a lambda that only throws would be
    // deduced as void. The exception's text travels to the completion as an Outcome without a
    // value.
    runOn<int>(
        *lane, []() -> int { throw HostError("database is locked"); },
        [&](Outcome<int> outcome) { rezultat = std::move(outcome); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rezultat.has_value(); }, 5000));
    EXPECT_FALSE(rezultat->ok());
    EXPECT_EQ(rezultat->error, "database is locked");
}

}  // namespace
}  // namespace velmora::ui
