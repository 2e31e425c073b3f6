#include "domain/comenzi/plata.h"

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/instructiune_sql.h"
#include "domain/setari.h"
#include "text/bani.h"

namespace velmora {

namespace {

using nlohmann::json;

// Only an order that is still open is closed or deducted; all three statements see the same
// state because the transaction holds the order against other writers from its start.
constexpr const char* kComandaDeschisa =
    "EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa')";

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

std::string textInchidere(const std::string& inceput, const std::string& acum) {
    // A method already recorded on the order is the one its receipt carries, and it stays.
    return inceput + descarcaGestiune() +
           "; UPDATE comenzi SET status = 'inchisa', inchisa_la = " + acum +
           ", mod_plata = COALESCE(mod_plata, $2), total_bani = COALESCE((SELECT SUM(" +
           std::string(kValoareLinieSql) +
           ") FROM comenzi_linii WHERE comanda_id = $1), 0) WHERE id = $1 AND status = "
           "'deschisa'; COMMIT";
}

// SQLite's write lock, taken at the start, keeps every other writer out. PostgreSQL lets other
// terminals write beside the transaction, so it locks the order's row first: a second terminal
// cashing the same order waits there, and its statements then see the order closed and change
// nothing.
const InstructiuneSql& instructiuneInchidere() {
    static const InstructiuneSql text{
        textInchidere(kIncepeSqlite, kAcumSqlite),
        textInchidere(std::string(kIncepePg) + "SELECT id FROM comenzi WHERE id = $1 FOR UPDATE; ",
                      kAcumPg)};
    return text;
}

// Where an order stands before a payment attempt.
struct StareComanda {
    std::string status;
    std::optional<std::string> modBonScris;  // an open order's mod_plata: its receipt's method
    std::optional<std::string> numeBon;      // its receipt file's name, once chosen
};

std::optional<std::string> textSauNimic(const json& valoare) {
    return valoare.is_null() ? std::nullopt : std::optional(valoare.get<std::string>());
}

StareComanda citesteStare(std::int64_t comandaId) {
    json randuri =
        bazaDeDate().select("SELECT status, mod_plata, bon_fiscal FROM comenzi WHERE id = $1",
                            json::array({comandaId}));
    if (randuri.empty()) {
        return {"", std::nullopt, std::nullopt};
    }
    const json& rand = randuri.at(0);
    return {rand.at("status").get<std::string>(), textSauNimic(rand.at("mod_plata")),
            textSauNimic(rand.at("bon_fiscal"))};
}

// The name the order's receipt goes into the folder under. It is chosen once and stored on the
// order before the file is written: an attempt cut short anywhere after that, by a failure or by
// the end of the process, leaves every later attempt the same name, so the file is written again
// in place and never a second receipt beside it.
std::string numeBonulComenzii(std::int64_t comandaId, const std::optional<std::string>& ales) {
    if (ales) {
        return *ales;
    }
    std::string nume = numeBonFiscal(comandaId, std::chrono::system_clock::now());
    BazaSql db = bazaDeDate();
    if (db.execute("UPDATE comenzi SET bon_fiscal = $2 WHERE id = $1 AND bon_fiscal IS NULL",
                   json::array({comandaId, nume}))
            .rowsAffected == 1) {
        return nume;
    }
    // Another attempt chose first.
    return citesteStare(comandaId).numeBon.value_or(nume);
}

// Writes the receipt when a fiscal folder is set; the caller records its method on the still open
// order right after, so that no later attempt, from this screen or any other, writes it again.
// Returns the method of the receipt written, or nothing when no folder is set.
std::optional<std::string> scrieBonulOData(std::int64_t comandaId, const std::string& numeMasa,
                                           const std::vector<LinieComanda>& linii,
                                           const std::string& modPlata,
                                           const std::optional<std::string>& numeAles) {
    std::map<std::string, std::string> setari = citesteSetari();
    auto folder = setari.find(kFolderBonFiscal);
    if (folder == setari.end() || folder->second.empty()) {
        return std::nullopt;
    }
    scrieBonFiscal(folder->second, numeBonulComenzii(comandaId, numeAles), comandaId, numeMasa,
                   linii, modPlata);
    return modPlata;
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
    bazaDeDate().execute(instructiuneInchidere(),
                         json::array({comandaId, modPlata, referintaComanda(comandaId)}));
}

Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::string& modPlata,
                          const std::optional<std::string>& modBonScris) {
    Incasare rezultat;
    rezultat.modBonScris = modBonScris;
    std::vector<LinieComanda> linii;
    StareComanda stare;
    try {
        stare = citesteStare(comandaId);
        if (stare.status == "inchisa") {  // an earlier attempt closed it; its answer was lost
            rezultat.incasata = true;
            return rezultat;
        }
        if (stare.status != "deschisa") {
            rezultat.eroare = kComandaNuEDeschisa;
            return rezultat;
        }
        linii = citesteLinii(comandaId);
    } catch (const HostError& eroare) {
        rezultat.eroare = eroare.what();
        return rezultat;
    }
    if (linii.empty()) {
        return rezultat;
    }
    // The database's record wins over the screen's memory; the memory covers a failure to record.
    if (stare.modBonScris) {
        rezultat.modBonScris = stare.modBonScris;
    }
    std::string metoda = rezultat.modBonScris.value_or(modPlata);
    if (!rezultat.modBonScris) {
        try {
            rezultat.modBonScris =
                scrieBonulOData(comandaId, numeMasa, linii, modPlata, stare.numeBon);
        } catch (const HostError& eroare) {
            rezultat.eroare = std::string("Bon fiscal: ") + eroare.what();
            return rezultat;
        }
    }
    try {
        if (rezultat.modBonScris && !stare.modBonScris) {
            bazaDeDate().execute(
                "UPDATE comenzi SET mod_plata = $2 WHERE id = $1 AND status = 'deschisa' AND "
                "mod_plata IS NULL",
                json::array({comandaId, metoda}));
            // A line another terminal wrote while the receipt was being written is on the order
            // now, and none can come after the method is recorded: the receipt is written again,
            // in place, for the sale the closing totals.
            if (std::vector<LinieComanda> dupa = citesteLinii(comandaId); dupa != linii) {
                scrieBonulOData(comandaId, numeMasa, dupa, metoda, stare.numeBon);
            }
        }
        inchideComanda(comandaId, metoda);
    } catch (const HostError& eroare) {
        rezultat.eroare = eroare.what();
        return rezultat;
    }
    rezultat.incasata = true;
    return rezultat;
}

}  // namespace velmora
