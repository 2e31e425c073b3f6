// The product tap of the order screen (adaugaProdus, then citesteLinii).
//
//   cmake --preset release && cmake --build --preset release -j2 --target bench_tap_path
//   build/release/bench/bench_tap_path
//
// BM_Tap taps one more piece of a product onto an open order over 0, 1 and 3 years of history
// (about 100 000 closed orders a year), new and after a working session closed its connections
// (which leaves the planner's statistics); beside the median tap stand the same statements with
// the same values replayed on the raw SQLite C API on the same file, and the ratio. BM_TapPath
// runs a table's whole evening (new lines, more pieces, a new order every dozen taps) on a year
// of history and reports the median and the 99th percentile of one tap in microseconds; its
// cases differ in the connection's synchronous setting (2 FULL, the default: the write-ahead log
// is synced at every commit; 1 NORMAL; 0 OFF). BM_Fdatasync times one small append plus
// fdatasync in the same folder, the disk's price of one commit. The databases live in
// VELMORA_BENCH_DIR (default: the system's temporary folder), which should be on the disk the
// program will run from.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "baza_istoric.h"
#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/comenzi/plata.h"
#include "host/host.h"

namespace {

using velmora::bench::BazaIstoric;
using Ceas = std::chrono::steady_clock;

struct Produs {
    std::int64_t id;
    std::string nume;
    std::int64_t pret_bani;
    std::int64_t cota_tva;
};

std::vector<Produs> primeleProduse() {
    std::vector<Produs> produse;
    for (const auto& rand : velmora::bazaDeDate().select(
             "SELECT id, nume, pret_bani, cota_tva FROM produse ORDER BY id LIMIT 8")) {
        produse.push_back({rand.at("id").get<std::int64_t>(), rand.at("nume").get<std::string>(),
                           rand.at("pret_bani").get<std::int64_t>(),
                           rand.at("cota_tva").get<std::int64_t>()});
    }
    return produse;
}

double percentila(std::vector<double> valori, double p) {
    std::sort(valori.begin(), valori.end());
    return valori[std::min(valori.size() - 1, std::size_t(p * double(valori.size())))];
}

void raporteaza(benchmark::State& state, const std::vector<double>& micro) {
    state.counters["median_us"] = percentila(micro, 0.5);
    state.counters["p99_us"] = percentila(micro, 0.99);
}

void BM_TapPath(benchmark::State& state) {
    velmora::bench::BazaCurenta::pentru(1);
    const std::vector<Produs> produse = primeleProduse();
    velmora::BazaSql db = velmora::bazaDeDate();
    // Single-threaded commands reuse the most recently returned pooled connection.
    db.execute("PRAGMA synchronous = " + std::to_string(state.range(0)));
    std::vector<double> micro;
    std::int64_t comanda = 0;
    std::size_t apasari = 0;
    for (auto _ : state) {
        // A table's order gets about a dozen pieces over four products, then it is cashed.
        if (apasari % 12 == 0) {
            if (comanda != 0) {
                db.execute("UPDATE comenzi SET status = 'inchisa' WHERE id = $1",
                           nlohmann::json::array({comanda}));
            }
            comanda = velmora::deschideComanda(1 + std::int64_t(apasari / 12 % 14));
        }
        const Produs& produs = produse[apasari % 4 + (apasari / 12) % 4];
        auto inceput = Ceas::now();
        velmora::adaugaProdus(comanda, produs.id, produs.nume, produs.pret_bani, produs.cota_tva);
        benchmark::DoNotOptimize(velmora::citesteLinii(comanda));
        auto durata = std::chrono::duration<double>(Ceas::now() - inceput).count();
        state.SetIterationTime(durata);
        micro.push_back(durata * 1e6);
        ++apasari;
    }
    auto sincron = db.select("PRAGMA synchronous");
    state.counters["synchronous"] = sincron.at(0).at("synchronous").get<double>();
    raporteaza(state, micro);
    db.execute("PRAGMA synchronous = 2");
}

enum class Stare { Nou, DupaSesiune };

void BM_Tap(benchmark::State& state, int ani, Stare stare) {
    BazaIstoric* baza = &velmora::bench::BazaCurenta::pentru(ani);
    const Produs produs = primeleProduse().at(0);
    const std::int64_t comanda = velmora::deschideComanda(3);
    auto apasare = [&] {
        velmora::adaugaProdus(comanda, produs.id, produs.nume, produs.pret_bani, produs.cota_tva);
        benchmark::DoNotOptimize(velmora::citesteLinii(comanda));
    };
    if (stare == Stare::DupaSesiune && !baza->sesiuneIncheiata()) {
        baza->incheieSesiune([] { velmora::citesteMese(); });
    }
    velmora::bench::langaBrut(state, *baza, apasare, velmora::bench::Unitate::microsecunde);
    velmora::inchideComanda(comanda, "numerar");
}

void BM_Fdatasync(benchmark::State& state) {
    std::filesystem::path fisier = velmora::bench::BazaCurenta::pentru(1).folder() / "sync.bin";
    int fd = ::open(fisier.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot open a file in the bench folder");
        return;
    }
    std::vector<char> pagina(4096, 'x');
    std::vector<double> micro;
    for (auto _ : state) {
        auto inceput = Ceas::now();
        if (::write(fd, pagina.data(), pagina.size()) != ssize_t(pagina.size()) ||
            ::fdatasync(fd) != 0) {
            state.SkipWithError("write or fdatasync failed");
            break;
        }
        auto durata = std::chrono::duration<double>(Ceas::now() - inceput).count();
        state.SetIterationTime(durata);
        micro.push_back(durata * 1e6);
    }
    ::close(fd);
    if (!micro.empty()) {
        raporteaza(state, micro);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int ani : {0, 1, 3}) {
        for (auto [stare, eticheta] :
             {std::pair{Stare::Nou, "nou"}, std::pair{Stare::DupaSesiune, "dupa_sesiune"}}) {
            const std::string nume = "BM_Tap/" + std::to_string(ani) + "ani/" + eticheta;
            benchmark::RegisterBenchmark(nume.c_str(), BM_Tap, ani, stare)
                ->Iterations(2000)
                ->UseManualTime();
        }
        if (ani == 1) {
            benchmark::RegisterBenchmark("BM_TapPath", BM_TapPath)
                ->Arg(2)
                ->Arg(1)
                ->Arg(0)
                ->Iterations(3000)
                ->UseManualTime();
            benchmark::RegisterBenchmark("BM_Fdatasync", BM_Fdatasync)
                ->Iterations(1000)
                ->UseManualTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    velmora::bench::BazaCurenta::inchide();
    benchmark::Shutdown();
    return 0;
}
