#pragma once

#include "store/audit_chain.h"

namespace velmora {

// Checks the chain of this terminal's audit log (store::verifyAuditChain), on either engine,
// while the other terminals go on writing it. Throws HostError when it cannot be read.
store::AuditVerdict verificaJurnalul();

}  // namespace velmora
