/*
 * Runs verificaNir over a table of header fields and entered rows, and compares each result with
 * either the refusal text or the parsed lines.
 */
#include "ui/inventory/verificare_nir.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// One text covers a missing ingredient, a missing, zero, negative or unreadable quantity, and a
// price with three decimals.
const char kRanduri[] = "Verifică rândurile: ingredient, cantitate pozitivă și preț valid.";

TEST(VerificaNir, RulesInOrderAndTheLinesTheRowsBecome) {
    const RandNir bun{1, "2,5", "12,40"};
    struct Caz {
        std::string numar;
        std::string furnizor;
        std::vector<RandNir> randuri;
        VerificareNir rezultat;
    };
    // A row with neither ingredient nor quantity is skipped even if it has a price, so the last
    // case turns five rows into three lines: "12,40" becomes 1240 and a blank price 0.
    const std::vector<Caz> cazuri = {
        {" ", "F", {bun}, std::string("Numărul NIR / facturii e obligatoriu.")},
        {"1", " \t", {bun}, std::string("Furnizorul e obligatoriu.")},
        {"1", "F", {{}, {std::nullopt, " ", "5"}}, std::string("Adaugă cel puțin un rând.")},
        {"1", "F", {bun, {1, "", ""}}, std::string(kRanduri)},
        {"1", "F", {bun, {std::nullopt, "2", ""}}, std::string(kRanduri)},
        {"1", "F", {bun, {1, "0", ""}}, std::string(kRanduri)},
        {"1", "F", {bun, {1, "-1", ""}}, std::string(kRanduri)},
        {"1", "F", {bun, {1, "2", "12,345"}}, std::string(kRanduri)},
        {"1", "F", {{1, "x", ""}, {}}, std::string(kRanduri)},
        {"1",
         "F",
         {bun, {}, {std::nullopt, "", "9,99"}, {2, "3", " "}, {1, "0,5 kg", "7"}},
         std::vector<LinieNir>{{1, 2.5, 1240}, {2, 3, 0}, {1, 0.5, 700}}},
    };
    for (const Caz& caz : cazuri) {
        EXPECT_EQ(verificaNir(caz.numar, caz.furnizor, caz.randuri), caz.rezultat)
            << caz.numar << "|" << caz.furnizor << "|" << caz.randuri.size();
    }
}

}  // namespace
}  // namespace velmora
