#pragma once

#include "listener.h"
#include "support/defect_imprimanta.h"

namespace velmora::tools {

// Reads one job from the connected socket `fd` as a printer in `mode` would: answers the status
// requests in order within the stream (or not, or with a fault), keeps the job without them,
// and plays the mode's fault. Ends when the client closes, the mode ends the connection, or no
// byte arrived for `idleSeconds`. A fault that prints nothing leaves the job marked dropped.
void readJob(int fd, int idleSeconds, const testing::ModImprimanta& mode, Job& job);

}  // namespace velmora::tools
