/*
 * Checks how an open order lives on a table: found or created, filled by taps, marked as sent to
 * the kitchen, moved, and cancelled when empty. Each test works through the order calls and reads
 * the stored rows back, using direct SQL where a state is quicker to set than to reach. Two counts
 * run through most of it, the quantity of a line and how much of it was sent, and the sent count
 * may not exceed the quantity. Several tests pass line copies that are out of date, as a second
 * terminal would.
 */
#include "domain/comenzi/carte_comenzi.h"

#include <gtest/gtest.h>

#include "domain/baza_sql.h"
#include "support/produse_demo.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

using testing::kCola;
using testing::kPizza;
using Produs = testing::ProdusDemo;

class CarteComenziTest : public ::testing::Test {
  protected:
    // Gives the whole stored row, so two reads can be compared to show that nothing changed. An id
    // with no row makes at(0) throw.
    json comanda(std::int64_t id) {
        return bazaDeDate().select("SELECT * FROM comenzi WHERE id = $1", json::array({id})).at(0);
    }

    testing::TestHost host_;
};

TEST_F(CarteComenziTest, OpeningFindsTheOpenOrderOrCreatesOne) {
    std::int64_t id = deschideComanda(3);
    json noua = comanda(id);
    EXPECT_EQ(noua["masa_id"], 3);
    EXPECT_EQ(noua["status"], "deschisa");
    EXPECT_EQ(noua["total_bani"], 0);
    EXPECT_TRUE(noua["mod_plata"].is_null());
    EXPECT_TRUE(noua["inchisa_la"].is_null());

    adaugaProdus(id, kPizza);
    marcheazaTrimise(id);
    // A piece added after the marking raises the quantity alone, so the line reads 2 with 1 sent
    // and the new piece still waits for the kitchen.
    adaugaProdus(id, kPizza);
    EXPECT_EQ(deschideComanda(3), id);
    std::vector<LinieComanda> linii = citesteLinii(id);
    ASSERT_EQ(linii.size(), 1u);
    EXPECT_EQ(linii[0].cantitate, 2);
    EXPECT_EQ(linii[0].cantitate_trimisa, 1);
    EXPECT_NE(deschideComanda(4), id);

    // A closed or cancelled order is not found again.
    bazaDeDate().execute("UPDATE comenzi SET status = 'inchisa' WHERE id = $1", json::array({id}));
    EXPECT_NE(deschideComanda(3), id);
}

TEST_F(CarteComenziTest, TapsMergeOnProductAndPriceOnly) {
    std::int64_t id = deschideComanda(1);
    adaugaProdus(id, kPizza);
    adaugaProdus(id, kCola);
    adaugaProdus(id, kPizza);
    // A new name at the same price keeps growing the old line; a new price starts a second one.
    Produs redenumita = kPizza;
    // The line keeps the name it was started with, so the new name appears nowhere in the rows
    // read below.
    redenumita.nume = "Margherita";
    adaugaProdus(id, redenumita);
    Produs scumpita = kPizza;
    scumpita.pret_bani = 3500;
    adaugaProdus(id, scumpita);
    adaugaProdus(id, scumpita);

    std::vector<LinieComanda> linii = citesteLinii(id);
    ASSERT_EQ(linii.size(), 3u);
    // The quantity 3 is two plain taps and the one under the new name. The ids are taken from the
    // line itself, so the comparison is about the other fields.
    EXPECT_EQ(linii[0], (LinieComanda{linii[0].id, id, 1, "Pizza Margherita", 3200, 11, 3, 0}));
    EXPECT_EQ(linii[1], (LinieComanda{linii[1].id, id, 20, "Cola 0.33l", 1000, 21, 1, 0}));
    EXPECT_EQ(linii[2], (LinieComanda{linii[2].id, id, 1, "Pizza Margherita", 3500, 11, 2, 0}));
    EXPECT_LT(linii[0].id, linii[1].id);
    EXPECT_LT(linii[1].id, linii[2].id);
}

