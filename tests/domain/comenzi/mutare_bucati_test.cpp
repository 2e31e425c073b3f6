#include "domain/comenzi/mutare_bucati.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/bucatarie/statii.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/json_rand.h"
#include "domain/setari.h"
#include "support/imprimanta_cu_defect.h"
#include "support/produse_demo.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

using testing::kCola;
using testing::kPizza;

// The database's refusal to take pieces of a part that is being cashed or is paid.
constexpr const char* kParteIncasata = "Bucățile unei părți încasate nu se mai pot schimba.";

std::string text(const std::vector<std::uint8_t>& octeti) {
    return std::string(octeti.begin(), octeti.end());
}

bool contine(const std::string& text, const std::string& parte) {
    return text.find(parte) != std::string::npos;
}

// The kitchen's printer and the bar's station (the drinks' category, 7), each printing to a
// printer of the test.
class MutareBucatiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scrieSetare(kImprimantaBucatarieAdresa, bucatarie_.adresa());
        salveazaStatie({0, "Bar", bar_.adresa(), "", 1}, std::nullopt);
        bazaDeDate().execute(
            "UPDATE categorii SET statie_id = (SELECT MAX(id) FROM statii) WHERE id = 7");
    }

    std::int64_t comandaCu(std::int64_t masa, const std::vector<testing::ProdusDemo>& produse) {
        const std::int64_t comanda = deschideComanda(masa);
        for (const testing::ProdusDemo& produs : produse) {
            adaugaProdus(comanda, produs);
        }
        return comanda;
    }

    // Prints every ticket kept so far with a print worker of its own, and stops it once none is
    // left on its way: tickets kept afterwards wait until the next call.
    static void tiparesteTot() {
        LucratorBucatarie lucrator("T1");
        lucrator.porneste();
        const auto termen = std::chrono::steady_clock::now() + 20s;
        while (json_rand::intreg(bazaDeDate()
                                     .select("SELECT COUNT(*) AS n FROM bonuri_bucatarie WHERE "
                                             "stare IN ('asteapta', 'se_trimite', 'esuat')")
                                     .at(0),
                                 "n") > 0 &&
               std::chrono::steady_clock::now() < termen) {
            std::this_thread::sleep_for(50ms);
        }
    }

    static LinieComanda linia(std::int64_t comandaId, const std::string& produs,
                              std::size_t a = 0) {
        for (const LinieComanda& linie : citesteLinii(comandaId)) {
            if (linie.nume_produs == produs && a-- == 0) {
                return linie;
            }
        }
        ADD_FAILURE() << "no line " << produs << " in order " << comandaId;
        return {};
    }

    // The slips of one kind kept with the order, each as the text of its bytes.
    static std::vector<std::string> bilete(std::int64_t comandaId, const std::string& tip) {
        std::vector<std::string> texte;
        for (const store::Row rand : bazaDeDate().select(
                 "SELECT octeti FROM bonuri_bucatarie WHERE comanda_id = $1 AND tip = $2 ORDER BY "
                 "COALESCE(statie_id, 0)",
                 json::array({comandaId, tip}))) {
            texte.push_back(text(octetiDinHex(json_rand::text(rand, "octeti"))));
        }
        return texte;
    }

    static json comanda(std::int64_t id) {
        return bazaDeDate().select("SELECT * FROM comenzi WHERE id = $1", json::array({id})).at(0);
    }

    testing::TestHost host_;
    testing::ImprimantaCuDefect bucatarie_;
    testing::ImprimantaCuDefect bar_;
};

