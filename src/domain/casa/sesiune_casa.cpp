/*
 * Opens, closes and reports on this terminal's drawer session and moves money in and out of it,
 * with the state held in database tables. The open session is found by terminal name and stare =
 * 'deschisa', and later writes to it repeat the state in their SQL, because it may close between
 * the read and the write. X and Z reports pass through one routine that numbers, calculates,
 * renders and stores them; for a Z the session must already be closed. The last functions give a
 * payment's transaction its SQL and its terminal parameter, which have to be used together.
 */
#include "domain/casa/sesiune_casa.h"

#include <map>

#include "domain/baza_sql.h"
#include "domain/casa/raport_tura_calcul.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/host_error.h"
#include "domain/imprimanta.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "domain/octeti_hex.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "host/terminal_name.h"

namespace velmora {

namespace {

using nlohmann::json;

// The current person's id as an SQL parameter, or null when there is none. The statements cast it
// to BIGINT, so that a null also has a type.
json actor() {
    const std::optional<std::int64_t> id = actorCurent();
    return id ? json(*id) : json(nullptr);
}

SesiuneCasa sesiuneDinRand(const store::Row& rand) {
    return {json_rand::intreg(rand, "id"), json_rand::text(rand, "terminal"),
            json_rand::text(rand, "deschisa_la"), json_rand::intreg(rand, "fond_bani")};
}

// For calls that cannot go on without an open session: the absence becomes kCasaInchisa instead of
// an empty optional.
SesiuneCasa ceaDeschisa() {
    std::optional<SesiuneCasa> sesiune = sesiuneDeschisa();
    if (!sesiune) {
        throw HostError(kCasaInchisa);
    }
    return *sesiune;
}

// The kept reports `conditie` selects, newest first.
std::vector<RaportPastrat> citestePastrate(const BazaSql& db, const std::string& conditie,
                                           const json& valori) {
    // `conditie` is pasted into the SQL, so it must be a fixed text whose values arrive through
    // `valori` as $1 and onwards.
    std::vector<RaportPastrat> rapoarte;
    for (const store::Row rand :
         db.select("SELECT id, sesiune_id, creat_la, continut, octeti FROM rapoarte_tura WHERE " +
                       conditie + " ORDER BY id DESC",
                   valori)) {
        RaportPastrat raport;
        raport.id = json_rand::intreg(rand, "id");
        raport.sesiune_id = json_rand::intreg(rand, "sesiune_id");
        raport.creat_la = json_rand::text(rand, "creat_la");
        // The figures come from the stored JSON and the paper from the stored bytes; neither is
        // calculated again from the journal.
        raport.raport =
            raportTuraDinJson(json::parse(json_rand::text(rand, "continut"), nullptr, false, true));
        raport.octeti = octetiDinHex(json_rand::text(rand, "octeti"));
        rapoarte.push_back(std::move(raport));
    }
    return rapoarte;
}

// Keeps a report of the session, numbered after this terminal's last of its kind; a Z is kept
// once per session, whoever asks again.
RaportPastrat pastreaza(const BazaSql& db, std::int64_t sesiuneId, const std::string& terminal,
                        char tip) {
    const std::string felul(1, tip);
    // Looked up before a number is taken, so asking again for a Z neither uses a number nor writes
    // an event.
    if (tip == 'Z') {
        std::vector<RaportPastrat> existent =
            citestePastrate(db, "sesiune_id = $1 AND tip = 'Z'", json::array({sesiuneId}));
        if (!existent.empty()) {
            return std::move(existent.front());
        }
    }
    // X and Z are counted apart on each terminal: after Z number 12 comes 13, whatever the X
    // numbers are. The first of a kind gets 1, because COALESCE turns the missing maximum into 0.
    const std::int64_t numar =
        json_rand::intreg(db.select("SELECT COALESCE(MAX(numar), 0) + 1 AS numar FROM "
                                    "rapoarte_tura WHERE terminal = $1 AND tip = $2",
                                    json::array({terminal, felul}))
                              .at(0),
                          "numar");
    RaportPastrat pastrat;
    pastrat.sesiune_id = sesiuneId;
    // The order matters: the paper is rendered from the calculated figures, which already carry
    // the number.
    pastrat.raport = calculeazaRaportTura(db, sesiuneId, tip, numar);
    pastrat.octeti = bonRaportTura(pastrat.raport);
    // The report is dated by the end of its period. A Z completed later therefore carries the
    // moment the session closed, and an X the moment it was calculated.
    pastrat.creat_la = pastrat.raport.pana_la;
    EvenimentAudit eveniment{"raport_" + felul, "sesiune_casa", std::to_string(sesiuneId)};
    eveniment.dupa = json{{"numar", numar}};
    executaCuEvenimente(
        db,
        "INSERT INTO rapoarte_tura (sesiune_id, terminal, tip, numar, continut, octeti, "
        "creat_de, creat_la) VALUES ($1, $2, $3, $4, $5, $6, CAST($7 AS BIGINT), $8)",
        json::array({sesiuneId, terminal, felul, numar, jsonRaportTura(pastrat.raport).dump(),
                     octetiHex(pastrat.octeti), actor(), pastrat.creat_la}),
        {eveniment});
    // The insert does not hand back the id, so the row is found again by terminal, kind and
    // number.
    pastrat.id = json_rand::intreg(
        db.select("SELECT id FROM rapoarte_tura WHERE terminal = $1 AND tip = $2 AND numar = $3",
                  json::array({terminal, felul, numar}))
            .at(0),
        "id");
    return pastrat;
}

// A session closed by a run that ended before its Z was kept gets it now, from its journal, which
// no longer changes.
void completeazaRapoarteZ(const BazaSql& db) {
    // Oldest session first, so that the Z numbers given here follow the order of the sessions.
    for (const store::Row rand :
         db.select("SELECT s.id, s.terminal FROM sesiuni_casa s WHERE s.terminal = $1 AND "
                   "s.stare = 'inchisa' AND NOT EXISTS (SELECT 1 FROM rapoarte_tura r WHERE "
                   "r.sesiune_id = s.id AND r.tip = 'Z') ORDER BY s.id",
                   json::array({terminalCasa()}))) {
        pastreaza(db, json_rand::intreg(rand, "id"), json_rand::text(rand, "terminal"), 'Z');
    }
}

}  // namespace

// Only the exact value kSetarePornita turns sessions on; a missing setting counts as off.
bool sesiuniCasaPornite() {
    const std::map<std::string, std::string> setari = citesteSetari();
    const auto setare = setari.find(kSesiuniCasa);
    return setare != setari.end() && setare->second == kSetarePornita;
}

std::string terminalCasa() {
    return host::terminalName();
}

std::optional<SesiuneCasa> sesiuneDeschisa() {
    const store::Rows randuri = bazaDeDate().select(
        "SELECT id, terminal, deschisa_la, fond_bani FROM sesiuni_casa WHERE terminal = $1 AND "
        "stare = 'deschisa'",
        json::array({terminalCasa()}));
    if (randuri.empty()) {
        return std::nullopt;
    }
    return sesiuneDinRand(randuri.at(0));
}

// Gives the refusal as text instead of throwing a HostError, so a caller can show it before
// payment begins. With sessions off, the open session is not looked up at all.
std::optional<std::string> refuzFaraCasa() {
    try {
        if (sesiuniCasaPornite() && !sesiuneDeschisa()) {
            return std::string(kCasaInchisa);
        }
    } catch (const HostError& esec) {
        return std::string(esec.what());  // not known: nothing is cashed on a guess
    }
    return std::nullopt;
}

SesiuneCasa deschideSesiune(std::int64_t fondBani) {
    cereDrept(drept::kSesiuneCasa);
    // A float of 0 is accepted; only a negative one is refused.
    if (fondBani < 0) {
        throw HostError(kFondGresit);
    }
    if (sesiuneDeschisa()) {
        throw HostError(kCasaDejaDeschisa);
    }
    BazaSql db = bazaDeDate();
    // Earlier closed sessions get their missing Z before a new session begins.
    completeazaRapoarteZ(db);
    EvenimentAudit eveniment{"casa_deschisa", "sesiune_casa"};
    eveniment.dupa = json{{"terminal", terminalCasa()}, {"fond_bani", fondBani}};
    // The session's id does not exist until the insert runs, so the event takes it from inside the
    // transaction.
    eveniment.idDinTranzactie = idInseratIn("sesiuni_casa");
    // The unique index of open sessions refuses a second one opened beside this.
    const InstructiuneSql acum = kAcum;
    // The second statement copies the float, person and moment from the row just inserted, so the
    // 'fond' movement agrees with its session exactly.
    executaCuEvenimente(
        db,
        "INSERT INTO sesiuni_casa (terminal, deschisa_de, deschisa_la, fond_bani) VALUES ($1, "
        "CAST($2 AS BIGINT), " +
            db.text(acum) +
            ", $3); INSERT INTO miscari_casa (sesiune_id, tip, mod_plata, suma_bani, "
            "persoana_id, creat_la) SELECT id, 'fond', 'numerar', fond_bani, deschisa_de, "
            "deschisa_la FROM sesiuni_casa WHERE terminal = $1 AND stare = 'deschisa'",
        json::array({terminalCasa(), actor(), fondBani}), {eveniment});
    // Read back for the id and opening moment that the database set.
    return ceaDeschisa();
}

void miscareCasa(SensMiscare sens, std::int64_t sumaBani, const std::string& motiv) {
    cereDrept(drept::kMiscariCasa);
    // The direction comes from `sens`, so the amount must be above zero both ways.
    if (sumaBani <= 0) {
        throw HostError(kSumaCasaGresita);
    }
    if (motiv.empty()) {
        throw HostError(kMotivCasaLipsa);
    }
    const SesiuneCasa sesiune = ceaDeschisa();
    const char* tip = sens == SensMiscare::Intrare ? "intrare" : "iesire";
    BazaSql db = bazaDeDate();
    EvenimentAudit eveniment{std::string("casa_") + tip, "sesiune_casa",
                             std::to_string(sesiune.id)};
    eveniment.dupa = json{{"suma_bani", sumaBani}, {"motiv", motiv}};
    // The insert uses $1 to $5, so the audit values start at $6 and are appended in that order
    // below. The audit carries the same condition as the movement, so no event is written for a
    // movement that a closed session refused.
    InstructiuniAudit audit = instructiuniAudit(
        eveniment, db.engine(), 6,
        "EXISTS (SELECT 1 FROM sesiuni_casa WHERE id = $1 AND stare = 'deschisa')");
    json valori = json::array({sesiune.id, tip, sumaBani, motiv, actor()});
    for (json& valoare : audit.valori) {
        valori.push_back(std::move(valoare));
    }
    // Selecting from the session row makes the insert depend on it: if the session closed after it
    // was read above, the SELECT finds no row and nothing is written.
    const ExecuteResult scris = db.execute(
        db.text(kIncepe) +
            "INSERT INTO miscari_casa (sesiune_id, tip, mod_plata, suma_bani, motiv, "
            "persoana_id, creat_la) SELECT id, $2, 'numerar', $3, $4, CAST($5 AS BIGINT), " +
            db.text(kAcum) + " FROM sesiuni_casa WHERE id = $1 AND stare = 'deschisa'; " +
            audit.text + "COMMIT",
        valori);
    // No row written means the session closed in between, so the caller gets the same refusal as
    // when none was open.
    if (scris.rowsAffected == 0) {
        throw HostError(kCasaInchisa);
    }
}

RaportPastrat inchideSesiune(const Numaratoare& numaratoare) {
    cereDrept(drept::kSesiuneCasa);
    Numaratoare numarat = numaratoare;
    // Given denominations replace any cash total passed in: 3 notes of 5000 bani and 2 of 1000
    // give 17000. The sign check comes after the sum, so it covers the calculated total too; a
    // count of 0 is allowed.
    if (!numarat.bancnote.empty()) {
        numarat.numerar_bani = 0;
        for (const auto& [valoare, bucati] : numarat.bancnote) {
            numarat.numerar_bani += valoare * bucati;
        }
    }
    if (numarat.numerar_bani < 0 || numarat.card_bani < 0) {
        throw HostError(kSumaCasaGresita);
    }
    const SesiuneCasa sesiune = ceaDeschisa();
    BazaSql db = bazaDeDate();
    // JSON object keys are strings, so each denomination is written as text, such as "5000": 3.
    // Without denominations the column gets null, not an empty object.
    json bancnote = json::object();
    for (const auto& [valoare, bucati] : numarat.bancnote) {
        bancnote[std::to_string(valoare)] = bucati;
    }
    EvenimentAudit eveniment{"casa_inchisa", "sesiune_casa", std::to_string(sesiune.id)};
    eveniment.dupa = json{{"numarat_numerar_bani", numarat.numerar_bani},
                          {"numarat_card_bani", numarat.card_bani}};
    // Closed first: from then on no payment joins it (a payment holds an open session only), so
    // the report made after it is the whole session, and made again the same when cut short.
    executaCuEvenimente(
        db,
        "UPDATE sesiuni_casa SET stare = 'inchisa', inchisa_de = CAST($2 AS BIGINT), inchisa_la "
        "= " +
            db.text(kAcum) +
            ", numarat_numerar_bani = $3, numarat_card_bani = $4, bancnote = CAST($5 AS TEXT) "
            "WHERE id = $1 AND stare = 'deschisa'",
        json::array({sesiune.id, actor(), numarat.numerar_bani, numarat.card_bani,
                     numarat.bancnote.empty() ? json(nullptr) : json(bancnote.dump())}),
        {eveniment});
    return pastreaza(db, sesiune.id, sesiune.terminal, 'Z');
}

// Each call keeps a new report with its own number, even when nothing has moved since the last
// one.
RaportPastrat raportX() {
    cereDrept(drept::kSesiuneCasa);
    const SesiuneCasa sesiune = ceaDeschisa();
    return pastreaza(bazaDeDate(), sesiune.id, sesiune.terminal, 'X');
}

std::vector<RaportPastrat> rapoarteTura() {
    cereDrept(drept::kSesiuneCasa);
    // Done before reading, so a session still lacking its Z shows up in this list with one.
    completeazaRapoarteZ(bazaDeDate());
    return citestePastrate(bazaDeDate(), "terminal = $1", json::array({terminalCasa()}));
}

void tiparesteRaportTura(const RaportPastrat& raport) {
    cereDrept(drept::kSesiuneCasa);
    std::map<std::string, std::string> setari = citesteSetari();
    // An address that is present but empty counts as none, so the kitchen printer is tried next.
    std::string adresa = setari.count(kImprimantaNoteAdresa) ? setari[kImprimantaNoteAdresa] : "";
    if (adresa.empty() && setari.count(kImprimantaBucatarieAdresa)) {
        adresa = setari[kImprimantaBucatarieAdresa];
    }
    if (adresa.empty()) {
        throw HostError(kImprimantaNeconfigurata);
    }
    // Sends the stored bytes without rendering them again, so a reprint matches the first paper.
    trimiteLaImprimanta(adresa, raport.octeti);
}

std::vector<SesiuneInLista> sesiuniRecente(int cate) {
    cereDrept(drept::kRapoarte);
    std::vector<SesiuneInLista> sesiuni;
    for (const store::Row rand :
         bazaDeDate().select("SELECT id, terminal, deschisa_la, inchisa_la FROM sesiuni_casa "
                             "ORDER BY id DESC LIMIT $1",
                             json::array({cate}))) {
        sesiuni.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "terminal"),
                           json_rand::text(rand, "deschisa_la"),
                           json_rand::textOptional(rand, "inchisa_la")});
    }
    return sesiuni;
}

