/*
 * Records the SQL that SQLite runs, through a trace callback placed on each new connection by an
 * automatic extension. The constructor publishes the instance in `curente` and registers the
 * extension, so it must exist before the connections to be observed are opened. The callback
 * passes statements to vazuta() only while inregistreaza() is running its operation.
 */
#include "support/instructiuni_sqlite.h"

#include <sqlite3.h>

#include <atomic>
#include <utility>

namespace velmora::testing {

namespace {

std::atomic<InstructiuniSqlite*> curente{nullptr};

int laInstructiune(unsigned, void*, void* handle, void* text) {
    InstructiuniSqlite* inregistrare = curente.load();
    auto* instructiune = static_cast<sqlite3_stmt*>(handle);
    // A trigger's statements are announced by a comment naming the trigger.
    if (inregistrare == nullptr || !inregistrare->activa() ||
        static_cast<const char*>(text)[0] == '-') {
        return 0;
    }
    const char* sql = sqlite3_sql(instructiune);
    // SQLite allocates this text and it must be released with sqlite3_free(); when it can't be
    // built, the prepared text stands in.
    char* cuValori = sqlite3_expanded_sql(instructiune);
    if (sql != nullptr) {
        inregistrare->vazuta({sql, cuValori != nullptr ? cuValori : sql});
    }
    sqlite3_free(cuValori);
    return 0;
}

int laConexiune(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &laInstructiune, nullptr);
    return SQLITE_OK;
}

void (*punctDeIntrare())() {
    return reinterpret_cast<void (*)()>(&laConexiune);
}

}  // namespace

InstructiuniSqlite::InstructiuniSqlite() {
    curente.store(this);
    sqlite3_auto_extension(punctDeIntrare());
}

InstructiuniSqlite::~InstructiuniSqlite() {
    sqlite3_cancel_auto_extension(punctDeIntrare());
    curente.store(nullptr);
}

std::vector<InstructiuniSqlite::Instructiune> InstructiuniSqlite::inregistreaza(
    const std::function<void()>& operatie) {
    // Its destructor stops the recording even when `operatie` throws.
    struct Opreste {
        std::atomic<bool>& activa;
        ~Opreste() { activa.store(false); }
    } opreste{activa_};
    activa_.store(true);
    operatie();
    std::lock_guard lock(mutex_);
    // The list is handed over and left empty, so the next recording starts afresh.
    return std::exchange(vazute_, {});
}

void InstructiuniSqlite::vazuta(Instructiune instructiune) {
    std::lock_guard lock(mutex_);
    vazute_.push_back(std::move(instructiune));
}

}  // namespace velmora::testing
