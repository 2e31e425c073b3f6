// What the benchmarks of a screen share: the application's database with years of history in a
// temporary configuration directory, brought on request to the state a working session leaves
// (the planner's statistics written when its connections closed), and the same file on the raw
// SQLite C API, which replays the statements a screen's operation ran, with their values, to time
// them without the program around them.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "host/host.h"
#include "store/config_directory.h"
#include "support/instructiuni_sqlite.h"
#include "support/istoric_comenzi.h"

namespace velmora::bench {

// The history's last day; a month read by the reports ends there.
inline constexpr const char* kUltimaZi = "2026-10-31";

class BazaIstoric {
  public:
    // `ani` years of about 100 000 closed orders each, ending on kUltimaZi; 0 is a new database.
    // The folder is VELMORA_BENCH_DIR when set (the disk the program will run from), else the
    // system's temporary folder.
    explicit BazaIstoric(int ani) : ani_(ani) {
        const char* ales = std::getenv("VELMORA_BENCH_DIR");
        std::string model = ((ales != nullptr ? std::filesystem::path(ales)
                                              : std::filesystem::temp_directory_path()) /
                             "velmora-bench-XXXXXX")
                                .string();
        if (mkdtemp(model.data()) == nullptr) {
            throw std::runtime_error("cannot create the bench folder");
        }
        folder_ = model;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        host_ = host::Host::forApplication();
        host::Host::setCurrent(host_.get());
        if (ani > 0) {
            IstoricGenerat generat = genereazaIstoric(
                {.comenzi = 100000 * ani, .zile = 365 * ani, .ultimaZi = kUltimaZi});
            std::fprintf(stderr, "history: %d years, %lld closed orders, %lld lines\n", ani,
                         static_cast<long long>(generat.comenzi),
                         static_cast<long long>(generat.linii));
        }
    }
    ~BazaIstoric() {
        host_->invoke("plugin:sql|close", nlohmann::json::object());
        uitaBazaDeDate();
        host::Host::setCurrent(nullptr);
        std::error_code ignorat;
        std::filesystem::remove_all(folder_, ignorat);
    }
    BazaIstoric(const BazaIstoric&) = delete;
    BazaIstoric& operator=(const BazaIstoric&) = delete;

    int ani() const { return ani_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fisier() const { return store::configurationDirectory() / "velmora.db"; }

    // What a working session leaves behind: `lecturi` runs (the screen's reads), then the
    // connections close, each leaving the planner statistics of the tables its queries used, and
    // the database is loaded again. Throws when no statistics were left.
    void incheieSesiune(const std::function<void()>& lecturi) {
        sesiuneIncheiata_ = true;
        lecturi();
        host_->invoke("plugin:sql|close", nlohmann::json::object());
        uitaBazaDeDate();
        if (bazaDeDate()
                .select("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'")
                .empty()) {
            throw std::runtime_error("closing the connections left no planner statistics");
        }
    }

    bool sesiuneIncheiata() const { return sesiuneIncheiata_; }

    // The statements `operatie` runs, with their values written in, for SqliteBrut to replay.
    // The operation runs once before, so that what only a first run does is left out.
    std::vector<std::string> instructiuni(const std::function<void()>& operatie) {
        operatie();
        std::vector<std::string> texte;
        for (auto& instructiune : vazute_.inregistreaza(operatie)) {
            texte.push_back(std::move(instructiune.cuValori));
        }
        if (texte.empty()) {
            throw std::runtime_error("the operation ran no statement");
        }
        return texte;
    }

  private:
    int ani_;
    bool sesiuneIncheiata_ = false;
    std::filesystem::path folder_;
    testing::InstructiuniSqlite vazute_;  // before the host: every connection it opens is seen
    std::unique_ptr<host::Host> host_;
};

// The history the benchmarks run on: one database at a time, made when a benchmark first asks for
// another age (benchmarks run in the order they were registered), given to `laCreare` when made.
class BazaCurenta {
  public:
    static BazaIstoric& pentru(int ani, const std::function<void(BazaIstoric&)>& laCreare = {}) {
        if (!baza_ || baza_->ani() != ani) {
            baza_.reset();
            baza_ = std::make_unique<BazaIstoric>(ani);
            if (laCreare) {
                laCreare(*baza_);
            }
        }
        return *baza_;
    }
    static void inchide() { baza_.reset(); }

