#include "domain/comenzi/carte_comenzi.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/bucatarie/bilete_bucatarie.h"
#include "domain/bucatarie/bon_bucatarie.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/comenzi/jeton_scriere.h"
#include "domain/comenzi/scriere_linie.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "domain/personal/texte_personal.h"
#include "domain/sesiune.h"
#include "text/text_formular.h"
#include "text/utf8.h"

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
// $2 is who opens it.
const InstructiuneSql kDeschide{
    "INSERT INTO comenzi (masa_id, deschisa_de) SELECT $1, $2 WHERE NOT EXISTS (SELECT 1 FROM "
    "comenzi WHERE masa_id = $1 AND status = 'deschisa')",
    "BEGIN; SELECT id FROM mese WHERE id = $1 FOR UPDATE; INSERT INTO comenzi (masa_id, "
    "deschisa_de) SELECT $1, CAST($2 AS BIGINT) WHERE NOT EXISTS (SELECT 1 FROM comenzi WHERE "
    "masa_id = $1 AND status = 'deschisa'); COMMIT"};

// Moving onto a table is an opening of that table, under the same lock. The move's audit event
// (placeholders from $3) is written first, under the move's own condition, when the order really
// changes table.
const std::string kPoateMuta =
    "EXISTS (SELECT 1 FROM comenzi WHERE id = $2 AND status = 'deschisa') AND NOT EXISTS (SELECT "
    "1 FROM comenzi WHERE masa_id = $1 AND status = 'deschisa' AND id != $2)";
const std::string kSeMuta = kPoateMuta +
                            " AND NOT EXISTS (SELECT 1 FROM comenzi WHERE id = $2 AND masa_id = "
                            "$1)";
// The move's slips (mutaComanda) go in before this end, under kSeMuta too.
const std::string kMutaSfarsit =
    "UPDATE comenzi SET masa_id = $1 WHERE id = $2 AND " + kPoateMuta + "; COMMIT";
const std::string kMutaCorp = textEveniment(3, kSeMuta) + "; " + kMutaSfarsit;
// On PostgreSQL the order's row is locked before the audit log's head, as a payment locks it.
const InstructiuneSql kMuta{kIncepeSqlite + kMutaCorp,
                            std::string(kIncepePg) +
                                "SELECT id FROM mese WHERE id = $1 FOR UPDATE; SELECT id FROM "
                                "comenzi WHERE id = $2 FOR UPDATE; " +
                                kMutaCorp};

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
// raised. Parameters: order, product, name, price, VAT rate, who adds it (and the write token).
const std::string kLiniaProdusului =
    "SELECT id FROM comenzi_linii WHERE comanda_id = $1 AND produs_id = $2 AND pret_unitar_bani "
    "= $4 AND nota = '' LIMIT 1";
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
        "comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva, "
        "adaugata_de) SELECT $1, $2, $3, $4, $5, CAST($6 AS BIGINT) WHERE NOT EXISTS (SELECT 1 "
        "FROM linia) AND EXISTS (SELECT 1 FROM garda) RETURNING 1), scrisa AS (SELECT 1 FROM "
        "marita UNION ALL SELECT 1 FROM noua), jeton AS (INSERT INTO jetoane_scriere (jeton, "
        "scrisa) SELECT $7::text, 1 FROM scrisa) SELECT COUNT(*) AS scrise FROM scrisa"};
const InstructiuneSql kLinieNoua =
    cuJetonPg(laFel("INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, "
                    "pret_unitar_bani, cota_tva, adaugata_de) SELECT $1, $2, $3, $4, $5, CAST($6 "
                    "AS BIGINT) WHERE ",
                    "$1"),
              7);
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
// The same two while login is on: they take off only a piece the kitchen has neither had nor
// has on a ticket on its way, since such a piece needs a reason (scoateBucataTrimisa).
const std::string kInBon = sqlInBon("comenzi_linii");
const InstructiuneSql kScadeNetrimisa =
    cuJetonPg(laFel("UPDATE comenzi_linii SET cantitate = cantitate - 1 WHERE id = $1 AND "
                    "cantitate > 1 AND cantitate_trimisa + " +
                        kInBon + " < cantitate AND ",
                    "$2"),
              3);
