#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::tools {

// Turns one ESC/POS job into plain text that shows how a 32-column printer would lay it out:
// alignment applied, long lines wrapped, double-width text spread over two columns per
// character, bold and double size named at the right of each line, feeds and cuts marked.
// Commands it does not know are shown as hexadecimal bytes in the text.
class TicketRenderer {
  public:
    static constexpr int kColumns = 32;

    std::string render(const std::vector<std::uint8_t>& job);

  private:
    struct Cell {
        std::string text;  // one character, UTF-8
        bool wide = false;
    };

    void reset();
    void addText(const std::string& text);
    void flushLine(bool evenIfEmpty);
    void emitRow(const std::vector<Cell>& cells, int width);
    void emitMarker(const std::string& label);

    std::string out_;
    std::vector<Cell> line_;
    int alignment_ = 0;
    bool bold_ = false;
    bool wide_ = false;
    bool tall_ = false;
    bool lineBold_ = false;
    bool lineWide_ = false;
    bool lineTall_ = false;
};

}  // namespace velmora::tools
