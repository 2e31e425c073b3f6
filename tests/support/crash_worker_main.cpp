// The process the crash-consistency test kills: it opens the database of XDG_CONFIG_HOME like the
// program does, says "ready", then runs steps of one operation without end, writing each step's
// number to standard output before running it. For "upgrade" it says "ready" first, then loads
// the database (copying and migrating it as the program's start does), says "1" and waits. For
// "kitchen-send" it first starts the print worker of terminal kCrashKitchenTerminal, as the
// program does at its start, which sends the tickets the steps keep.
//
//     velmora_crash_worker OPERATION FIRST_STEP
//
// OPERATION: payment, goods-receipt, stock-adjustment, upgrade, kitchen-send, part-payment or
// share-payment.

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "domain/baza_sql.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "host/host.h"
#include "support/crash_scenario.h"

namespace {

// Unbuffered: the test reads what was announced the moment the worker dies.
void announce(const std::string& line) {
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::_Exit(3);  // the test is gone
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora;
    // Never outlive the test that started this worker.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const auto operation = argc == 3 ? testing::crashOperationNamed(argv[1]) : std::nullopt;
    if (!operation) {
        std::cerr << "usage: velmora_crash_worker payment|goods-receipt|stock-adjustment|upgrade|"
                     "kitchen-send|part-payment|share-payment FIRST_STEP\n";
        return 64;
    }
    std::unique_ptr<host::Host> host = host::Host::forApplication();
    host::Host::setCurrent(host.get());
    try {
        if (*operation == testing::CrashOperation::Upgrade) {
            announce("ready");
            bazaDeDate();
            announce("1");
            pause();
            return 0;
        }
        const testing::CrashScenario scenario = testing::readCrashScenario();
        std::optional<LucratorBucatarie> lucrator;
        if (*operation == testing::CrashOperation::KitchenSend) {
            lucrator.emplace(testing::kCrashKitchenTerminal);
            lucrator->porneste();
        }
        announce("ready");
        for (std::int64_t n = std::stoll(argv[2]);; ++n) {
            announce(std::to_string(n));
            testing::runCrashStep(*operation, scenario, n);
        }
    } catch (const std::exception& failure) {
        std::cerr << "velmora_crash_worker: " << failure.what() << "\n";
        return 2;
    }
}
