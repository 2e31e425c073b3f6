/*
 * Builds the window title from a connection string, keeping the bare name when no shared-database
 * name comes back.
 */
#include "ui/shell/titlu_fereastra.h"

#include "store/connection_string.h"

namespace velmora::ui {

std::string titluFereastra(const std::string& conexiune) {
    const std::string partajata = store::sharedDatabaseName(conexiune);
    return partajata.empty() ? "Velmora" : "Velmora — " + partajata;
}

}  // namespace velmora::ui
