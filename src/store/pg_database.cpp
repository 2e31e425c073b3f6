#include "store/pg_database.h"

#include <map>

#include "store/pg_migration_runner.h"
#include "store/pg_value_rules.h"

namespace velmora::store {

std::unique_ptr<PgDatabase> PgDatabase::open(const std::string& conninfo,
                                             const PoolOptions& options,
                                             std::shared_ptr<const StopSignal> stop) {
    std::unique_ptr<PgDatabase> database(
        new PgDatabase(PgAddress{conninfo, std::move(stop)}, options));
    database->pool_.acquire();  // a server that cannot be reached fails here
    return database;
}

void PgDatabase::migrate(const std::vector<Migration>& migrations) {
    PgPool::Lease connection = pool_.acquire();
    PgMigrationRunner(*connection).run(migrations);
}

RunTotals PgDatabase::execute(const std::string& query, const nlohmann::json& values) {
    PgPool::Lease connection = pool_.acquire();
    return connection->run(query, values);
}

nlohmann::json PgDatabase::select(const std::string& query, const nlohmann::json& values) {
    PgPool::Lease connection = pool_.acquire();
    nlohmann::json rows = nlohmann::json::array();
    // Keys by column name; of two columns named alike the later one's value stays. The layout
    // is worked out once per statement's result, at its first row, not once per row.
    std::map<std::string, int, nlohmann::json::object_comparator_t> lastColumn;
    connection->run(query, values, [&](const PGresult* result, int row) {
        if (row == 0) {
            lastColumn.clear();
            for (int column = 0; column < PQnfields(result); ++column) {
                lastColumn[PQfname(result, column)] = column;
            }
        }
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [name, column] : lastColumn) {
            object[name] = pgColumnValue(result, row, column);
        }
        rows.push_back(std::move(object));
    });
    return rows;
}

}  // namespace velmora::store
