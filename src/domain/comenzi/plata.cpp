#include "domain/comenzi/plata.h"

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "domain/baza_sql.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "text/bani.h"

namespace velmora {

namespace {

using nlohmann::json;

// Only an order that is still open is closed or deducted; all three statements see the same
// state because the transaction holds the order against other writers from its start.
constexpr const char* kComandaDeschisa =
    "EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa')";

constexpr const char* kAreLinii = "EXISTS (SELECT 1 FROM comenzi_linii WHERE comanda_id = $1)";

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

// SQLite's write lock, taken at the start, keeps every other writer out. PostgreSQL lets other
// terminals write beside the transaction, so it locks the order's row first: every line write
// holds that row while it runs, so once the lock is held no line comes or goes, and a second
// terminal cashing the same order waits there and then sees it closed.
InstructiuneSql subBlocare(const std::string& sqlite, const std::string& postgres) {
    return {kIncepeSqlite + sqlite + "; COMMIT",
            std::string(kIncepePg) + "SELECT id FROM comenzi WHERE id = $1 FOR UPDATE; " +
                postgres + "; COMMIT"};
}

std::string textInchidere(const std::string& acum) {
    // A method already recorded on the order is the one its receipt carries, and it stays. An
    // order with no line left is not closed: there is no sale. The payment's audit event is
    // written under the same condition as the closing, before it, while the order is still open.
    return descarcaGestiune() + "; " +
           textEveniment(6, std::string(kComandaDeschisa) + " AND " + kAreLinii) +
           "; UPDATE comenzi SET status = 'inchisa', inchisa_la = " + acum +
           ", mod_plata = COALESCE(mod_plata, $2), bon_confirmat = COALESCE($4, bon_confirmat), "
           "incasata_de = CAST($5 AS BIGINT), "
           "total_bani = COALESCE((SELECT SUM(" +
           std::string(kValoareLinieSql) +
           ") FROM comenzi_linii WHERE comanda_id = $1), 0) WHERE id = $1 AND status = "
           "'deschisa' AND " +
           kAreLinii;
}

const InstructiuneSql& instructiuneInchidere() {
    static const InstructiuneSql text =
        subBlocare(textInchidere(kAcumSqlite), textInchidere(kAcumPg));
    return text;
}

// The one step that decides the receipt: its method and file name are recorded on the order only
// while the order is open, has lines and has no receipt yet. From then on every line write is
// refused (its guard wants mod_plata empty), so the lines read after it are the sale the receipt
// and the closing describe. Of several terminals cashing at once, exactly one records it.
const InstructiuneSql& instructiuneRezervare() {
    static const std::string corp =
        std::string(
            "UPDATE comenzi SET mod_plata = $2, bon_fiscal = COALESCE(bon_fiscal, $3) "
            "WHERE id = $1 AND status = 'deschisa' AND mod_plata IS NULL AND ") +
        kAreLinii;
    static const InstructiuneSql text = subBlocare(corp, corp);
    return text;
}

// Where an order stands before and during a payment attempt.
struct StareComanda {
    std::string status;
    std::optional<std::string> modBon;   // the method recorded with its receipt, if any
    std::optional<std::string> numeBon;  // its receipt file's name, once chosen
};

std::optional<std::string> textSauNimic(const json& valoare) {
    return valoare.is_null() ? std::nullopt : std::optional(valoare.get<std::string>());
}

StareComanda citesteStare(std::int64_t comandaId) {
    const store::Rows randuri =
        bazaDeDate().select("SELECT status, mod_plata, bon_fiscal FROM comenzi WHERE id = $1",
                            json::array({comandaId}));
    if (randuri.empty()) {
        return {"", std::nullopt, std::nullopt};
    }
    const store::Row rand = randuri.at(0);
    return {rand.at("status").get<std::string>(), textSauNimic(rand.at("mod_plata")),
            textSauNimic(rand.at("bon_fiscal"))};
}

std::optional<std::string> folderBonFiscal() {
    std::map<std::string, std::string> setari = citesteSetari();
    auto folder = setari.find(kFolderBonFiscal);
    if (folder == setari.end() || folder->second.empty()) {
        return std::nullopt;
    }
    return folder->second;
}

// Whether the receipt is in the folder; a folder that cannot be looked at holds none.
bool existaInFolder(const std::string& folder, const std::string& numeBon) {
    try {
        return bonFiscalExista(folder, numeBon);
    } catch (const HostError&) {
        return false;
    }
}

Incasare incasata(std::optional<std::string> modBon) {
    Incasare rezultat;
    rezultat.incasata = true;
    rezultat.modBonScris = std::move(modBon);
    return rezultat;
}

Incasare eroare(std::string mesaj, std::optional<std::string> modBon = std::nullopt) {
    Incasare rezultat;
    rezultat.eroare = std::move(mesaj);
    rezultat.modBonScris = std::move(modBon);
    return rezultat;
}

Incasare dejaIncasata() {
    Incasare rezultat;
    rezultat.dejaIncasata = true;
    rezultat.eroare = kComandaDejaIncasata;
    return rezultat;
}

// The answer for an order that no longer takes a payment: closed (by another attempt or
// terminal) or cancelled; nothing while it is open.
std::optional<Incasare> dacaNuEDeschisa(const StareComanda& stare) {
    if (stare.status == "inchisa") {
        return dejaIncasata();
    }
    if (stare.status != "deschisa") {
        return eroare(kComandaNuEDeschisa);
    }
    return std::nullopt;
}

// The closing's values: the order, the method, the stock reference, the receipt's confirmation,
// who cashes, and the payment's audit event (method, total, receipt file). The event's total is
// that of the lines read here: once a receipt is reserved no line changes any more; without a
// fiscal folder a tap landing in between would leave it behind the order's own total, which the
// closing sums itself.
json valoriInchidere(std::int64_t comandaId, const std::string& metoda,
                     const std::optional<std::string>& confirmare) {
    const std::optional<std::int64_t> actor = actorCurent();
    json valori = json::array({comandaId, metoda, referintaComanda(comandaId),
                               confirmare ? json(*confirmare) : json(nullptr),
                               actor ? json(*actor) : json(nullptr)});
    const StareComanda stare = citesteStare(comandaId);
    EvenimentAudit plata{"plata", "comanda", std::to_string(comandaId)};
    plata.dupa = json{{"mod_plata", stare.modBon.value_or(metoda)},
                      {"total_bani", totalComanda(citesteLinii(comandaId))},
                      {"bon_fiscal", stare.numeBon ? json(*stare.numeBon) : json(nullptr)}};
    adaugaValoriEveniment(valori, plata);
    return valori;
}

// Closes the order and tells how it ended: closed by this call, closed already by someone else,
// or left open because it has no line.
Incasare inchideSi(std::int64_t comandaId, const std::string& metoda,
                   const std::optional<std::string>& modBon,
                   const std::optional<std::string>& confirmare = std::nullopt) {
    ExecuteResult scris = bazaDeDate().execute(instructiuneInchidere(),
                                               valoriInchidere(comandaId, metoda, confirmare));
    if (scris.rowsAffected > 0) {
        return incasata(modBon);
    }
    StareComanda stare = citesteStare(comandaId);
    if (std::optional<Incasare> incheiata = dacaNuEDeschisa(stare)) {
        return *incheiata;
    }
    return {};  // no line left: nothing to cash
}

// Takes back the receipt's record this attempt made and could not write the file for: the order
// takes lines again, as before the attempt. When even that fails the record stays, and the next
// attempt finds no file and asks the person.
void retrageInregistrarea(std::int64_t comandaId, const std::string& metoda) {
    try {
        bazaDeDate().execute(
            "UPDATE comenzi SET mod_plata = NULL WHERE id = $1 AND status = 'deschisa' AND "
            "mod_plata = $2",
            json::array({comandaId, metoda}));
    } catch (const HostError&) {
    }
}

// Writes the receipt of an order whose method this attempt recorded, under the name recorded with
// it (read again when not given), then closes the order. A write that fails leaves no receipt
// under its name (the host writes beside it and renames), so the record is taken back.
Incasare scrieSiInchide(std::int64_t comandaId, const std::string& numeMasa,
                        const std::string& folder, std::optional<std::string> numeBon,
                        const std::string& metoda,
                        const std::optional<std::string>& confirmare = std::nullopt) {
    std::vector<LinieComanda> linii;
    try {
        if (!numeBon) {
            numeBon = citesteStare(comandaId).numeBon;
        }
        linii = citesteLinii(comandaId);
    } catch (const HostError& esec) {
        retrageInregistrarea(comandaId, metoda);
        return eroare(esec.what());
    }
    try {
        scrieBonFiscal(folder, numeBon.value_or(""), comandaId, numeMasa, linii, metoda);
    } catch (const HostError& esec) {
        // Renamed into place but reported failed (the folder could not be synced): it is there
        // for the connector, so it is the receipt.
        if (!existaInFolder(folder, numeBon.value_or(""))) {
            retrageInregistrarea(comandaId, metoda);
            return eroare(std::string(kPrefixBonFiscal) + esec.what());
        }
    }
    try {
        return inchideSi(comandaId, metoda, metoda, confirmare);
    } catch (const HostError& esec) {
        return eroare(esec.what(), metoda);
    }
}

// The order's receipt was recorded by an attempt that is not this one: another terminal's still
// under way, or one that ended early. The other attempt is given time to write and close; after
// that a file in the folder is its receipt and the order closes with it, and without one only a
// person can tell whether the register already took and printed it.
Incasare dupaAltaIncercare(std::int64_t comandaId, const std::string& folder,
                           std::chrono::milliseconds asteptare) {
    const auto termen = std::chrono::steady_clock::now() + asteptare;
    for (;;) {
        StareComanda stare = citesteStare(comandaId);
        if (std::optional<Incasare> incheiata = dacaNuEDeschisa(stare)) {
            return *incheiata;
        }
        if (!stare.modBon || !stare.numeBon) {
            return {};  // taken back after a failed write: the order takes lines again
        }
        if (std::chrono::steady_clock::now() >= termen) {
            if (existaInFolder(folder, *stare.numeBon)) {
                return inchideSi(comandaId, *stare.modBon, stare.modBon);
            }
            Incasare rezultat;
            rezultat.bonNeconfirmat = true;
            return rezultat;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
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
    cereDrept(drept::kIncaseaza);
    bazaDeDate().execute(instructiuneInchidere(),
                         valoriInchidere(comandaId, modPlata, std::nullopt));
}

Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::string& modPlata,
                          const std::optional<std::string>& modBonScris,
                          std::chrono::milliseconds asteptare) {
    std::optional<std::string> folder;
    StareComanda stare;
    try {
        cereDrept(drept::kIncaseaza);
        stare = citesteStare(comandaId);
        if (std::optional<Incasare> incheiata = dacaNuEDeschisa(stare)) {
            return *incheiata;
        }
        // This screen wrote the receipt and then failed to close: it closes with it.
        if (modBonScris && stare.modBon == modBonScris) {
            return inchideSi(comandaId, *modBonScris, modBonScris);
        }
    } catch (const HostError& esec) {
        return eroare(esec.what(), modBonScris);
    }
    try {
        folder = folderBonFiscal();
    } catch (const HostError& esec) {
        return eroare(std::string(kPrefixBonFiscal) + esec.what());
    }
    try {
        if (!folder) {
            return inchideSi(comandaId, modPlata, std::nullopt);
        }
        if (stare.modBon) {
            return dupaAltaIncercare(comandaId, *folder, asteptare);
        }
        std::string numeBon =
            stare.numeBon.value_or(numeBonFiscal(comandaId, std::chrono::system_clock::now()));
        if (bazaDeDate()
                .execute(instructiuneRezervare(), json::array({comandaId, modPlata, numeBon}))
                .rowsAffected == 0) {
            StareComanda acum = citesteStare(comandaId);
            if (acum.status == "deschisa" && !acum.modBon) {
                return {};  // no line left: nothing to cash
            }
            return dupaAltaIncercare(comandaId, *folder, asteptare);
        }
        // The name recorded may be one an earlier attempt chose: the file goes under that one.
        return scrieSiInchide(comandaId, numeMasa, *folder, std::nullopt, modPlata);
    } catch (const HostError& esec) {
        return eroare(esec.what());
    }
}

Incasare confirmaBonFiscal(std::int64_t comandaId, const std::string& numeMasa, bool tiparit) {
    try {
        cereDrept(drept::kIncaseaza);
        StareComanda stare = citesteStare(comandaId);
        if (std::optional<Incasare> incheiata = dacaNuEDeschisa(stare)) {
            return *incheiata;
        }
        if (!stare.modBon || !stare.numeBon) {
            return {};
        }
        if (tiparit) {
            return inchideSi(comandaId, *stare.modBon, stare.modBon, kBonTiparit);
        }
        std::optional<std::string> folder;
        try {
            folder = folderBonFiscal();
        } catch (const HostError& esec) {
            return eroare(std::string(kPrefixBonFiscal) + esec.what());
        }
        if (!folder) {
            return eroare(std::string(kPrefixBonFiscal) + kFaraFolderBonFiscal);
        }
        // It may have come back meanwhile: then it is the receipt, and nothing is written.
        if (existaInFolder(*folder, *stare.numeBon)) {
            return inchideSi(comandaId, *stare.modBon, stare.modBon);
        }
        return scrieSiInchide(comandaId, numeMasa, *folder, *stare.numeBon, *stare.modBon,
                              kBonNetiparit);
    } catch (const HostError& esec) {
        return eroare(esec.what());
    }
}

}  // namespace velmora
