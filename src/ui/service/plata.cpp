/*
 * Takes the payment for an order: reads its lines, writes the fiscal receipt if a folder is set,
 * then closes the order and deducts its ingredients in one transaction. In incaseazaComanda a
 * HostError at any stage ends the call with its text in eroare, and the later stages are not run.
 * The SQL texts are built once and share their parameters: $1 is the order id, $2 the payment
 * method and $3 the reference for the stock movements.
 */
#include "ui/service/plata.h"

#include <map>
#include <nlohmann/json.hpp>

#include "store/baza_sql.h"
#include "store/setari.h"
#include "ui/printing/bon_fiscal.h"
#include "ui/service/carte_comenzi.h"

namespace velmora {

namespace {

using nlohmann::json;

// Only an order that is still open is closed or deducted; all three statements see the same
// state because the transaction holds the write lock from its start.
constexpr const char* kComandaDeschisa =
    "EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa')";

// Consumption is summed per ingredient before the update, because UPDATE FROM applies a single
// matching row to each target row. Two lines using 400 and 150 of the same ingredient become one
// deduction of 550 and one movement of -550.
std::string textDescarcare() {
    const std::string consum =
        "SELECT r.ingredient_id, SUM(r.cantitate * l.cantitate) AS consum FROM comenzi_linii l "
        "JOIN retete r ON r.produs_id = l.produs_id WHERE l.comanda_id = $1 GROUP BY "
        "r.ingredient_id";
    return "UPDATE ingrediente SET stoc = stoc - c.consum FROM (" + consum +
           ") AS c WHERE ingrediente.id = c.ingredient_id AND " + kComandaDeschisa +
           "; INSERT INTO miscari_stoc (ingredient_id, tip, cantitate, referinta) SELECT "
           "c.ingredient_id, 'consum', -c.consum, $3 FROM (" +
           consum + ") AS c WHERE " + kComandaDeschisa + " ORDER BY c.ingredient_id";
}

const std::string& textInchidere() {
    static const std::string text =
        "BEGIN IMMEDIATE; " + descarcaGestiune() +
        "; UPDATE comenzi SET status = 'inchisa', inchisa_la = datetime('now', 'localtime'), "
        "mod_plata = $2, total_bani = COALESCE((SELECT SUM(pret_unitar_bani * cantitate) FROM "
        "comenzi_linii WHERE comanda_id = $1), 0) WHERE id = $1 AND status = 'deschisa'; COMMIT";
    return text;
}

}  // namespace

const std::string& descarcaGestiune() {
    static const std::string text = textDescarcare();
    return text;
}

std::string referintaComanda(std::int64_t comandaId) {
    return "comanda #" + std::to_string(comandaId);
}

void inchideComanda(std::int64_t comandaId, const std::string& modPlata) {
    bazaDeDate().execute(textInchidere(),
                         json::array({comandaId, modPlata, referintaComanda(comandaId)}));
}

Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::string& modPlata, const std::optional<std::string>& bonScris) {
    Incasare rezultat;
    rezultat.bonScris = bonScris;
    std::vector<LinieComanda> linii;
    try {
        linii = citesteLinii(comandaId);
    } catch (const HostError& eroare) {
        rezultat.eroare = eroare.what();
        return rezultat;
    }
    // An order without lines is neither receipted nor closed, and no error is set.
    if (linii.empty()) {
        return rezultat;
    }
    try {
        std::map<std::string, std::string> setari = citesteSetari();
        auto folder = setari.find(kFolderBonFiscal);
        if (folder != setari.end() && !folder->second.empty()) {
            std::string text = textBonFiscal(comandaId, numeMasa, linii, modPlata);
            // If the receipt was written but closing failed, the caller can pass the returned
            // bonScris back in. The same text is then not written twice, while a changed one is.
            if (bonScris != text) {
                scrieBonFiscal(folder->second, comandaId, numeMasa, linii, modPlata);
                rezultat.bonScris = text;
            }
        }
    } catch (const HostError& eroare) {
        rezultat.eroare = std::string("Bon fiscal: ") + eroare.what();
        return rezultat;
    }
    // Closing comes after the receipt, so a failed write leaves the order open with its stock
    // untouched.
    try {
        inchideComanda(comandaId, modPlata);
    } catch (const HostError& eroare) {
        rezultat.eroare = eroare.what();
        return rezultat;
    }
    rezultat.incasata = true;
    return rezultat;
}

}  // namespace velmora
