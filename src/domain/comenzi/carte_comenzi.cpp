#include "domain/comenzi/carte_comenzi.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/comenzi/jeton_scriere.h"
#include "domain/comenzi/scriere_linie.h"
#include "domain/instructiune_sql.h"

namespace velmora {

namespace {

using nlohmann::json;

enum class Scriere { Comanda, Linii };

// Called when a guarded write changed nothing: throws the reason when the order no longer takes
// that write, and returns when it still does (the write then found nothing to change).
void refuzaDacaNuSeMaiPoate(const BazaSql& db, std::int64_t comandaId, Scriere scriere) {
    const store::Rows randuri =
        db.select("SELECT status, mod_plata FROM comenzi WHERE id = $1", json::array({comandaId}));
    if (randuri.empty() || randuri.at(0).at("status") != "deschisa") {
        throw HostError(kComandaNuEDeschisa);
    }
    if (scriere == Scriere::Linii && !randuri.at(0).at("mod_plata").is_null()) {
        throw HostError(kBonFiscalDejaScris);
    }
}

// A table has at most one open order. SQLite runs one writer at a time; on PostgreSQL two
// terminals may write at once, so the table's row is locked first and the second terminal's check
// runs only after the first one's order is there to see.
const InstructiuneSql kDeschide{
    "INSERT INTO comenzi (masa_id) SELECT $1 WHERE NOT EXISTS (SELECT 1 FROM comenzi WHERE "
    "masa_id = $1 AND status = 'deschisa')",
    "BEGIN; SELECT id FROM mese WHERE id = $1 FOR UPDATE; INSERT INTO comenzi (masa_id) SELECT $1 "
    "WHERE NOT EXISTS (SELECT 1 FROM comenzi WHERE masa_id = $1 AND status = 'deschisa'); COMMIT"};

// Moving onto a table is an opening of that table, under the same lock.
const InstructiuneSql kMuta{
    "UPDATE comenzi SET masa_id = $1 WHERE id = $2 AND status = 'deschisa' AND NOT EXISTS "
    "(SELECT 1 FROM comenzi WHERE masa_id = $1 AND status = 'deschisa' AND id != $2)",
    "BEGIN; SELECT id FROM mese WHERE id = $1 FOR UPDATE; UPDATE comenzi SET masa_id = $1 WHERE "
    "id = $2 AND status = 'deschisa' AND NOT EXISTS (SELECT 1 FROM comenzi WHERE masa_id = $1 AND "
    "status = 'deschisa' AND id != $2); COMMIT"};

// The guard of every write to an order's lines: the order is open and its receipt not yet
// written. On PostgreSQL the guard holds the order's row (FOR SHARE) until the write commits, so a
// payment recording its receipt on another terminal waits for the write, then reads the line.
InstructiuneSql scriereLinie(const std::string& sqlite, const std::string& postgres,
                             const std::string& comanda) {
    const std::string garda = "EXISTS (SELECT 1 FROM comenzi WHERE id = " + comanda +
                              " AND status = 'deschisa' AND mod_plata IS NULL";
    return {sqlite + garda + ")", postgres + garda + " FOR SHARE)"};
}

InstructiuneSql laFel(const std::string& inceput, const std::string& comanda) {
    return scriereLinie(inceput, inceput, comanda);
}

// The line writes a tap makes, run through ScriereLinie: on PostgreSQL each stores its write
// token, parameter $`jeton`, in the same statement.
InstructiuneSql cuJetonPg(InstructiuneSql scriere, int jeton) {
    scriere.postgres = cuJeton(scriere.postgres, jeton);
    return scriere;
}

// A tap's piece goes onto the order's line of that product at that price: the line gets one
// piece more, or, when the order has no such line, kLinieNoua makes it. On PostgreSQL both happen
// in this one statement, a round trip to the server less per tap; SQLite answers in the process,
// so there the statement only raises the line and kLinieNoua runs after it when nothing was
// raised. Parameters: order, product, name, price, VAT rate (and the write token).
const std::string kLiniaProdusului =
    "SELECT id FROM comenzi_linii WHERE comanda_id = $1 AND produs_id = $2 AND pret_unitar_bani "
    "= $4 LIMIT 1";
const InstructiuneSql kAdaugaBucata{
    laFel("UPDATE comenzi_linii SET cantitate = cantitate + 1 WHERE id = (" + kLiniaProdusului +
              ") AND ",
          "$1")
        .sqlite,
    "WITH garda AS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa' AND mod_plata IS "
    "NULL FOR SHARE), linia AS (" +
        kLiniaProdusului +
        "), marita AS (UPDATE comenzi_linii SET cantitate = cantitate + 1 WHERE id = (SELECT id "
        "FROM linia) AND EXISTS (SELECT 1 FROM garda) RETURNING 1), noua AS (INSERT INTO "
        "comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva) SELECT $1, "
        "$2, $3, $4, $5 WHERE NOT EXISTS (SELECT 1 FROM linia) AND EXISTS (SELECT 1 FROM garda) "
        "RETURNING 1), scrisa AS (SELECT 1 FROM marita UNION ALL SELECT 1 FROM noua), jeton AS "
        "(INSERT INTO jetoane_scriere (jeton, scrisa) SELECT $6::text, 1 FROM scrisa) SELECT "
        "COUNT(*) AS scrise FROM scrisa"};
const InstructiuneSql kLinieNoua =
    cuJetonPg(laFel("INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
                    "pret_unitar_bani, cota_tva) SELECT $1, $2, $3, $4, $5 WHERE ",
                    "$1"),
              6);
// One piece off a line of several, and the last piece of a line.
const InstructiuneSql kScadeBucata = cuJetonPg(
    scriereLinie("UPDATE comenzi_linii SET cantitate = cantitate - 1, cantitate_trimisa = "
                 "MIN(cantitate_trimisa, cantitate - 1) WHERE id = $1 AND cantitate > 1 AND ",
                 "UPDATE comenzi_linii SET cantitate = cantitate - 1, cantitate_trimisa = "
                 "LEAST(cantitate_trimisa, cantitate - 1) WHERE id = $1 AND cantitate > 1 AND ",
                 "$2"),
    3);
const InstructiuneSql kStergeUltimaBucata =
    cuJetonPg(laFel("DELETE FROM comenzi_linii WHERE id = $1 AND cantitate = 1 AND ", "$2"), 3);

// A line's sent count only rises, to what the ticket carried and never past the line's count:
// pieces added while the ticket was printing stay unsent. The ticket travels as one JSON text
// parameter of [line id, pieces] pairs, so the statement text stays constant.
const InstructiuneSql kMarcheazaDupaBon{
    "UPDATE comenzi_linii SET cantitate_trimisa = MIN(comenzi_linii.cantitate, "
    "MAX(comenzi_linii.cantitate_trimisa, bon.cantitate)) FROM (SELECT "
    "json_extract(value, '$[0]') AS linie_id, json_extract(value, '$[1]') AS cantitate FROM "
    "json_each($1)) AS bon WHERE comenzi_linii.id = bon.linie_id AND comenzi_linii.comanda_id "
    "= $2 AND EXISTS (SELECT 1 FROM comenzi WHERE id = $2 AND status = 'deschisa')",
    "UPDATE comenzi_linii SET cantitate_trimisa = LEAST(comenzi_linii.cantitate, "
    "GREATEST(comenzi_linii.cantitate_trimisa, bon.cantitate)) FROM (SELECT (value->>0)::bigint "
    "AS linie_id, (value->>1)::bigint AS cantitate FROM jsonb_array_elements($1::jsonb) AS value) "
    "AS bon WHERE comenzi_linii.id = bon.linie_id AND comenzi_linii.comanda_id = $2 AND EXISTS "
    "(SELECT 1 FROM comenzi WHERE id = $2 AND status = 'deschisa')"};

const InstructiuneSql kAnuleazaGoala{
    std::string("UPDATE comenzi SET status = 'anulata', inchisa_la = ") + kAcumSqlite +
        " WHERE id = $1 AND status = 'deschisa' AND NOT EXISTS (SELECT 1 FROM comenzi_linii "
        "WHERE comanda_id = $1)",
    std::string("UPDATE comenzi SET status = 'anulata', inchisa_la = ") + kAcumPg +
        " WHERE id = $1 AND status = 'deschisa' AND NOT EXISTS (SELECT 1 FROM comenzi_linii "
        "WHERE comanda_id = $1)"};

}  // namespace

std::int64_t deschideComanda(std::int64_t masaId) {
    BazaSql db = bazaDeDate();
    curataJetoaneVechi(db);
    db.execute(kDeschide, json::array({masaId}));
    const store::Rows randuri = db.select(
        "SELECT id FROM comenzi WHERE masa_id = $1 AND status = 'deschisa' ORDER BY id LIMIT 1",
        json::array({masaId}));
    if (randuri.empty()) {  // closed by someone else between the two statements
        return deschideComanda(masaId);
    }
    return randuri.at(0).at("id").get<std::int64_t>();
}

std::vector<LinieComanda> citesteLinii(std::int64_t comandaId) {
    const store::Rows randuri = bazaDeDate().select(
        "SELECT id, comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva, cantitate, "
        "cantitate_trimisa FROM comenzi_linii WHERE comanda_id = $1 ORDER BY id",
        json::array({comandaId}));
    std::vector<LinieComanda> linii;
    linii.reserve(randuri.size());
    for (const store::Row rand : randuri) {
        linii.push_back(LinieComanda::fromRow(rand));
    }
    return linii;
}

void adaugaProdus(std::int64_t comandaId, std::int64_t produsId, const std::string& nume,
                  std::int64_t pretBani, std::int64_t cotaTva) {
    BazaSql db = bazaDeDate();
    const ScriereLinie scriere(db, comandaId, Fapta::Adaugare);
    const json valori = json::array({comandaId, produsId, nume, pretBani, cotaTva});
    ExecuteResult scris = scriere.executa(kAdaugaBucata, valori);
    if (scris.rowsAffected == 0) {
        // No line of the product yet (SQLite), or the order no longer takes pieces, or its line
        // went away meanwhile on another terminal: a new line, which the guard refuses if need be.
        scris = scriere.executa(kLinieNoua, valori);
    }
    if (scris.rowsAffected == 0) {
        refuzaDacaNuSeMaiPoate(db, comandaId, Scriere::Linii);
    }
}

void scadeLinie(const LinieComanda& linie) {
    // The stored quantity decides, not the caller's copy: a copy read before another terminal
    // added or removed a piece neither deletes the pieces added nor leaves a line of none. The
    // copy only chooses which statement is tried first.
    BazaSql db = bazaDeDate();
    const ScriereLinie scriere(db, linie.comanda_id, Fapta::Scoatere);
    json valori = json::array({linie.id, linie.comanda_id});
    auto scade = [&] { return scriere.executa(kScadeBucata, valori); };
    auto sterge = [&] { return scriere.executa(kStergeUltimaBucata, valori); };
    ExecuteResult scris = linie.cantitate > 1 ? scade() : sterge();
    if (scris.rowsAffected == 0) {
        scris = linie.cantitate > 1 ? sterge() : scade();
    }
    if (scris.rowsAffected == 0) {
        refuzaDacaNuSeMaiPoate(db, linie.comanda_id, Scriere::Linii);
    }
}

void marcheazaTrimise(std::int64_t comandaId) {
    BazaSql db = bazaDeDate();
    ExecuteResult scris = db.execute(
        "UPDATE comenzi_linii SET cantitate_trimisa = cantitate WHERE comanda_id = $1 AND EXISTS "
        "(SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa')",
        json::array({comandaId}));
    if (scris.rowsAffected == 0) {
        refuzaDacaNuSeMaiPoate(db, comandaId, Scriere::Comanda);
    }
}

void marcheazaTrimiseDupaBon(std::int64_t comandaId, const std::vector<LinieTrimisa>& bon) {
    json perechi = json::array();
    for (const LinieTrimisa& linie : bon) {
        perechi.push_back(json::array({linie.id, linie.cantitate}));
    }
    BazaSql db = bazaDeDate();
    ExecuteResult scris = db.execute(kMarcheazaDupaBon, json::array({perechi, comandaId}));
    if (scris.rowsAffected == 0) {
        refuzaDacaNuSeMaiPoate(db, comandaId, Scriere::Comanda);
    }
}

bool mutaComanda(std::int64_t comandaId, std::int64_t masaId) {
    BazaSql db = bazaDeDate();
    ExecuteResult scris = db.execute(kMuta, json::array({masaId, comandaId}));
    if (scris.rowsAffected == 0) {
        refuzaDacaNuSeMaiPoate(db, comandaId, Scriere::Comanda);
        return false;  // the order is open, so the target table is taken
    }
    return true;
}

void anuleazaComandaGoala(std::int64_t comandaId) {
    bazaDeDate().execute(kAnuleazaGoala, json::array({comandaId}));
}

}  // namespace velmora
