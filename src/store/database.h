#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "store/connection.h"
#include "store/rows.h"
#include "store/store.h"

namespace velmora::store {

// One loaded database behind the four commands, whatever its engine: a pool of connections that
// runs queries, migrates once at its first load, and closes. Failures throw StoreError with the
// message the command answers.
class Database {
  public:
    virtual ~Database() = default;

    // Brings the schema up to `migrations` on one pooled connection.
    virtual void migrate(const std::vector<Migration>& migrations) = 0;
    virtual RunTotals execute(const std::string& query, const nlohmann::json& values) = 0;
    // The result rows of every statement of `query`.
    virtual Rows select(const std::string& query, const nlohmann::json& values) = 0;
    // No connection is handed out any more; waits for those on loan. Idempotent.
    virtual void close() = 0;
    // Starts the database's daily copy (DailyBackup), the first try after `firstDelay`; a
    // database with no way to copy itself here takes none.
    virtual void startDailyCopies(std::chrono::milliseconds firstDelay) = 0;
};

}  // namespace velmora::store
