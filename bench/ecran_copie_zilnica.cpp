// The daily copy of a three-year database while the window works: how long the copy takes, and
// the worst lateness of the window's event loop meanwhile, with a 10 ms timer on the GUI thread
// and the tables overview read through the application's executor every 50 ms, as a screen that
// waiters keep returning to. Each run removes the copy and takes it again.
//
//   VELMORA_BENCH_DIR=/var/tmp bench_ecran_copie_zilnica   (the folder of the disk to measure)

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "baza_istoric.h"
#include "domain/comenzi/citeste_mese.h"
#include "store/backup_folder.h"
#include "store/daily_backup.h"
#include "ui/shell/qt_executor_view.h"

namespace {

struct Rulare {
    double copieMs = 0;
    double intarziereMaximaMs = 0;
    int citiri = 0;
};

Rulare oCopie(const std::filesystem::path& fisier, velmora::ui::QtExecutor& executor) {
    const velmora::store::BackupFolder folder(fisier.parent_path());
    std::error_code ignorat;
    std::filesystem::remove_all(folder.path(), ignorat);
    Rulare rulare;
    std::unique_ptr<velmora::Lane> banda = executor.newLane();
    QElapsedTimer ceas;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    int tic = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const double intarziere = static_cast<double>(ceas.nsecsElapsed()) / 1e6 - 10.0;
        rulare.intarziereMaximaMs = std::max(rulare.intarziereMaximaMs, intarziere);
        ceas.restart();
        if (++tic % 5 == 0) {
            velmora::runOn<std::vector<velmora::RandMasa>>(
                *banda, [] { return velmora::citesteMese(); },
                [&](const velmora::Outcome<std::vector<velmora::RandMasa>>&) { ++rulare.citiri; });
        }
    });
    QElapsedTimer durata;
    durata.start();
    ceas.start();
    timer.start();
    {
        velmora::store::DailyBackup zilnica(folder, velmora::store::DailyBackup::sqliteCopy(fisier),
                                            std::chrono::milliseconds(0));
        while (folder.list().empty() && durata.elapsed() < 120000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        rulare.copieMs = static_cast<double>(durata.nsecsElapsed()) / 1e6;
    }
    timer.stop();
    executor.asteaptaTot();
    QApplication::processEvents();
    return rulare;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicatie(argc, argv);
    velmora::bench::BazaIstoric baza(3);
    baza.incheieSesiune([] { velmora::citesteMese(); });
    velmora::ui::QtExecutor executor;
    const auto marime = std::filesystem::file_size(baza.fisier());
    std::vector<double> copii;
    std::vector<double> intarzieri;
    for (int i = 0; i < 5; ++i) {
        const Rulare rulare = oCopie(baza.fisier(), executor);
        std::printf("run %d: copy %.0f ms, worst event-loop lateness %.1f ms, %d overview reads\n",
                    i + 1, rulare.copieMs, rulare.intarziereMaximaMs, rulare.citiri);
        copii.push_back(rulare.copieMs);
        intarzieri.push_back(rulare.intarziereMaximaMs);
    }
    std::sort(copii.begin(), copii.end());
    std::printf("daily copy of %.1f MB: median %.0f ms; worst event-loop lateness %.1f ms\n",
                static_cast<double>(marime) / 1e6, copii[copii.size() / 2],
                *std::max_element(intarzieri.begin(), intarzieri.end()));
    return 0;
}
