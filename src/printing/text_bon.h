#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace velmora {

// The machine's local date and time now, broken down; the default moment of every ticket.
std::tm oraLocalaAcum();

// "05.03.2026 09:07": day, month, full year, hours and minutes of the given local moment.
std::string dataOraBon(const std::tm& moment = oraLocalaAcum());

// An amount as tickets print it: 7400 -> "74.00", -50 -> "-0.50".
std::string sumaBon(std::int64_t bani);

// The text of an item row, quantity first: (2, "Pizza") -> "2x Pizza".
std::string textArticol(std::int64_t cantitate, std::string_view nume);

// One 32-column row with `dreapta` ending at the right edge. A left text that does not leave at
// least one blank before the amount is cut and closed with ". ". Lengths count characters before
// folding, two for a character beyond the Basic Multilingual Plane, and such a character is
// never split: when the cut would fall inside it, it goes whole and one more blank follows the
// point.
std::string randCuSuma(std::string_view stanga, std::string_view dreapta);

}  // namespace velmora
