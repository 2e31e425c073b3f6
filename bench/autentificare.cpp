// What logging in costs: the PIN's Argon2id hash and check alone, and a whole login (the
// person's row, the check, the reset of the wrong-PIN count, the rights and the audit event) on
// a SQLite database in a temporary configuration directory. The login screen runs it on its
// lane, off the GUI thread; the chosen cost should keep it between 50 and 250 ms here.
//
//   cmake --preset release && cmake --build --preset release -j2 --target bench_autentificare
//   build/release/bench/bench_autentificare --benchmark_repetitions=7
//
// Figures are wall-clock milliseconds per iteration; the median of the repetitions is the one
// to quote.

#include "domain/personal/autentificare.h"

#include <benchmark/benchmark.h>

#include "domain/personal/personal.h"
#include "domain/personal/pin.h"
#include "domain/personal/texte_personal.h"
#include "support/test_host.h"

namespace {

void hash(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::hashPin("4821"));
    }
}

void verificare(benchmark::State& state) {
    const std::string stocat = velmora::hashPin("4821");
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::pinCorect(stocat, "4821"));
    }
}

void autentificare(benchmark::State& state) {
    velmora::testing::TestHost host;
    const std::int64_t id = velmora::adaugaPersoana({"Ana", velmora::rol::kAdministrator}, "4821");
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::autentifica(id, "4821"));
    }
    velmora::iesire();
    velmora::seteazaAutentificareActiva(false);
}

}  // namespace

BENCHMARK(hash)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(verificare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(autentificare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
