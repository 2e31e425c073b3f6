/*
 * Takes at most one daily copy of a database, on a background thread. The thread sleeps, calls
 * copyIfDue and picks its next wake-up from the result. The static copyIfDue needs no thread and
 * can be called directly; a search for the day's copy and a lock file keep two programs from both
 * making one. The destructor sets two flags: one ends the sleep, the other is polled by a copy
 * under way.
 */
#include "store/daily_backup.h"

#include <cstdio>
#include <ctime>
#include <optional>

#include "store/backup_copy.h"
#include "store/backup_folder.h"
#include "store/connection.h"
#include "store/file_lock.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

using SystemClock = std::chrono::system_clock;

constexpr std::chrono::hours kRetryAfterFailure{1};
// A little past midnight, so that the new day's date is the one the copy is named after.
constexpr std::chrono::minutes kPastMidnight{1};

SystemClock::time_point nextLocalMidnight() {
    const std::time_t now = SystemClock::to_time_t(SystemClock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // mktime carries an overflowing day into the next month: from 31 January 15:00 this makes 32
    // January, read as 1 February 00:00, and the result is 00:01.
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // mktime works out summer time for the new day
    return SystemClock::from_time_t(std::mktime(&local)) + kPastMidnight;
}

}  // namespace

// The thread starts in the initializer list, so thread_ must stay the last member: run uses the
// lock, the condition variable and the flags straight away.
DailyBackup::DailyBackup(BackupFolder folder, TakeCopy take, std::chrono::milliseconds firstDelay)
    : folder_(std::move(folder)),
      take_(std::move(take)),
      thread_([this, firstDelay] { run(firstDelay); }) {}

DailyBackup::~DailyBackup() {
    {
        // Set under the lock, so that the change cannot fall between the sleeper's test of
        // stopping_ and its wait, where the notification would be lost.
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    stopped_ = true;
    wake_.notify_all();
    thread_.join();
}

bool DailyBackup::sleepUntil(SystemClock::time_point when) {
    std::unique_lock guard(lock_);
    return !wake_.wait_until(guard, when, [this] { return stopping_; });
}

void DailyBackup::run(std::chrono::milliseconds firstDelay) {
    SystemClock::time_point next = SystemClock::now() + firstDelay;
    while (sleepUntil(next)) {
        const bool done = copyIfDue(folder_, take_, [this] { return stopped_.load(); });
        // A failure at 23:30 is retried at 00:30 and then counts for the new day, since copyIfDue
        // reads the date afresh.
        next = done ? nextLocalMidnight() : SystemClock::now() + kRetryAfterFailure;
    }
}

bool DailyBackup::copyIfDue(const BackupFolder& folder, const TakeCopy& take,
                            const std::function<bool()>& stopped) {
    try {
        const std::string today = localTimestamp().substr(0, 10);
        if (folder.hasCopyOn(BackupKind::daily, today)) {
            return true;
        }
        folder.ensure();
        const std::optional<FileLock> lock =
            FileLock::tryTake(folder.lockFile(), FileLock::Mode::alone);
        if (!lock) {
            return false;  // another program is copying; its copy is seen at the next try
        }
        // Asked again under the lock, since another program may have finished its copy after the
        // first check.
        if (folder.hasCopyOn(BackupKind::daily, today)) {
            return true;
        }
        take(folder, stopped);
        folder.rotate(BackupKind::daily);
        return true;
    } catch (const StoreError& error) {
        // After a stop, an error is the expected end of an abandoned copy. The function itself is
        // tested first because it may be null.
        if (!(stopped && stopped())) {
            std::fprintf(stderr, "velmora: the daily copy of the database failed: %s\n",
                         error.what());
        }
        return false;
    }
}

bool DailyBackup::copyIfDue(const std::filesystem::path& sqliteDatabase) {
    return copyIfDue(BackupFolder(sqliteDatabase.parent_path()), sqliteCopy(sqliteDatabase));
}

DailyBackup::TakeCopy DailyBackup::sqliteCopy(std::filesystem::path database) {
    return [database = std::move(database)](const BackupFolder& folder,
                                            const std::function<bool()>& stopped) {
        std::unique_ptr<Connection> source = Connection::open(database);
        writeVerifiedCopy(*source, folder,
                          {localTimestamp(), schemaVersionOf(source->handle()), VELMORA_VERSION,
                           BackupKind::daily},
                          stopped);
    };
}

}  // namespace velmora::store
