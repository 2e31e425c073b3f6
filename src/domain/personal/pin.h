#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A PIN is 4 to 8 digits.
bool pinValid(std::string_view pin);

// The Argon2id hash of `pin` with a fresh salt, in libsodium's text form (algorithm, cost and
// salt included), which is all that is ever stored. Takes 50–250 ms on a till's processor on
// purpose, so it runs off the GUI thread. Throws std::runtime_error when memory runs out.
std::string hashPin(std::string_view pin);

// Overwrites a typed PIN's characters before the text is emptied, so it does not linger in
// memory once used or abandoned.
void uitaPin(std::string& pin);

// Whether `pin` is the one `hash` was made from; false for a hash that cannot be read.
bool pinCorect(const std::string& hash, std::string_view pin);

}  // namespace velmora
