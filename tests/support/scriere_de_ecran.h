#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/imprimanta_locala.h"
#include "support/manual_executor.h"
#include "support/test_host.h"

namespace velmora::testing {

// Where one screen write runs in the failure-injection table: a fresh demo database, the
// deterministic executor, a kitchen printer and a fiscal folder.
struct MediuScriere {
    TestHost host;
    ManualExecutor executor;
    ImprimantaLocala imprimanta;
    std::filesystem::path folderFiscal = host.scratch("fiscal");
};

// A screen model brought to the moment just before one of its writes. The functions drive it
// as a person would; the model lives as long as they do.
struct EcranDeScris {
    std::function<void()> scrie;         // the tap that writes, with everything it runs
    std::function<std::string()> mesaj;  // what the screen shows in its message line
    // The screen still holds the write as not done, so its button would send it again (a form
    // kept open, an order still offering "Încasează"); empty for plain taps, each a write of its
    // own.
    std::function<bool()> oferaDinNou;
    // The screen shown again, reading afresh; empty for a screen that is left once it wrote.
    std::function<void()> reincarca;
    std::function<bool()> aratScrierea;  // the screen shows the write done
};

// One write path of the screens, with the tables it touches (as SELECTs without time columns,
// which differ from run to run).
struct CazScriere {
    CazScriere(std::string numele, std::vector<std::string> tabelele,
               std::function<EcranDeScris(MediuScriere&)> pregatire,
               std::function<std::string(MediuScriere&)> verificare = {})
        : nume(std::move(numele)),
          tabele(std::move(tabelele)),
          pregateste(std::move(pregatire)),
          verificaInAfara(std::move(verificare)) {}

    std::string nume;
    std::vector<std::string> tabele;
    std::function<EcranDeScris(MediuScriere&)> pregateste;
    // Anything outside the database the write must have done exactly once; empty when right.
    std::function<std::string(MediuScriere&)> verificaInAfara;
};

std::vector<CazScriere> cazuriEcranComanda();
std::vector<CazScriere> cazuriAdministrare();
std::vector<CazScriere> cazuriGestiune();
std::vector<CazScriere> cazuriCasa();

}  // namespace velmora::testing