const InstructiuneSql kStergeUltimaNetrimisa =
    cuJetonPg(laFel("DELETE FROM comenzi_linii WHERE id = $1 AND cantitate = 1 AND "
                    "cantitate_trimisa = 0 AND " +
                        kInBon + " = 0 AND ",
                    "$2"),
              3);

// One piece the kitchen already has (or has on a ticket on its way), taken off: the station's
// ANULARE slip is kept, then the piece taken off, all under one condition read before any of it
// changes. On PostgreSQL the order's row is held from the start, so no line write of another
// terminal comes between. `inainte` is what else the transaction records first, from $3 on.
const std::string kEsteTrimisa =
    "EXISTS (SELECT 1 FROM comenzi_linii WHERE id = $1 AND comanda_id = $2 AND cantitate_trimisa "
    "+ " +
    kInBon +
    " >= cantitate) AND EXISTS (SELECT 1 FROM comenzi WHERE id = $2 AND status = 'deschisa' AND "
    "mod_plata IS NULL)";
// A piece off a line whose pieces are all the kitchen's leaves one piece too many sent or on its
// way: the sent count comes down first, else the newest ticket on its way carries one piece
// less, so a piece tapped again afterwards is sent again (the slip took one off in the kitchen).
const std::string kScoateTrimisaCorp =
    "DELETE FROM comenzi_linii WHERE id = $1 AND cantitate = 1 AND " + kEsteTrimisa +
    "; UPDATE comenzi_linii SET cantitate = cantitate - 1, cantitate_trimisa = CASE WHEN "
    "cantitate_trimisa > cantitate - 1 THEN cantitate - 1 ELSE cantitate_trimisa END WHERE id = "
    "$1 AND cantitate > 1 AND " +
    kEsteTrimisa +
    "; UPDATE bonuri_bucatarie_linii SET bucati = bucati - 1 WHERE linie_id = $1 AND bon_id = "
    "(SELECT MAX(bl.bon_id) FROM bonuri_bucatarie_linii bl JOIN bonuri_bucatarie b ON b.id = "
    "bl.bon_id WHERE bl.linie_id = $1 AND bl.bucati > 0 AND b.stare IN " +
    kStariInCurs +
    ") AND EXISTS (SELECT 1 FROM comenzi_linii WHERE id = $1 AND cantitate_trimisa + " + kInBon +
    " > cantitate); COMMIT";
InstructiuneSql scoateTrimisa(const InstructiuneSql& inainte) {
    return {kIncepeSqlite + inainte.sqlite + kScoateTrimisaCorp,
            std::string(kIncepePg) + "SELECT id FROM comenzi WHERE id = $2 FOR UPDATE; " +
                inainte.postgres + kScoateTrimisaCorp};
}
// With a reason ($3), by $4, approved by $5: the piece is also recorded in anulari and in the
// audit log (from $6); the slip's values follow the event's.
const std::string kAnulareSiEveniment =
    "INSERT INTO anulari (comanda_id, produs_id, nume_produs, pret_unitar_bani, cantitate, motiv, "
    "persoana_id, aprobator_id) SELECT comanda_id, produs_id, nume_produs, pret_unitar_bani, 1, "
    "CAST($3 AS TEXT), CAST($4 AS BIGINT), CAST($5 AS BIGINT) FROM comenzi_linii WHERE id = $1 "
    "AND " +
    kEsteTrimisa + "; " + textEveniment(6, kEsteTrimisa) + "; ";
constexpr int kPrimulBonCuMotiv = 17;
InstructiuneSql cuBilet(const std::string& inainte, int primulBon) {
    const InstructiuneSql bilet = textBonNou(primulBon, kEsteTrimisa);
    return {inainte + bilet.sqlite + "; ", inainte + bilet.postgres + "; "};
}
const InstructiuneSql kScoateTrimisa =
    scoateTrimisa(cuBilet(kAnulareSiEveniment, kPrimulBonCuMotiv));
// While login is off a piece comes off without a reason, as before there was staff; its slip
// still tells the station.
const InstructiuneSql kScoateTrimisaFaraMotiv = scoateTrimisa(cuBilet("", 3));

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

json actorSauNimic() {
    const std::optional<std::int64_t> actor = actorCurent();
    return actor ? json(*actor) : json(nullptr);
}

