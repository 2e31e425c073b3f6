/*
 * Checks the conversions between numbers and the text shown or typed, for money in bani,
 * quantities and byte sizes. Most tests walk a table of inputs and expected results and print the
 * input next to a mismatch, so a new case is one more row. In the parsing tables an empty optional
 * marks text that must be refused. The rows lean on the edges: signs, 64-bit limits, rounding
 * halves, and blanks or digits from outside ASCII.
 */
#include "text/formate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace velmora {
namespace {

constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax = std::numeric_limits<std::int64_t>::max();

// Bani are hundredths of a leu, so 3250 reads "32,50". From -99 to -1 the whole part is 0, which
// has no sign of its own, so the -50 and -5 rows check that the minus is not lost. kMin has no
// positive counterpart in 64 bits, so a formatter that simply negated it would overflow.
TEST(FormatBani, DisplayAndEditForms) {
    struct Caz {
        std::int64_t bani;
        const char* lei;
        const char* suma;
    };
    const Caz cazuri[] = {
        {3250, "32,50 lei", "32,50"},
        {1300, "13,00 lei", "13,00"},
        {5, "0,05 lei", "0,05"},
        {0, "0,00 lei", "0,00"},
        {1234567, "12345,67 lei", "12345,67"},
        {-150, "-1,50 lei", "-1,50"},
        {-50, "-0,50 lei", "-0,50"},
        {-5, "-0,05 lei", "-0,05"},
        {100000, "1000,00 lei", "1000,00"},
        {kMax, "92233720368547758,07 lei", "92233720368547758,07"},
        {kMin, "-92233720368547758,08 lei", "-92233720368547758,08"},
    };
    for (const Caz& c : cazuri) {
        EXPECT_EQ(formatLei(c.bani), c.lei) << c.bani;
        EXPECT_EQ(formatSuma(c.bani), c.suma) << c.bani;
    }
    EXPECT_EQ(formatBani(-50, '.'), "-0.50");
}

// A single decimal means tens of bani: "32,5" is 3250, not 3205. Signs, thousands separators and
// trailing text make the whole input invalid. Leading zeros do not count towards the size limit,
// while one ban above kMax is refused instead of wrapping round.
TEST(ParseazaPret, AcceptsCommaOrPointWithOneOrTwoDecimals) {
    struct Caz {
        const char* text;
        std::optional<std::int64_t> bani;
    };
    const Caz cazuri[] = {
        {"32,50", 3250},
        {"32.50", 3250},
        {"32,5", 3250},
        {"32", 3200},
        {" \t7,05 \n", 705},
        {"\u00A07,05\u2003", 705},  // no-break and em spaces pasted from elsewhere
        {"007,50", 750},
        {"0", 0},
        {"0000000000000000000000000000001,00", 100},
        {"92233720368547758.07", kMax},
        {",50", std::nullopt},
        {"32,", std::nullopt},
        {"32.", std::nullopt},
        {".", std::nullopt},
        {"32,505", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.000,50", std::nullopt},
        {"1,000,50", std::nullopt},
        {"32 50", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"32,5a", std::nullopt},
        {"١٢", std::nullopt},  // digits of another script are not ASCII digits
        {"92233720368547758.08", std::nullopt},
        {"92233720368547759", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Caz& c : cazuri) {
        EXPECT_EQ(parseazaPret(c.text), c.bani) << '"' << c.text << '"';
    }
}

// For example 3250 becomes "32,50" and must come back as 3250. Negative amounts are left out
// because the parser refuses a sign.
TEST(ParseazaPret, ReadsBackTheEditFormOfAnyAmountFromZeroUp) {
    for (std::int64_t bani : {std::int64_t{0}, std::int64_t{5}, std::int64_t{50},
                              std::int64_t{3250}, std::int64_t{100000}, kMax}) {
        EXPECT_EQ(parseazaPret(formatSuma(bani)), bani);
    }
}

// Unlike the price parser, this one takes the longest numeric prefix and ignores the rest: "1,2,3"
// stops at the second comma and gives 1.2. An exponent without digits is dropped, so "2e+" is 2. A
// value too small for a double becomes 0, but one too large gives no value.
TEST(CitesteCantitate, ReadsTheLeadingDecimalNumber) {
    struct Caz {
        const char* text;
        std::optional<double> valoare;
    };
    const Caz cazuri[] = {
        {"2,5", 2.5},
        {"-1,2", -1.2},
        {"+2,5", 2.5},
        {"0,250", 0.25},
        {",5", 0.5},
        {"5,", 5.0},
        {"2,5 kg", 2.5},
        {"1,2,3", 1.2},
        {"0", 0.0},
        {"  \t3.75", 3.75},
        {"1e3", 1000.0},
        {"1,5E-2x", 0.015},
        {"2e", 2.0},
        {"2e+", 2.0},
        {"0x1A", 0.0},  // a hexadecimal form is not a number: only its leading 0 is read
        {"1e-400", 0.0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {"-,e5", std::nullopt},
        {"Infinity", std::nullopt},
        {"NaN", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e99999999999999999999", std::nullopt},
    };
    for (const Caz& c : cazuri) {
        EXPECT_EQ(citesteCantitate(c.text), c.valoare) << '"' << c.text << '"';
    }
    // Zero and minus zero compare equal, so the kept sign has to be tested separately.
    EXPECT_TRUE(std::signbit(*citesteCantitate("-0")));
}

// The unit is chosen after rounding: 1048064 / 1024 is 1023,5 and stays in KB, while a value that
// would show as 1024,0 moves up one unit.
TEST(FormatOcteti, BytesBelowAKilobyteElseOneDecimalInTheLargestUnitBelow1024) {
    struct Caz {
        std::uintmax_t octeti;
        const char* text;
    };
    const Caz cazuri[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1,0 KB"},
        {1075, "1,0 KB"},  // 1,0498
        {1076, "1,1 KB"},  // 1,0508
        {1048064, "1023,5 KB"},
        {1048575, "1,0 MB"},  // 1023,999 KB rounds up into the next unit
        {1258291, "1,2 MB"},
        {(std::uintmax_t{11} << 30) / 2, "5,5 GB"},
        {std::numeric_limits<std::uintmax_t>::max(), "16,0 EB"},
    };
    for (const Caz& c : cazuri) {
        EXPECT_EQ(formatOcteti(c.octeti), c.text) << c.octeti;
    }
}

// A negative amount that rounds to zero keeps its minus, but minus zero itself is shown without
// one. The 1e21 row lies beyond the 64-bit integer range, so scaling into such an integer would
// fail it.
TEST(FormatCantitate, RoundsHalvesAwayFromZeroOnTheStoredValue) {
    struct Caz {
        double cantitate;
        const char* text;
    };
    const Caz cazuri[] = {
        {2.5, "2.500"},
        {12, "12.000"},
        {-1.2, "-1.200"},
        {0.25, "0.250"},
        {0, "0.000"},
        {-0.0, "0.000"},
        {0.3 - 0.1 - 0.2, "-0.000"},  // stock drifted just below zero
        {-0.0004, "-0.000"},
        // Exactly halfway in binary: away from zero, not to even.
        {0.0625, "0.063"},
        {-0.0625, "-0.063"},
        {1.0625, "1.063"},
        {0.1875, "0.188"},
        // Written halfway but stored just above or just below.
        {0.0005, "0.001"},
        {0.0015, "0.002"},
        {1.0005, "1.000"},
        {2.0005, "2.001"},
        {999.9995, "1000.000"},
        {std::numeric_limits<double>::denorm_min(), "0.000"},
        {1e21, "1000000000000000000000.000"},
    };
    for (const Caz& c : cazuri) {
        EXPECT_EQ(formatCantitate(c.cantitate), c.text) << c.cantitate;
    }
}

}  // namespace
}  // namespace velmora
