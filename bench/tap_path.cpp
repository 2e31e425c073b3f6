// The product tap of the order screen (adaugaProdus, then citesteLinii) on a database with a
// year of history, about 100 000 closed orders. Each case reports the median and the 99th
// percentile of one tap in microseconds; the cases differ in the connection's synchronous
// setting (2 FULL, the default: the write-ahead log is synced at every commit; 1 NORMAL; 0 OFF),
// and BM_Fdatasync times one small append plus fdatasync in the same folder, the disk's price
// of one commit. The database lives in VELMORA_BENCH_DIR (default: the system's temporary
// folder), which should be on the disk the program will run from.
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

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "host/host.h"
#include "support/istoric_comenzi.h"

namespace {

using Ceas = std::chrono::steady_clock;

struct Produs {
    std::int64_t id;
    std::string nume;
    std::int64_t pret_bani;
    std::int64_t cota_tva;
};

std::filesystem::path folderBench() {
    const char* ales = std::getenv("VELMORA_BENCH_DIR");
    std::string model =
        ((ales != nullptr ? std::filesystem::path(ales) : std::filesystem::temp_directory_path()) /
         "velmora-bench-XXXXXX")
            .string();
    if (mkdtemp(model.data()) == nullptr) {
        throw std::runtime_error("cannot create the bench folder");
    }
    return model;
}

// One database with a year of closed orders for the whole run.
class Istoric {
  public:
    Istoric() : folder_(folderBench()) {
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        host_ = velmora::host::Host::forApplication();
        velmora::host::Host::setCurrent(host_.get());
        velmora::OptiuniIstoric optiuni;
        optiuni.comenzi = 100000;
        optiuni.zile = 365;
        optiuni.ultimaZi = "2026-06-30";
        velmora::IstoricGenerat generat = velmora::genereazaIstoric(optiuni);
        std::fprintf(stderr, "history: %lld closed orders, %lld lines\n",
                     static_cast<long long>(generat.comenzi),
                     static_cast<long long>(generat.linii));
        for (const auto& rand : velmora::bazaDeDate().select(
                 "SELECT id, nume, pret_bani, cota_tva FROM produse ORDER BY id LIMIT 8")) {
            produse_.push_back({rand.at("id").get<std::int64_t>(),
                                rand.at("nume").get<std::string>(),
                                rand.at("pret_bani").get<std::int64_t>(),
                                rand.at("cota_tva").get<std::int64_t>()});
        }
    }
    ~Istoric() {
        host_->invoke("plugin:sql|close", nlohmann::json::object());
        velmora::host::Host::setCurrent(nullptr);
        std::error_code ignorat;
        std::filesystem::remove_all(folder_, ignorat);
    }

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<Produs>& produse() const { return produse_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<velmora::host::Host> host_;
    std::vector<Produs> produse_;
};

Istoric& istoric() {
    static Istoric unic;
    return unic;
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
    Istoric& date = istoric();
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
        const Produs& produs = date.produse()[apasari % 4 + (apasari / 12) % 4];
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
BENCHMARK(BM_TapPath)->Arg(2)->Arg(1)->Arg(0)->Iterations(3000)->UseManualTime();

void BM_Fdatasync(benchmark::State& state) {
    std::filesystem::path fisier = istoric().folder() / "sync.bin";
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
BENCHMARK(BM_Fdatasync)->Iterations(1000)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
