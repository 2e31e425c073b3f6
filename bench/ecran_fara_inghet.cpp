// How long the order screen's event loop stays unresponsive while the kitchen printer fails.
//
// The real order screen runs off screen with the application's executor; a 10 ms timer measures
// its own worst lateness from the tap on the kitchen button until the screen shows the outcome.
// Three printers that fail the way network printers do:
//   - full backlog: it listens, but its accept queue is full, so the connect time-out runs;
//   - never reads: it accepts and reads nothing, so the send time-out runs once the buffers fill;
//   - reset: it reads a few bytes of the ticket and resets the connection.
// Each runs on an ordinary order (5 lines, short names) and on one with 10 products named with
// 4 000 characters, whose ticket (about 50 KB) is larger than the socket buffers.
//
//   bench_ecran_fara_inghet --benchmark_counters_tabular=true

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/setari.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/shell/qt_executor_view.h"
#include "ui/shell/tema_view.h"

namespace {

using nlohmann::json;

enum class Defect { CoadaPlina, NuCiteste, Reseteaza };

int socketAscultare(int coada, int bufferPrimire) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bufferPrimire > 0) {
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferPrimire, sizeof bufferPrimire);
    }
    sockaddr_in adresa{};
    adresa.sin_family = AF_INET;
    adresa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&adresa), sizeof adresa) != 0 ||
        listen(fd, coada) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    return fd;
}

int port(int fd) {
    sockaddr_in adresa{};
    socklen_t lungime = sizeof adresa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&adresa), &lungime);
    return ntohs(adresa.sin_port);
}

// A printer on loopback that fails in one way; everything it opened closes with it.
class ImprimantaDefecta {
  public:
    explicit ImprimantaDefecta(Defect defect) {
        switch (defect) {
            case Defect::CoadaPlina:
                ascultare_ = socketAscultare(0, 0);
                umpleCoada();
                break;
            case Defect::NuCiteste:
                // Never accepted: the kernel completes the handshake and buffers a little.
                ascultare_ = socketAscultare(8, 2048);
                break;
            case Defect::Reseteaza:
                ascultare_ = socketAscultare(8, 2048);
                fir_ = std::thread([this] { reseteazaPrimul(); });
                break;
        }
    }
    ~ImprimantaDefecta() {
        oprit_ = true;
        if (fir_.joinable()) {
            fir_.join();
        }
        for (int fd : clienti_) {
            close(fd);
        }
        close(ascultare_);
    }
    ImprimantaDefecta(const ImprimantaDefecta&) = delete;
    ImprimantaDefecta& operator=(const ImprimantaDefecta&) = delete;

    std::string adresa() const { return "127.0.0.1:" + std::to_string(port(ascultare_)); }

  private:
    // Connections that nobody accepts, until one stays pending: the queue is then full and a new
    // connect waits for its time-out.
    void umpleCoada() {
        sockaddr_in tinta{};
        tinta.sin_family = AF_INET;
        tinta.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        tinta.sin_port = htons(static_cast<std::uint16_t>(port(ascultare_)));
        for (int i = 0; i < 16; ++i) {
            int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            clienti_.push_back(fd);
            connect(fd, reinterpret_cast<sockaddr*>(&tinta), sizeof tinta);
            pollfd asteptare{fd, POLLOUT, 0};
            if (poll(&asteptare, 1, 200) == 0) {
                return;
            }
        }
        throw std::runtime_error("the accept queue never filled");
    }

    void reseteazaPrimul() {
        pollfd asteptare{ascultare_, POLLIN, 0};
        while (!oprit_ && poll(&asteptare, 1, 20) == 0) {
        }
        if (oprit_) {
            return;
        }
        int fd = accept4(ascultare_, nullptr, nullptr, SOCK_CLOEXEC);
        char inceput[64];
        [[maybe_unused]] ssize_t citit = recv(fd, inceput, sizeof inceput, MSG_WAITALL);
        linger imediat{1, 0};  // close with a reset, not a goodbye
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &imediat, sizeof imediat);
        close(fd);
    }

    int ascultare_ = -1;
    std::vector<int> clienti_;
    std::thread fir_;
    std::atomic<bool> oprit_{false};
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
    double durataMs = 0;
    std::string mesaj;
};

// Taps the kitchen button and runs the event loop until the screen shows the outcome, timing the
// lateness of a 10 ms timer meanwhile.
Masuratoare trimiteSiMasoara(velmora::ui::EcranComandaView& ecran) {
    auto* bucatarie = ecran.findChild<QPushButton*>("bucatarie");
    auto* eroare = ecran.findChild<QLabel*>("eroare");
    if (bucatarie == nullptr || eroare == nullptr || !bucatarie->isEnabled()) {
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
        masuratoare.intarziereMaximaMs = std::max(masuratoare.intarziereMaximaMs, intarziere);
        ceas.restart();
    });
    QTest::mouseClick(bucatarie, Qt::LeftButton);
    deLaTap.start();
    ceas.start();
    timer.start();
    const QString ocupat = bucatarie->text();
    while (bucatarie->text() == ocupat && deLaTap.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    timer.stop();
    masuratoare.durataMs = static_cast<double>(deLaTap.nsecsElapsed()) / 1e6;
    masuratoare.mesaj = eroare->isVisible() ? eroare->text().toStdString() : "(niciun mesaj)";
    return masuratoare;
}

void imprimantaDefecta(benchmark::State& state, Defect defect) {
    Masuratoare masuratoare;
    for (auto _ : state) {
        velmora::testing::TestHost gazda;
        velmora::ui::QtExecutor executor;
        ImprimantaDefecta imprimanta(defect);
        velmora::scrieSetare(velmora::kImprimantaBucatarieAdresa, imprimanta.adresa());

        velmora::ui::DateEcranComanda date;
        date.masa = comandaMare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        date.mese = velmora::citesteMese();
        date.categorii = velmora::categoriiActive();
        date.produse = velmora::produseActive();
        date.onInapoi = [] {};
        {
            velmora::ui::EcranComandaView ecran(executor, date);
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
        executor.asteaptaTot();
    }
    state.counters["intarziere_max_ms"] = masuratoare.intarziereMaximaMs;
    state.counters["pana_la_mesaj_ms"] = masuratoare.durataMs;
    state.SetLabel(masuratoare.mesaj);
}

void CoadaPlina(benchmark::State& state) {
    imprimantaDefecta(state, Defect::CoadaPlina);
}
void NuCiteste(benchmark::State& state) {
    imprimantaDefecta(state, Defect::NuCiteste);
}
void Reseteaza(benchmark::State& state) {
    imprimantaDefecta(state, Defect::Reseteaza);
}

BENCHMARK(CoadaPlina)
    ->Args({5, 20})
    ->Args({10, 4000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(NuCiteste)
    ->Args({5, 20})
    ->Args({10, 4000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Reseteaza)
    ->Args({5, 20})
    ->Args({10, 4000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
