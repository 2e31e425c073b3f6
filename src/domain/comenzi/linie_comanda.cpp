/*
 * Turns a database row into a typed order line and adds up such lines into the order's total in
 * bani.
 */
#include "domain/comenzi/linie_comanda.h"

#include "domain/json_rand.h"

namespace velmora {

LinieComanda LinieComanda::fromRow(const store::Row& row) {
    LinieComanda linie;
    linie.id = json_rand::intreg(row, "id");
    linie.comanda_id = json_rand::intreg(row, "comanda_id");
    linie.produs_id = json_rand::intreg(row, "produs_id");
    linie.nume_produs = json_rand::text(row, "nume_produs");
    linie.pret_unitar_bani = json_rand::intreg(row, "pret_unitar_bani");
    linie.cota_tva = json_rand::intreg(row, "cota_tva");
    linie.cantitate = json_rand::intreg(row, "cantitate");
    linie.cantitate_trimisa = json_rand::intreg(row, "cantitate_trimisa");
    linie.nota = json_rand::text(row, "nota");
    // Summed from the kitchen ticket rows rather than stored on the line, so a query must supply
    // it under this name.
    linie.cantitate_in_bon = json_rand::intreg(row, "cantitate_in_bon");
    return linie;
}

std::int64_t totalComanda(const std::vector<LinieComanda>& linii) {
    // Stays 0 for an order without lines; integer bani keep the sum exact.
    std::int64_t total = 0;
    for (const LinieComanda& linie : linii) {
        total += linie.valoare();
    }
    return total;
}

}  // namespace velmora
