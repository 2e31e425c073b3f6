// A bill divided by pieces on one terminal, at an edge the crash and race tests do not reach: an
// order whose pieces left unpaid come off their lines, or go to another table, once the others
// are paid.

#include <gtest/gtest.h>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/mutare_bucati.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "domain/setari.h"
#include "support/divided_payment_crash_check.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

// Once the parts paid hold every piece left, because the pieces not yet paid were taken off their
// lines or moved to another table, the order closes then with its paid parts: otherwise the part
// left would be empty, the whole bill refused as divided and an order with lines could not be
// cancelled, so the table would stay taken and the paid pieces' sale out of the day's orders.
TEST(PartiPlatite, NoOrderStaysOpenWithEveryPieceLeftPaid) {
    // Where the cola is, and whether it is taken off or moved to another table.
    const struct {
        const char* cum;
        bool inParte;
        bool mutata;
    } cazuri[] = {{"the cola in no part, taken off", false, false},
                  {"the cola in the other part, taken off", true, false},
                  {"the cola in the other part, moved to table 5", true, true}};
    for (const auto& caz : cazuri) {
        SCOPED_TRACE(caz.cum);
        testing::TestHost host;
        const std::filesystem::path fiscal = host.scratch("fiscal");
        scrieSetare(kFolderBonFiscal, fiscal.string());
        const std::int64_t id = deschideComanda(3);
        adaugaProdus(id, 1, "Pizza Margherita", 3200, 11);
        adaugaProdus(id, 1, "Pizza Margherita", 3200, 11);
        adaugaProdus(id, 20, "Cola 0.33l", 1000, 21);
        const std::vector<LinieComanda> linii = citesteLinii(id);
        seteazaParti(id, 2);
        mutaInParte(id, linii[0].id, 0, 1, 2);
        if (caz.inParte) {
            mutaInParte(id, linii[1].id, 0, 2, 1);
        }
        ASSERT_TRUE(incaseazaParte(id, "Masa 3", 1, "card", std::nullopt).incasata);

        if (caz.mutata) {
            mutaBucati(id, {{linii[1].id, 1}}, 5);
        } else {
            scadeLinie(citesteLinii(id).at(1));
        }
        // Nothing is left to sell: whatever the screen then tries must not leave the order open.
        incaseazaParte(id, "Masa 3", 2, "card", std::nullopt);
        incaseazaComanda(id, "Masa 3", "card", std::nullopt);

        const json comanda =
            bazaDeDate()
                .select("SELECT status, total_bani, mod_plata FROM comenzi WHERE id = $1",
                        json::array({id}))
                .at(0);
        EXPECT_EQ(comanda,
                  (json{{"status", "inchisa"}, {"total_bani", 6400}, {"mod_plata", "card"}}));
        // The cola's own order, moved, is left for its table to cash.
        testing::DividedPaymentCrashCheck verificare(testing::CrashOperation::PartPayment, fiscal);
        testing::CrashReport raport;
        verificare.checkOrders(raport, true);
        EXPECT_EQ(raport.inconsistencies, 0);
    }
}

}  // namespace
}  // namespace velmora