// The sale must be written before the tip: its check looks for any movement of the payment, so a
// tip written first would keep the sale out. The tip's check looks only for a 'bacsis' movement,
// because the sale is already there. Running the text again adds nothing. Payments made before the
// session opened stay out, and a null terminal matches no session.
std::string textMiscariPlati(int parametru) {
    const std::string t = "$" + std::to_string(parametru);
    const std::string din =
        " FROM plati p JOIN sesiuni_casa s ON s.terminal = CAST(" + t +
        " AS TEXT) AND s.stare = 'deschisa' WHERE p.comanda_id = $1 AND p.platita_la >= "
        "s.deschisa_la";
    return "INSERT INTO miscari_casa (sesiune_id, tip, mod_plata, suma_bani, persoana_id, "
           "plata_id, comanda_id, creat_la) SELECT s.id, 'vanzare', p.mod_plata, p.suma_bani, "
           "p.incasata_de, p.id, p.comanda_id, p.platita_la" +
           din +
           " AND NOT EXISTS (SELECT 1 FROM miscari_casa m WHERE m.plata_id = p.id) ORDER BY "
           "p.id; INSERT INTO miscari_casa (sesiune_id, tip, mod_plata, suma_bani, persoana_id, "
           "plata_id, comanda_id, creat_la) SELECT s.id, 'bacsis', p.mod_plata, p.bacsis_bani, "
           "p.incasata_de, p.id, p.comanda_id, p.platita_la" +
           din +
           " AND p.bacsis_bani > 0 AND NOT EXISTS (SELECT 1 FROM miscari_casa m WHERE "
           "m.plata_id = p.id AND m.tip = 'bacsis') ORDER BY p.id";
}

// FOR SHARE lets several payments hold the session row at once, while the update that closes it
// waits until their transactions end.
std::string textTineSesiuneaPg(int parametru) {
    return "SELECT id FROM sesiuni_casa WHERE terminal = CAST($" + std::to_string(parametru) +
           " AS TEXT) AND stare = 'deschisa' FOR SHARE";
}

// The null test comes first, so with sessions off the condition holds without any session.
std::string conditieCasa(int parametru) {
    const std::string t = "CAST($" + std::to_string(parametru) + " AS TEXT)";
    return "(" + t + " IS NULL OR EXISTS (SELECT 1 FROM sesiuni_casa WHERE terminal = " + t +
           " AND stare = 'deschisa'))";
}

// The null returned while sessions are off is what makes conditieCasa pass and textMiscariPlati
// write nothing, so both must be bound to this same value.
json terminalPentruPlati() {
    return sesiuniCasaPornite() ? json(terminalCasa()) : json(nullptr);
}

}  // namespace velmora
