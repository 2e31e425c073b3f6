/*
 * Runs a query and copies each result row into a flat answer as the connection reports it,
 * fetching the layout again only when the reporting statement changes.
 */
#include "store/select_rows.h"

#include <memory>

#include "store/value_rules.h"

namespace velmora::store {

Rows selectRows(Connection& connection, const std::string& query, const nlohmann::json& values) {
    Rows rows;
    const Statement* current = nullptr;
    std::shared_ptr<const RowLayout> layout;
    connection.run(query, values, [&](Statement& statement) {
        if (&statement != current) {  // the first row of the next statement
            layout = statement.rowLayout();
            current = &statement;
        }
        nlohmann::json* row = rows.addRow(layout);
        for (std::size_t key = 0; key < layout->size(); ++key) {
            // Values go in key order, which can differ from column order, so the layout supplies
            // the column to read.
            row[key] = columnValue(statement, layout->column(key));
        }
    });
    return rows;
}

}  // namespace velmora::store
