// Cost of the command layer: the same statements through host::Host::invoke (argument decoding,
// pool, statement cache, JSON binding and decoding) and through the SQLite C API on the same file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/host.h"
#include "store/config_directory.h"

namespace {

using nlohmann::json;

const char kOverview[] =
    "SELECT m.id, m.nume, m.zona, m.pozitie, m.activ, c.id AS comanda_deschisa_id, "
    "COALESCE((SELECT SUM(l.pret_unitar_bani * l.cantitate) FROM comenzi_linii l WHERE "
    "l.comanda_id = c.id), 0) AS total_deschis_bani FROM mese m LEFT JOIN comenzi c ON c.masa_id "
    "= m.id AND c.status = 'deschisa' WHERE m.activ = 1 ORDER BY m.pozitie";
const char kInsert[] =
    "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva) "
    "VALUES ($1, $2, $3, $4, $5)";
const char kUpdate[] = "UPDATE comenzi_linii SET cantitate = cantitate + 1 WHERE id = $1";

// A demo database in a temporary configuration directory, with some open orders.
struct Fixture {
    Fixture() {
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        root = mkdtemp(pattern);
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        host = velmora::host::Host::forApplication();
        host->invoke("plugin:sql|load", {{"db", "sqlite:velmora.db"}});
        for (int masa = 1; masa <= 6; ++masa) {
            exec("INSERT INTO comenzi (masa_id) VALUES ($1)", {masa});
            for (int produs = 1; produs <= 4; ++produs) {
                exec(kInsert, {masa, produs, "Produs", 1000 * produs, 11});
            }
        }
        std::string file = (velmora::store::configurationDirectory() / "velmora.db").string();
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 5000);
        sqlite3_exec(raw, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    }
    ~Fixture() {
        sqlite3_close(raw);
        host.reset();
        std::filesystem::remove_all(root);
    }
    json exec(const char* query, json values) {
        return host
            ->invoke("plugin:sql|execute",
                     {{"db", "sqlite:velmora.db"}, {"query", query}, {"values", values}})
            .value();
    }
    sqlite3_stmt* prepared(const char* query) {
        auto& statement = statements[query];
        if (statement == nullptr) {
            sqlite3_prepare_v3(raw, query, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        }
        return statement;
    }

    std::filesystem::path root;
    std::unique_ptr<velmora::host::Host> host;
    sqlite3* raw = nullptr;
    std::map<std::string, sqlite3_stmt*> statements;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void OverviewHost(benchmark::State& state) {
    Fixture& f = fixture();
    const json args = {
        {"db", "sqlite:velmora.db"}, {"query", kOverview}, {"values", json::array()}};
    for (auto _ : state) {
        velmora::CommandResult answer = f.host->invoke("plugin:sql|select", args);
        // Read as the domain reads it: the rows themselves, no JSON.
        velmora::store::Rows rows = std::move(answer).rows();
        if (!answer.ok() || rows.size() != 14) {
            state.SkipWithError("overview failed");
        }
        benchmark::DoNotOptimize(rows);
    }
}

// The raw side reads every value into a typed row, as a caller of the C API would.
void OverviewRaw(benchmark::State& state) {
    struct Row {
        std::int64_t id, pozitie, activ, comanda, total;
        std::string nume, zona;
        bool liber;
    };
    sqlite3_stmt* statement = fixture().prepared(kOverview);
    for (auto _ : state) {
        std::vector<Row> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 3),
                            sqlite3_column_int64(statement, 4), sqlite3_column_int64(statement, 5),
                            sqlite3_column_int64(statement, 6),
                            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                            reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)),
                            sqlite3_column_type(statement, 5) == SQLITE_NULL});
        }
        sqlite3_reset(statement);
        if (rows.size() != 14) {
            state.SkipWithError("overview failed");
        }
        benchmark::DoNotOptimize(rows);
    }
}

void InsertHost(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        json answer = f.exec(kInsert, {1, 1, "Pizza Margherita", 3200, 11});
        if (!answer.is_array() || answer.at(0) != 1) {
            state.SkipWithError("insert failed");
        }
        benchmark::DoNotOptimize(answer);
    }
}

void InsertRaw(benchmark::State& state) {
    sqlite3_stmt* statement = fixture().prepared(kInsert);
    for (auto _ : state) {
        sqlite3_bind_double(statement, 1, 1);
        sqlite3_bind_double(statement, 2, 1);
        sqlite3_bind_text(statement, 3, "Pizza Margherita", -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(statement, 4, 3200);
        sqlite3_bind_double(statement, 5, 11);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            state.SkipWithError("insert failed");
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(fixture().raw));
    }
}

void UpdateHost(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        json answer = f.exec(kUpdate, {3});
        if (!answer.is_array() || answer.at(0) != 1) {
            state.SkipWithError("update failed");
        }
        benchmark::DoNotOptimize(answer);
    }
}

void UpdateRaw(benchmark::State& state) {
    sqlite3_stmt* statement = fixture().prepared(kUpdate);
    for (auto _ : state) {
        sqlite3_bind_double(statement, 1, 3);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            state.SkipWithError("update failed");
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(sqlite3_changes(fixture().raw));
    }
}

BENCHMARK(OverviewRaw);
BENCHMARK(OverviewHost);
BENCHMARK(InsertRaw);
BENCHMARK(InsertHost);
BENCHMARK(UpdateRaw);
BENCHMARK(UpdateHost);

// Prints the usual table, then each host/raw ratio of the mean time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With --benchmark_repetitions the median stands for the benchmark; otherwise the run.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            bool single = run.run_type == Run::RT_Iteration && !medians.contains(name(run));
            if (median || single) {
                perIteration[name(run)] = run.GetAdjustedRealTime();  // ns
                perIterationCpu[name(run)] = run.GetAdjustedCPUTime();
                if (median) {
                    medians.insert(name(run));
                }
            }
        }
    }
    void printRatios() const {
        for (const char* benchmark : {"Overview", "Insert", "Update"}) {
            std::string host = std::string(benchmark) + "Host";
            std::string raw = std::string(benchmark) + "Raw";
            if (!perIteration.contains(host) || !perIteration.contains(raw)) {
                continue;
            }
            std::printf("%-9s host/raw real %.0f/%.0f ns = %.2f, cpu %.0f/%.0f ns = %.2f\n",
                        benchmark, perIteration.at(host), perIteration.at(raw),
                        perIteration.at(host) / perIteration.at(raw), perIterationCpu.at(host),
                        perIterationCpu.at(raw),
                        perIterationCpu.at(host) / perIterationCpu.at(raw));
        }
    }

  private:
    static std::string name(const Run& run) { return run.run_name.function_name; }

    std::map<std::string, double> perIteration;
    std::map<std::string, double> perIterationCpu;
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
