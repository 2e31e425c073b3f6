/*
 * Parses the job byte by byte in one loop: text collects as cells in line_, and flushLine later
 * breaks these into rows that emitRow pads, frames and adds to out_. Style commands only change
 * the current state, while a line feed, feed, cut, printer reset or the end of the job flushes the
 * pending line. The line flags record which styles touched that line, since the current ones may
 * have changed by the time it is emitted.
 */
#include "ticket_renderer.h"

#include <algorithm>
#include <cstdio>

namespace velmora::tools {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kGs = 0x1D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kDle = 0x10;
constexpr std::uint8_t kEot = 0x04;

std::string hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "<%02X>", byte);
    return text;
}

// Bytes a UTF-8 character starting with `lead` takes; 1 for anything that is not a lead byte.
std::size_t utf8Length(std::uint8_t lead) {
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

}  // namespace

// Leaves the line flags alone: they describe text already collected, and flushLine clears them.
void TicketRenderer::reset() {
    alignment_ = 0;
    bold_ = wide_ = tall_ = false;
}

std::string TicketRenderer::render(const std::vector<std::uint8_t>& job) {
    out_.clear();
    line_.clear();
    reset();
    lineBold_ = lineWide_ = lineTall_ = false;
    out_ += "+" + std::string(kColumns, '-') + "+\n";

    const std::size_t size = job.size();
    // Past the end this gives -1, which matches no command byte, so a command cut off by the end
    // of the job falls through to the hexadecimal branch.
    auto arg = [&](std::size_t at) -> int { return at < size ? job[at] : -1; };
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t byte = job[i];
        if (byte == kEsc && arg(i + 1) == '@') {
            // Flush before the reset, so that pending text still gets the alignment it was under.
            flushLine(false);
            reset();
            i += 2;
        } else if (byte == kEsc && arg(i + 1) == 'a' && arg(i + 2) >= 0) {
            // The digits start at 48, so '1' (49) and 1 both give 1.
            alignment_ = arg(i + 2) % 48;  // both 0..2 and '0'..'2' are accepted by printers
            i += 3;
        } else if (byte == kEsc && arg(i + 1) == 'E' && arg(i + 2) >= 0) {
            bold_ = (arg(i + 2) & 1) != 0;
            i += 3;
        } else if (byte == kEsc && arg(i + 1) == 'd' && arg(i + 2) >= 0) {
            flushLine(false);
            for (int feed = 0; feed < arg(i + 2); ++feed) {
                emitRow({}, 0);
            }
            i += 3;
        } else if (byte == kGs && arg(i + 1) == '!' && arg(i + 2) >= 0) {
            // The high nibble holds the width and the low one the height: 0x10 is wide only, 0x11
            // is both.
            wide_ = ((arg(i + 2) >> 4) & 0x07) != 0;
            tall_ = (arg(i + 2) & 0x07) != 0;
            i += 3;
        } else if (byte == kGs && arg(i + 1) == 'V' && arg(i + 2) >= 0) {
            const int mode = arg(i + 2);
            const bool partial = mode == 1 || mode == '1' || mode == 66;
            flushLine(false);
            emitMarker(partial ? " partial cut " : " full cut ");
            // Modes 65 and 66 carry one more byte, skipped here so that it is not taken for text.
            i += (mode == 65 || mode == 66) ? 4 : 3;
        } else if (byte == kDle && arg(i + 1) == kEot && arg(i + 2) >= 0) {
            i += 3;  // a status request: answered by the printer, never printed
        } else if (byte == kLf) {
            flushLine(true);
            ++i;
        } else if (byte == kCr) {
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            addText(hex(byte));
            ++i;
        } else {
            // A character cut short by the end of the job keeps just the bytes that are left.
            const std::size_t length = std::min(utf8Length(byte), size - i);
            line_.push_back({std::string(job.begin() + static_cast<std::ptrdiff_t>(i),
                                         job.begin() + static_cast<std::ptrdiff_t>(i + length)),
                             wide_});
            lineBold_ = lineBold_ || bold_;
            lineWide_ = lineWide_ || wide_;
            lineTall_ = lineTall_ || tall_;
            i += length;
        }
    }
    // Text with no line feed after it would otherwise be lost.
    flushLine(false);
    out_ += "+" + std::string(kColumns, '-') + "+\n";
    return out_;
}

void TicketRenderer::addText(const std::string& text) {
    for (char c : text) {
        line_.push_back({std::string(1, c), false});
    }
}

void TicketRenderer::flushLine(bool evenIfEmpty) {
    if (line_.empty() && !evenIfEmpty) {
        return;
    }
    // Wrap as the printer does: a line holds 32 columns, a double-width character takes two.
    std::vector<Cell> row;
    int width = 0;
    for (const Cell& cell : line_) {
        const int cellWidth = cell.wide ? 2 : 1;
        // Tested before the cell is added, so no row exceeds 32 columns: after 31 narrow
        // characters a wide one would make 33 and moves to the next row.
        if (width + cellWidth > kColumns) {
            emitRow(row, width);
            row.clear();
            width = 0;
        }
        row.push_back(cell);
        width += cellWidth;
    }
    emitRow(row, width);
    line_.clear();
    lineBold_ = lineWide_ = lineTall_ = false;
}

// Width is in columns, not bytes, as UTF-8 text and wide cells make the two differ. It must not
// exceed kColumns, or the padding would go negative. Centred text of width 5 gets 13 spaces on the
// left and 14 on the right.
void TicketRenderer::emitRow(const std::vector<Cell>& cells, int width) {
    int left = 0;
    if (alignment_ == 1) {
        left = (kColumns - width) / 2;
    } else if (alignment_ == 2) {
        left = kColumns - width;
    }
    std::string row(static_cast<std::size_t>(left), ' ');
    for (const Cell& cell : cells) {
        row += cell.text;
        if (cell.wide) {
            row += ' ';
        }
    }
    row.append(static_cast<std::size_t>(kColumns - left - width), ' ');

    std::string notes;
    auto note = [&notes](const char* text) {
        notes += notes.empty() ? "  " : ", ";
        notes += text;
    };
    if (!cells.empty()) {
        if (lineBold_)
            note("bold");
        if (lineWide_ && lineTall_) {
            note("double size");
        } else if (lineWide_) {
            note("double width");
        } else if (lineTall_) {
            note("double height");
        }
    }
    out_ += "|" + row + "|" + notes + "\n";
}

void TicketRenderer::emitMarker(const std::string& label) {
    const std::size_t side = (kColumns - label.size()) / 2;
    std::string marker(side, '~');
    marker += label;
    // The right side takes the odd column: a 13-character label has 9 tildes before it and 10
    // after.
    marker.append(kColumns - marker.size(), '~');
    out_ += "|" + marker + "|\n";
}

}  // namespace velmora::tools
