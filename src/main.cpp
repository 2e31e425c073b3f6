#include <cstdio>
#include <exception>

#include "host/command_line.h"
#include "host/host.h"
#include "host/printable.h"
#include "ui/backoffice/panouri_admin_view.h"
#include "ui/inventory/panouri_gestiune_view.h"
#include "ui/reports/rapoarte_view.h"
#include "ui/service/buton_casa_view.h"
#include "ui/service/ecran_comanda_view.h"
#include "ui/service/ecran_mese_view.h"
#include "ui/service/panou_bonuri_view.h"
#include "ui/shell/aplicatie_view.h"

namespace {

// The screens and panels of the interface, plugged into the root. One line each; see
// ui/shell/fabrica_ecrane_view.h for the tab identifiers and what each factory is given.
velmora::ui::FabricaEcrane ecrane(velmora::Executor& executor) {
    velmora::ui::FabricaEcrane fabrica;
    velmora::ui::inregistreazaPanouriAdmin(fabrica, executor);
    fabrica.mese = velmora::ui::fabricaEcranMese(
        [&executor](QWidget* ecran) { return new velmora::ui::ButonCasaView(executor, ecran); });
    velmora::ui::inregistreazaPanouriGestiune(fabrica, executor);
    fabrica.rapoarte = velmora::ui::fabricaRapoarte(executor);
    fabrica.comanda = [&executor](const velmora::ui::DateEcranComanda& date) {
        return new velmora::ui::EcranComandaView(executor, date);
    };
    fabrica.panouBonuri = [&executor] { return new velmora::ui::PanouBonuriView(executor); };
    return fabrica;
}

}  // namespace

int main(int argc, char** argv) {
    if (auto status = velmora::host::runCommandLine(argc, argv)) {
        return *status;
    }

    // The migrations are registered before the window opens; the database itself is opened by
    // the interface's first load.
    std::unique_ptr<velmora::host::Host> host;
    try {
        host = velmora::host::Host::forApplication();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora: %s\n", velmora::host::printable(error.what()).c_str());
        return 101;
    }
    velmora::host::Host::setCurrent(host.get());
    return velmora::ui::run(argc, argv, ecrane);
}