// Pieces the kitchen had keep counting as sent wherever they go, and the pieces it has not had
// reach it once, on their new table's ticket. A line moved whole is the same row; part of a line
// is a line of its own in the other order, even beside a line of the same product.
TEST_F(MutareBucatiTest, SentPiecesStaySentAndTheRestReachTheKitchenOnce) {
    const std::int64_t sursa = comandaCu(3, {kPizza, kPizza, kPizza, kCola});
    seteazaNota(linia(sursa, kCola.nume), "fără gheață");
    ASSERT_EQ(trimiteLaBucatarie(sursa, "Masa 3", "Salon"), 2);
    tiparesteTot();
    adaugaProdus(sursa, kPizza);  // the fourth, not sent
    const LinieComanda pizza = linia(sursa, kPizza.nume);
    const LinieComanda cola = linia(sursa, kCola.nume);
    ASSERT_EQ(pizza.cantitate, 4);
    ASSERT_EQ(pizza.cantitate_trimisa, 3);

    // To a free table: an order is opened for the pieces.
    const std::int64_t tinta = mutaBucati(sursa, {{pizza.id, 2}, {cola.id, 1}}, 7);
    EXPECT_NE(tinta, sursa);
    EXPECT_EQ(comanda(tinta)["masa_id"], 7);
    EXPECT_EQ(comanda(tinta)["status"], "deschisa");
    const LinieComanda ramasa = linia(sursa, kPizza.nume);
    EXPECT_EQ(ramasa.id, pizza.id);
    EXPECT_EQ(ramasa.cantitate, 2);
    EXPECT_EQ(ramasa.cantitate_trimisa, 2);  // the unsent piece went, and one sent with it
    ASSERT_EQ(citesteLinii(tinta).size(), 2u);
    const LinieComanda noua = linia(tinta, kPizza.nume);
    EXPECT_GT(noua.id, pizza.id);
    EXPECT_EQ(noua.cantitate, 2);
    EXPECT_EQ(noua.cantitate_trimisa, 1);
    EXPECT_EQ(noua.pret_unitar_bani, pizza.pret_unitar_bani);
    EXPECT_EQ(noua.cota_tva, pizza.cota_tva);
    EXPECT_EQ(noua.produs_id, pizza.produs_id);
    LinieComanda colaMutata = linia(tinta, kCola.nume);
    EXPECT_EQ(colaMutata.id, cola.id);
    EXPECT_EQ(colaMutata.cantitate_trimisa, 1);
    EXPECT_EQ(colaMutata.nota, "fără gheață");

    // Each station hears of its own pieces that moved.
    const std::vector<std::string> mutari = bilete(sursa, "mutare");
    ASSERT_EQ(mutari.size(), 2u);
    for (const std::string& bilet : mutari) {
        EXPECT_TRUE(contine(bilet, "Masa 3 \xE2\x86\x92 Masa 7\n"));
    }
    EXPECT_TRUE(contine(mutari[0], "1x Pizza Margherita\n"));
    EXPECT_FALSE(contine(mutari[0], "Cola"));
    EXPECT_TRUE(contine(mutari[1], "1x Cola 0.33l\n"));
    EXPECT_TRUE(contine(mutari[1], "  * fara gheata\n"));

    // To a table with an order: the pieces join it, as a line of their own.
    EXPECT_EQ(mutaBucati(sursa, {{pizza.id, 1}}, 7), tinta);
    ASSERT_EQ(citesteLinii(tinta).size(), 3u);
    EXPECT_EQ(linia(tinta, kPizza.nume, 1).cantitate, 1);
    EXPECT_EQ(linia(tinta, kPizza.nume, 1).cantitate_trimisa, 1);
    EXPECT_EQ(linia(sursa, kPizza.nume).cantitate, 1);
    EXPECT_EQ(bilete(sursa, "mutare").size(), 3u);
    const json mutare = {{"actiune", "bucati_mutate"}, {"entitate_id", std::to_string(sursa)}};
    EXPECT_EQ(bazaDeDate().select("SELECT actiune, entitate_id FROM jurnal_audit WHERE entitate = "
                                  "'comanda' ORDER BY secventa"),
              json::array({mutare, mutare}));

    // Only the unsent piece goes to the kitchen, with its new table.
    EXPECT_EQ(trimiteLaBucatarie(sursa, "Masa 3", "Salon"), 0);
    EXPECT_EQ(trimiteLaBucatarie(tinta, "Masa 7", "Salon"), 1);
    tiparesteTot();
    const auto laBucatarie = bucatarie_.lucrari(4);
    ASSERT_EQ(laBucatarie.size(), 4u);  // the first ticket, two slips, the new ticket
    EXPECT_TRUE(contine(text(laBucatarie[0]), "3x Pizza Margherita\n"));
    EXPECT_TRUE(contine(text(laBucatarie[3]), "Masa 7"));
    EXPECT_TRUE(contine(text(laBucatarie[3]), "1x Pizza Margherita\n"));
    EXPECT_EQ(bar_.lucrari(2).size(), 2u);  // its ticket and its slip
    for (std::int64_t id : {sursa, tinta}) {
        for (const LinieComanda& linie : citesteLinii(id)) {
            EXPECT_EQ(linie.cantitate_trimisa, linie.cantitate) << linie.nume_produs;
        }
    }
}

