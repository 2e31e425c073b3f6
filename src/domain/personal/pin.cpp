#include "domain/personal/pin.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace velmora {

namespace {

// libsodium's interactive cost: about 100 ms and 64 MiB here. The lock after five wrong PINs is
// what stops guessing at the till; the cost is what slows it on a stolen copy of the database.
constexpr unsigned long long kOperatii = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemorie = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void pregatesteSodium() {
    static const bool gata = sodium_init() >= 0;
    if (!gata) {
        throw std::runtime_error("libsodium could not start");
    }
}

}  // namespace

bool pinValid(std::string_view pin) {
    return pin.size() >= 4 && pin.size() <= 8 &&
           std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string hashPin(std::string_view pin) {
    pregatesteSodium();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), pin.data(), pin.size(), kOperatii, kMemorie,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("not enough memory to hash a PIN");
    }
    return std::string(hash.data());
}

void uitaPin(std::string& pin) {
    sodium_memzero(pin.data(), pin.size());
    pin.clear();
}

bool pinCorect(const std::string& hash, std::string_view pin) {
    pregatesteSodium();
    if (hash.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    return crypto_pwhash_str_verify(hash.c_str(), pin.data(), pin.size()) == 0;
}

}  // namespace velmora
