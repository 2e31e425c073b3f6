/*
 * Writes orders straight into the database with SQL, without going through the screens that would
 * normally produce them. The three public helpers differ only in the status, closing time, payment
 * method and total they pass to one shared insert routine, which stores the order row first and
 * then its lines under the new id. Each helper returns that id, so a test can refer to the order
 * later.
 */
#include "support/vanzari_fixture.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"

namespace velmora::testing {

namespace {

// A null pointer becomes JSON null, so an open order carries neither a closing time nor a payment
// method.
nlohmann::json sauNull(const std::string* text) {
    return text != nullptr ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

VanzariFixture::VanzariFixture() = default;

std::int64_t VanzariFixture::incasata(const std::string& inchisaLa, const std::string& modPlata,
                                      const std::vector<LinieTest>& linii) {
    std::int64_t total = 0;
    for (const LinieTest& linie : linii) {
        // Whole bani throughout: two at 1250 and one at 500 give 3000.
        total += linie.pret_unitar_bani * linie.cantitate;
    }
    return comanda("inchisa", &inchisaLa, &modPlata, total, linii);
}

std::int64_t VanzariFixture::anulata(const std::string& anulataLa,
                                     const std::vector<LinieTest>& linii) {
    // The total is stored as 0 although the lines keep their prices and quantities.
    return comanda("anulata", &anulataLa, nullptr, 0, linii);
}

std::int64_t VanzariFixture::deschisa(const std::vector<LinieTest>& linii) {
    return comanda("deschisa", nullptr, nullptr, 0, linii);
}

std::int64_t VanzariFixture::comanda(const std::string& status, const std::string* inchisaLa,
                                     const std::string* modPlata, std::int64_t total,
                                     const std::vector<LinieTest>& linii) {
    BazaSql baza = bazaDeDate();
    // The order goes in first because its lines need the id generated here.
    std::int64_t id =
        baza.execute(
                "INSERT INTO comenzi (masa_id, status, inchisa_la, total_bani, mod_plata) "
                "VALUES (1, $1, $2, $3, $4)",
                {status, sauNull(inchisaLa), total, sauNull(modPlata)})
            .lastInsertId;
    for (const LinieTest& linie : linii) {
        baza.execute(
            "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
            "cota_tva, cantitate) VALUES ($1, 15, $2, $3, 11, $4)",
            {id, linie.nume, linie.pret_unitar_bani, linie.cantitate});
    }
    return id;
}

}  // namespace velmora::testing