// Pieces on a ticket still on its way: a line moved whole keeps its row on the ticket, and part
// of a line takes its share of the ticket with it. Printed, the ticket counts each line's own
// pieces sent; cancelled, each line's pieces can be sent again, once.
TEST_F(MutareBucatiTest, PiecesOnATicketOnItsWayAreCountedOnceWhereverTheyGo) {
    for (const bool tiparit : {true, false}) {
        SCOPED_TRACE(tiparit ? "printed" : "cancelled");
        const std::int64_t masa = tiparit ? 1 : 2;
        const std::int64_t sursa = comandaCu(masa, {kPizza, kPizza, kPizza, kCola});
        ASSERT_EQ(trimiteLaBucatarie(sursa, "Masa", "Salon"), 2);  // both still waiting
        const LinieComanda pizza = linia(sursa, kPizza.nume);
        const LinieComanda cola = linia(sursa, kCola.nume);
        const std::int64_t tinta = mutaBucati(sursa, {{pizza.id, 1}, {cola.id, 1}}, masa + 10);

        EXPECT_EQ(linia(sursa, kPizza.nume).laBucatarie(), 2);
        EXPECT_EQ(linia(tinta, kPizza.nume).laBucatarie(), 1);
        EXPECT_EQ(linia(tinta, kCola.nume).id, cola.id);
        EXPECT_EQ(linia(tinta, kCola.nume).laBucatarie(), 1);
        ASSERT_EQ(bilete(sursa, "mutare").size(), 2u);
        EXPECT_TRUE(contine(bilete(sursa, "mutare")[0], "1x Pizza Margherita\n"));
        EXPECT_EQ(trimiteLaBucatarie(sursa, "Masa", "Salon"), 0);
        EXPECT_EQ(trimiteLaBucatarie(tinta, "Masa", "Salon"), 0);

        if (!tiparit) {
            for (const BonBucatarie& bon : citesteBonuri(sursa)) {
                if (bon.tip == TipBon::Comanda) {
                    anuleazaBon(bon.id);
                }
            }
            EXPECT_EQ(trimiteLaBucatarie(sursa, "Masa", "Salon"), 1);
            EXPECT_EQ(trimiteLaBucatarie(tinta, "Masa", "Salon"), 2);
        }
        tiparesteTot();
        for (std::int64_t id : {sursa, tinta}) {
            for (const LinieComanda& linie : citesteLinii(id)) {
                EXPECT_EQ(linie.cantitate_trimisa, linie.cantitate) << linie.nume_produs;
                EXPECT_EQ(linie.cantitate_in_bon, 0) << linie.nume_produs;
            }
        }
        EXPECT_EQ(linia(sursa, kPizza.nume).cantitate, 2);
        EXPECT_EQ(trimiteLaBucatarie(sursa, "Masa", "Salon"), 0);
        EXPECT_EQ(trimiteLaBucatarie(tinta, "Masa", "Salon"), 0);
    }
    // Printed: the ticket and the slip on each printer. Cancelled: the slips, then the two
    // orders' own tickets (the cancelled ones never went out).
    EXPECT_EQ(bucatarie_.lucrari(5).size(), 5u);
    EXPECT_EQ(bar_.lucrari(4).size(), 4u);
}

// "Unește": the other table's lines come as they are, with what the kitchen has of them, even
// on a ticket still on its way; its order is cancelled and its table free; the stations that have
// its pieces hear of it; only what the kitchen never had is sent, once.
TEST_F(MutareBucatiTest, MergingBringsTheLinesWithWhatTheKitchenHasOfThem) {
    const std::int64_t sursa = comandaCu(3, {kPizza, kPizza});
    ASSERT_EQ(trimiteLaBucatarie(sursa, "Masa 3", "Salon"), 1);  // waiting to print
    adaugaProdus(sursa, kCola);
    const std::int64_t aceasta = comandaCu(7, {kPizza});
    const std::vector<LinieComanda> venite = citesteLinii(sursa);

    unesteComenzi(aceasta, 3);
    const std::vector<LinieComanda> linii = citesteLinii(aceasta);
    ASSERT_EQ(linii.size(), 3u);
    for (std::size_t i = 0; i < venite.size(); ++i) {
        LinieComanda asteptata = venite[i];
        asteptata.comanda_id = aceasta;
        EXPECT_EQ(linii[i], asteptata) << asteptata.nume_produs;
    }
    const json anulata = comanda(sursa);
    EXPECT_EQ(anulata["status"], "anulata");
    EXPECT_FALSE(anulata["inchisa_la"].is_null());
    EXPECT_TRUE(citesteLinii(sursa).empty());
    EXPECT_TRUE(bazaDeDate()
                    .select("SELECT id FROM comenzi WHERE masa_id = 3 AND status = 'deschisa'")
                    .empty());
    const std::vector<std::string> mutari = bilete(aceasta, "mutare");
    ASSERT_EQ(mutari.size(), 1u);  // the bar never had the cola
    EXPECT_TRUE(contine(mutari[0], "Masa 3 \xE2\x86\x92 Masa 7\n"));
    const json unire = {{"actiune", "comenzi_unite"},
                        {"entitate_id", std::to_string(sursa)},
                        {"dupa", json{{"comanda_id", aceasta}, {"masa_id", 7}}.dump()}};
    EXPECT_EQ(bazaDeDate().select(
                  "SELECT actiune, entitate_id, dupa FROM jurnal_audit WHERE entitate = 'comanda'"),
              json::array({unire}));

    EXPECT_EQ(trimiteLaBucatarie(aceasta, "Masa 7", "Salon"), 2);
    tiparesteTot();
    for (const LinieComanda& linie : citesteLinii(aceasta)) {
        EXPECT_EQ(linie.cantitate_trimisa, linie.cantitate) << linie.nume_produs;
    }
    const auto laBucatarie = bucatarie_.lucrari(3);
    ASSERT_EQ(laBucatarie.size(), 3u);  // Masa 3's ticket, the slip, this table's own pizza
    EXPECT_TRUE(contine(text(laBucatarie[0]), "2x Pizza Margherita\n"));
    EXPECT_TRUE(contine(text(laBucatarie[2]), "1x Pizza Margherita\n"));
    ASSERT_EQ(bar_.lucrari(1).size(), 1u);
    EXPECT_TRUE(contine(text(bar_.lucrari(1)[0]), "1x Cola 0.33l\n"));
    EXPECT_EQ(trimiteLaBucatarie(aceasta, "Masa 7", "Salon"), 0);
}

