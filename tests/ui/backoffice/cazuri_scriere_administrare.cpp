// The administration's writes for the failure-injection table (scrieri_esuate_test.cpp).

#include "support/scriere_de_ecran.h"
#include "ui/backoffice/panou_catalog.h"
#include "ui/backoffice/panou_setari.h"
#include "ui/backoffice/panouri_catalog.h"

namespace velmora::testing {

namespace {

// The tab shown, its list read, then `pregateste` (opening and filling a form).
EcranDeScris tabCatalog(MediuScriere& mediu, ConfiguratieCatalog configuratie,
                        std::function<void(PanouCatalog&)> pregateste,
                        std::function<void(PanouCatalog&)> scrie,
                        std::function<bool(const PanouCatalog&)> arata, bool formular) {
    // Shared ownership keeps the panel alive for as long as the returned screen's closures need
    // it, since each of them holds its own copy of the pointer. `mediu` is captured by reference,
    // so it has to outlive the screen.
    auto panou = std::make_shared<PanouCatalog>(std::move(configuratie), mediu.executor);
    panou->incarca();
    mediu.executor.runAll();
    // Runs on a panel whose first read is already answered, so no waiting list answer can arrive
    // in the middle of filling the form.
    pregateste(*panou);
    EcranDeScris ecran;
    // The write and its follow-up jobs are run to the end here, so the message, the form and the
    // rows can be checked as soon as this returns.
    ecran.scrie = [panou, scrie, &mediu] {
        scrie(*panou);
        mediu.executor.runAll();
    };
    ecran.mesaj = [panou] { return panou->mesaj().value_or(""); };
    // A toggle has no form to keep open, so for it `oferaDinNou` is left as it was constructed.
    if (formular) {
        ecran.oferaDinNou = [panou] { return panou->formularDeschis(); };
    }
    ecran.reincarca = [panou, &mediu] {
        panou->incarca();
        mediu.executor.runAll();
    };
    ecran.aratScrierea = [panou, arata] { return arata(*panou); };
    return ecran;
}

// A saved form closes and its row is listed.
std::function<bool(const PanouCatalog&)> listat(std::string nume) {
    // An open form means the save has not gone through, so it is tested first: a row that happens
    // to carry the same name does not count then.
    return [nume](const PanouCatalog& panou) {
        if (panou.formularDeschis()) {
            return false;
        }
        for (const RandCatalog& rand : panou.randuri()) {
            if (rand.nume == nume) {
                return true;
            }
        }
        return false;
    };
}

// Sets just the keys given; the other fields keep their default or the value read from the row.
void completeaza(PanouCatalog& panou, const Formular& valori) {
    for (const auto& [cheie, valoare] : valori) {
        panou.seteazaCamp(cheie, valoare);
    }
}

// The settings typed in, and the mixed-payment switch turned on when asked, before "Salvează
// toate setările".
EcranDeScris tabSetari(MediuScriere& mediu, bool plataMixta) {
    auto panou = std::make_shared<PanouSetari>(mediu.executor);
    panou->incarca();
    mediu.executor.runAll();
    panou->seteazaText(PanouSetari::ImprimantaBucatarie, "192.168.1.50:9100");
    panou->seteazaText(PanouSetari::ImprimantaNote, "192.168.1.51:9100");
    panou->seteazaText(PanouSetari::FolderBonFiscal, "/srv/bonuri");
    // Left alone when not asked for, so the plain case saves the switch as it was read.
    if (plataMixta) {
        panou->seteazaComutator(PanouSetari::PlataMixta, true);
    }
    EcranDeScris ecran;
    ecran.scrie = [panou, &mediu] {
        panou->salveaza();
        mediu.executor.runAll();
    };
    ecran.mesaj = [panou] { return panou->mesaj().value_or(""); };
    // The fields keep what was typed: "Salvează" sends all of it again.
    ecran.oferaDinNou = [panou] {
        // One of the three typed fields stands for them all.
        return panou->text(PanouSetari::FolderBonFiscal) == "/srv/bonuri";
    };
    ecran.reincarca = [panou, &mediu] {
        panou->incarca();
        mediu.executor.runAll();
    };
    ecran.aratScrierea = [panou, plataMixta] {
        // Without the mixed payment the message decides alone, because `!plataMixta` is already
        // true; with it the switch must also read as on. A panel with no message compares unequal
        // to the text.
        return panou->mesaj() == "Setările au fost salvate." &&
               (!plataMixta || panou->pornit(PanouSetari::PlataMixta));
    };
    return ecran;
}

// Named columns and a fixed order make two readings of the table comparable value by value.
// `activ` is among them because the toggle case changes nothing else.
const char kProduse[] =
    "SELECT id, categorie_id, nume, pret_bani, cota_tva, pozitie, activ FROM produse ORDER BY id";

}  // namespace

// Each case carries a name, the queries that read the tables it writes, and a function that builds
// its screen. No panel exists until that function is called with an environment.
std::vector<CazScriere> cazuriAdministrare() {
    // Copied into the cases that save a form, because they run after this function has returned.
    const auto salveaza = [](PanouCatalog& p) { p.salveaza(); };
    std::vector<CazScriere> cazuri;
    cazuri.push_back({"ProdusNou", {kProduse}, [salveaza](MediuScriere& mediu) {
                          return tabCatalog(
                              mediu, configuratieProduse(),
                              [](PanouCatalog& p) {
                                  p.adauga();
                                  // Values are given as the form holds them: the category as the
                                  // text of its id, the price with a decimal comma.
                                  completeaza(p, {{"nume", "Limonadă"},
                                                  {"categorie_id", "7"},
                                                  {"pret", "12,50"},
                                                  {"cota_tva", "21"},
                                                  {"pozitie", "6"}});
                              },
                              salveaza, listat("Limonadă"), true);
                      }});
    cazuri.push_back(
        {"ProdusEditat", {kProduse}, [salveaza](MediuScriere& mediu) {
             return tabCatalog(
                 mediu, configuratieProduse(),
                 [](PanouCatalog& p) {
                     p.editeaza(1);
                     // Only the name and the price are retyped; category, VAT rate and position go
                     // back as they were read.
                     completeaza(p, {{"nume", "Pizza Margherita mare"}, {"pret", "39,00"}});
                 },
                 salveaza, listat("Pizza Margherita mare"), true);
         }});
    cazuri.push_back({"ProdusDezactivat", {kProduse}, [](MediuScriere& mediu) {
                          // Nothing to prepare: the toggle itself is the write. Product 2 has to
                          // start active, since the check expects it switched off.
                          return tabCatalog(
                              mediu, configuratieProduse(), [](PanouCatalog&) {},
                              [](PanouCatalog& p) { p.comuta(2); },
                              [](const PanouCatalog& p) {
                                  // Found by id, as the name does not change. A row missing from
                                  // the list counts as not shown.
                                  for (const RandCatalog& rand : p.randuri()) {
                                      if (rand.id == 2) {
                                          return !rand.activ;
                                      }
                                  }
                                  return false;
                              },
                              false);
                      }});
    cazuri.push_back({"CategorieNoua",
                      {"SELECT id, nume, culoare, pozitie, activ FROM categorii ORDER BY id"},
                      [salveaza](MediuScriere& mediu) {
                          return tabCatalog(
                              mediu, configuratieCategorii(),
                              [](PanouCatalog& p) {
                                  p.adauga();
                                  // The colour is not typed, so the form's default is what gets
                                  // written and read back by the query.
                                  completeaza(p, {{"nume", "Supe"}, {"pozitie", "8"}});
                              },
                              salveaza, listat("Supe"), true);
                      }});
    cazuri.push_back({"MasaNoua",
                      {"SELECT id, nume, zona, pozitie, activ FROM mese ORDER BY id"},
                      [salveaza](MediuScriere& mediu) {
                          return tabCatalog(
                              mediu, configuratieMese(),
                              [](PanouCatalog& p) {
                                  p.adauga();
                                  // The position stays at the form's default, "0".
                                  completeaza(p, {{"nume", "Terasa 5"}, {"zona", "Terasa"}});
                              },
                              salveaza, listat("Terasa 5"), true);
                      }});
    // The addresses and the folder, and once more with the mixed-payment switch turned on, which
    // goes in the same transaction.
    for (const bool plataMixta : {false, true}) {
        // The flag is captured by value, because the loop variable is gone by the time the case
        // builds its screen.
        cazuri.push_back(
            {plataMixta ? "SetariCuPlataMixta" : "Setari",
             {"SELECT cheie, valoare FROM setari ORDER BY cheie"},
             [plataMixta](MediuScriere& mediu) { return tabSetari(mediu, plataMixta); }});
    }
    return cazuri;
}

}  // namespace velmora::testing
