/*
 * Turns a database row held as JSON into an order line, sending the seven integer columns through
 * one strict check and letting nlohmann check the product name. The first bad column throws, so no
 * half-filled line is returned.
 */
#include "ui/service/linie_comanda.h"

namespace velmora {

namespace {

std::int64_t intreg(const nlohmann::json& row, const char* coloana) {
    const nlohmann::json& valoare = row.at(coloana);
    // get alone would convert a fractional number silently, turning 2.5 into 2, so the type is
    // checked first.
    if (!valoare.is_number_integer()) {
        throw nlohmann::json::type_error::create(
            302, std::string("column ") + coloana + " is not an integer", &valoare);
    }
    return valoare.get<std::int64_t>();
}

}  // namespace

LinieComanda LinieComanda::fromJson(const nlohmann::json& row) {
    LinieComanda linie;
    linie.id = intreg(row, "id");
    linie.comanda_id = intreg(row, "comanda_id");
    linie.produs_id = intreg(row, "produs_id");
    linie.nume_produs = row.at("nume_produs").get<std::string>();
    linie.pret_unitar_bani = intreg(row, "pret_unitar_bani");
    linie.cota_tva = intreg(row, "cota_tva");
    linie.cantitate = intreg(row, "cantitate");
    linie.cantitate_trimisa = intreg(row, "cantitate_trimisa");
    return linie;
}

}  // namespace velmora
