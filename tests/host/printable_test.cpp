/*
 * Feeds strings to printable and compares the text it returns: control characters and bytes that
 * are not valid UTF-8 come out as visible escapes, the rest unchanged.
 */
#include "host/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::host {
namespace {

TEST(Printable, EscapesEveryControlAndStrayByteAndKeepsTheRest) {
    // The literal is split after \x9b because a hex escape swallows the hex digits after it, and
    // "a\0b" carries its length 3 because a C string would end at the zero.
    const std::pair<std::string, std::string> cases[] = {
        {"Adresă invalidă: 192.168.1.50:9100", "Adresă invalidă: 192.168.1.50:9100"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"linia 1\nlinia 2\r\tx", "linia 1\\nlinia 2\\r\\tx"},
        {"\x1b[2J\x1b]0;titlu\x07", "\\x1b[2J\\x1b]0;titlu\\x07"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "31m \xc2\x85 \xc2\xa0",
         "\\u009b31m \\u0085 \xc2\xa0"},                                   // C1, then NBSP
        {"\xff \xc3 \xc3\x28 \xe2\x82", "\\xff \\xc3 \\xc3( \\xe2\\x82"},  // not UTF-8
        {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80",
         "\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80"},
        {"Țară € 𝄞", "Țară € 𝄞"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(printable(text), shown);
    }
}

}  // namespace
}  // namespace velmora::host
