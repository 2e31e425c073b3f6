// The order screen's writes for the failure-injection table (scrieri_esuate_test.cpp).

#include <fstream>
#include <sstream>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/inventar/ingrediente.h"
#include "domain/inventar/retete.h"
#include "domain/setari.h"
#include "support/scriere_de_ecran.h"
#include "ui/service/ecran_comanda_model.h"

namespace velmora::testing {

namespace {

// Prices are in bani. Two of kCola and one kMargherita come to 2 × 1000 + 3200 = 5200, the total
// the payment case looks for in the receipt.
const RandProdus kMargherita{1, 1, "Pizza Margherita", 3200, 11, 1, 1};
const RandProdus kCola{20, 7, "Cola 0.33l", 1000, 21, 3, 1};

// The id also supplies the name, so masa(2) is called "Masa 2".
RandMasa masa(std::int64_t id) {
    return RandMasa{id, "Masa " + std::to_string(id), "Salon", id, 1, std::nullopt, 0};
}

// The closing time is reduced to whether it is null, because the time itself would differ from one
// run to the next.
const std::vector<std::string> kComenzi = {
    // The method of a still open order only records its receipt, checked apart.
    "SELECT id, masa_id, status, total_bani, inchisa_la IS NULL AS deschisa, CASE WHEN status = "
    "'inchisa' THEN mod_plata END AS mod_plata FROM comenzi ORDER BY id",
    "SELECT id, comanda_id, produs_id, nume_produs, pret_unitar_bani, cantitate, "
    "cantitate_trimisa FROM comenzi_linii ORDER BY id",
};

// The order screen of table 1, opened again as the tables screen opens it.
struct Ecran {
    // Opens the screen at once, so whatever the case needs in the database must be there before an
    // Ecran is made.
    explicit Ecran(MediuScriere& unde) : mediu(unde) { deschide(); }

    // The old model is destroyed before the new one is built, so two models never work on the
    // table at once. The leave callback captures `this`, so an Ecran must stay at its address;
    // ecranDeScris() holds it in a shared_ptr for that. plecari is not reset, so it counts
    // departures over all openings.
    void deschide() {
        model.reset();
        model = std::make_unique<EcranComandaModel>(
            mediu.executor, masa(1), std::vector<RandMasa>{masa(1), masa(2)},
            std::vector<RandCategorie>{{1, "Pizza", "#C05621", 1, 1},
                                       {7, "Bauturi", "#2B6CB0", 7, 1}},
            std::vector<RandProdus>{kMargherita, kCola}, [this] { ++plecari; });
        mediu.executor.runAll();
    }
    // Adds up the quantities of all lines with this product, as a product may stand on more than
    // one line. It gives 0 when there is none.
    std::int64_t bucati(std::int64_t produsId) const {
        std::int64_t bucati = 0;
        for (const LinieComanda& linie : model->linii()) {
            bucati += linie.produs_id == produsId ? linie.cantitate : 0;
        }
        return bucati;
    }

