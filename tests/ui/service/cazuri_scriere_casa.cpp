// The drawer screen's writes for the failure-injection table (scrieri_esuate_test.cpp).

#include "domain/casa/sesiune_casa.h"
#include "domain/setari.h"
#include "support/scriere_de_ecran.h"
#include "ui/service/ecran_casa_model.h"
#include "ui/service/texte_casa.h"

namespace velmora::testing {

namespace {

using Faza = EcranCasaModel::Faza;

// Both queries sort by id, so the same rows read twice come out in the same order and can be
// compared directly.
const char kSesiuni[] =
    "SELECT id, terminal, fond_bani, stare, numarat_numerar_bani, numarat_card_bani, bancnote "
    "FROM sesiuni_casa ORDER BY id";
const char kMiscari[] =
    "SELECT id, sesiune_id, tip, mod_plata, suma_bani, motiv FROM miscari_casa ORDER BY id";

// The drawer's screen read with sessions on, then typed into by `pregateste`; `scrie` is the tap
// that writes and `oferaDinNou` tells the tap is still offered.
EcranDeScris ecranCasa(MediuScriere& mediu, const std::function<void(EcranCasaModel&)>& pregateste,
                       std::function<void(EcranCasaModel&)> scrie,
                       std::function<bool(const EcranCasaModel&)> oferaDinNou,
                       std::function<bool(const EcranCasaModel&)> arata) {
    // The model is shared because the closures below outlive this function and each keeps it
    // alive. The first read is run to its end before `pregateste` types anything.
    auto model = std::make_shared<EcranCasaModel>(mediu.executor);
    mediu.executor.runAll();
    pregateste(*model);
    EcranDeScris ecran;
    // The model is held by value but mediu by reference, so the environment must outlive the
    // returned screen. Running the executor inside `scrie` means the write has finished or failed
    // by the time it returns.
    ecran.scrie = [model, scrie = std::move(scrie), &mediu] {
        scrie(*model);
        mediu.executor.runAll();
    };
    // No message becomes an empty string.
    ecran.mesaj = [model] { return model->mesaj().value_or(""); };
    ecran.oferaDinNou = [model, oferaDinNou = std::move(oferaDinNou)] {
        return oferaDinNou(*model);
    };
    ecran.aratScrierea = [model, arata = std::move(arata)] { return arata(*model); };
    return ecran;
}

}  // namespace

// Each case has a name, the queries that read the tables it touches, and a function that prepares
// the data and builds the screen. The sessions setting is written before ecranCasa(), since the
// model does its first read in there.
std::vector<CazScriere> cazuriCasa() {
    std::vector<CazScriere> cazuri;
    cazuri.push_back({"CasaDeschisa", {kSesiuni, kMiscari}, [](MediuScriere& mediu) {
                          scrieSetare(kSesiuniCasa, kSetarePornita);
                          EcranDeScris ecran = ecranCasa(
                              mediu,
                              [](EcranCasaModel& m) {
                                  // The digits 1, 5, 0 make 150 lei, which the session must hold
                                  // as 15000 bani.
                                  for (char c : {'1', '5', '0'}) {
                                      m.apasaCifra(c);
                                  }
                              },
                              [](EcranCasaModel& m) { m.deschide(); },
                              [](const EcranCasaModel& m) { return m.poateDeschide(); },
                              [](const EcranCasaModel& m) {
                                  // The phase is tested first, so sesiune() is dereferenced only
                                  // once the drawer is open.
                                  return m.faza() == Faza::Deschisa &&
                                         m.sesiune()->fond_bani == 15000;
                              });
                          return ecran;
                      }});
    cazuri.push_back({"CasaIntrare", {kSesiuni, kMiscari}, [](MediuScriere& mediu) {
                          scrieSetare(kSesiuniCasa, kSetarePornita);
                          // The session is opened through the domain, so the only write made by
                          // the screen is the money put in.
                          deschideSesiune(10000);
                          return ecranCasa(
                              mediu,
                              [](EcranCasaModel& m) {
                                  // The panel is chosen before the amount and the reason are
                                  // filled in, as a person at the screen would do.
                                  m.alegeIntrare();
                                  m.seteazaSuma("50");
                                  m.alegeMotiv("Schimb");
                              },
                              [](EcranCasaModel& m) { m.inregistreaza(); },
                              [](const EcranCasaModel& m) { return m.poateInregistra(); },
                              [](const EcranCasaModel& m) {
                                  // The confirmation names the amount with two decimals, so "50"
                                  // typed must come back as "50,00 lei.".
                                  return m.mesaj() ==
                                         std::string(casa::kIntrareFacuta) + "50,00 lei.";
                              });
                      }});
    return cazuri;
}

}  // namespace velmora::testing
