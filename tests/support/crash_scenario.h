#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"
#include "domain/comenzi/incasare.h"
#include "domain/comenzi/linie_comanda.h"
#include "domain/comenzi/plata_bon.h"
#include "domain/inventar/nir.h"

namespace velmora::testing {

// The writes the crash-consistency test interrupts with SIGKILL.
// Upgrade is not a step of the day: the worker's one load copies and migrates an older database.
// KitchenSend keeps kitchen tickets while the worker's own print worker sends them.
// PartPayment divides each bill by pieces and cashes its parts one by one; SharePayment cashes
// each bill on one receipt in several shares.
enum class CrashOperation {
    Payment,
    GoodsReceipt,
    StockAdjustment,
    Upgrade,
    KitchenSend,
    PartPayment,
    SharePayment
};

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

// How step `n` of PartPayment divides a bill of `bucati` pieces: 2 to 4 parts (never more than
// the pieces), each with its method and tip.
struct CrashPart {
    std::int64_t numar = 0;
    std::string mod_plata;
    std::int64_t bacsis_bani = 0;
};
std::vector<CrashPart> crashParts(std::int64_t n, std::int64_t bucati);
// The pieces of `linii` that part `numar` gets by step `n`: the pieces, counted through the
// lines in order, are dealt to the parts in turn.
std::int64_t crashPiecesOf(std::int64_t n, const std::vector<LinieComanda>& linii,
                           std::size_t linie, std::int64_t numar);
// The payment of part `numar` as a person at the split screen makes it. Two parts of one order
// cashed within one millisecond draw the same receipt name, and the second is refused with
// kLiniaSAschimbat although nothing changed; it is tapped again a moment later, as that message
// asks, so that a step goes on as the person's would.
Incasare crashCashPart(std::int64_t comandaId, const std::string& masa, std::int64_t numar,
                       const std::string& modPlata,
                       std::chrono::milliseconds asteptare = kAsteptareAltaIncercare);
// The shares SharePayment pays a bill of `total` bani in at step `n`: 2 or 3 equal ones, their
// methods mixed on some steps, a tip on some.
std::vector<PlataBon> crashShares(std::int64_t n, std::int64_t total);

}  // namespace velmora::testing
