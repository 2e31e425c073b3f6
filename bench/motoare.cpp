// The two screens a waiter uses most, on each engine a terminal can run on, in one run: the
// product tap (adaugaProdus, then citesteLinii) and the tables overview (citesteMese), on the
// embedded SQLite file and on PostgreSQL over its Unix socket and over loopback TCP. Each
// database holds the same demo catalogue, 20 000 closed orders of history and a few open tables.
// Each case reports the median and the 99th percentile in microseconds and the round trips to the
// server per operation (store::pgRoundTrips: statements, prepares, tests of a connection); the
// lines after the table give each median as a multiple of SQLite's.
//
// PostgreSQL comes from VELMORA_BENCH_PG_SOCKET and VELMORA_BENCH_PG_TCP (connection strings of
// a server whose user may create databases); scripts/bench_motoare.sh starts a throw-away one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "store/pg_round_trips.h"
#include "support/istoric_comenzi.h"
#include "support/pg_test_database.h"
#include "support/test_host.h"

namespace {

using Ceas = std::chrono::steady_clock;
using velmora::testing::TestHost;

struct Motor {
    const char* nume;
    const char* server;  // the variable naming the PostgreSQL server; null for SQLite
};

const Motor kSqlite{"sqlite", nullptr};
const Motor kPgSocket{"pg_socket", "VELMORA_BENCH_PG_SOCKET"};
const Motor kPgTcp{"pg_tcp", "VELMORA_BENCH_PG_TCP"};

// The database of the engine being measured; the next engine's replaces it.
class Baza {
  public:
    static Baza* pentru(const Motor& motor) {
        static std::unique_ptr<Baza> curenta;
        if (!curenta || curenta->motor_ != &motor) {
            curenta.reset();
            curenta.reset(new Baza(motor));
        }
        return curenta->gata_ ? curenta.get() : nullptr;
    }

    const std::vector<velmora::RandProdus>& produse() const { return produse_; }

  private:
    explicit Baza(const Motor& motor) : motor_(&motor) {
        if (motor.server != nullptr) {
            const char* server = std::getenv(motor.server);
            if (server == nullptr || *server == '\0') {
                return;
            }
            setenv(velmora::testing::PgTestDatabase::kServerVariable, server, 1);
        }
        gazda_ = std::make_unique<TestHost>(motor.server != nullptr ? TestHost::Baza::postgres
                                                                    : TestHost::Baza::dupaMediu);
        velmora::OptiuniIstoric optiuni;
        optiuni.comenzi = 20000;
        optiuni.zile = 90;
        optiuni.ultimaZi = "2026-06-30";
        velmora::genereazaIstoric(optiuni);
        produse_ = velmora::produseActive();
        produse_.resize(8);
        // A few tables in service, as at lunch.
        for (std::int64_t masa = 2; masa <= 6; ++masa) {
            const std::int64_t comanda = velmora::deschideComanda(masa);
            for (std::size_t i = 0; i < 4; ++i) {
                const velmora::RandProdus& p = produse_[i];
                velmora::adaugaProdus(comanda, p.id, p.nume, p.pret_bani, p.cota_tva);
            }
        }
        gata_ = true;
    }