// Every refusal leaves both orders, their lines, tickets, parts and the audit log as they were.
TEST_F(MutareBucatiTest, RefusalsChangeNothing) {
    BazaSql db = bazaDeDate();
    auto bonScris = [&db](std::int64_t comandaId) {
        db.execute("UPDATE comenzi SET mod_plata = 'numerar', bon_fiscal = 'bon.txt' WHERE id = $1",
                   json::array({comandaId}));
    };
    // A part of the order holding two pieces of the line, its receipt recorded.
    auto parteIncasata = [&db](const LinieComanda& linie) {
        db.execute("INSERT INTO parti_nota (comanda_id, numar, mod_plata) VALUES ($1, 1, 'card')",
                   json::array({linie.comanda_id}));
        db.execute(
            "INSERT INTO parti_nota_linii (parte_id, linie_id, bucati) SELECT MAX(id), $1, 2 FROM "
            "parti_nota",
            json::array({linie.id}));
    };
    struct Caz {
        const char* ce;
        // Prepares the orders of tables 1 to 3 and answers the refused action.
        std::function<std::function<void()>()> pregateste;
        const char* mesaj;
    };
    const std::vector<Caz> cazuri = {
        {"to its own table",
         [&] {
             const LinieComanda linie = linia(comandaCu(1, {kPizza}), kPizza.nume);
             return [=] { mutaBucati(linie.comanda_id, {{linie.id, 1}}, 1); };
         },
         kMutarePeAceeasiMasa},
        {"to a table that does not exist",
         [&] {
             const LinieComanda linie = linia(comandaCu(1, {kPizza}), kPizza.nume);
             return [=] { mutaBucati(linie.comanda_id, {{linie.id, 1}}, 999); };
         },
         kMasaNuExista},
        {"no pieces, or a count below one",
         [&] {
             const LinieComanda linie = linia(comandaCu(1, {kPizza}), kPizza.nume);
             return [=] {
                 EXPECT_THROW(mutaBucati(linie.comanda_id, {}, 2), HostError);
                 mutaBucati(linie.comanda_id, {{linie.id, 1}, {linie.id, 0}}, 2);
             };
         },
         kNimicDeMutat},
        {"from an order no longer open",
         [&] {
             const LinieComanda linie = linia(comandaCu(1, {kPizza}), kPizza.nume);
             db.execute("UPDATE comenzi SET status = 'anulata' WHERE id = $1",
                        json::array({linie.comanda_id}));
             return [=] { mutaBucati(linie.comanda_id, {{linie.id, 1}}, 2); };
         },
         kComandaNuEDeschisa},
        {"from an order whose receipt is recorded",
         [&] {
             const LinieComanda linie = linia(comandaCu(1, {kPizza}), kPizza.nume);
             bonScris(linie.comanda_id);
             return [=] { mutaBucati(linie.comanda_id, {{linie.id, 1}}, 2); };
         },
         kBonFiscalDejaScris},
        {"to an order whose receipt is recorded",
         [&] {
             const LinieComanda linie = linia(comandaCu(1, {kPizza}), kPizza.nume);
             bonScris(comandaCu(2, {kCola}));
             return [=] { mutaBucati(linie.comanda_id, {{linie.id, 1}}, 2); };
         },
         kBonFiscalMasaAleasa},
        {"more pieces than the line holds now",
         [&] {
             const std::int64_t comanda = comandaCu(1, {kPizza, kPizza, kCola});
             const std::int64_t pizza = linia(comanda, kPizza.nume).id;
             const std::int64_t cola = linia(comanda, kCola.nume).id;
             return [=] { mutaBucati(comanda, {{cola, 1}, {pizza, 3}}, 2); };
         },
         kLiniaSAschimbat},
        {"a line of another order",
         [&] {
             const std::int64_t comanda = comandaCu(1, {kPizza});
             const LinieComanda alta = linia(comandaCu(2, {kCola}), kCola.nume);
             return [=] { mutaBucati(comanda, {{alta.id, 1}}, 3); };
         },
         kLiniaSAschimbat},
        {"paid pieces, part of a line",
         [&] {
             const LinieComanda linie = linia(comandaCu(1, {kPizza, kPizza, kPizza}), kPizza.nume);
             parteIncasata(linie);
             return [=] { mutaBucati(linie.comanda_id, {{linie.id, 2}}, 2); };
         },
         kParteIncasata},
        {"paid pieces, a whole line",
         [&] {
             const LinieComanda linie = linia(comandaCu(1, {kPizza, kPizza, kPizza}), kPizza.nume);
             parteIncasata(linie);
             return [=] { mutaBucati(linie.comanda_id, {{linie.id, 3}}, 2); };
         },
         kParteIncasata},
        {"merging a table into itself",
         [&] {
             const std::int64_t comanda = comandaCu(1, {kPizza});
             return [=] { unesteComenzi(comanda, 1); };
         },
         kUnireCuAceeasiMasa},
        {"merging a free table",
         [&] {
             const std::int64_t comanda = comandaCu(1, {kPizza});
             return [=] { unesteComenzi(comanda, 2); };
         },
         kMasaFaraComanda},
        {"merging into an order whose receipt is recorded",
         [&] {
             const std::int64_t comanda = comandaCu(1, {kPizza});
             comandaCu(2, {kCola});
             bonScris(comanda);
             return [=] { unesteComenzi(comanda, 2); };
         },
         kBonFiscalDejaScris},
        {"merging an order whose receipt is recorded",
         [&] {
             const std::int64_t comanda = comandaCu(1, {kPizza});
             bonScris(comandaCu(2, {kCola}));
             return [=] { unesteComenzi(comanda, 2); };
         },
         kBonFiscalMasaAleasa},
        {"merging an order with a paid part",
         [&] {
             const std::int64_t comanda = comandaCu(1, {kCola});
             parteIncasata(linia(comandaCu(2, {kPizza, kPizza}), kPizza.nume));
             return [=] { unesteComenzi(comanda, 2); };
         },
         kParteIncasata},
    };
    auto toate = [&db] {
        json stare;
        for (const char* tabel :
             {"comenzi", "comenzi_linii", "bonuri_bucatarie", "bonuri_bucatarie_linii",
              "parti_nota_linii", "jurnal_audit", "jetoane_scriere"}) {
            stare[tabel] = db.select(std::string("SELECT * FROM ") + tabel + " ORDER BY 1, 2");
        }
        return stare;
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.ce);
        const std::function<void()> refuzata = caz.pregateste();
        const json inainte = toate();
        try {
            refuzata();
            ADD_FAILURE() << "not refused";
        } catch (const HostError& eroare) {
            EXPECT_TRUE(contine(eroare.what(), caz.mesaj)) << eroare.what();
        }
        EXPECT_EQ(toate(), inainte);
        db.execute(
            "UPDATE comenzi SET status = 'anulata' WHERE status = 'deschisa'");  // tables free
    }

    // The pieces outside a paid part still go; the paid ones stay on their line.
    const LinieComanda linie = linia(comandaCu(1, {kPizza, kPizza, kPizza}), kPizza.nume);
    parteIncasata(linie);
    const std::int64_t tinta = mutaBucati(linie.comanda_id, {{linie.id, 1}}, 2);
    EXPECT_EQ(linia(linie.comanda_id, kPizza.nume).cantitate, 2);
    EXPECT_EQ(linia(tinta, kPizza.nume).cantitate, 1);
}

}  // namespace
}  // namespace velmora
