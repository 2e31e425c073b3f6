#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "store/backup_folder.h"

namespace velmora::store {

// The daily copy of a database, on a thread of its own: a little after the program starts and
// again after each local midnight it runs, it takes a copy into the copies folder unless a daily
// copy of that day is already there (another start, another program), and keeps the last ones.
// The window never waits for it; a failure is reported on stderr and tried again an hour later.
class DailyBackup {
  public:
    // Writes one verified daily copy into the folder; asks `stopped` while it works.
    using TakeCopy =
        std::function<void(const BackupFolder& folder, const std::function<bool()>& stopped)>;

    DailyBackup(BackupFolder folder, TakeCopy take, std::chrono::milliseconds firstDelay);
    // Abandons a copy under way and waits for the thread.
    ~DailyBackup();
    DailyBackup(const DailyBackup&) = delete;
    DailyBackup& operator=(const DailyBackup&) = delete;

    // Takes today's copy unless there is one; false when it could not be taken now.
    static bool copyIfDue(const BackupFolder& folder, const TakeCopy& take,
                          const std::function<bool()>& stopped = nullptr);
    // The same for a SQLite database file, its folder beside it.
    static bool copyIfDue(const std::filesystem::path& sqliteDatabase);
    // The daily copy of a SQLite database file: a verified copy of the file (writeVerifiedCopy).
    static TakeCopy sqliteCopy(std::filesystem::path database);

  private:
    void run(std::chrono::milliseconds firstDelay);
    // Sleeps until `when` or until the destructor; false when woken to stop.
    bool sleepUntil(std::chrono::system_clock::time_point when);

    BackupFolder folder_;
    TakeCopy take_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> stopped_{false};
    std::thread thread_;
};

}  // namespace velmora::store
