#include "ui/shell/aplicatie_view.h"

#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "domain/baza_sql.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "host/host.h"
#include "host/terminal_name.h"
#include "store/connection_string.h"
#include "ui/shell/autentificare_model.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/captura_view.h"
#include "ui/shell/fabrica_ecrane_view.h"
#include "ui/shell/qt_executor_view.h"
#include "ui/shell/radacina_model.h"
#include "ui/shell/radacina_view.h"
#include "ui/shell/stare_bonuri_view.h"
#include "ui/shell/tema_view.h"
#include "ui/shell/titlu_fereastra.h"

namespace velmora::ui {

namespace {

// Qt stops with a fatal message when the window system cannot be reached (no display, a dead
// one); we end with status 101 and the message instead of an abort.
void laPornire(QtMsgType tip, const QMessageLogContext&, const QString& mesaj) {
    const QByteArray text = mesaj.toLocal8Bit();
    std::fprintf(stderr, "velmora: %s\n", text.constData());
    if (tip == QtFatalMsg) {
        std::fflush(stderr);
        _exit(101);
    }
}

// The program's own start, taken while its statics are built before main: the figure printed in
// screenshot mode leaves out whatever ran in the same process before the program was exec'd
// (scripts/run.sh builds first).
const std::chrono::steady_clock::time_point kPornire = std::chrono::steady_clock::now();

long milisecundeDeLaPornire() {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - kPornire)
                                 .count());
}

// Picks the screen asked for once the first load has answered, then saves the picture and
// closes the window.
void programeazaCaptura(const Captura& captura, RadacinaModel& model, RadacinaView& fereastra) {
    auto primaData = std::make_shared<bool>(true);
    QObject::connect(&fereastra, &RadacinaView::ecranSchimbat, &fereastra, [&, captura, primaData] {
        const bool incarcat = !model.mese().empty() || model.eroare();
        if (!incarcat || !*primaData) {
            return;
        }
        *primaData = false;
        std::fprintf(stderr, "velmora: first load shown %ld ms after start\n",
                     milisecundeDeLaPornire());
        if (!model.eroare()) {
            if (captura.ecran == "admin") {
                model.onAdmin();
            }
            if (captura.ecran == "gestiune") {
                model.onGestiune();
            }
            if (captura.ecran == "rapoarte") {
                model.onRapoarte();
            }
            if (captura.ecran == "comanda") {
                model.onSelect(model.mese().front());
            }
        }
        if (auto* taburi = qobject_cast<CadruTaburi*>(fereastra.ecranCurent());
            taburi != nullptr && !captura.tab.isEmpty()) {
            taburi->alegeTab(captura.tab);
        }
        // Let the layouts settle (and a frame's panel read its data) before drawing.
        const bool cadru = captura.ecran == "admin" || captura.ecran == "gestiune";
        QTimer::singleShot(cadru ? 300 : 50, &fereastra, [&fereastra, captura] {
            if (!captura.salveaza(&fereastra)) {
                std::fprintf(stderr, "velmora: cannot write %s\n", qPrintable(captura.fisier));
            }
            fereastra.close();
        });
    });
}

// Well inside the two seconds in which a table another terminal opened must show as taken.
constexpr std::chrono::milliseconds kReimprospatareMese{1000};

}  // namespace

int run(int argc, char** argv, const InregistrareEcrane& inregistrare) {
    std::optional<Captura> captura;
    try {
        captura = Captura::dinArgumente(argc, argv);
    } catch (const std::invalid_argument& eroare) {
        std::fprintf(stderr, "velmora: %s\n", eroare.what());
        return 2;
    }
    if (captura) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QtMessageHandler anterior = qInstallMessageHandler(laPornire);
    QApplication app(argc, argv);
    qInstallMessageHandler(anterior);
    QApplication::setApplicationName("Velmora");
    QApplication::setApplicationVersion(VELMORA_VERSION);
    QApplication::setDesktopFileName("velmora");
    aplicaTema(app);

    {
        QtExecutor executor;
        RadacinaModel model(executor);
        AutentificareModel autentificare(executor);  // outlives the window, which follows it
        RadacinaView fereastra(model, inregistrare ? inregistrare(executor) : FabricaEcrane{});
        fereastra.setAutentificare(&autentificare);
        const std::string& baza = host::Host::current().database();
        fereastra.setWindowTitle(QString::fromStdString(titluFereastra(baza)));
        if (store::engineOf(baza) == store::Engine::postgres) {
            // Other terminals write to the same database: the tables follow them.
            fereastra.reimprospateazaMeseLaFiecare(kReimprospatareMese);
        }
        fereastra.setWindowIcon(QIcon(":/velmora.png"));
        fereastra.setMinimumSize(1024, 700);
        fereastra.resize(captura ? captura->marime : QSize(1280, 800));
        if (captura) {
            programeazaCaptura(*captura, model, fereastra);
        }
        // The kitchen tickets kept here and on other terminals go out from this terminal's
        // print worker; a picture taken for the documentation prints nothing.
        std::optional<LucratorBucatarie> lucrator;
        if (!captura) {
            lucrator.emplace(host::terminalName());
            lucrator->setLaSchimbare([] { StareBonuriView::instanta().anuntaSchimbare(); });
            lucrator->porneste();
        }
        StareBonuriView::instanta().porneste(executor);
        fereastra.show();
        model.incarcaListe();
        autentificare.incarca();
        app.exec();
        StareBonuriView::instanta().opreste();
        lucrator.reset();
        // The window is closed: a lane waiting on a server that stopped answering gives up now,
        // so that the wait for running jobs below is short.
        host::Host::current().store().stopWaiting();
    }
    // The window is closed and no job is running any more: close every database.
    try {
        inchideToateBazele();
    } catch (const HostError&) {
        // Nothing more can be done about it as the program ends.
    }
    return 0;
}

}  // namespace velmora::ui
