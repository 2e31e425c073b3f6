/*
 * Turns a JSON row into an order line through the store's row type, expecting equal fields from a
 * full row and a HostError when one column is bad.
 */
#include "domain/comenzi/linie_comanda.h"

#include <gtest/gtest.h>

#include "domain/host_error.h"
#include "store/rows.h"

namespace velmora {
namespace {

nlohmann::json rand() {
    return {{"id", 7},
            {"comanda_id", 17},
            {"produs_id", 3},
            {"nume_produs", "Salată"},
            {"pret_unitar_bani", 3200},
            {"cota_tva", 11},
            {"cantitate", 2},
            {"cantitate_trimisa", 1},
            {"nota", "fără ceapă"},
            {"cantitate_in_bon", 2}};
}

// The row as a select would answer it.
LinieComanda citeste(const nlohmann::json& rand) {
    return LinieComanda::fromRow(store::Rows::fromJson(nlohmann::json::array({rand})).front());
}

TEST(LinieComanda, ReadsEveryColumnOfARow) {
    LinieComanda linie = citeste(rand());
    EXPECT_EQ(linie, (LinieComanda{7, 17, 3, "Salată", 3200, 11, 2, 1, "fără ceapă", 2}));
    // One piece sent and two on a ticket give 2 here, not their sum of 3.
    EXPECT_EQ(linie.laBucatarie(), 2);
}

TEST(LinieComanda, RefusesAMissingOrIllTypedColumn) {
    // Each case spoils one column of a fresh full row, so nothing else can cause the throw.
    nlohmann::json lipsa = rand();
    lipsa.erase("cantitate_trimisa");
    EXPECT_THROW(citeste(lipsa), HostError);

    nlohmann::json real = rand();
    // A fractional price must throw, not be cut to 32.
    real["pret_unitar_bani"] = 32.5;
    EXPECT_THROW(citeste(real), HostError);

    nlohmann::json nul = rand();
    // The key stays present, unlike the erased column above.
    nul["nume_produs"] = nullptr;
    EXPECT_THROW(citeste(nul), HostError);
}

}  // namespace
}  // namespace velmora
