/*
 * Checks how text from a form is cleaned and how a typed position becomes a number. Neither
 * function refuses its input: invalid bytes turn into replacement characters, and text without a
 * leading integer counts as 0.
 */
#include "text/text_formular.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace velmora {
namespace {

TEST(TextFormular, StripRemovesBlanksAtBothEndsOnly) {
    EXPECT_EQ(stripAlb("  Supă  de  linte \t\n"), "Supă  de  linte");
    EXPECT_EQ(stripAlb("\u00a0Terasă\u3000"), "Terasă");
    EXPECT_EQ(stripAlb(" \t "), "");
    EXPECT_EQ(stripAlb("ă"), "ă");
    // Each bad byte gets its own replacement: one for \xff, one for \xc3, which lacks its
    // continuation byte, and three for the encoded surrogate.
    EXPECT_EQ(stripAlb(" a\xff\xc3(\xed\xa0\x80 "),
              "a\uFFFD\uFFFD(\uFFFD\uFFFD\uFFFD");  // bytes that are not UTF-8
}

TEST(TextFormular, PositionIsTheLeadingInteger) {
    const std::vector<std::pair<const char*, std::int64_t>> cazuri = {
        {"abc", 0}, {"", 0},  {"12abc", 12}, {"-3", -3}, {" \t+7", 7},
        {"5.9", 5}, {"-", 0}, {"- 4", 0},    {"007", 7}, {"1e3", 1},
    };
    for (const auto& [text, asteptat] : cazuri) {
        EXPECT_EQ(citestePozitie(text), asteptat) << "'" << text << "'";
    }
    EXPECT_EQ(citestePozitie("99999999999999999999999"), std::numeric_limits<std::int64_t>::max());
    // The lower limit is minus the maximum, one above the smallest 64-bit value.
    EXPECT_EQ(citestePozitie("-99999999999999999999999"),
              -std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace velmora
