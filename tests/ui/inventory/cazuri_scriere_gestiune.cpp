// The inventory's writes for the failure-injection table (scrieri_esuate_test.cpp).

#include "domain/inventar/ingrediente.h"
#include "domain/inventar/retete.h"
#include "support/scriere_de_ecran.h"
#include "ui/inventory/panou_nir.h"
#include "ui/inventory/panou_retete.h"
#include "ui/inventory/panou_stoc.h"

namespace velmora::testing {

namespace {

// Sorted by id, each query gives the rows of an unchanged table in the same order every time, so
// two readings can be compared directly.
const char kIngrediente[] = "SELECT id, nume, um, stoc, activ FROM ingrediente ORDER BY id";
const char kJurnal[] =
    "SELECT id, ingredient_id, tip, cantitate, referinta FROM miscari_stoc ORDER BY id";
const char kRetete[] = "SELECT id, produs_id, ingredient_id, cantitate FROM retete ORDER BY id";

// Stores an ingredient in kg and takes its id from the last entry of the full list. The new row
// must therefore come last there, as Sare does after Făină both by id and by name; a new row
// listed earlier would yield another ingredient's id.
std::int64_t ingredient(const std::string& nume) {
    salveazaIngredient(nume, "kg", std::nullopt);
    return toateIngredientele().back().id;
}

// A panel shown and read, the rest of its handles filled by the caller.
template <typename Panou>
std::pair<std::shared_ptr<Panou>, EcranDeScris> panouCitit(MediuScriere& mediu,
                                                           std::function<void(Panou&)> scrie) {
    // The handles below copy this shared pointer, so the panel lives as long as any of them. They
    // hold mediu by reference, so it must outlive the returned screen.
    auto panou = std::make_shared<Panou>(mediu.executor);
    panou->incarca();
    mediu.executor.runAll();
    EcranDeScris ecran;
    // Draining the executor inside the handle means the write and the work it queues have
    // finished, or failed, before the caller looks at the panel.
    ecran.scrie = [panou, scrie, &mediu] {
        scrie(*panou);
        mediu.executor.runAll();
    };
    ecran.mesaj = [panou] { return panou->mesaj().value_or(""); };
    ecran.reincarca = [panou, &mediu] {
        panou->incarca();
        mediu.executor.runAll();
    };
    return {panou, ecran};
}

// The recipes tab with product 1 chosen; shown again, it is a new panel (the open one reads its
// lists only once). The write is done when the product's recipe lists `linii` lines.
EcranDeScris tabRetete(MediuScriere& mediu, std::function<void(PanouRetete&)> pregateste,
                       std::function<void(PanouRetete&)> scrie,
                       std::function<bool(const PanouRetete&)> ofera, std::size_t linii) {
    // A shared slot holding the panel, not the panel itself: arata puts a new one in the slot, and
    // the handles, which copied the slot, reach the new panel from then on. A copy of the panel's
    // own pointer would keep pointing to the old one.
    auto panou = std::make_shared<std::unique_ptr<PanouRetete>>();
    auto arata = [panou, &mediu] {
        *panou = std::make_unique<PanouRetete>(mediu.executor);
        (*panou)->incarca();
        (*panou)->alegeProdus(1);
        mediu.executor.runAll();
    };
    // The slot is empty until arata has run, so this must come before pregateste dereferences it.
    arata();
    pregateste(**panou);
    EcranDeScris ecran;
    ecran.scrie = [panou, scrie, &mediu] {
        scrie(**panou);
        mediu.executor.runAll();
    };
    ecran.mesaj = [panou] { return (*panou)->mesaj().value_or(""); };
    // An empty function leaves oferaDinNou unset here; wrapping it regardless would throw
    // std::bad_function_call when called. RetetaScoate passes none.
    if (ofera) {
        ecran.oferaDinNou = [panou, ofera] { return ofera(**panou); };
    }
    ecran.reincarca = arata;
    // The count must differ from the one before the write to prove anything: adding goes from 0
    // lines to 1, removing from 2 to 1.
    ecran.aratScrierea = [panou, linii] { return (*panou)->linii().size() == linii; };
    return ecran;
}

const Ingredient* gasit(const PanouStoc& panou, const std::string& nume) {
    for (const Ingredient& rand : panou.ingrediente()) {
        if (rand.nume == nume) {
            return &rand;
        }
    }
    return nullptr;
}

}  // namespace

// Each case holds a name, the queries over the tables it writes, and a function that brings the
// database and the panel to the point just before the write. The write itself happens only when
// ecran.scrie is called.
std::vector<CazScriere> cazuriGestiune() {
    std::vector<CazScriere> cazuri;
    cazuri.push_back({"IngredientNou", {kIngrediente}, [](MediuScriere& mediu) {
                          auto [panou, ecran] =
                              panouCitit<PanouStoc>(mediu, [](PanouStoc& p) { p.salveaza(); });
                          panou->adauga();
                          panou->seteazaNume("Zahăr");
                          panou->seteazaUm("kg");
                          // The init-capture copies the shared pointer out of the structured
                          // binding, which C++17 does not let a lambda capture by its plain name.
                          ecran.oferaDinNou = [panou = panou] {
                              return panou->formularIngredient().has_value();
                          };
                          ecran.aratScrierea = [panou = panou] {
                              return !panou->formularIngredient() && gasit(*panou, "Zahăr");
                          };
                          return ecran;
                      }});
    cazuri.push_back({"IngredientDezactivat", {kIngrediente}, [](MediuScriere& mediu) {
                          const std::int64_t faina = ingredient("Făină");
                          auto [panou, ecran] = panouCitit<PanouStoc>(
                              mediu, [faina](PanouStoc& p) { p.comuta(faina); });
                          ecran.aratScrierea = [panou = panou] {
                              const Ingredient* rand = gasit(*panou, "Făină");
                              return rand != nullptr && !rand->esteActiv();
                          };
                          return ecran;
                      }});
    cazuri.push_back(
        {"AjustareStoc", {kIngrediente, kJurnal}, [](MediuScriere& mediu) {
             const std::int64_t faina = ingredient("Făină");
             auto [panou, ecran] = panouCitit<PanouStoc>(mediu, [](PanouStoc& p) { p.aplica(); });
             panou->ajusteaza(faina);
             panou->seteazaCantitate("-1,25");
             ecran.oferaDinNou = [panou = panou] { return panou->formularAjustare().has_value(); };
             ecran.aratScrierea = [panou = panou] {
                 const Ingredient* rand = gasit(*panou, "Făină");
                 // The stock starts at 0 and -1.25 has an exact binary form, so == works without a
                 // tolerance.
                 return !panou->formularAjustare() && rand != nullptr && rand->stoc == -1.25;
             };
             return ecran;
         }});
    cazuri.push_back({"RetetaAdauga", {kRetete}, [](MediuScriere& mediu) {
                          const std::int64_t faina = ingredient("Făină");
                          return tabRetete(
                              mediu,
                              [faina](PanouRetete& p) {
                                  p.alegeIngredient(faina);
                                  p.seteazaCantitate("0,250");
                              },
                              [](PanouRetete& p) { p.adauga(); },
                              [](const PanouRetete& p) { return p.ingredientAles().has_value(); },
                              1);
                      }});
    cazuri.push_back({"RetetaScoate", {kRetete}, [](MediuScriere& mediu) {
                          ingredient("Făină");
                          const std::int64_t sare = ingredient("Sare");
                          // Făină was stored just before Sare, so its id is taken as sare - 1;
                          // with ids 1 and 2 the recipe gets lines for both, and removing Sare
                          // leaves one.
                          seteazaLinieReteta(1, sare - 1, 0.25);
                          seteazaLinieReteta(1, sare, 0.01);
                          return tabRetete(
                              mediu, [](PanouRetete&) {},
                              [sare](PanouRetete& p) { p.scoate(sare); }, {}, 1);
                      }});
    cazuri.push_back(
        {"Nir",
         {kIngrediente, kJurnal, "SELECT id, numar, furnizor FROM niruri ORDER BY id",
          "SELECT id, nir_id, ingredient_id, cantitate, pret_unitar_bani FROM nir_linii ORDER BY "
          "id"},
         [](MediuScriere& mediu) {
             const std::int64_t faina = ingredient("Făină");
             const std::int64_t sare = ingredient("Sare");
             auto [panou, ecran] = panouCitit<PanouNir>(mediu, [](PanouNir& p) { p.salveaza(); });
             panou->seteazaNumar("F-1234");
             panou->seteazaFurnizor("Moara");
             panou->alegeIngredient(0, faina);
             panou->seteazaCantitate(0, "25");
             panou->seteazaPret(0, "3,20");
             panou->adaugaRand();
             panou->alegeIngredient(1, sare);
             panou->seteazaCantitate(1, "2,5");
             // A successful save clears the number, so finding it unchanged means the form can
             // still be sent again.
             ecran.oferaDinNou = [panou = panou] { return panou->numar() == "F-1234"; };
             ecran.aratScrierea = [panou = panou] {
                 return panou->mesaj() == "NIR salvat — stocurile au fost actualizate.";
             };
             return ecran;
         }});
    return cazuri;
}

}  // namespace velmora::testing