TEST_F(CarteComenziTest, MinusClampsTheSentCountAndDeletesTheLastPiece) {
    struct Caz {
        std::int64_t cantitate, trimisa, cantitateDupa, trimisaDupa;
    };
    // The sent count afterwards is the smaller of the old sent count and the new quantity: 4 with
    // 4 sent becomes 3 and 3, while 4 with 1 sent becomes 3 and still 1.
    for (Caz caz : {Caz{4, 4, 3, 3}, Caz{4, 1, 3, 1}, Caz{3, 2, 2, 2}, Caz{3, 0, 2, 0}}) {
        // The order stays open between rounds, so this finds the same one each time. Its lines are
        // deleted at the end of a round, and the next tap starts a fresh line.
        std::int64_t id = deschideComanda(2);
        adaugaProdus(id, kPizza);
        bazaDeDate().execute(
            "UPDATE comenzi_linii SET cantitate = $1, cantitate_trimisa = $2 WHERE comanda_id = $3",
            json::array({caz.cantitate, caz.trimisa, id}));
        scadeLinie(citesteLinii(id).at(0));
        LinieComanda dupa = citesteLinii(id).at(0);
        EXPECT_EQ(dupa.cantitate, caz.cantitateDupa) << caz.cantitate << "," << caz.trimisa;
        EXPECT_EQ(dupa.cantitate_trimisa, caz.trimisaDupa) << caz.cantitate << "," << caz.trimisa;
        bazaDeDate().execute("DELETE FROM comenzi_linii WHERE comanda_id = $1", json::array({id}));
    }

    std::int64_t id = deschideComanda(2);
    adaugaProdus(id, kPizza);
    adaugaProdus(id, kCola);
    marcheazaTrimise(id);
    // The pizza line has a single piece, already sent, and it is deleted all the same.
    scadeLinie(citesteLinii(id).at(0));
    std::vector<LinieComanda> ramase = citesteLinii(id);
    ASSERT_EQ(ramase.size(), 1u);
    EXPECT_EQ(ramase[0].nume_produs, "Cola 0.33l");

    // A copy read before another terminal changed the line: the stored quantity decides.
    std::int64_t alta = deschideComanda(3);
    adaugaProdus(alta, kPizza);
    LinieComanda oBucata = citesteLinii(alta).at(0);
    adaugaProdus(alta, kPizza);  // a second piece, from elsewhere
    // The copy says 1, which alone would mean deleting the line, but 2 are stored, so one piece
    // remains.
    scadeLinie(oBucata);
    ASSERT_EQ(citesteLinii(alta).size(), 1u);  // the piece added stays
    EXPECT_EQ(citesteLinii(alta).at(0).cantitate, 1);
    LinieComanda douaBucati = citesteLinii(alta).at(0);
    douaBucati.cantitate = 2;  // read before a piece was taken off elsewhere
    scadeLinie(douaBucati);
    EXPECT_TRUE(citesteLinii(alta).empty());  // deleted, never left at no piece
}

// A single terminal hears every answer of its own database: its taps store no write token.
TEST_F(CarteComenziTest, OnlyASharedDatabaseKeepsWriteTokens) {
    std::int64_t id = deschideComanda(1);
    adaugaProdus(id, kPizza);
    adaugaProdus(id, kCola);
    adaugaProdus(id, kPizza);
    // One call lowers the pizza from 2 to 1 and the next deletes the only cola, so both outcomes
    // are covered. With the three taps that makes the 5 tokens expected on PostgreSQL; opening the
    // order stores none.
    scadeLinie(citesteLinii(id).at(0));
    scadeLinie(citesteLinii(id).at(1));
    EXPECT_EQ(bazaDeDate().select("SELECT COUNT(*) AS n FROM jetoane_scriere"),
              json::array({{{"n", testing::TestHost::onPostgres() ? 5 : 0}}}));
}

TEST_F(CarteComenziTest, MarkingSentCoversTheOrderOnly) {
    std::int64_t goala = deschideComanda(5);
    marcheazaTrimise(goala);
    EXPECT_TRUE(citesteLinii(goala).empty());

    std::int64_t id = deschideComanda(6);
    std::int64_t alta = deschideComanda(7);
    adaugaProdus(id, kPizza);
    adaugaProdus(id, kPizza);
    adaugaProdus(alta, kCola);
    marcheazaTrimise(id);
    EXPECT_EQ(citesteLinii(id).at(0).cantitate_trimisa, 2);
    EXPECT_EQ(citesteLinii(alta).at(0).cantitate_trimisa, 0);
}

