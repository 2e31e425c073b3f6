#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/row.h"

// Reading fields of a database row (a select's row, keyed by column name). Integers may arrive as
// whole floating-point numbers (an expression's result); a missing column or a value of another
// kind throws HostError naming the column, so a load fails with a message instead of a crash.
namespace velmora::json_rand {

std::int64_t intreg(const store::Row& rand, const char* coloana);
std::optional<std::int64_t> intregOptional(const store::Row& rand, const char* coloana);
std::string text(const store::Row& rand, const char* coloana);
// A text column that may be NULL: NULL reads as the empty text.
std::string textOptional(const store::Row& rand, const char* coloana);
// The same where NULL means something of its own: none.
std::optional<std::string> textSauNimic(const store::Row& rand, const char* coloana);
// A REAL column: any finite number; a whole value may arrive as an integer.
double real(const store::Row& rand, const char* coloana);

}  // namespace velmora::json_rand
