/*
 * Checks the two steps that turn stored rows into the zones of the table screen: reading rows into
 * tables, and grouping those tables by zone. The grouping tests start from tables built directly,
 * while the reading tests start from JSON text, so a failure points at one step.
 */
#include "ui/service/zone_mese.h"

#include <gtest/gtest.h>

#include "domain/comenzi/citeste_mese.h"
#include "domain/host_error.h"
#include "store/rows.h"
#include "support/rand_masa_test.h"

namespace velmora {
namespace {

using testing::masa;

// The tables of rows given as JSON, as a select would answer them.
std::vector<RandMasa> mese(const char* randuri) {
    // Text that is not valid JSON would throw the JSON library's own exception here, before any
    // row is read.
    return randuriMese(store::Rows::fromJson(nlohmann::json::parse(randuri)));
}

std::vector<std::string> numeZone(const std::vector<ZonaMese>& zone) {
    std::vector<std::string> nume;
    for (const auto& zona : zone) {
        nume.push_back(zona.nume);
    }
    return nume;
}

TEST(GrupeazaPeZone, ZonesComeInOrderOfFirstAppearanceAsExactTexts) {
    struct Caz {
        std::vector<RandMasa> mese;
        std::vector<std::string> zone;
    };
    // The last case differs only by a capital, a diacritic or a trailing space, and its five
    // tables must give five zones: names are compared exactly, with no trimming or folding.
    const std::vector<Caz> cazuri = {
        {{}, {}},
        {{masa(1, "Masa 1", "Salon"), masa(2, "Terasa 1", "Terasa"), masa(3, "Masa 2", "Salon")},
         {"Salon", "Terasa"}},
        // The table at position 0 in "Bar" brings Bar first.
        {{masa(0, "Bar 1", "Bar"), masa(1, "Masa 1", "Salon"), masa(2, "Bar 2", "Bar")},
         {"Bar", "Salon"}},
        {{masa(1, "A", "Salon"), masa(2, "B", "salon"), masa(3, "C", "Terasa"),
          masa(4, "D", "Terasă"), masa(5, "E", "Salon ")},
         {"Salon", "salon", "Terasa", "Terasă", "Salon "}},
    };
    for (const Caz& caz : cazuri) {
        EXPECT_EQ(numeZone(grupeazaPeZone(caz.mese)), caz.zone);
    }
}

TEST(GrupeazaPeZone, TablesKeepListOrderInsideTheirZone) {
    // "Bar 1" interrupts the Salon tables, yet they must end up in one zone, in the order 1, 3, 4.
    auto zone = grupeazaPeZone({masa(1, "Masa 1", "Salon"), masa(2, "Bar 1", "Bar"),
                                masa(3, "Masa 2", "Salon"), masa(4, "Masa 3", "Salon")});
    ASSERT_EQ(zone.size(), 2u);
    ASSERT_EQ(zone[0].mese.size(), 3u);
    EXPECT_EQ(zone[0].mese[0].nume, "Masa 1");
    EXPECT_EQ(zone[0].mese[1].nume, "Masa 2");
    EXPECT_EQ(zone[0].mese[2].nume, "Masa 3");
}

TEST(RanduriMese, ReadsOpenOrderAndTotal) {
    // A null order id means a free table. The total written as 7400.0 must still be read as the
    // whole number 7400.
    auto citite = mese(R"([
        {"id": 1, "nume": "Masa 1", "zona": "Salon", "pozitie": 1, "activ": 1,
         "comanda_deschisa_id": null, "total_deschis_bani": 0},
        {"id": 2, "nume": "Masa 2", "zona": "Salon", "pozitie": 2, "activ": 1,
         "comanda_deschisa_id": 7, "total_deschis_bani": 7400.0}])");
    ASSERT_EQ(citite.size(), 2u);
    EXPECT_FALSE(citite[0].ocupata());
    EXPECT_TRUE(citite[1].ocupata());
    EXPECT_EQ(*citite[1].comanda_deschisa_id, 7);
    EXPECT_EQ(citite[1].total_deschis_bani, 7400);
}

TEST(RanduriMese, RowOfAnUnexpectedShapeFailsWithAMessage) {
    // Both texts parse as JSON, so the HostError has to come from reading the rows: one id is
    // text, the other a fraction.
    EXPECT_THROW(mese(R"([{"id": "x"}])"), HostError);
    EXPECT_THROW(mese(R"([{"id": 1.5, "nume": "A"}])"), HostError);
}

}  // namespace
}  // namespace velmora
