#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora::store {

// The daily copy of a SQLite database, on a thread of its own: a little after the program starts
// and again after each local midnight it runs, it copies the database into the copies folder
// unless a daily copy of that day is already there (another start, another program), verifies
// it and keeps the last ones. The window never waits for it; a failure is reported on stderr
// and tried again an hour later.
class DailyBackup {
  public:
    DailyBackup(std::filesystem::path database, std::chrono::milliseconds firstDelay);
    // Abandons a copy under way and waits for the thread.
    ~DailyBackup();
    DailyBackup(const DailyBackup&) = delete;
    DailyBackup& operator=(const DailyBackup&) = delete;

    // Takes today's copy unless there is one; false when it could not be taken now.
    static bool copyIfDue(const std::filesystem::path& database,
                          const std::function<bool()>& stopped = nullptr);

  private:
    void run(std::chrono::milliseconds firstDelay);
    // Sleeps until `when` or until the destructor; false when woken to stop.
    bool sleepUntil(std::chrono::system_clock::time_point when);

    std::filesystem::path database_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> stopped_{false};
    std::thread thread_;
};

}  // namespace velmora::store
