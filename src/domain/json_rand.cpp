/*
 * Reads typed values out of a database row. Every reader goes through camp, which tells an absent
 * column from a NULL one, and then checks the JSON kind before converting. Both kinds of mismatch
 * end in a HostError that names the column.
 */
#include "domain/json_rand.h"

#include <cmath>

#include "domain/host_error.h"

namespace velmora::json_rand {

namespace {

const nlohmann::json& camp(const store::Row& rand, const char* coloana) {
    const nlohmann::json* valoare = rand.find(coloana);
    if (valoare == nullptr) {
        throw HostError(std::string("coloana lipsă: ") + coloana);
    }
    return *valoare;
}

// [[noreturn]] lets intregOptional end with this call without returning a value.
[[noreturn]] void tipGresit(const char* coloana) {
    throw HostError(std::string("valoare neașteptată în coloana ") + coloana);
}

}  // namespace

// A NULL is an error here, reported like a value of the wrong kind.
std::int64_t intreg(const store::Row& rand, const char* coloana) {
    auto valoare = intregOptional(rand, coloana);
    if (!valoare) {
        tipGresit(coloana);
    }
    return *valoare;
}

std::optional<std::int64_t> intregOptional(const store::Row& rand, const char* coloana) {
    const nlohmann::json& valoare = camp(rand, coloana);
    if (valoare.is_null()) {
        return std::nullopt;
    }
    if (valoare.is_number_integer()) {
        return valoare.get<std::int64_t>();
    }
    if (valoare.is_number_float()) {
        const double numar = valoare.get<double>();
        // Below 9.0e15 a double still holds every whole number exactly, so the cast loses nothing:
        // 3.0 reads as 3, while 2.5, NaN and infinity fall through to the error.
        if (std::isfinite(numar) && std::trunc(numar) == numar && std::fabs(numar) < 9.0e15) {
            return static_cast<std::int64_t>(numar);
        }
    }
    tipGresit(coloana);
}

std::string text(const store::Row& rand, const char* coloana) {
    const nlohmann::json& valoare = camp(rand, coloana);
    if (!valoare.is_string()) {
        tipGresit(coloana);
    }
    return valoare.get<std::string>();
}

// Only NULL reads as empty; an absent column still throws from camp.
std::string textOptional(const store::Row& rand, const char* coloana) {
    if (camp(rand, coloana).is_null()) {
        return {};
    }
    return text(rand, coloana);
}

std::optional<std::string> textSauNimic(const store::Row& rand, const char* coloana) {
    if (camp(rand, coloana).is_null()) {
        return std::nullopt;
    }
    return text(rand, coloana);
}

double real(const store::Row& rand, const char* coloana) {
    const nlohmann::json& valoare = camp(rand, coloana);
    if (!valoare.is_number()) {
        tipGresit(coloana);
    }
    const double numar = valoare.get<double>();
    if (!std::isfinite(numar)) {
        tipGresit(coloana);
    }
    return numar;
}

}  // namespace velmora::json_rand
