#include "support/sqlite_sandbox.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

#include "support/check.h"

namespace velmora::fuzz {

namespace {

// Progress callbacks, each after kStepsPerCallback virtual machine steps, left for the input.
constexpr int kStepsPerCallback = 1000;
constexpr int kCallbacksPerInput = 400;
std::atomic<int> callbacksLeft{kCallbacksPerInput};

int stopWhenSpent(void*) {
    return callbacksLeft.fetch_sub(1, std::memory_order_relaxed) <= 0 ? 1 : 0;
}

int refuseDirectoryPragmas(void*, int action, const char* first, const char*, const char*,
                           const char*) {
    if (action == SQLITE_PRAGMA && first != nullptr &&
        (sqlite3_stricmp(first, "temp_store_directory") == 0 ||
         sqlite3_stricmp(first, "data_store_directory") == 0)) {
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

int limitConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100'000);
    sqlite3_progress_handler(db, kStepsPerCallback, stopWhenSpent, nullptr);
    sqlite3_set_authorizer(db, refuseDirectoryPragmas, nullptr);
    return SQLITE_OK;
}

}  // namespace

void SqliteSandbox::install() {
    // SQLite calls the entry point with the connection; its registration API takes it untyped.
    const int rc = sqlite3_auto_extension(reinterpret_cast<void (*)()>(limitConnection));
    FUZZ_CHECK(rc == SQLITE_OK, "the SQLite sandbox can be installed");
}

void SqliteSandbox::startInput() {
    callbacksLeft.store(kCallbacksPerInput);
}

}  // namespace velmora::fuzz