// Takes off one piece of a line the kitchen has, with the station's ANULARE slip: `scoatere` is
// one of the two forms above and `valori` its values before the slip's. False when the stored
// line no longer has such a piece, and nothing changed.
bool scoateCuBilet(const BazaSql& db, const LinieComanda& linie, const InstructiuneSql& scoatere,
                   json valori, const std::string& motiv) {
    adaugaValoriBonNou(valori,
                       bonNouAnulare(db, linie.comanda_id, linie.id, linie.nume_produs, motiv));
    if (db.execute(scoatere, valori).rowsAffected == 0) {
        return false;
    }
    LucratorBucatarie::anuntaBonNou();
    return true;
}

}  // namespace

std::int64_t deschideComanda(std::int64_t masaId) {
    cereDrept(drept::kDeschideMasa);
    BazaSql db = bazaDeDate();
    curataJetoaneVechi(db);
    db.execute(kDeschide, json::array({masaId, actorSauNimic()}));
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
        "cantitate_trimisa, nota, " +
            kInBon + " AS cantitate_in_bon FROM comenzi_linii WHERE comanda_id = $1 ORDER BY id",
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
    cereDrept(drept::kAdaugaBucati);
    BazaSql db = bazaDeDate();
    const ScriereLinie scriere(db, comandaId, Fapta::Adaugare);
    const json valori =
        json::array({comandaId, produsId, nume, pretBani, cotaTva, actorSauNimic()});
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
    cereDrept(drept::kAdaugaBucati);
    const bool cuMotiv = autentificareActiva();
    BazaSql db = bazaDeDate();
    // A piece the kitchen has comes off with its slip; the stored state decides, so a copy that
    // is out of date falls back to the plain removal below.
    if (!cuMotiv && linie.cantitate <= linie.laBucatarie() &&
        scoateCuBilet(db, linie, kScoateTrimisaFaraMotiv, json::array({linie.id, linie.comanda_id}),
                      {})) {
        return;
    }
    const ScriereLinie scriere(db, linie.comanda_id, Fapta::Scoatere);
    json valori = json::array({linie.id, linie.comanda_id});
    auto scade = [&] { return scriere.executa(cuMotiv ? kScadeNetrimisa : kScadeBucata, valori); };
    auto sterge = [&] {
        return scriere.executa(cuMotiv ? kStergeUltimaNetrimisa : kStergeUltimaBucata, valori);
    };
    ExecuteResult scris = linie.cantitate > 1 ? scade() : sterge();
    if (scris.rowsAffected == 0) {
        scris = linie.cantitate > 1 ? sterge() : scade();
    }
    if (scris.rowsAffected == 0) {
        refuzaDacaNuSeMaiPoate(db, linie.comanda_id, Scriere::Linii);
        if (cuMotiv) {
            throw HostError(kBucataTrimisaCereMotiv);
        }
    }
}

void scoateBucataTrimisa(const LinieComanda& linie, const std::string& motiv,
                         std::optional<Aprobare> aprobare) {
    if (!autentificareActiva()) {
        scadeLinie(linie);  // without staff a piece comes off as it always did
        return;
    }
    cereDrept(drept::kAdaugaBucati);
    if (stripAlb(motiv).empty()) {
        throw HostError(kMotivObligatoriu);
    }
    std::optional<std::int64_t> aprobator;
    if (!areDrept(drept::kScoateTrimise)) {
        if (!aprobare) {
            throw HostError(kAprobareNecesara);
        }
        aprobator = aprobare->consuma(drept::kScoateTrimise);
    }
    json valori = json::array({linie.id, linie.comanda_id, motiv, actorSauNimic(),
                               aprobator ? json(*aprobator) : json(nullptr)});
    BazaSql db = bazaDeDate();
    EvenimentAudit eveniment{"anulare_trimise", "comanda", std::to_string(linie.comanda_id)};
    eveniment.inainte =
        json{{"linie", linie.id}, {"produs", linie.nume_produs}, {"cantitate", linie.cantitate}};
    eveniment.dupa = json{
        {"linie", linie.id}, {"produs", linie.nume_produs}, {"cantitate", linie.cantitate - 1}};
    eveniment.motiv = motiv;
    eveniment.aprobatorId = aprobator;
    adaugaValoriEveniment(valori, eveniment);
    if (!scoateCuBilet(db, linie, kScoateTrimisa, std::move(valori), motiv)) {
        refuzaDacaNuSeMaiPoate(db, linie.comanda_id, Scriere::Linii);
        throw HostError(kLiniaSAschimbat);
    }
}

