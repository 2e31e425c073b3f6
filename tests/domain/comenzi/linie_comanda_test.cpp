#include "domain/comenzi/linie_comanda.h"

#include <gtest/gtest.h>

#include "domain/host_error.h"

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
            {"cantitate_trimisa", 1}};
}

TEST(LinieComanda, ReadsEveryColumnOfARow) {
    LinieComanda linie = LinieComanda::fromJson(rand());
    EXPECT_EQ(linie, (LinieComanda{7, 17, 3, "Salată", 3200, 11, 2, 1}));
}

TEST(LinieComanda, RefusesAMissingOrIllTypedColumn) {
    nlohmann::json lipsa = rand();
    lipsa.erase("cantitate_trimisa");
    EXPECT_THROW(LinieComanda::fromJson(lipsa), HostError);

    nlohmann::json real = rand();
    real["pret_unitar_bani"] = 32.5;
    EXPECT_THROW(LinieComanda::fromJson(real), HostError);

    nlohmann::json nul = rand();
    nul["nume_produs"] = nullptr;
    EXPECT_THROW(LinieComanda::fromJson(nul), HostError);
}

}  // namespace
}  // namespace velmora
