// Building tickets and money texts: a bill of 20 lines and the quantity form of a stock level.
#include "printing/bonuri.h"

#include <benchmark/benchmark.h>

#include "text/formate.h"

namespace {

void NotaDePlata20Linii(benchmark::State& state) {
    std::vector<velmora::ArticolNota> articole;
    for (int i = 0; i < 20; ++i) {
        articole.push_back({"Salată de vară nr. " + std::to_string(i), i + 1, 1850});
    }
    std::tm moment{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::notaDePlata("Terasă 4", articole, 99999, moment));
    }
}
BENCHMARK(NotaDePlata20Linii);

void FormatCantitate(benchmark::State& state) {
    double cantitate = 0.0625;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::formatCantitate(cantitate));
        cantitate += 0.001;
    }
}
BENCHMARK(FormatCantitate);

}  // namespace

BENCHMARK_MAIN();
