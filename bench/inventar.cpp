// The inventory tabs' reads at the sizes a busy kitchen reaches: "Mișcări" over a journal of
// 1 000 000 rows and "Stoc" over 2 000 ingredients, each measured from the tab's command to its
// rows in the screen model, as the screen runs it: the read on a worker thread, the rows handed
// back to the calling thread. The target is one frame, 16 ms.
//
//   cmake --preset release && cmake --build --preset release -j2 --target bench_inventar
//   build/release/bench/bench_inventar
//
// The database is built in a temporary configuration directory by the application's own
// migrations, then filled by one statement per table.

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "domain/baza_sql.h"
#include "domain/inventar/ingrediente.h"
#include "domain/inventar/miscari.h"
#include "host/host.h"
#include "ui/inventory/panou_miscari.h"
#include "ui/inventory/panou_stoc.h"

namespace {

using velmora::bazaDeDate;

constexpr std::int64_t kIngrediente = 2000;
constexpr std::int64_t kMiscari = 1000000;

// Runs jobs on one worker thread that is already up, as the application's thread pool does, and
// hands each completion back to the calling thread, which stands in for the GUI thread.
class ExecutorFir : public velmora::Executor {
  public:
    ExecutorFir() : lucrator_([this] { lucreaza(); }) {}
    ~ExecutorFir() override {
        {
            std::lock_guard lock(mutex_);
            oprit_ = true;
        }
        semnal_.notify_all();
        lucrator_.join();
    }

    std::unique_ptr<velmora::Lane> newLane() override { return std::make_unique<Fir>(*this); }

    // Waits for the next completion and runs it here.
    void livreaza() {
        std::function<void()> completare;
        {
            std::unique_lock lock(mutex_);
            semnal_.wait(lock, [this] { return !completari_.empty(); });
            completare = std::move(completari_.front());
            completari_.pop_front();
        }
        completare();
    }

  private:
    using Lucrare = std::function<std::function<void()>()>;

    class Fir : public velmora::Lane {
      public:
        explicit Fir(ExecutorFir& executor) : executor_(executor) {}
        void post(Lucrare work) override {
            {
                std::lock_guard lock(executor_.mutex_);
                executor_.lucrari_.push_back(std::move(work));
            }
            executor_.semnal_.notify_all();
        }

      private:
        ExecutorFir& executor_;
    };

    void lucreaza() {
        for (;;) {
            Lucrare lucrare;
            {
                std::unique_lock lock(mutex_);
                semnal_.wait(lock, [this] { return oprit_ || !lucrari_.empty(); });
                if (oprit_) {
                    return;
                }
                lucrare = std::move(lucrari_.front());
                lucrari_.pop_front();
            }
            std::function<void()> completare = lucrare();
            {
                std::lock_guard lock(mutex_);
                completari_.push_back(std::move(completare));
            }
            semnal_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable semnal_;
    std::deque<Lucrare> lucrari_;
    std::deque<std::function<void()>> completari_;
    bool oprit_ = false;
    std::thread lucrator_;
};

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

    void umple() {
        bazaDeDate().execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1) "
            "INSERT INTO ingrediente (nume, um, stoc, activ) "
            "SELECT 'Ingredient ' || i, CASE i % 3 WHEN 0 THEN 'kg' WHEN 1 THEN 'l' ELSE 'buc' "
            "END, (i % 50) - 10.5, CASE WHEN i % 10 = 0 THEN 0 ELSE 1 END FROM n",
            nlohmann::json::array({kIngrediente}));
        bazaDeDate().execute(
            "BEGIN IMMEDIATE; "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1) "
            "INSERT INTO miscari_stoc (ingredient_id, tip, cantitate, referinta) "
            "SELECT 1 + i % $2, CASE i % 3 WHEN 0 THEN 'intrare' WHEN 1 THEN 'consum' ELSE "
            "'ajustare' END, CASE i % 3 WHEN 1 THEN -0.25 ELSE 1.5 END, 'comanda #' || i FROM n; "
            "COMMIT",
            nlohmann::json::array({kMiscari, kIngrediente}));
        std::cout << "database: " << kIngrediente << " ingredients, " << kMiscari
                  << " journal rows\n";
    }

  private:
    std::filesystem::path root_;
    std::unique_ptr<velmora::host::Host> host_;
};

void miscariTab(benchmark::State& state) {
    ExecutorFir executor;
    for (auto _ : state) {
        velmora::PanouMiscari panou(executor);
        panou.incarca();
        executor.livreaza();
        if (panou.miscari().size() != 100) {
            state.SkipWithError("the tab did not get its 100 rows");
        }
    }
}

void stocTab(benchmark::State& state) {
    ExecutorFir executor;
    for (auto _ : state) {
        velmora::PanouStoc panou(executor);
        panou.incarca();
        executor.livreaza();
        if (panou.ingrediente().size() != static_cast<std::size_t>(kIngrediente)) {
            state.SkipWithError("the tab did not get every ingredient");
        }
    }
}

// The reads alone, without the thread hop, to tell the two costs apart.
void miscariStoc(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::miscariStoc());
    }
}

void toateIngredientele(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::toateIngredientele());
    }
}

// The database command alone, without reading its records into rows.
void selectIngrediente(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bazaDeDate().select(
            "SELECT id, nume, um, stoc, activ FROM ingrediente ORDER BY activ DESC, nume"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BazaDeTest baza;
    baza.umple();
    for (auto [nume, functie] :
         {std::pair{"inventar/miscari_1M/tab", &miscariTab},
          std::pair{"inventar/stoc_2000/tab", &stocTab},
          std::pair{"inventar/miscari_1M/miscariStoc", &miscariStoc},
          std::pair{"inventar/stoc_2000/toateIngredientele", &toateIngredientele},
          std::pair{"inventar/stoc_2000/select", &selectIngrediente}}) {
        benchmark::RegisterBenchmark(nume, functie)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(11)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