    MediuScriere& mediu;
    std::unique_ptr<EcranComandaModel> model;
    int plecari = 0;
};

// The pieces `ori` × `produs` already on table 1's order before the screen opens.
void peMasa(const RandProdus& produs, int ori) {
    // Calls for different products add up on the same order: one kMargherita and then one kCola
    // give the screen two lines, in that order.
    const std::int64_t comanda = deschideComanda(1);
    for (int i = 0; i < ori; ++i) {
        adaugaProdus(comanda, produs);
    }
}

// A screen with the handles every order-screen case shares. A screen that is left once its write
// is done (`pleaca`) is not opened again: that would start a new order.
EcranDeScris ecranDeScris(MediuScriere& mediu, std::function<void(Ecran&)> scrie,
                          std::function<bool(const Ecran&)> arata, bool pleaca = false,
                          std::function<bool(const Ecran&)> ofera = {}) {
    // One Ecran is shared by all the handles, so after reincarca the others see the newly opened
    // model. mediu is kept by reference and must outlive the result.
    auto ecran = std::make_shared<Ecran>(mediu);
    EcranDeScris rezultat;
    rezultat.scrie = [ecran, scrie, &mediu] {
        scrie(*ecran);
        mediu.executor.runAll();
    };
    rezultat.mesaj = [ecran] { return ecran->model->eroare(); };
    // A screen that leaves gets no reincarca, so whoever runs the cases has to test the handle
    // before calling it.
    if (!pleaca) {
        rezultat.reincarca = [ecran] { ecran->deschide(); };
    }
    rezultat.aratScrierea = [ecran, arata] { return arata(*ecran); };
    // An empty function counts as false, and oferaDinNou then stays unset.
    if (ofera) {
        rezultat.oferaDinNou = [ecran, ofera] { return ofera(*ecran); };
    }
    return rezultat;
}

// Binary mode keeps line ends exactly as written, which the comparison with the receipt's last
// lines depends on. A file that cannot be opened gives an empty string.
std::string text(const std::filesystem::path& fisier) {
    std::ifstream in(fisier, std::ios::binary);
    std::stringstream continut;
    continut << in.rdbuf();
    return continut.str();
}

}  // namespace

// In every case the rows are prepared first and the screen is built last, so the setup is already
// finished when the tested write begins.
std::vector<CazScriere> cazuriEcranComanda() {
    std::vector<CazScriere> cazuri;
    // The cola puts an order on the table beforehand, so the tap adds a line to an open order.
    cazuri.push_back({"ComandaAdauga", kComenzi, [](MediuScriere& mediu) {
                          peMasa(kCola, 1);
                          return ecranDeScris(
                              mediu, [](Ecran& e) { e.model->apasaProdus(kMargherita); },
                              [](const Ecran& e) { return e.bucati(kMargherita.id) == 1; });
                      }});
    // Two pieces less one leave one, so the line stays with a smaller quantity.
    cazuri.push_back({"ComandaMinus", kComenzi, [](MediuScriere& mediu) {
                          peMasa(kCola, 2);
                          return ecranDeScris(
                              mediu, [](Ecran& e) { e.model->apasaMinus(e.model->linii().at(0)); },
                              [](const Ecran& e) { return e.bucati(kCola.id) == 1; });
                      }});
    // Index 1 is the cola, added second. Taking away its only piece must remove the line, from two
    // lines to one, and not leave it with quantity 0.
    cazuri.push_back({"ComandaMinusUltimaBucata", kComenzi, [](MediuScriere& mediu) {
                          peMasa(kMargherita, 1);
                          peMasa(kCola, 1);
                          return ecranDeScris(
                              mediu, [](Ecran& e) { e.model->apasaMinus(e.model->linii().at(1)); },
                              [](const Ecran& e) { return e.model->linii().size() == 1; });
                      }});
    // The move panel is shown before a table is picked. A finished move leaves the screen, so
    // success is one departure and the screen is not opened again.
    cazuri.push_back({"ComandaMuta", kComenzi, [](MediuScriere& mediu) {
                          peMasa(kCola, 1);
                          return ecranDeScris(
                              mediu,
                              [](Ecran& e) {
                                  e.model->arataMutare();
                                  e.model->mutaLa(masa(2));
                              },
                              [](const Ecran& e) { return e.plecari == 1; }, true);
                      }});
    // The send keeps the tickets and the pieces they carry, whole or not at all.
    std::vector<std::string> cuBonuri = kComenzi;
    // These queries go into a copy of kComenzi, so the other cases keep reading the order tables
    // alone.
    cuBonuri.push_back(
        "SELECT comanda_id, statie_id, tip, stare FROM bonuri_bucatarie ORDER BY id");
    // Sorted by its first two columns, bon_id and then linie_id.
    cuBonuri.push_back("SELECT bon_id, linie_id, bucati FROM bonuri_bucatarie_linii ORDER BY 1, 2");
    // The printer's address is set before the screen opens. Two pieces wait to be sent, and none
    // may be left waiting once the send is done.
    cazuri.push_back({"ComandaTrimiteLaBucatarie", cuBonuri, [](MediuScriere& mediu) {
                          scrieSetare(kImprimantaBucatarieAdresa, mediu.imprimanta.adresa());
                          peMasa(kCola, 2);
                          return ecranDeScris(
                              mediu, [](Ecran& e) { e.model->trimiteLaBucatarie(); },
                              [](const Ecran& e) { return e.model->bucatiDeTrimis() == 0; });
                      }});
    // No piece is put on the table here, so going back leaves an order without lines.
    cazuri.push_back({"ComandaGoalaParasita", kComenzi, [](MediuScriere& mediu) {
                          return ecranDeScris(
                              mediu, [](Ecran& e) { e.model->inapoi(); },
                              [](const Ecran& e) { return e.plecari == 1; }, true);
                      }});

    // Kept in a variable because it needs two more queries and a check outside the database before
    // it joins the list.
    CazScriere plata{
        "ComandaIncaseaza", kComenzi, [](MediuScriere& mediu) {
            scrieSetare(kFolderBonFiscal, mediu.folderFiscal.string());
            salveazaIngredient("Sirop", "l", std::nullopt);
            salveazaIngredient("Dough", "kg", std::nullopt);
            const std::vector<Ingredient> ingrediente = toateIngredientele();
            // The first listed ingredient is in both recipes and the second only in the pizza. Two
            // colas and one pizza need 2 × 0.33 + 0.01 = 0.67 of the first and 0.25 of the second.
            seteazaLinieReteta(kCola.id, ingrediente.at(0).id, 0.33);
            seteazaLinieReteta(kMargherita.id, ingrediente.at(0).id, 0.01);
            seteazaLinieReteta(kMargherita.id, ingrediente.at(1).id, 0.25);
            peMasa(kCola, 2);
            peMasa(kMargherita, 1);
            return ecranDeScris(
                mediu,
                [](Ecran& e) {
                    // The payment panel is shown before the payment is taken. Success is one
                    // departure; after a failure the screen must still be there and still offer to
                    // take the payment.
                    e.model->arataPlata();
                    e.model->incaseaza(ModPlata::Card);
                },
                [](const Ecran& e) { return e.plecari == 1; }, true,
                [](const Ecran& e) { return e.plecari == 0 && e.model->poateIncasa(); });
        }};
    plata.tabele.push_back("SELECT id, stoc FROM ingrediente ORDER BY id");
    plata.tabele.push_back(
        "SELECT ingredient_id, tip, cantitate, referinta FROM miscari_stoc ORDER BY id");
    // Checks the receipt folder, which the table queries cannot see. An empty string means all is
    // as expected; otherwise the text says what was found.
    plata.verificaInAfara = [](MediuScriere& mediu) -> std::string {
        std::vector<std::filesystem::path> bonuri;
        for (const auto& intrare : std::filesystem::directory_iterator(mediu.folderFiscal)) {
            bonuri.push_back(intrare.path());
        }
        // No file means the sale left no receipt, and two would mean that a repeated attempt wrote
        // a second one.
        if (bonuri.size() != 1) {
            return std::to_string(bonuri.size()) + " receipt files";
        }
        const std::string continut = text(bonuri.front());
        // The total is 2 × 1000 + 3200 = 5200. Requiring the text to end with the closing marker
        // also rejects a receipt that was cut short.
        return continut.find("mod_plata=card\n") != std::string::npos &&
                       continut.ends_with("total=5200\n[SFARSIT]\n")
                   ? ""
                   : "a receipt other than the sale's: " + continut;
    };
    cazuri.push_back(std::move(plata));
    return cazuri;
}

}  // namespace velmora::testing
