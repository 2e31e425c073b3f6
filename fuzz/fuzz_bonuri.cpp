// The printed tickets with table, zone and product names as anyone may have typed them. The bytes
// are read back the way the printer reads them: every escape must be one of the builder's own
// commands (a name never becomes a printer command or an extra line), the text sent is valid
// UTF-8 whenever the names were, and every line the layouts fit to the paper (separators, bill
// rows, the total, the fixed texts) takes at most 32 columns, a character one column, two at
// double width. Kitchen items at double size and the table line are left to wrap on the printer.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "printing/bon_esc_pos.h"
#include "printing/bonuri.h"
#include "printing/fara_diacritice.h"
#include "printing/text_bon.h"
#include "support/check.h"
#include "support/fuzz_input.h"
#include "support/utf8_check.h"

namespace velmora::fuzz {
namespace {

constexpr std::uint8_t kEsc = BonEscPos::ESC;
constexpr std::uint8_t kGs = BonEscPos::GS;
constexpr std::size_t kColumns = BonEscPos::kLatime;

struct PrintedLine {
    std::string text;
    bool wide = false;  // some of it printed at double width
};

// The lines of a ticket as the printer takes them apart; breaks the rules on an unknown escape,
// a control byte inside a line, or text left without its line feed.
std::vector<PrintedLine> printedLines(const std::vector<std::uint8_t>& bytes) {
    std::vector<PrintedLine> lines;
    PrintedLine current;
    bool wide = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t b = bytes[i];
        const int next = i + 1 < bytes.size() ? bytes[i + 1] : -1;
        const bool hasArgument = i + 2 < bytes.size();
        if (b == kEsc && next == '@') {
            i += 2;
        } else if (b == kEsc && (next == 'a' || next == 'E' || next == 'd') && hasArgument) {
            i += 3;
        } else if (b == kGs && next == '!' && hasArgument) {
            wide = ((bytes[i + 2] >> 4) & 0x07) != 0;
            i += 3;
        } else if (b == kGs && next == 'V' && i + 3 < bytes.size() && bytes[i + 2] == 66) {
            i += 4;
        } else if (b == 0x0A) {
            lines.push_back(current);
            current = {};
            ++i;
        } else {
            FUZZ_CHECK(b >= 0x20 && b != 0x7F, "no control byte inside the text of a line",
                       "byte " + std::to_string(b) + " after '" + current.text + "'");
            current.text += static_cast<char>(b);
            current.wide = current.wide || wide;
            ++i;
        }
    }
    FUZZ_CHECK(current.text.empty(), "every line ends with a line feed", current.text);
    return lines;
}

void checkFits(const PrintedLine& line, std::string_view which) {
    const std::size_t columns = codePoints(line.text) * (line.wide ? 2 : 1);
    FUZZ_CHECK(columns <= kColumns, std::string(which) + " fits 32 columns",
               line.text + " (" + std::to_string(columns) + " columns)");
}

void checkText(const std::vector<PrintedLine>& lines, bool namesValid) {
    for (const PrintedLine& line : lines) {
        FUZZ_CHECK(!namesValid || isValidUtf8(line.text), "valid names give valid UTF-8",
                   line.text);
    }
}

// UTF-16 code units of valid UTF-8, counted apart from the program's own helper.
std::size_t utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        units += (b & 0xC0) == 0x80 ? 0 : (b >= 0xF0 ? 2 : 1);
    }
    return units;
}

// randCuSuma: 32 units with the amount at the right edge; the left text whole with blanks, or a
// leading piece of it, a point and blanks.
void checkRow(const std::string& left, const std::string& amount) {
    const std::string row = randCuSuma(left, amount);
    FUZZ_CHECK(isValidUtf8(row), "a row of valid texts is valid UTF-8", row);
    FUZZ_CHECK(utf16Units(row) == kColumns, "a row is 32 characters wide", row);
    FUZZ_CHECK(row.size() >= amount.size() && row.ends_with(amount), "the amount ends the row",
               row);
    const std::string body = row.substr(0, row.size() - amount.size());
    if (utf16Units(left) + utf16Units(amount) < kColumns) {
        FUZZ_CHECK(
            body.starts_with(left) && body.find_first_not_of(' ', left.size()) == std::string::npos,
            "a left text that fits is followed by blanks only", row);
        return;
    }
    const std::size_t point = body.find_last_not_of(' ');
    FUZZ_CHECK(point != std::string::npos
                   ? body[point] == '.' && left.starts_with(body.substr(0, point))
                   : false,
               "a left text that does not fit is cut and closed with a point", row);
    FUZZ_CHECK(point + 1 < body.size(), "a blank separates the point from the amount", row);
}

std::tm momentFrom(FuzzInput& input) {
    // Any instant from year 1 to 9999, so the date keeps its sixteen characters.
    const std::time_t seconds = input.integer(-62135596800, 253402300799);
    std::tm moment{};
    gmtime_r(&seconds, &moment);
    return moment;
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    FuzzInput input(data, size);
    const std::uint8_t mode = input.byte();
    // Most inputs get their names made valid, so the UTF-8 rule is checked on them; the others
    // pass raw bytes, which must only never break the layout.
    const bool namesValid = (mode & 3) != 0;
    auto name = [&] { return namesValid ? repairedUtf8(input.text()) : input.text(); };

    const std::string masa = name();
    const std::string zona = name();
    const std::int64_t total = input.integer(-1, 999'999'999);  // below 10 million lei
    const std::tm moment = momentFrom(input);
    std::vector<ArticolBucatarie> bucatarie;
    std::vector<ArticolNota> nota;
    const int count = input.byte() % 9;
    for (int i = 0; i < count; ++i) {
        const std::string nume = name();
        const std::int64_t cantitate = input.integer(1, 100'000);
        const std::int64_t pret = input.integer(0, 1'000'000'000);
        bucatarie.push_back({nume, cantitate});
        nota.push_back({nume, cantitate, pret});
    }

    const std::string folded = faraDiacritice(masa);
    FUZZ_CHECK(faraDiacritice(folded) == folded, "folding twice changes nothing", folded);
    if (namesValid) {
        FUZZ_CHECK(isValidUtf8(folded) && codePoints(folded) == codePoints(masa),
                   "folding keeps valid text valid, one character for one", folded);
    }

    const auto kitchen = printedLines(bonBucatarie(masa, zona, bucatarie, moment));
    FUZZ_CHECK(kitchen.size() == 5 + bucatarie.size(), "names add no line to the kitchen ticket",
               std::to_string(kitchen.size()) + " lines");
    checkText(kitchen, namesValid);
    checkFits(kitchen[0], "COMANDA");
    checkFits(kitchen[2], "the date");
    checkFits(kitchen[3], "the separator");
    checkFits(kitchen.back(), "the separator");

    const auto bill = printedLines(notaDePlata(masa, nota, total, moment));
    FUZZ_CHECK(bill.size() == 8 + nota.size(), "names add no line to the bill",
               std::to_string(bill.size()) + " lines");
    checkText(bill, namesValid);
    for (std::size_t i = 0; i < bill.size(); ++i) {
        if (i != 1) {  // the table's name is not cut
            checkFits(bill[i], "a bill line");
        }
    }
    for (const ArticolNota& articol : nota) {
        if (namesValid) {
            checkRow(std::to_string(articol.cantitate) + "x " + articol.nume,
                     sumaBon(articol.cantitate * articol.pret_unitar_bani));
        }
    }

    const auto test = printedLines(bonDeTest(moment));
    FUZZ_CHECK(test.size() == 3, "the test ticket has its three lines");
    checkFits(test[2], "the date");
    return 0;
}
