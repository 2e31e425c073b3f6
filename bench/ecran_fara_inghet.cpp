// How long the order screen's event loop stays unresponsive while a kitchen printer fails.
//
// The order screen only keeps the ticket; the print worker, running in the same process as the
// program runs it, sends it. The real order screen runs off screen with the application's
// executor, a print worker of this terminal follows the tickets, and a 10 ms timer measures the
// event loop's worst lateness from the tap on the kitchen button until the screen shows how the
// ticket ended (printed, failed or unconfirmed). One printer per fault:
//   - refused: nothing listens on its port;
//   - blocked: it accepts and never reads or answers;
//   - paper out, cover open: it answers the status request with the fault;
//   - reset: it reads the first 64 bytes and resets the connection;
//   - slow: it reads 16 bytes every 20 ms, acknowledging as it goes;
// and, for comparison, a printer without a fault: what is left is the screen's own drawing.
// Each runs on an ordinary order (5 lines, short names) and on one with 10 products named with
// 4 000 characters, whose ticket (about 50 KB) is larger than the socket buffers.
//
//   bench_ecran_fara_inghet --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "domain/baza_sql.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/setari.h"
#include "support/imprimanta_cu_defect.h"
#include "support/port_inchis.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/shell/qt_executor_view.h"
#include "ui/shell/stare_bonuri_view.h"
#include "ui/shell/tema_view.h"

namespace {

using nlohmann::json;
using velmora::testing::Defect;
using velmora::testing::ModImprimanta;

// No mode: the port refuses connections.
using Caz = std::optional<ModImprimanta>;

// The printer of one case, on loopback; everything it opened closes with it.
struct Imprimanta {
    explicit Imprimanta(const Caz& caz) {
        if (caz) {
            cuDefect = std::make_unique<velmora::testing::ImprimantaCuDefect>(*caz);
        } else {
            inchis = std::make_unique<velmora::testing::PortInchis>();
        }
    }
    std::string adresa() const { return cuDefect ? cuDefect->adresa() : inchis->text; }

    std::unique_ptr<velmora::testing::ImprimantaCuDefect> cuDefect;
    std::unique_ptr<velmora::testing::PortInchis> inchis;
};

// An open order on the first table with `linii` unsent lines of products named with
// `lungimeNume` characters.
velmora::RandMasa comandaMare(int linii, int lungimeNume) {
    velmora::BazaSql baza = velmora::bazaDeDate();
    const std::string nume(static_cast<std::size_t>(lungimeNume), 'x');
    for (int i = 0; i < linii; ++i) {
        baza.execute(
            "INSERT INTO produse (categorie_id, nume, pret_bani, cota_tva, pozitie) "
            "VALUES (1, $1, 1000, 11, 100)",
            json::array({"Produs " + std::to_string(i) + " " + nume}));
    }
    const velmora::RandMasa masa = velmora::citesteMese().at(0);
    baza.execute("INSERT INTO comenzi (masa_id) VALUES ($1)", json::array({masa.id}));
    baza.execute(
        "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
        "cota_tva, cantitate) SELECT (SELECT MAX(id) FROM comenzi), id, nume, pret_bani, "
        "cota_tva, 1 FROM produse WHERE pozitie = 100");
    return velmora::citesteMese().at(0);
}

struct Masuratoare {
    double intarziereMaximaMs = 0;
    double intarziereMaximaLaMs = 0;  // since the tap: tells the drawing from a printer's wait
    double durataMs = 0;
    std::string stare;
};

// Whether the screen shows how every ticket of the order ended.
bool stareCunoscuta(const QLabel& bonuri) {
    const QString text = bonuri.text();
    return bonuri.isVisible() && !text.isEmpty() && !text.contains("În așteptare") &&
           !text.contains("Se tipărește");
}

// Taps the kitchen button and runs the event loop until the screen shows the ticket's outcome,
// timing the lateness of a 10 ms timer meanwhile.
Masuratoare trimiteSiMasoara(velmora::ui::EcranComandaView& ecran) {
    auto* bucatarie = ecran.findChild<QPushButton*>("bucatarie");
    auto* bonuri = ecran.findChild<QLabel*>("bonuri-comanda");
    if (bucatarie == nullptr || bonuri == nullptr || !bucatarie->isEnabled()) {
        throw std::runtime_error("the order screen has nothing to send");
    }
    Masuratoare masuratoare;
    QElapsedTimer ceas;
    QElapsedTimer deLaTap;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const double intarziere = static_cast<double>(ceas.nsecsElapsed()) / 1e6 - 10.0;
        if (intarziere > masuratoare.intarziereMaximaMs) {
            masuratoare.intarziereMaximaMs = intarziere;
            masuratoare.intarziereMaximaLaMs = static_cast<double>(deLaTap.nsecsElapsed()) / 1e6;
        }
        ceas.restart();
    });
    QTest::mouseClick(bucatarie, Qt::LeftButton);
    deLaTap.start();
    ceas.start();
    timer.start();
    // The timer wakes the loop every 10 ms: it sleeps between events instead of spinning.
    while (!stareCunoscuta(*bonuri) && deLaTap.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    timer.stop();
    masuratoare.durataMs = static_cast<double>(deLaTap.nsecsElapsed()) / 1e6;
    masuratoare.stare = stareCunoscuta(*bonuri) ? bonuri->text().toStdString() : "(necunoscută)";
    return masuratoare;
}

