// The reports screen's load over a long history: both report queries for one month, issued
// together as the screen issues them, over about three years of cashed orders.
//
//   cmake --preset release && cmake --build --preset release -j2
//   build/release/bench/bench_rapoarte
//
// The database is built in a temporary configuration directory by the application's own
// migrations, then filled with the history. Each query plan is printed before the timings.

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

namespace {

using velmora::bazaDeDate;

// The month read, the last whole month of the history below.
constexpr const char* kDeLa = "2026-10-01";
constexpr const char* kPanaLa = "2026-10-31";

constexpr std::int64_t kComenzi = 306000;  // every 50th cancelled: about 300 000 cashed
constexpr const char* kInceput = "2023-11-01 00:00:00";
constexpr double kZile = 1096;

// Orders spread evenly over the period, each closed 40 minutes after it was opened, paid by card
// or in cash; every 50th is cancelled with its lines left on it.
constexpr const char* kGenereazaComenzi =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < $1) "
    "INSERT INTO comenzi (masa_id, status, deschisa_la, inchisa_la, total_bani, mod_plata) "
    "SELECT 1 + i % 14, CASE WHEN i % 50 = 49 THEN 'anulata' ELSE 'inchisa' END, "
    "datetime($2, '+' || CAST(i * $3 AS INTEGER) || ' seconds'), "
    "datetime($2, '+' || (CAST(i * $3 AS INTEGER) + 2400) || ' seconds'), 0, "
    "CASE WHEN i % 50 = 49 THEN NULL WHEN i * 7 % 10 < 6 THEN 'card' ELSE 'numerar' END FROM n";

// One to five lines an order (three on average), of the demo products, one to three pieces each.
constexpr const char* kGenereazaLinii =
    "WITH RECURSIVE j(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM j WHERE k < 4) "
    "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva, "
    "cantitate, cantitate_trimisa) "
    "SELECT c.id, p.id, p.nume, p.pret_bani, p.cota_tva, 1 + (c.id + k) % 3, 1 + (c.id + k) % 3 "
    "FROM comenzi c JOIN j ON k <= c.id * 31 % 5 "
    "JOIN produse p ON p.id = 1 + (c.id * 7 + k * 13) % 22 ORDER BY c.id, k";

// A cashed order's total is the sum of its lines.
constexpr const char* kTotaluri =
    "UPDATE comenzi SET total_bani = (SELECT SUM(pret_unitar_bani * cantitate) FROM "
    "comenzi_linii WHERE comanda_id = comenzi.id) WHERE status = 'inchisa'";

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

    void umple() {
        velmora::BazaSql baza = bazaDeDate();
        baza.execute(kGenereazaComenzi, {kComenzi, kInceput, kZile * 86400 / kComenzi});
        baza.execute(kGenereazaLinii);
        baza.execute(kTotaluri);
        nlohmann::json n = baza.select(
            "SELECT (SELECT COUNT(*) FROM comenzi WHERE status = 'inchisa') AS inchise, "
            "(SELECT COUNT(*) FROM comenzi_linii) AS linii");
        std::cout << "history: " << n[0]["inchise"] << " cashed orders, " << n[0]["linii"]
                  << " lines, " << kInceput << " for " << kZile << " days\n";
    }

  private:
    std::filesystem::path root_;
    std::unique_ptr<velmora::Host> host_;
};

void planuri(const char* eticheta) {
    std::cout << "query plans (" << eticheta << "):\n";
    for (const char* sql : {velmora::kSumarVanzariSql, velmora::kVanzariPeProdusSql}) {
        nlohmann::json rows =
            bazaDeDate().select(std::string("EXPLAIN QUERY PLAN ") + sql, {kDeLa, kPanaLa});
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
