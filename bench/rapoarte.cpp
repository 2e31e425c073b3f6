// The reports screen's load over a long history: both report queries for one month, issued
// together as the screen issues them, over about three years of cashed orders.
//
//   cmake --preset release && cmake --build --preset release -j2
//   build/release/bench/bench_rapoarte
//
// The database is built in a temporary configuration directory by the application's own
// migrations, then filled with the history by the generator of the velmora_date_bench tool. Each
// query plan is printed before the timings.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "host/host.h"
#include "store/baza_sql.h"
#include "store/migrari_embedded.h"
#include "ui/reports/vanzari.h"
#include "ui/service/istoric_comenzi.h"

namespace {

using velmora::bazaDeDate;

// The month read, the last whole month of the history below.
constexpr const char* kDeLa = "2026-10-01";
constexpr const char* kPanaLa = "2026-10-31";

// About 100 000 orders a year for three years, ending with the month read.
constexpr std::int64_t kComenzi = 300000;
constexpr std::int64_t kZile = 3 * 365;
constexpr const char* kUltimaZi = "2026-10-31";

constexpr const char* kIndexZi = "idx_comenzi_zi_inchisa";

class BazaDeTest {
  public:
    BazaDeTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        root_ = pattern;
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        host_ = velmora::Host::forApplication();
        velmora::Host::setCurrent(host_.get());
    }
    ~BazaDeTest() {
        host_->invoke("plugin:sql|close", nlohmann::json::object());
        velmora::uitaBazaDeDate();
        velmora::Host::setCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The history comes from the same generator as the velmora_date_bench tool.
    void umple() {
        velmora::IstoricGenerat istoric = velmora::genereazaIstoric(
            {.comenzi = kComenzi, .zile = kZile, .ultimaZi = kUltimaZi, .samanta = 1});
        std::cout << "history: " << istoric.comenzi << " closed orders, " << istoric.linii
                  << " lines, " << istoric.primaZi << " to " << istoric.ultimaZi << '\n';
    }

  private:
    std::filesystem::path root_;
    std::unique_ptr<velmora::Host> host_;
};

// A plan is asked for under a text of its own each time: an EXPLAIN never checks the schema, so
// a prepared one kept from before the index was made would still describe the old plan.
void planuri(const char* eticheta) {
    static int cerere = 0;
    std::cout << "query plans (" << eticheta << "):\n";
    for (const char* sql : {velmora::kSumarVanzariSql, velmora::kVanzariPeProdusSql}) {
        nlohmann::json rows = bazaDeDate().select(
            "EXPLAIN QUERY PLAN " + std::string(sql) + " -- " + std::to_string(++cerere),
            {kDeLa, kPanaLa});
        for (const auto& row : rows) {
            std::cout << "    " << row["detail"].get<std::string>() << '\n';
        }
        std::cout << "  --\n";
    }
}

bool areIndexZi() {
    return !bazaDeDate()
                .select("SELECT name FROM sqlite_master WHERE type = 'index' AND name = $1",
                        {kIndexZi})
                .empty();
}

// The index of migration 5 when the application's migrations have not made it: its script as
// compiled in, run by hand on this temporary database only.
bool creeazaIndexZi() {
    for (const auto& fisier : velmora::store::migrariIncluse()) {
        if (fisier.fileName.starts_with("0005_")) {
            bazaDeDate().execute(std::string(fisier.text));
            return true;
        }
    }
    return false;
}

// Each benchmark first brings the schema to the state it measures; that is not timed.
void pregateste(benchmark::State& state, bool cuIndexZi) {
    if (cuIndexZi && !areIndexZi() && !creeazaIndexZi()) {
        state.SkipWithError("migration 5 is not compiled in");
    }
}

void incarcareLuna(benchmark::State& state, bool cuIndexZi) {
    pregateste(state, cuIndexZi);
    for (auto _ : state) {
        velmora::SumarVanzari sumar;
        std::thread produse(
            [&] { benchmark::DoNotOptimize(velmora::vanzariPeProdus(kDeLa, kPanaLa)); });
        sumar = velmora::sumarVanzari(kDeLa, kPanaLa);
        produse.join();
        benchmark::DoNotOptimize(sumar);
    }
}

void sumarLuna(benchmark::State& state, bool cuIndexZi) {
    pregateste(state, cuIndexZi);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::sumarVanzari(kDeLa, kPanaLa));
    }
}

void produseLuna(benchmark::State& state, bool cuIndexZi) {
    pregateste(state, cuIndexZi);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::vanzariPeProdus(kDeLa, kPanaLa));
    }
}

void inregistreaza(const std::string& schema, bool cuIndexZi) {
    for (auto [nume, functie] :
         {std::pair{"incarcare_luna", &incarcareLuna}, std::pair{"sumarVanzari", &sumarLuna},
          std::pair{"vanzariPeProdus", &produseLuna}}) {
        benchmark::RegisterBenchmark(("rapoarte/" + schema + "/" + nume).c_str(), functie,
                                     cuIndexZi)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(21)
            ->ReportAggregatesOnly(true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BazaDeTest baza;
    baza.umple();

    // First the schema exactly as the application's migrations leave it; then, when migration 5
    // is compiled in but not yet among the application's migrations, with its index made by hand.
    const bool dinMigrari = areIndexZi();
    planuri(dinMigrari ? "migrations, with the day index" : "migrations");
    inregistreaza("migrari", dinMigrari);
    if (!dinMigrari) {
        inregistreaza("cu_index_zi_0005", true);
    }
    benchmark::RunSpecifiedBenchmarks();
    if (!dinMigrari && areIndexZi()) {
        planuri("with the day index of 0005");
    }
    benchmark::Shutdown();
    return 0;
}
