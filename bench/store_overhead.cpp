// Cost of the command layer: the same statements through host::Host::invoke (argument decoding,
// pool, statement cache, binding, decoding into rows) and through the SQLite C API on the same
// file, with the ratio host/raw of each.
//
//   cmake --preset release && cmake --build --preset release -j2 --target bench_store_overhead
//   build/release/bench/bench_store_overhead [--benchmark_filter=Overview.*/small]
//
// Databases: "small" is the demo data with six open orders, as a new installation has it;
// "history_Ny" is the same after N years of cashed orders (100 000 a year), read after a session
// closed its connections, which leaves the planner statistics. Each database is built the first
// time one of its benchmarks runs. Each figure is the median of 7 repetitions run in random
// order, so a change in the machine's load falls on the host and the raw side alike.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "domain/baza_sql.h"
#include "host/host.h"
#include "store/config_directory.h"
#include "support/istoric_comenzi.h"

namespace {

using nlohmann::json;

constexpr const char* kDb = "sqlite:velmora.db";
const char kOverview[] =
    "SELECT m.id, m.nume, m.zona, m.pozitie, m.activ, c.id AS comanda_deschisa_id, "
    "COALESCE((SELECT SUM(l.pret_unitar_bani * l.cantitate) FROM comenzi_linii l WHERE "
    "l.comanda_id = c.id), 0) AS total_deschis_bani FROM mese m LEFT JOIN comenzi c ON c.masa_id "
    "= m.id AND c.status = 'deschisa' WHERE m.activ = 1 ORDER BY m.pozitie";
const char kInsert[] =
    "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva) "
    "VALUES ($1, $2, $3, $4, $5)";
const char kUpdate[] = "UPDATE comenzi_linii SET cantitate = cantitate + 1 WHERE id = $1";

constexpr std::int64_t kOrdersPerYear = 100000;
constexpr std::size_t kActiveTables = 14;

// One database the statements run on; `years` below 0 is the small database as created.
struct Shape {
    const char* name;
    int years;
};
const Shape kShapes[] = {{"small", -1}, {"history_0y", 0}, {"history_1y", 1}, {"history_3y", 3}};
const char* const kStatements[] = {"Overview", "Insert", "Update"};

json valueOf(const velmora::CommandResult& result) {
    if (!result.ok()) {
        throw std::runtime_error(result.message());
    }
    return result.value();
}

// A database in a temporary configuration directory of its own, with its host and a raw
// connection to the same file; six tables have an open order of four lines.
class BenchDatabase {
  public:
    explicit BenchDatabase(const Shape& shape) {
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        root_ = pattern;
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        host_ = velmora::host::Host::forApplication();
        valueOf(host_->invoke("plugin:sql|load", {{"db", kDb}}));
        if (shape.years > 0) {
            addHistory(shape.years);
        }
        openOrders();
        if (shape.years >= 0) {
            closeSession();
        }
        const std::string file = (velmora::store::configurationDirectory() / "velmora.db").string();
        sqlite3_open_v2(file.c_str(), &raw_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_extended_result_codes(raw_, 1);
        sqlite3_busy_timeout(raw_, 5000);
        sqlite3_exec(raw_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        describe(shape);
    }
    ~BenchDatabase() {
        for (auto& [query, statement] : statements_) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(raw_);
        host_.reset();
        std::filesystem::remove_all(root_);
    }

    velmora::host::Host& host() { return *host_; }
    sqlite3* raw() { return raw_; }
    std::int64_t openOrder() const { return openOrder_; }
    std::int64_t openLine() const { return openLine_; }

    json exec(const char* query, const json& values) {
        return valueOf(host_->invoke("plugin:sql|execute",
                                     {{"db", kDb}, {"query", query}, {"values", values}}));
    }
    json select(const std::string& query) {
        return valueOf(host_->invoke("plugin:sql|select",
                                     {{"db", kDb}, {"query", query}, {"values", json::array()}}));
    }
    sqlite3_stmt* prepared(const char* query) {
        sqlite3_stmt*& statement = statements_[query];
        if (statement == nullptr) {
            sqlite3_prepare_v3(raw_, query, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        }
        return statement;
    }
    std::int64_t lastLine() {
        return select("SELECT COALESCE(MAX(id), 0) AS id FROM comenzi_linii")
            .at(0)
            .at("id")
            .get<std::int64_t>();
    }
    // Takes away the lines an insert benchmark added, so the overview keeps summing four a table.
    void removeLinesAfter(std::int64_t line) {
        exec("DELETE FROM comenzi_linii WHERE id > $1", {line});
    }

  private:
    void addHistory(int years) {
        velmora::host::Host::setCurrent(host_.get());
        velmora::uitaBazaDeDate();
        // Ending today, as a restaurant's own history does.
        velmora::genereazaIstoric(
            {.comenzi = kOrdersPerYear * years, .zile = 365 * years, .ultimaZi = "", .samanta = 1});
        velmora::uitaBazaDeDate();
        velmora::host::Host::setCurrent(nullptr);
    }
    void openOrders() {
        for (int masa = 1; masa <= 6; ++masa) {
            const std::int64_t order =
                exec("INSERT INTO comenzi (masa_id) VALUES ($1)", {masa}).at(1).get<std::int64_t>();
            for (int produs = 1; produs <= 4; ++produs) {
                const std::int64_t line =
                    exec(kInsert, {order, produs, "Produs", 1000 * produs, 11})
                        .at(1)
                        .get<std::int64_t>();
                if (openOrder_ == 0) {
                    openOrder_ = order;
                }
                if (produs == 3 && openLine_ == 0) {
                    openLine_ = line;
                }
            }
        }
    }
    // A working session read the tables, then its connections closed: what they leave behind is
    // what the next session's statements are planned with.
    void closeSession() {
        select(kOverview);
        valueOf(host_->invoke("plugin:sql|close", json::object()));
        valueOf(host_->invoke("plugin:sql|load", {{"db", kDb}}));
    }
    void describe(const Shape& shape) {
        const json orders = select("SELECT COUNT(*) AS n FROM comenzi").at(0).at("n");
        const bool statistics =
            !select("SELECT name FROM sqlite_master WHERE name = 'sqlite_stat1'").empty();
        std::cout << "database " << shape.name << ": " << orders << " orders, planner statistics "
                  << (statistics ? "present" : "absent") << "; overview plan:";
        for (const json& row : select(std::string("EXPLAIN QUERY PLAN ") + kOverview)) {
            std::cout << "\n    " << row.at("detail").get<std::string>();
        }
        std::cout << std::endl;
    }

    std::filesystem::path root_;
    std::unique_ptr<velmora::host::Host> host_;
    sqlite3* raw_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::int64_t openOrder_ = 0;
    std::int64_t openLine_ = 0;
};

BenchDatabase& database(const Shape& shape) {
    static std::map<std::string, std::unique_ptr<BenchDatabase>> built;
    std::unique_ptr<BenchDatabase>& slot = built[shape.name];
    if (!slot) {
        slot = std::make_unique<BenchDatabase>(shape);
    }
    return *slot;
}

void OverviewHost(benchmark::State& state, const Shape* shape) {
    BenchDatabase& db = database(*shape);
    const json args = {{"db", kDb}, {"query", kOverview}, {"values", json::array()}};
    for (auto _ : state) {
        velmora::CommandResult answer = db.host().invoke("plugin:sql|select", args);
        if (!answer.ok()) {
            state.SkipWithError("overview failed");
            break;
        }
        // Read as the domain reads it: the rows themselves, no JSON.
        velmora::store::Rows rows = std::move(answer).rows();
        if (rows.size() != kActiveTables) {
            state.SkipWithError("overview failed");
        }
        benchmark::DoNotOptimize(rows);
    }
}

// The raw side reads every value into a typed row, as a caller of the C API would.
void OverviewRaw(benchmark::State& state, const Shape* shape) {
    struct Row {
        std::int64_t id, pozitie, activ, comanda, total;
        std::string nume, zona;
        bool liber;
    };
    sqlite3_stmt* statement = database(*shape).prepared(kOverview);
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
        if (rows.size() != kActiveTables) {
            state.SkipWithError("overview failed");
        }
        benchmark::DoNotOptimize(rows);
    }
}

void InsertHost(benchmark::State& state, const Shape* shape) {
    BenchDatabase& db = database(*shape);
    const std::int64_t before = db.lastLine();
    const json values = {db.openOrder(), 1, "Pizza Margherita", 3200, 11};
    for (auto _ : state) {
        json answer = db.exec(kInsert, values);
        if (!answer.is_array() || answer.at(0) != 1) {
            state.SkipWithError("insert failed");
        }
        benchmark::DoNotOptimize(answer);
    }
    db.removeLinesAfter(before);
}

void InsertRaw(benchmark::State& state, const Shape* shape) {
    BenchDatabase& db = database(*shape);
    const std::int64_t before = db.lastLine();
    sqlite3_stmt* statement = db.prepared(kInsert);
    const double order = static_cast<double>(db.openOrder());
    for (auto _ : state) {
        sqlite3_bind_double(statement, 1, order);
        sqlite3_bind_double(statement, 2, 1);
        sqlite3_bind_text(statement, 3, "Pizza Margherita", -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(statement, 4, 3200);
        sqlite3_bind_double(statement, 5, 11);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            state.SkipWithError("insert failed");
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db.raw()));
    }
    db.removeLinesAfter(before);
}

void UpdateHost(benchmark::State& state, const Shape* shape) {
    BenchDatabase& db = database(*shape);
    const json values = {db.openLine()};
    for (auto _ : state) {
        json answer = db.exec(kUpdate, values);
        if (!answer.is_array() || answer.at(0) != 1) {
            state.SkipWithError("update failed");
        }
        benchmark::DoNotOptimize(answer);
    }
}

void UpdateRaw(benchmark::State& state, const Shape* shape) {
    BenchDatabase& db = database(*shape);
    sqlite3_stmt* statement = db.prepared(kUpdate);
    const double line = static_cast<double>(db.openLine());
    for (auto _ : state) {
        sqlite3_bind_double(statement, 1, line);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            state.SkipWithError("update failed");
        }
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(sqlite3_changes(db.raw()));
    }
}

void registerAll() {
    using Benchmark = void (*)(benchmark::State&, const Shape*);
    const std::pair<const char*, Benchmark> sides[] = {
        {"OverviewRaw", &OverviewRaw}, {"OverviewHost", &OverviewHost}, {"InsertRaw", &InsertRaw},
        {"InsertHost", &InsertHost},   {"UpdateRaw", &UpdateRaw},       {"UpdateHost", &UpdateHost},
    };
    for (const Shape& shape : kShapes) {
        for (const auto& [name, function] : sides) {
            benchmark::RegisterBenchmark((std::string(name) + "/" + shape.name).c_str(), function,
                                         &shape);
        }
    }
}

// Prints the usual table, then each host/raw ratio of the time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark; otherwise the run.
            const std::string name = run.run_name.function_name;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            bool single = run.run_type == Run::RT_Iteration && !medians_.contains(name);
            if (median || single) {
                real_[name] = run.GetAdjustedRealTime();  // ns
                cpu_[name] = run.GetAdjustedCPUTime();
                if (median) {
                    medians_.insert(name);
                }
            }
        }
    }
    void printRatios() const {
        std::printf("\nhost/raw, %s per iteration (ns)\n",
                    medians_.empty() ? "one run" : "medians of the repetitions");
        std::printf("%-9s %-11s %25s %25s\n", "statement", "database", "real host/raw = ratio",
                    "cpu host/raw = ratio");
        for (const Shape& shape : kShapes) {
            for (const char* statement : kStatements) {
                const std::string host = std::string(statement) + "Host/" + shape.name;
                const std::string raw = std::string(statement) + "Raw/" + shape.name;
                if (!real_.contains(host) || !real_.contains(raw)) {
                    continue;
                }
                std::printf("%-9s %-11s %9.0f/%-9.0f = %4.2f %9.0f/%-9.0f = %4.2f\n", statement,
                            shape.name, real_.at(host), real_.at(raw),
                            real_.at(host) / real_.at(raw), cpu_.at(host), cpu_.at(raw),
                            cpu_.at(host) / cpu_.at(raw));
            }
        }
    }

  private:
    std::map<std::string, double> real_;
    std::map<std::string, double> cpu_;
    std::set<std::string> medians_;
};

// The command line with the defaults of this program for what it does not set.
std::vector<char*> withDefaults(int argc, char** argv) {
    static std::string defaults[] = {"--benchmark_repetitions=7",
                                     "--benchmark_enable_random_interleaving=true",
                                     "--benchmark_report_aggregates_only=true"};
    std::vector<char*> arguments(argv, argv + argc);
    for (std::string& fallback : defaults) {
        const std::string_view flag(fallback.data(), fallback.find('=') + 1);
        bool given = false;
        for (int i = 1; i < argc; ++i) {
            given = given || std::string_view(argv[i]).starts_with(flag);
        }
        if (!given) {
            arguments.push_back(fallback.data());
        }
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments = withDefaults(argc, argv);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