    const Motor* motor_;
    std::unique_ptr<TestHost> gazda_;
    std::vector<velmora::RandProdus> produse_;
    bool gata_ = false;
};

std::map<std::string, double>& mediane() {
    static std::map<std::string, double> toate;
    return toate;
}

std::map<std::string, double>& schimburiPeOperatie() {
    static std::map<std::string, double> toate;
    return toate;
}

double percentila(std::vector<double> valori, double p) {
    std::sort(valori.begin(), valori.end());
    return valori[std::min(valori.size() - 1, std::size_t(p * double(valori.size())))];
}

void raporteaza(benchmark::State& state, const std::string& caz, const std::vector<double>& micro,
                std::uint64_t schimburi) {
    const double peOperatie = double(schimburi) / double(micro.size());
    state.counters["median_us"] = percentila(micro, 0.5);
    state.counters["p99_us"] = percentila(micro, 0.99);
    state.counters["round_trips"] = peOperatie;
    mediane()[caz] = percentila(micro, 0.5);
    schimburiPeOperatie()[caz] = peOperatie;
}

void Atingere(benchmark::State& state, const Motor* motor) {
    Baza* baza = Baza::pentru(*motor);
    if (baza == nullptr) {
        state.SkipWithError((std::string(motor->server) + " is not set").c_str());
        return;
    }
    std::vector<double> micro;
    std::uint64_t schimburi = 0;
    std::int64_t comanda = 0;
    std::size_t apasari = 0;
    for (auto _ : state) {
        // A table's order gets about a dozen pieces over four products, then it is left.
        if (apasari % 12 == 0) {
            if (comanda != 0) {
                velmora::bazaDeDate().execute("UPDATE comenzi SET status = 'inchisa' WHERE id = $1",
                                              nlohmann::json::array({comanda}));
            }
            comanda = velmora::deschideComanda(1);
        }
        const velmora::RandProdus& p = baza->produse()[apasari % 4 + (apasari / 12) % 4];
        const std::uint64_t schimburiInainte = velmora::store::pgRoundTrips();
        const auto inceput = Ceas::now();
        velmora::adaugaProdus(comanda, p.id, p.nume, p.pret_bani, p.cota_tva);
        benchmark::DoNotOptimize(velmora::citesteLinii(comanda));
        const auto durata = std::chrono::duration<double>(Ceas::now() - inceput).count();
        schimburi += velmora::store::pgRoundTrips() - schimburiInainte;
        state.SetIterationTime(durata);
        micro.push_back(durata * 1e6);
        ++apasari;
    }
    raporteaza(state, std::string("atingere/") + motor->nume, micro, schimburi);
}

void PrezentareMese(benchmark::State& state, const Motor* motor) {
    if (Baza::pentru(*motor) == nullptr) {
        state.SkipWithError((std::string(motor->server) + " is not set").c_str());
        return;
    }
    std::vector<double> micro;
    std::uint64_t schimburi = 0;
    for (auto _ : state) {
        const std::uint64_t schimburiInainte = velmora::store::pgRoundTrips();
        const auto inceput = Ceas::now();
        benchmark::DoNotOptimize(velmora::citesteMese());
        const auto durata = std::chrono::duration<double>(Ceas::now() - inceput).count();
        schimburi += velmora::store::pgRoundTrips() - schimburiInainte;
        state.SetIterationTime(durata);
        micro.push_back(durata * 1e6);
    }
    raporteaza(state, std::string("mese/") + motor->nume, micro, schimburi);
}

constexpr int kIteratii = 2000;

}  // namespace

BENCHMARK_CAPTURE(Atingere, sqlite, &kSqlite)->Iterations(kIteratii)->UseManualTime();
BENCHMARK_CAPTURE(PrezentareMese, sqlite, &kSqlite)->Iterations(kIteratii)->UseManualTime();
BENCHMARK_CAPTURE(Atingere, pg_socket, &kPgSocket)->Iterations(kIteratii)->UseManualTime();
BENCHMARK_CAPTURE(PrezentareMese, pg_socket, &kPgSocket)->Iterations(kIteratii)->UseManualTime();
BENCHMARK_CAPTURE(Atingere, pg_tcp, &kPgTcp)->Iterations(kIteratii)->UseManualTime();
BENCHMARK_CAPTURE(PrezentareMese, pg_tcp, &kPgTcp)->Iterations(kIteratii)->UseManualTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Each engine's median next to SQLite's, the embedded default.
    for (const char* caz : {"atingere", "mese"}) {
        const auto sqlite = mediane().find(std::string(caz) + "/sqlite");
        if (sqlite == mediane().end()) {
            continue;
        }
        for (const char* motor : {"pg_socket", "pg_tcp"}) {
            const auto altul = mediane().find(std::string(caz) + "/" + motor);
            if (altul != mediane().end()) {
                std::printf("%s %s: median %.0f us, %.2f x sqlite (%.0f us), %.2f round trips\n",
                            caz, motor, altul->second, altul->second / sqlite->second,
                            sqlite->second, schimburiPeOperatie()[altul->first]);
            }
        }
    }
    return 0;
}
