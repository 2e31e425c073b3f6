// The reports screen's load over a long history: both report queries for one month, issued
// together as the screen issues them, over about three years of cashed orders.
//
//   cmake --preset release && cmake --build --preset release -j2
//   build/release/bench/bench_rapoarte
//
// The database is built in a temporary configuration directory by the application's own
// migrations, then filled with the history by the generator of the velmora_date_bench tool. It is
// measured new and after a working session closed its connections (which leaves the planner's
// statistics); the query plans are printed as each state is reached. Beside the statements the
// screen uses, the "zi" rows time the earlier form that picked the days by date(inchisa_la), which
// no index serves, for comparison.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "domain/baza_sql.h"
#include "domain/rapoarte/vanzari.h"
#include "host/host.h"
#include "support/istoric_comenzi.h"

namespace {

using velmora::bazaDeDate;

// The month read, the last whole month of the history below.
constexpr const char* kDeLa = "2026-10-01";
constexpr const char* kPanaLa = "2026-10-31";

// About 100 000 orders a year for three years, ending with the month read.
constexpr std::int64_t kComenzi = 300000;
constexpr std::int64_t kZile = 3 * 365;
constexpr const char* kUltimaZi = "2026-10-31";

// The earlier form of the day condition, kept here only to be measured against.
std::string dupaZiuaInchiderii(std::string sql) {
    for (const auto& [cautat, inlocuit] :
         {std::pair<std::string, std::string>{"c.inchisa_la >= $1 AND c.inchisa_la < "
                                              "$2 || ' 24:00:00'",
                                              "date(c.inchisa_la) BETWEEN $1 AND $2"},
          {"inchisa_la >= $1 AND inchisa_la < $2 || ' 24:00:00'",
           "date(inchisa_la) BETWEEN $1 AND $2"}}) {
        if (auto pozitie = sql.find(cautat); pozitie != std::string::npos) {
            return sql.replace(pozitie, cautat.size(), inlocuit);
        }
    }
    throw std::logic_error("the day condition was not found in: " + sql);
}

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
        host_ = velmora::host::Host::forApplication();
        velmora::host::Host::setCurrent(host_.get());
    }
    ~BazaDeTest() {
        host_->invoke("plugin:sql|close", nlohmann::json::object());
        velmora::uitaBazaDeDate();
        velmora::host::Host::setCurrent(nullptr);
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
    std::unique_ptr<velmora::host::Host> host_;
};

// A plan is asked for under a text of its own each time: an EXPLAIN never checks the schema, so
// a prepared one kept from before the index was made would still describe the old plan.
void planuri(const char* eticheta) {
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

bool areStatistici() {
    return !bazaDeDate()
                .select("SELECT name FROM sqlite_master WHERE name = 'sqlite_stat1'")
                .empty();
}

// What a working session leaves behind: the reports were read, then the connections closed (at
// the end of the run, or after their idle or age limit), each leaving the planner statistics of
// the tables its queries used.
void incheieSesiune() {
    velmora::sumarVanzari(kDeLa, kPanaLa);
    velmora::vanzariPeProdus(kDeLa, kPanaLa);
    velmora::host::Host& host = velmora::host::Host::current();
    host.invoke("plugin:sql|close", nlohmann::json::object());
    host.invoke("plugin:sql|load", {{"db", "sqlite:velmora.db"}});
}

// The states measured, in the order they are reached.
enum class Stare { Nou, DupaSesiune };

// Each benchmark first brings the database to the state it measures; that is not timed.
void pregateste(benchmark::State& state, Stare stare) {
    if (stare != Stare::Nou && !areStatistici()) {
        incheieSesiune();
        planuri("after a session");
        if (!areStatistici()) {
            state.SkipWithError("closing the connections left no planner statistics");
        }
    }
}

void incarcareLuna(benchmark::State& state, Stare stare) {
    pregateste(state, stare);
    for (auto _ : state) {
        velmora::SumarVanzari sumar;
        std::thread produse(
            [&] { benchmark::DoNotOptimize(velmora::vanzariPeProdus(kDeLa, kPanaLa)); });
        sumar = velmora::sumarVanzari(kDeLa, kPanaLa);
        produse.join();
        benchmark::DoNotOptimize(sumar);
    }
}

// The same load through the earlier statements.
void incarcareLunaZi(benchmark::State& state, Stare stare) {
    pregateste(state, stare);
    static const std::string sumar = dupaZiuaInchiderii(velmora::kSumarVanzariSql);
    static const std::string produse = dupaZiuaInchiderii(velmora::kVanzariPeProdusSql);
    const nlohmann::json interval = {kDeLa, kPanaLa};
    for (auto _ : state) {
        std::thread peProdus(
            [&] { benchmark::DoNotOptimize(bazaDeDate().select(produse, interval)); });
        benchmark::DoNotOptimize(bazaDeDate().select(sumar, interval));
        peProdus.join();
    }
}

void sumarLuna(benchmark::State& state, Stare stare) {
    pregateste(state, stare);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::sumarVanzari(kDeLa, kPanaLa));
    }
}

void produseLuna(benchmark::State& state, Stare stare) {
    pregateste(state, stare);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::vanzariPeProdus(kDeLa, kPanaLa));
    }
}

void inregistreaza(const std::string& schema, Stare stare) {
    for (auto [nume, functie] :
         {std::pair{"incarcare_luna", &incarcareLuna},
          std::pair{"incarcare_luna_zi", &incarcareLunaZi}, std::pair{"sumarVanzari", &sumarLuna},
          std::pair{"vanzariPeProdus", &produseLuna}}) {
        benchmark::RegisterBenchmark(("rapoarte/" + schema + "/" + nume).c_str(), functie, stare)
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

    // First the database exactly as the migrations and the history left it; then after a working
    // session closed its connections.
    planuri("new database");
    inregistreaza("nou", Stare::Nou);
    inregistreaza("dupa_sesiune", Stare::DupaSesiune);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
