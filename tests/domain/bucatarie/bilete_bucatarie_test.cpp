#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/statii.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/json_rand.h"
#include "domain/setari.h"
#include "support/produse_demo.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

using testing::kCola;
using testing::kPizza;

// A kept ticket as the tests read it: kind, station and the text of its bytes.
struct Bilet {
    std::string tip;
    std::string statie;
    std::string text;
};

std::vector<Bilet> bilete(std::int64_t comandaId) {
    std::vector<Bilet> toate;
    for (const store::Row rand : bazaDeDate().select(
             "SELECT tip, statie_nume, octeti FROM bonuri_bucatarie WHERE comanda_id = $1 ORDER "
             "BY id",
             json::array({comandaId}))) {
        const std::vector<std::uint8_t> octeti = octetiDinHex(json_rand::text(rand, "octeti"));
        toate.push_back({json_rand::text(rand, "tip"), json_rand::text(rand, "statie_nume"),
                         std::string(octeti.begin(), octeti.end())});
    }
    return toate;
}

bool contine(const std::string& text, const std::string& parte) {
    return text.find(parte) != std::string::npos;
}

class BileteBucatarieTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9");
        salveazaStatie({0, "Bar", "127.0.0.1:10", "", 1}, std::nullopt);
        bazaDeDate().execute(
            "UPDATE categorii SET statie_id = (SELECT MAX(id) FROM statii) WHERE id = 7");
    }

    testing::TestHost host_;
};

// A station hears of every change to pieces it has, even while their ticket is still on its
// way: a piece taken back (ANULARE), the order moved (MUTARE), a note changed (MODIFICARE).
// Pieces it has not had change nothing on paper.
TEST_F(BileteBucatarieTest, EachStationHearsOfChangesToThePiecesItHas) {
    const std::int64_t comanda = deschideComanda(3);
    adaugaProdus(comanda, kPizza);
    adaugaProdus(comanda, kPizza);
    adaugaProdus(comanda, kCola);
    ASSERT_EQ(trimiteLaBucatarie(comanda, "Masa 3", "Salon"), 2);
    adaugaProdus(comanda, kCola);  // not sent yet

    std::vector<LinieComanda> linii = citesteLinii(comanda);
    ASSERT_EQ(linii.size(), 2u);
    scadeLinie(linii[1]);  // the unsent Cola: no slip
    EXPECT_EQ(bilete(comanda).size(), 2u);
    scadeLinie(linii[0]);  // a Pizza the kitchen has
    std::vector<Bilet> dupa = bilete(comanda);
    ASSERT_EQ(dupa.size(), 3u);
    EXPECT_EQ(dupa[2].tip, "anulare");
    EXPECT_EQ(dupa[2].statie, kStatieImplicita);
    EXPECT_TRUE(contine(dupa[2].text, "ANULARE"));
    EXPECT_TRUE(contine(dupa[2].text, "1x Pizza Margherita"));
    EXPECT_EQ(citesteLinii(comanda).at(0).cantitate, 1);

    // The note of a line the kitchen has: its station gets the new note.
    seteazaNota(citesteLinii(comanda).at(0), "  fără ceapă ");
    dupa = bilete(comanda);
    ASSERT_EQ(dupa.size(), 4u);
    EXPECT_EQ(dupa[3].tip, "modificare");
    EXPECT_TRUE(contine(dupa[3].text, "MODIFICARE"));
    EXPECT_TRUE(contine(dupa[3].text, "1x Pizza Margherita\n"));
    EXPECT_TRUE(contine(dupa[3].text, "  * fara ceapa\n"));
    EXPECT_EQ(citesteLinii(comanda).at(0).nota, "fără ceapă");
    seteazaNota(citesteLinii(comanda).at(0), "fără ceapă");  // the same note: nothing new
    EXPECT_EQ(bilete(comanda).size(), 4u);
    EXPECT_THROW(seteazaNota(citesteLinii(comanda).at(0), std::string(61, 'a')), HostError);

    // A line with a note takes no more taps: the next Pizza is a line of its own, and its
    // ticket carries each line with its note.
    adaugaProdus(comanda, kPizza);
    linii = citesteLinii(comanda);
    ASSERT_EQ(linii.size(), 3u);
    EXPECT_EQ(linii[2].nota, "");
    EXPECT_EQ(linii[2].cantitate, 1);

    // Moving the order tells both stations that had pieces of it.
    ASSERT_TRUE(mutaComanda(comanda, 7));
    dupa = bilete(comanda);
    ASSERT_EQ(dupa.size(), 6u);
    for (const Bilet& bilet : {dupa[4], dupa[5]}) {
        EXPECT_EQ(bilet.tip, "mutare");
        EXPECT_TRUE(contine(bilet.text, "Masa 3 \xE2\x86\x92 Masa 7"));
    }
    EXPECT_NE(dupa[4].statie, dupa[5].statie);
    EXPECT_TRUE(mutaComanda(comanda, 7));  // already there: nothing moves, no slip
    EXPECT_EQ(bilete(comanda).size(), 6u);
}

// A send that reaches no configured printer keeps nothing: the pieces stay to be sent.
TEST_F(BileteBucatarieTest, ASendWithoutAPrinterKeepsNothing) {
    scrieSetare(kImprimantaBucatarieAdresa, "");
    const std::int64_t comanda = deschideComanda(4);
    adaugaProdus(comanda, kPizza);
    EXPECT_THROW(trimiteLaBucatarie(comanda, "Masa 4", "Salon"), HostError);
    EXPECT_TRUE(bilete(comanda).empty());
    EXPECT_EQ(citesteLinii(comanda).at(0).laBucatarie(), 0);
}

}  // namespace
}  // namespace velmora
