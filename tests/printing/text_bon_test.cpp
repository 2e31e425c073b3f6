/*
 * Checks the text pieces a receipt is made of: the date and time, an amount in bani written with
 * two decimals, and a row of 32 columns with a left text and an amount at the right edge.
 */
#include "printing/text_bon.h"

#include <gtest/gtest.h>

#include "text/utf8.h"

namespace velmora {
namespace {

// Takes calendar values and shifts them to what std::tm holds: March 2026 becomes month 2, year
// 126.
std::tm moment(int zi, int luna, int an, int ora, int minut) {
    std::tm t{};
    t.tm_mday = zi;
    t.tm_mon = luna - 1;
    t.tm_year = an - 1900;
    t.tm_hour = ora;
    t.tm_min = minut;
    return t;
}

TEST(DataOraBon, PadsDayMonthHoursAndMinutes) {
    EXPECT_EQ(dataOraBon(moment(5, 3, 2026, 9, 7)), "05.03.2026 09:07");
    EXPECT_EQ(dataOraBon(moment(14, 12, 2025, 21, 5)), "14.12.2025 21:05");
    EXPECT_EQ(dataOraBon(moment(31, 1, 2030, 0, 0)), "31.01.2030 00:00");
    EXPECT_EQ(dataOraBon(moment(1, 12, 2029, 23, 59)), "01.12.2029 23:59");
}

TEST(SumaBon, WritesAPointAndTwoDecimals) {
    // -50 is the case where the whole part is 0 and carries no sign, so the minus has to be
    // written separately.
    const std::pair<std::int64_t, const char*> cazuri[] = {
        {7400, "74.00"}, {5, "0.05"}, {123456, "1234.56"}, {-150, "-1.50"},
        {-50, "-0.50"},  {0, "0.00"}, {16000, "160.00"},
    };
    for (const auto& [bani, text] : cazuri) {
        EXPECT_EQ(sumaBon(bani), text) << bani;
    }
}

TEST(RandCuSuma, PutsTheAmountAtTheRightEdgeAndCutsWhatDoesNotFit) {
    const std::string l26(26, 'a');
    const std::string l27(27, 'b');
    struct Caz {
        std::string stanga;
        std::string dreapta;
        std::string rand;
    };
    // With a five-character amount the left text has 26 columns, as one space must remain. A
    // longer text keeps at most 25 and gets a point: 25 + 1 + 1 + 5 = 32. In the 24 c's and emoji
    // with x, the emoji would straddle column 25, so it is dropped whole and a second space fills
    // the row.
    const Caz cazuri[] = {
        {"2x Pizza Margherita", "64.00", "2x Pizza Margherita        64.00"},
        {l26, "12.00", l26 + " 12.00"},
        {l27, "12.00", std::string(25, 'b') + ". 12.00"},  // a gap of 0 is cut too
        {"1x Pizza Quattro Formaggi extra mare", "42.00", "1x Pizza Quattro Formaggi. 42.00"},
        {"", "0.00", std::string(28, ' ') + "0.00"},
        // Diacritics count one each before folding (the builder folds them when printing).
        {"1x Salată", "18.00", "1x Salată" + std::string(18, ' ') + "18.00"},
        {std::string(12, 'x') + "ăâîșțĂÂÎȘȚŞŢşţ", "12.00",
         std::string(12, 'x') + "ăâîșțĂÂÎȘȚŞŢşţ" + " 12.00"},
        {std::string(13, 'x') + "ăâîșțĂÂÎȘȚŞŢşţ", "12.00",
         std::string(13, 'x') + "ăâîșțĂÂÎȘȚŞŢ" + ". 12.00"},
        // A character beyond the BMP counts two and is never split.
        {std::string(24, 'c') + "😀", "12.00", std::string(24, 'c') + "😀 12.00"},
        {std::string(24, 'c') + "😀x", "12.00", std::string(24, 'c') + ".  12.00"},
        {std::string(23, 'c') + "😀xy", "12.00", std::string(23, 'c') + "😀. 12.00"},
    };
    for (const Caz& c : cazuri) {
        const std::string rand = randCuSuma(c.stanga, c.dreapta);
        EXPECT_EQ(rand, c.rand) << c.stanga;
        // The emoji rows reach 32 only because the emoji is counted as two.
        EXPECT_EQ(utf8::lungime(rand), 32u) << rand;
    }
}

TEST(RandCuSuma, AnAmountWiderThanTheRowLeavesNoLeftText) {
    // The amount is kept whole even though ". " and 31 digits make 33 characters, one more than a
    // row.
    EXPECT_EQ(randCuSuma("TOTAL", std::string(31, '9')), ". " + std::string(31, '9'));
}

}  // namespace
}  // namespace velmora
