#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"
#include "domain/inventar/nir.h"

namespace velmora::testing {

// The writes the crash-consistency test interrupts with SIGKILL.
// Upgrade is not a step of the day: the worker's one load copies and migrates an older database.
// KitchenSend keeps kitchen tickets while the worker's own print worker sends them.
enum class CrashOperation { Payment, GoodsReceipt, StockAdjustment, Upgrade, KitchenSend };

const char* crashOperationName(CrashOperation operation);
std::optional<CrashOperation> crashOperationNamed(std::string_view name);

// What the interrupted steps work on: ingredients starting at stock 0, products whose recipes use
// several of them each, the tables orders are taken at and the fiscal folder. Set up once through
// the domain on the current host's database, then read back by every worker.
struct CrashScenario {
    std::vector<std::int64_t> ingrediente;
    std::vector<RandProdus> produse;
    std::vector<RandMasa> mese;
};

// Creates the ingredients and recipes and sets `folderFiscal` as the fiscal folder.
CrashScenario prepareCrashScenario(const std::filesystem::path& folderFiscal);
CrashScenario readCrashScenario();

// Step `n` of an operation, run the way the screens run it; the same `n` always means the same
// write, so a step cut short can be finished later. Throws std::runtime_error when the write is
// refused or fails.
void runCrashStep(CrashOperation operation, const CrashScenario& scenario, std::int64_t n);

// What steps write, for the checks.
std::string crashNirNumber(std::int64_t n);
std::vector<LinieNir> crashNirLines(const CrashScenario& scenario, std::int64_t n);
struct CrashAdjustment {
    std::int64_t ingredient_id = 0;
    double cantitate = 0;
};
CrashAdjustment crashAdjustment(const CrashScenario& scenario, std::int64_t n);

// The terminal whose print worker sends the kitchen tickets, the same in every worker run.
inline constexpr char kCrashKitchenTerminal[] = "crash-bucatarie";
// The products a kitchen step orders (one on the kitchen printer, one on the bar's station) and
// the names its lines get: a name of their own per step, so that the paper tells whose pieces
// came out.
inline constexpr std::int64_t kCrashKitchenProduct = 1;
inline constexpr std::int64_t kCrashBarProduct = 20;
std::string crashKitchenLineName(std::int64_t produsId, std::int64_t n);

}  // namespace velmora::testing