  private:
    static inline std::unique_ptr<BazaIstoric> baza_;
};

// The database file on the raw C API: statements are prepared once and kept, as the store keeps
// its own, and every column of every row is read.
class SqliteBrut {
  public:
    explicit SqliteBrut(const std::filesystem::path& fisier) {
        if (sqlite3_open_v2(fisier.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + fisier.string());
        }
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_exec(db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    }
    ~SqliteBrut() {
        for (auto& [text, instructiune] : pregatite_) {
            sqlite3_finalize(instructiune);
        }
        sqlite3_close(db_);
    }
    SqliteBrut(const SqliteBrut&) = delete;
    SqliteBrut& operator=(const SqliteBrut&) = delete;

    void ruleaza(const std::vector<std::string>& instructiuni) {
        for (const std::string& text : instructiuni) {
            sqlite3_stmt* instructiune = pregatita(text);
            int pas;
            while ((pas = sqlite3_step(instructiune)) == SQLITE_ROW) {
                for (int coloana = 0; coloana < sqlite3_column_count(instructiune); ++coloana) {
                    citeste(instructiune, coloana);
                }
            }
            sqlite3_reset(instructiune);
            if (pas != SQLITE_DONE) {
                throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + text);
            }
        }
    }

  private:
    sqlite3_stmt* pregatita(const std::string& text) {
        auto gasita = pregatite_.find(text);
        if (gasita != pregatite_.end()) {
            return gasita->second;
        }
        sqlite3_stmt* instructiune = nullptr;
        if (sqlite3_prepare_v3(db_, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &instructiune,
                               nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + text);
        }
        return pregatite_.emplace(text, instructiune).first->second;
    }
    static void citeste(sqlite3_stmt* instructiune, int coloana) {
        volatile std::size_t urma = 0;
        switch (sqlite3_column_type(instructiune, coloana)) {
            case SQLITE_INTEGER:
                urma = std::size_t(sqlite3_column_int64(instructiune, coloana));
                break;
            case SQLITE_FLOAT:
                urma = std::size_t(sqlite3_column_double(instructiune, coloana));
                break;
            case SQLITE_NULL:
                break;
            default:
                urma = std::size_t(sqlite3_column_bytes(instructiune, coloana)) +
                       std::size_t(*sqlite3_column_text(instructiune, coloana));
        }
        (void)urma;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> pregatite_;
};

// The unit a benchmark reports its medians in.
enum class Unitate { milisecunde, microsecunde };

inline double mediana(std::vector<double> valori);

// Runs `operatie` and the raw replay of the statements it ran in turn, iteration by iteration.
// The benchmark's time is the operation's; the counters are its median, the raw replay's median
// and their ratio.
inline void langaBrut(benchmark::State& state, BazaIstoric& baza,
                      const std::function<void()>& operatie, Unitate unitate) {
    using Ceas = std::chrono::steady_clock;
    const std::vector<std::string> instructiuni = baza.instructiuni(operatie);
    SqliteBrut brut(baza.fisier());
    const double pePasi = unitate == Unitate::milisecunde ? 1e3 : 1e6;
    std::vector<double> program;
    std::vector<double> direct;
    for (auto _ : state) {
        const auto inceput = Ceas::now();
        operatie();
        const auto mijloc = Ceas::now();
        brut.ruleaza(instructiuni);
        const auto sfarsit = Ceas::now();
        const double secundeProgram = std::chrono::duration<double>(mijloc - inceput).count();
        state.SetIterationTime(secundeProgram);
        program.push_back(secundeProgram * pePasi);
        direct.push_back(std::chrono::duration<double>(sfarsit - mijloc).count() * pePasi);
    }
    const double median = mediana(program);
    const double medianBrut = mediana(direct);
    const std::string sufix = unitate == Unitate::milisecunde ? "_ms" : "_us";
    state.counters["median" + sufix] = median;
    state.counters["raw" + sufix] = medianBrut;
    state.counters["ratio"] = medianBrut > 0 ? median / medianBrut : 0;
}

inline double mediana(std::vector<double> valori) {
    if (valori.empty()) {
        return 0;
    }
    std::nth_element(valori.begin(), valori.begin() + std::ptrdiff_t(valori.size() / 2),
                     valori.end());
    return valori[valori.size() / 2];
}

}  // namespace velmora::bench
