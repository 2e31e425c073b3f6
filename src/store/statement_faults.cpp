/*
 * Keeps one hook pointer for the process; the release store pairs with the acquire load, so a
 * thread that sees a hook also sees it fully constructed.
 */
#include "store/statement_faults.h"

#include <atomic>

namespace velmora::store {

namespace {

std::atomic<StatementFaults*> installed{nullptr};

}  // namespace

void installStatementFaults(StatementFaults* faults) {
    installed.store(faults, std::memory_order_release);
}

StatementFaults* installedStatementFaults() {
    return installed.load(std::memory_order_acquire);
}

}  // namespace velmora::store