void seteazaNota(const LinieComanda& linie, const std::string& nota) {
    cereDrept(drept::kAdaugaBucati);
    const std::string curata = stripAlb(nota);
    if (utf8::lungime(curata) > kLungimeNota) {
        throw HostError(kNotaPreaLunga);
    }
    BazaSql db = bazaDeDate();
    // $1 the line, $2 its order, $3 the note; the slip's values from $4.
    const std::string seSchimba =
        "EXISTS (SELECT 1 FROM comenzi_linii WHERE id = $1 AND comanda_id = $2 AND nota <> CAST($3 "
        "AS TEXT)) AND EXISTS (SELECT 1 FROM comenzi WHERE id = $2 AND status = 'deschisa' AND "
        "mod_plata IS NULL)";
    json valori = json::array({linie.id, linie.comanda_id, curata});
    std::string text = db.text(kIncepe);
    if (db.engine() == store::Engine::postgres) {
        text += "SELECT id FROM comenzi WHERE id = $2 FOR UPDATE; ";
    }
    const bool cuBilet = linie.laBucatarie() > 0;
    if (cuBilet) {
        text += db.text(textBonNou(4, seSchimba +
                                          " AND EXISTS (SELECT 1 FROM comenzi_linii WHERE "
                                          "id = $1 AND (cantitate_trimisa > 0 OR " +
                                          kInBon + " > 0))")) +
                "; ";
        adaugaValoriBonNou(valori,
                           bonNouModificare(db, linie.comanda_id, linie.id, linie.nume_produs,
                                            linie.laBucatarie(), curata));
    }
    text += "UPDATE comenzi_linii SET nota = CAST($3 AS TEXT) WHERE id = $1 AND " + seSchimba +
            "; COMMIT";
    if (db.execute(text, valori).rowsAffected == 0) {
        refuzaDacaNuSeMaiPoate(db, linie.comanda_id, Scriere::Linii);
        return;  // the line already had that note, or is gone
    }
    if (cuBilet) {
        LucratorBucatarie::anuntaBonNou();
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
    cereDrept(drept::kMutaComanda);
    BazaSql db = bazaDeDate();
    const store::Rows deUnde = db.select(
        "SELECT c.masa_id, m.nume FROM comenzi c JOIN mese m ON m.id = c.masa_id WHERE c.id = $1",
        json::array({comandaId}));
    const store::Rows incotro =
        db.select("SELECT nume FROM mese WHERE id = $1", json::array({masaId}));
    json valori = json::array({masaId, comandaId});
    EvenimentAudit eveniment{"comanda_mutata", "comanda", std::to_string(comandaId)};
    if (!deUnde.empty()) {
        eveniment.inainte = json{{"masa_id", deUnde.at(0).at("masa_id")}};
    }
    eveniment.dupa = json{{"masa_id", masaId}};
    adaugaValoriEveniment(valori, eveniment);
    // Each station that has pieces of the order hears of the move with it.
    std::vector<BonNou> bilete;
    if (!deUnde.empty() && !incotro.empty()) {
        bilete = bonuriNoiMutare(db, comandaId, json_rand::text(deUnde.at(0), "nume"),
                                 json_rand::text(incotro.at(0), "nume"));
    }
    std::string bileteText;
    for (const BonNou& bilet : bilete) {
        bileteText += db.text(textBonNou(static_cast<int>(valori.size()) + 1, kSeMuta)) + "; ";
        adaugaValoriBonNou(valori, bilet);
    }
    const std::string& muta = db.text(kMuta);
    ExecuteResult scris = db.execute(
        muta.substr(0, muta.size() - kMutaSfarsit.size()) + bileteText + kMutaSfarsit, valori);
    if (!bilete.empty() && scris.rowsAffected > 0) {
        LucratorBucatarie::anuntaBonNou();
    }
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