TEST_F(CarteComenziTest, MarkingByTicketRecordsWhatTheTicketCarried) {
    std::int64_t id = deschideComanda(1);
    adaugaProdus(id, kPizza);
    adaugaProdus(id, kPizza);
    adaugaProdus(id, kCola);
    std::vector<LinieComanda> laBon = citesteLinii(id);  // pizza 2, cola 1, nothing sent

    // While the ticket prints: one more pizza, the cola taken off, a new line started.
    adaugaProdus(id, kPizza);
    scadeLinie(laBon[1]);
    Produs apa{18, "Apa plata 0.5l", 800, 21};
    adaugaProdus(id, apa);
    // The cola line is gone by now, and its entry must pass without an error. It must not land on
    // the water line either, so a new line may not take over the id of a deleted one.
    std::vector<LinieTrimisa> bon{{laBon[0].id, 2}, {laBon[1].id, 1}};
    marcheazaTrimiseDupaBon(id, bon);
    marcheazaTrimiseDupaBon(id, bon);  // once more changes nothing

    std::vector<LinieComanda> linii = citesteLinii(id);
    ASSERT_EQ(linii.size(), 2u);
    EXPECT_EQ(linii[0].cantitate, 3);
    // The ticket carried 2 of the 3 pizzas. Marking it twice leaves 2, not 3, so the piece added
    // during printing still goes on the next ticket.
    EXPECT_EQ(linii[0].cantitate_trimisa, 2);
    EXPECT_EQ(linii[1].nume_produs, "Apa plata 0.5l");
    EXPECT_EQ(linii[1].cantitate_trimisa, 0);

    // A piece taken off during the print leaves the sent count at most the quantity.
    std::vector<LinieComanda> alBon = citesteLinii(id);
    scadeLinie(alBon[0]);
    // A copy built by hand, with no name and nothing sent, is enough to take a piece off the
    // stored line. The pizza goes from 3 with 2 sent to 2 and 2, then to 1 and 1.
    scadeLinie(LinieComanda{alBon[0].id, id, 1, "", 3200, 11, 2, 0});
    // The ticket claims 3 pizzas but 1 is left, so the sent count stops at 1.
    marcheazaTrimiseDupaBon(id, {{alBon[0].id, 3}, {alBon[1].id, 1}});
    linii = citesteLinii(id);
    EXPECT_EQ(linii[0].cantitate, 1);
    EXPECT_EQ(linii[0].cantitate_trimisa, 1);
    EXPECT_EQ(linii[1].cantitate_trimisa, 1);
}

TEST_F(CarteComenziTest, MoveIsRefusedOntoAnOccupiedTable) {
    std::int64_t id = deschideComanda(1);
    adaugaProdus(id, kPizza);
    marcheazaTrimise(id);
    std::int64_t vecina = deschideComanda(2);
    json inainte = comanda(id);

    // The neighbour's order has no lines, yet being open is enough to occupy the table. The
    // refusal is a false result, and the row stays as it was.
    EXPECT_FALSE(mutaComanda(id, 2));
    EXPECT_EQ(comanda(id), inainte);
    EXPECT_EQ(comanda(vecina)["masa_id"], 2);

    // Its own table counts as free for it; a free table takes the order whole.
    EXPECT_TRUE(mutaComanda(id, 1));
    EXPECT_TRUE(mutaComanda(id, 9));
    json mutata = comanda(id);
    EXPECT_EQ(mutata["masa_id"], 9);
    EXPECT_EQ(mutata["deschisa_la"], inainte["deschisa_la"]);
    EXPECT_EQ(citesteLinii(id).at(0).cantitate_trimisa, 1);
    // The table left behind is free again, so opening it starts a new order.
    EXPECT_NE(deschideComanda(1), id);
}

TEST_F(CarteComenziTest, OnlyAnEmptyOpenOrderIsCancelled) {
    std::int64_t cuLinii = deschideComanda(1);
    adaugaProdus(cuLinii, kCola);
    // An order with lines is left alone without an error, so the caller has to read the status to
    // know.
    anuleazaComandaGoala(cuLinii);
    EXPECT_EQ(comanda(cuLinii)["status"], "deschisa");

    std::int64_t inchisa = deschideComanda(2);
    bazaDeDate().execute("UPDATE comenzi SET status = 'inchisa' WHERE id = $1",
                         json::array({inchisa}));
    anuleazaComandaGoala(inchisa);
    EXPECT_EQ(comanda(inchisa)["status"], "inchisa");
    // The direct update set the status alone, so a closing time here would show that the
    // cancelling had touched a closed order.
    EXPECT_TRUE(comanda(inchisa)["inchisa_la"].is_null());

    std::int64_t goala = deschideComanda(3);
    anuleazaComandaGoala(goala);
    json anulata = comanda(goala);
    EXPECT_EQ(anulata["status"], "anulata");
    EXPECT_TRUE(anulata["inchisa_la"].is_string());
    EXPECT_EQ(anulata["total_bani"], 0);
    EXPECT_TRUE(anulata["mod_plata"].is_null());
}

TEST_F(CarteComenziTest, DatabaseFailuresCarryTheHostMessage) {
    // A table that does not exist breaks the reference.
    try {
        deschideComanda(999);
        // FAIL returns from the test without throwing a HostError, so the handler below cannot
        // hide a missing failure.
        FAIL() << "expected a failure";
    } catch (const HostError& eroare) {
        EXPECT_STREQ(eroare.what(),
                     "error returned from database: (code: 787) FOREIGN KEY constraint failed");
    }
}

}  // namespace
}  // namespace velmora
