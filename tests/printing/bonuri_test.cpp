/*
 * Checks the order ticket, the bill and the test ticket against expected bytes written out by
 * hand, mostly in hex. The three full comparisons fix the layout and every command; the smaller
 * tests use contine to look for single lines where rounding out the whole ticket would add
 * nothing. Amounts go in as whole hundredths and come out with two decimals, and seara() supplies
 * a fixed time.
 */
#include "printing/bonuri.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "printing/octeti.h"
#include "printing/seara.h"

namespace velmora {
namespace {

using testing::Octeti;
using testing::seara;

// The text is copied to uint8_t first: where char is signed, a byte such as 0xE2 would be negative
// and never match. An empty text is found in any ticket that isn't empty.
bool contine(const std::vector<std::uint8_t>& bon, std::string_view text) {
    const std::vector<std::uint8_t> cautat(text.begin(), text.end());
    return std::search(bon.begin(), bon.end(), cautat.begin(), cautat.end()) != bon.end();
}

TEST(BonBucatarie, MatchesTheWorkedExampleByteForByte) {
    const auto bon =
        bonBucatarie("Masa 3", "Salon", {{"Pizza Margherita", 2}, {"Cola 0.33l", 1}}, seara());
    const auto asteptat =
        Octeti()({0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1D, 0x21, 0x11, 0x1B, 0x45, 0x01})(
            {0x43, 0x4F, 0x4D, 0x41, 0x4E, 0x44, 0x41, 0x0A})({0x1D, 0x21, 0x00, 0x1B, 0x45, 0x00})(
            {0x4D, 0x61, 0x73, 0x61, 0x20, 0x33, 0x20, 0xE2, 0x80, 0x94, 0x20, 0x53, 0x61, 0x6C,
             0x6F, 0x6E, 0x0A})({0x31, 0x34, 0x2E, 0x31, 0x32, 0x2E, 0x32, 0x30, 0x32, 0x35, 0x20,
                                 0x32, 0x31, 0x3A, 0x30, 0x35, 0x0A})({0x1B, 0x61, 0x00})
            .repetat(0x2D, 32)({0x0A})({0x1D, 0x21, 0x11})({0x32, 0x78, 0x20})("Pizza Margherita")(
                {0x0A})({0x31, 0x78, 0x20})("Cola 0.33l")({0x0A})({0x1D, 0x21, 0x00})
            .repetat(0x2D, 32)({0x0A})({0x1B, 0x64, 0x03, 0x1D, 0x56, 0x42, 0x00})
            .lista();
    // Checks the expected bytes themselves, so a slip in the long list shows up apart from a fault
    // in the ticket.
    EXPECT_EQ(asteptat.size(), 175u);
    EXPECT_EQ(bon, asteptat);
}

TEST(NotaDePlata, MatchesTheWorkedExampleByteForByte) {
    // Each item line is filled to 32 columns: 19 for "2x Pizza Margherita", 8 blanks and 5 for
    // "64.00". The amount is 2 x 3200 = 6400 hundredths.
    const auto bon = notaDePlata("Masa 3", {{"Pizza Margherita", 2, 3200}, {"Cola 0.33l", 1, 1000}},
                                 7400, seara());
    const auto asteptat =
        Octeti()({0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1B, 0x45, 0x01})("NOTA DE PLATA")({0x0A})(
            {0x1B, 0x45, 0x00})({0x4D, 0x61, 0x73, 0x61, 0x20, 0x33, 0x0A})("14.12.2025 21:05")(
            {0x0A})({0x1B, 0x61, 0x00})
            .repetat(0x2D, 32)({0x0A})("2x Pizza Margherita")
            .repetat(0x20, 8)({0x36, 0x34, 0x2E, 0x30, 0x30, 0x0A})("1x Cola 0.33l")
            .repetat(0x20, 14)({0x31, 0x30, 0x2E, 0x30, 0x30, 0x0A})
            .repetat(0x2D, 32)({0x0A})({0x1B, 0x45, 0x01, 0x1D, 0x21, 0x11})(
                {0x54, 0x4F, 0x54, 0x41, 0x4C, 0x20, 0x37, 0x34, 0x2E, 0x30, 0x30, 0x0A})(
                {0x1D, 0x21, 0x00, 0x1B, 0x45, 0x00, 0x0A})({0x1B, 0x61, 0x01})(
                "Nu tine loc de bon fiscal.")({0x0A})({0x1B, 0x64, 0x03, 0x1D, 0x56, 0x42, 0x00})
            .lista();
    EXPECT_EQ(asteptat.size(), 246u);
    EXPECT_EQ(bon, asteptat);
}

TEST(NotaDePlata, PrintsLineAmountsAndTheGivenTotalOnly) {
    const auto bon = notaDePlata("Terasă 2", {{"Salată de vară", 10, 1600}}, 123456, seara());
    EXPECT_TRUE(contine(bon, "Terasa 2\n"));
    // The blanks are counted on the folded name: 18 + 8 + 6 = 32. Counted on the UTF-8 bytes of
    // the original, where each ă takes two, there would be 6.
    EXPECT_TRUE(contine(bon, "10x Salata de vara" + std::string(8, ' ') + "160.00\n"));
    EXPECT_TRUE(contine(bon, "\x1D\x21\x11TOTAL 1234.56\n"));  // the argument, not 160.00
    EXPECT_FALSE(contine(bon, "16.00"));                       // no price per piece
}

TEST(BonBucatarie, FoldsNamesButNotTheDash) {
    const auto bon = bonBucatarie("Masa 1", "Terasă", {{"Ciorbă de burtă", 3}}, seara());
    // Names lose their diacritics, but the dash belongs to the ticket's own layout and keeps its
    // three bytes.
    EXPECT_TRUE(contine(bon, "Masa 1 \xE2\x80\x94 Terasa\n"));
    // The literal is split after \x11 because a hex escape takes in all the hex digits that
    // follow, and the 3 of "3x" would become part of it.
    EXPECT_TRUE(contine(bon,
                        "\x1D\x21\x11"
                        "3x Ciorba de burta\n\x1D\x21"));
}

// No return to left alignment is expected before the feed and cut, unlike on the other tickets.
TEST(BonDeTest, StaysCentredAndCuts) {
    const auto asteptat =
        Octeti()({0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1B, 0x45, 0x01})("Velmora\n")({0x1B, 0x45, 0x00})(
            "Bon de test ")({0xE2, 0x80, 0x94})(" imprimanta functioneaza.\n")(
            "14.12.2025 21:05\n")({0x1B, 0x64, 0x03, 0x1D, 0x56, 0x42, 0x00})
            .lista();
    EXPECT_EQ(bonDeTest(seara()), asteptat);
}

}  // namespace
}  // namespace velmora