void imprimantaDefecta(benchmark::State& state, const Caz& caz) {
    Masuratoare masuratoare;
    for (auto _ : state) {
        velmora::testing::TestHost gazda;
        velmora::ui::QtExecutor executor;
        Imprimanta imprimanta(caz);
        velmora::scrieSetare(velmora::kImprimantaBucatarieAdresa, imprimanta.adresa());

        velmora::ui::DateEcranComanda date;
        date.masa = comandaMare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        date.mese = velmora::citesteMese();
        date.categorii = velmora::categoriiActive();
        date.produse = velmora::produseActive();
        date.onInapoi = [] {};
        // As the program runs them: this terminal's print worker tells the window, which tells
        // the open screens.
        auto& stareBonuri = velmora::ui::StareBonuriView::instanta();
        stareBonuri.porneste(executor);
        {
            velmora::LucratorBucatarie lucrator("bench");
            lucrator.setLaSchimbare([&stareBonuri] { stareBonuri.anuntaSchimbare(); });
            lucrator.porneste();
            velmora::ui::EcranComandaView ecran(executor, date);
            QObject::connect(&stareBonuri, &velmora::ui::StareBonuriView::bonuriSchimbate, &ecran,
                             [&ecran] { ecran.model().bonuriSchimbate(); });
            ecran.resize(1280, 800);
            ecran.show();
            // The order's first read and its drawing happen before the tap.
            QElapsedTimer asteptare;
            asteptare.start();
            auto* bucatarie = ecran.findChild<QPushButton*>("bucatarie");
            while (!bucatarie->isEnabled() && asteptare.elapsed() < 10000) {
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
            masuratoare = trimiteSiMasoara(ecran);
        }
        stareBonuri.opreste();
        executor.asteaptaTot();
    }
    state.counters["intarziere_max_ms"] = masuratoare.intarziereMaximaMs;
    state.counters["intarziere_max_la_ms"] = masuratoare.intarziereMaximaLaMs;
    state.counters["pana_la_stare_ms"] = masuratoare.durataMs;
    state.SetLabel(masuratoare.stare);
}

void FaraDefect(benchmark::State& state) {
    imprimantaDefecta(state, ModImprimanta{});
}
void Refuzata(benchmark::State& state) {
    imprimantaDefecta(state, std::nullopt);
}
void Blocata(benchmark::State& state) {
    imprimantaDefecta(state, ModImprimanta{Defect::blocat});
}
void FaraHartie(benchmark::State& state) {
    imprimantaDefecta(state, ModImprimanta{Defect::faraHartie});
}
void CapacDeschis(benchmark::State& state) {
    imprimantaDefecta(state, ModImprimanta{Defect::capacDeschis});
}
void Reseteaza(benchmark::State& state) {
    imprimantaDefecta(state, ModImprimanta{Defect::reseteaza, 64});
}
void Lenta(benchmark::State& state) {
    imprimantaDefecta(state, ModImprimanta{Defect::lent, 20});
}

void cazuri(benchmark::internal::Benchmark* b) {
    b->Args({5, 20})->Args({10, 4000})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(FaraDefect)->Apply(cazuri);
BENCHMARK(Refuzata)->Apply(cazuri);
BENCHMARK(Blocata)->Apply(cazuri);
BENCHMARK(FaraHartie)->Apply(cazuri);
BENCHMARK(CapacDeschis)->Apply(cazuri);
BENCHMARK(Reseteaza)->Apply(cazuri);
BENCHMARK(Lenta)->Apply(cazuri);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication aplicatie(argc, argv);
    velmora::ui::aplicaTema(aplicatie);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
