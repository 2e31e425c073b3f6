// The reports screen's load: both report queries for one month, issued together as the screen
// issues them, and each alone, over 0, 1 and 3 years of cashed orders (about 100 000 a year).
//
//   cmake --preset release && cmake --build --preset release -j2 --target bench_rapoarte
//   build/release/bench/bench_rapoarte
//
// Each history is measured new and after a working session closed its connections (which leaves
// the planner's statistics); the query plans are printed as each state is reached. Beside each
// figure (the median of the iterations, in milliseconds) stand the same statements with the same
// values replayed on the raw SQLite C API on the same file, one after the other, and the ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "baza_istoric.h"
#include "domain/rapoarte/vanzari.h"

namespace {

using velmora::bazaDeDate;
using velmora::bench::BazaIstoric;

// The month read, the last whole month of the history.
constexpr const char* kDeLa = "2026-10-01";
constexpr const char* kPanaLa = "2026-10-31";

// A plan is asked for under a text of its own each time: an EXPLAIN never checks the schema, so
// a prepared one kept from before the statistics would still describe the old plan.
void planuri(const std::string& eticheta) {
    static int cerere = 0;
    std::cout << "query plans (" << eticheta << "):\n";
    for (const std::string* sql : {&velmora::kSumarVanzariSql, &velmora::kVanzariPeProdusSql}) {
        nlohmann::json rows = bazaDeDate().select(
            "EXPLAIN QUERY PLAN " + *sql + " -- " + std::to_string(++cerere), {kDeLa, kPanaLa});
        for (const auto& row : rows) {
            std::cout << "    " << row["detail"].get<std::string>() << '\n';
        }
        std::cout << "  --\n";
    }
}

void sumar() {
    benchmark::DoNotOptimize(velmora::sumarVanzari(kDeLa, kPanaLa));
}
void produse() {
    benchmark::DoNotOptimize(velmora::vanzariPeProdus(kDeLa, kPanaLa));
}
// Both at once, as the screen's two lanes read them.
void incarcare() {
    std::thread peProdus(produse);
    sumar();
    peProdus.join();
}

enum class Stare { Nou, DupaSesiune };

void masoara(benchmark::State& state, int ani, Stare stare, const std::function<void()>& operatie) {
    BazaIstoric* baza = &velmora::bench::BazaCurenta::pentru(ani, [](BazaIstoric& noua) {
        planuri(std::to_string(noua.ani()) + " years, new database");
    });
    if (stare == Stare::DupaSesiune && !baza->sesiuneIncheiata()) {
        baza->incheieSesiune(incarcare);
        planuri(std::to_string(baza->ani()) + " years, after a session");
    }
    // The raw replay runs the statements of both queries one after the other.
    velmora::bench::langaBrut(state, *baza, operatie, velmora::bench::Unitate::milisecunde);
}

void inregistreaza(int ani) {
    for (auto [stare, eticheta] :
         {std::pair{Stare::Nou, "nou"}, std::pair{Stare::DupaSesiune, "dupa_sesiune"}}) {
        for (auto [nume, operatie] :
             {std::pair{"incarcare_luna", &incarcare}, std::pair{"sumarVanzari", &sumar},
              std::pair{"vanzariPeProdus", &produse}}) {
            const std::string numeCaz =
                "rapoarte/" + std::to_string(ani) + "ani/" + eticheta + "/" + nume;
            benchmark::RegisterBenchmark(numeCaz.c_str(), masoara, ani, stare,
                                         std::function<void()>(operatie))
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(51);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int ani : {0, 1, 3}) {
        inregistreaza(ani);
    }
    benchmark::RunSpecifiedBenchmarks();
    velmora::bench::BazaCurenta::inchide();
    benchmark::Shutdown();
    return 0;
}
