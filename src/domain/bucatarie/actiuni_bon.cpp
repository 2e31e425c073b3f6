/*
 * Carries out what staff choose for a kept kitchen ticket and reads the tickets they choose from.
 * Each write first asks for the right to send to the kitchen, then builds a condition on the
 * ticket's stored state and hands its SQL to schimba, which commits it with the audit event, if
 * there is one, and then wakes the print worker. The state in the database decides, not the one
 * last shown, so a choice made on an old view ends in kBonulSASchimbat. In the write statements $1
 * is the ticket's id.
 */
#include "domain/bucatarie/actiuni_bon.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/lucrari_bucatarie.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/bucatarie/statii.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/jeton_aleator.h"
#include "domain/json_rand.h"
#include "domain/sesiune.h"
#include "printing/bonuri.h"

namespace velmora {

namespace {

using nlohmann::json;

// The states for which cerePersoana answers true, as an SQL list; the two must change together.
constexpr const char* kCerPersoana = "('esuat', 'neconfirmat', 'intarziat')";

json actor() {
    const std::optional<std::int64_t> id = actorCurent();
    return id ? json(*id) : json(nullptr);
}

// `stari` is spliced into the SQL as it is, so it must be a parenthesised list of constants. The
// caller's first value must be the ticket's id, since the text refers to $1.
std::string dinStari(const std::string& stari) {
    return "EXISTS (SELECT 1 FROM bonuri_bucatarie WHERE id = $1 AND stare IN " + stari + ")";
}

// Runs `schimbare` (statements over ticket $1 guarded by `conditie`) with `eveniment` written
// first under the same condition, in one transaction; throws kBonulSASchimbat when the condition
// did not hold and nothing changed.
void schimba(const BazaSql& db, const std::string& schimbare, const std::string& conditie,
             json valori, const std::optional<EvenimentAudit>& eveniment) {
    std::string text = db.text(kIncepe);
    // On Postgres the row stays locked until COMMIT, so no other transaction can change the
    // ticket's state between the event's insert and the change itself.
    if (db.engine() == store::Engine::postgres) {
        text += "SELECT id FROM bonuri_bucatarie WHERE id = $1 FOR UPDATE; ";
    }
    if (eveniment) {
        // The event's placeholders follow those the change already uses: with two values in
        // `valori` they start at $3. The number must be taken before adaugaValoriEveniment makes
        // the array longer. The event goes in first because the change usually moves the ticket
        // out of the states `conditie` accepts.
        text += textEveniment(static_cast<int>(valori.size()) + 1, conditie) + "; ";
        adaugaValoriEveniment(valori, *eveniment);
    }
    // A refused action needs no rollback: its guarded statements match nothing and the transaction
    // commits empty.
    if (db.execute(text + schimbare + "; COMMIT", valori).rowsAffected == 0) {
        throw HostError(kBonulSASchimbat);
    }
    LucratorBucatarie::anuntaBonNou();
}

EvenimentAudit eveniment(const char* actiune, std::int64_t bonId) {
    return EvenimentAudit{actiune, "bon_bucatarie", std::to_string(bonId)};
}

std::vector<BonBucatarie> bonuri(const store::Rows& randuri) {
    std::vector<BonBucatarie> lista;
    for (const store::Row rand : randuri) {
        lista.push_back(BonBucatarie::fromRow(rand));
    }
    return lista;
}

}  // namespace

// Each list must agree with the states the matching function below accepts, for example no
// Reincearca for Neconfirmat, which reincearcaBon refuses. A ticket being sent or already
// cancelled offers nothing. The answer is only an offer, as the writes test the state again.
std::vector<ActiuneBon> actiuniPosibile(StareBon stare) {
    switch (stare) {
        case StareBon::Asteapta:
            return {ActiuneBon::Anuleaza};
        case StareBon::Esuat:
        case StareBon::Intarziat:
            return {ActiuneBon::Reincearca, ActiuneBon::AltaStatie, ActiuneBon::Retipareste,
                    ActiuneBon::ATiparit, ActiuneBon::Anuleaza};
        case StareBon::Neconfirmat:
            return {ActiuneBon::Retipareste, ActiuneBon::ATiparit, ActiuneBon::AltaStatie,
                    ActiuneBon::Anuleaza};
        case StareBon::Tiparit:
            return {ActiuneBon::Retipareste};
        case StareBon::SeTrimite:
        case StareBon::Anulat:
            break;
    }
    return {};
}

const char* textActiune(ActiuneBon actiune) {
    switch (actiune) {
        case ActiuneBon::Reincearca:
            return "Reîncearcă";
        case ActiuneBon::AltaStatie:
            return "Altă stație";
        case ActiuneBon::Retipareste:
            return "Retipărește";
        case ActiuneBon::ATiparit:
            return "A ieșit";
        case ActiuneBon::Anuleaza:
            return "Anulează";
    }
    return "";
}

// An unconfirmed ticket is left out because its bytes may already be on paper. Both times are set
// to the present, so the ticket is due at once and its earlier wait no longer counts. No audit
// event is written.
void reincearcaBon(std::int64_t bonId) {
    cereDrept(drept::kTrimiteBucatarie);
    BazaSql db = bazaDeDate();
    const std::string cand = db.text(kAcum);
    const std::string conditie = dinStari("('esuat', 'intarziat')");
    schimba(db,
            "UPDATE bonuri_bucatarie SET stare = 'asteapta', mesaj = '', in_coada_de_la = " + cand +
                ", urmatoarea_incercare = " + cand + ", actualizat_la = " + cand +
                " WHERE id = $1 AND " + conditie,
            conditie, json::array({bonId}), std::nullopt);
}

// redirectionat_de_la keeps the first station the ticket was moved away from. Moved from station 3
// to 5, it takes the name of 3; moved on from 5 to 7, it keeps that name. Choosing the station the
// ticket already has leaves it as it was. The right-hand sides of the UPDATE read the old row, so
// statie_nume there is still the previous station. Key 0 stands for a null statie_id, which makes
// the comparison work for the settings' printer too.
void trimiteBonLaStatie(std::int64_t bonId, std::optional<std::int64_t> statieId) {
    cereDrept(drept::kTrimiteBucatarie);
    BazaSql db = bazaDeDate();
    const Destinatie destinatie = destinatia(db, statieId);
    const std::string cand = db.text(kAcum);
    const std::string conditie = dinStari(kCerPersoana);
    EvenimentAudit trimis = eveniment("bon_alta_statie", bonId);
    trimis.dupa = json{{"statie", destinatie.nume}};
    // $2 the station's id (null for the settings' kitchen printer), $3 its key, $4 its name.
    schimba(db,
            "UPDATE bonuri_bucatarie SET redirectionat_de_la = CASE WHEN COALESCE(statie_id, 0) = "
            "CAST($3 AS BIGINT) THEN redirectionat_de_la WHEN redirectionat_de_la = '' THEN "
            "statie_nume ELSE redirectionat_de_la END, statie_id = CAST($2 AS BIGINT), "
            "statie_nume = CAST($4 AS TEXT), catre_rezerva = 0, stare = 'asteapta', mesaj = '', "
            "in_coada_de_la = " +
                cand + ", urmatoarea_incercare = " + cand + ", actualizat_la = " + cand +
                " WHERE id = $1 AND " + conditie,
            conditie,
            json::array({bonId, statieId ? json(*statieId) : json(nullptr), statieId.value_or(0),
                         destinatie.nume}),
            trimis);
}

// The reprint is a new ticket that points to the one chosen, goes to that ticket's present station
// and reuses its stored bytes. The read here is outside the transaction, so the state is tested
// again by `conditie` when writing.
void retiparesteBon(std::int64_t bonId) {
    cereDrept(drept::kTrimiteBucatarie);
    BazaSql db = bazaDeDate();
    const store::Rows randuri = db.select(
        "SELECT comanda_id, statie_id, statie_nume, tip, masa, octeti FROM bonuri_bucatarie "
        "WHERE id = $1",
        json::array({bonId}));
    if (randuri.empty()) {
        throw HostError(kBonulSASchimbat);
    }
    const store::Row original = randuri.at(0);
    std::vector<std::uint8_t> octeti = octetiDinHex(json_rand::text(original, "octeti"));
    if (tipDinCuvant(json_rand::text(original, "tip")) != TipBon::Reimprimare) {
        octeti = bonCuAntet(kAntetReimprimare, octeti);  // a reprint's own header is kept once
    }
    // The lot is made here because the new ticket's id is not known yet: the later statements find
    // the reprint by it.
    const std::string lot = jetonNou();
    const BonNou nou{json_rand::intreg(original, "comanda_id"),
                     json_rand::intregOptional(original, "statie_id"),
                     json_rand::text(original, "statie_nume"),
                     TipBon::Reimprimare,
                     bonId,
                     json_rand::text(original, "masa"),
                     std::move(octeti),
                     lot};
    const std::string conditie = dinStari("('tiparit', 'esuat', 'neconfirmat', 'intarziat')");
    // $1 the original, $2 who, $3 the reprint's lot; the reprint from $4.
    json valori = json::array({bonId, actor(), lot});
    // Three values are already in the array, so the reprint's nine take $4 to $12 and the audit
    // event starts at $13.
    const std::string pastreaza = db.text(textBonNou(4, conditie));
    adaugaValoriBonNou(valori, nou);
    const std::string cand = db.text(kAcum);
    // The order matters: the reprint is inserted and the pieces copied while the original still
    // has its old state, and only then is it cancelled. Cancelling first would make both
    // conditions false. For a printed original only the insert applies: no pieces are copied, so
    // they are not counted again, and it stays printed.
    schimba(db,
            pastreaza +
                "; INSERT INTO bonuri_bucatarie_linii (bon_id, linie_id, bucati) SELECT (SELECT id "
                "FROM bonuri_bucatarie WHERE lot = $3), linie_id, bucati FROM "
                "bonuri_bucatarie_linii WHERE bon_id = $1 AND EXISTS (SELECT 1 FROM "
                "bonuri_bucatarie WHERE lot = $3) AND EXISTS (SELECT 1 FROM bonuri_bucatarie "
                "WHERE id = $1 AND stare IN " +
                std::string(kCerPersoana) +
                "); UPDATE bonuri_bucatarie SET stare = 'anulat', "
                "mesaj = 'Retipărit.', rezolvat_de = CAST($2 AS BIGINT), actualizat_la = " +
                cand + " WHERE id = $1 AND stare IN " + kCerPersoana,
            conditie, std::move(valori), eveniment("bon_retiparit", bonId));
}

// The pieces are marked as sent before the state changes, because both statements carry the same
// condition and it no longer holds once the ticket is 'tiparit'.
void marcheazaBonTiparit(std::int64_t bonId) {
    cereDrept(drept::kTrimiteBucatarie);
    BazaSql db = bazaDeDate();
    const std::string conditie = dinStari(kCerPersoana);
    schimba(db,
            sqlMarcheazaTrimise("$1", conditie, db.engine()) +
                "; UPDATE bonuri_bucatarie SET stare = 'tiparit', mesaj = 'Marcat tipărit.', "
                "rezolvat_de = CAST($2 AS BIGINT), actualizat_la = " +
                db.text(kAcum) + " WHERE id = $1 AND " + conditie,
            conditie, json::array({bonId, actor()}), eveniment("bon_marcat_tiparit", bonId));
}

// A ticket in 'se_trimite' cannot be cancelled, as its bytes may be on their way to the printer.
// The ticket's piece rows are kept; sqlInBon stops counting them because it skips cancelled
// tickets.
void anuleazaBon(std::int64_t bonId) {
    cereDrept(drept::kTrimiteBucatarie);
    BazaSql db = bazaDeDate();
    const std::string conditie = dinStari("('asteapta', 'esuat', 'neconfirmat', 'intarziat')");
    schimba(db,
            "UPDATE bonuri_bucatarie SET stare = 'anulat', mesaj = 'Anulat.', rezolvat_de = "
            "CAST($2 AS BIGINT), actualizat_la = " +
                db.text(kAcum) + " WHERE id = $1 AND " + conditie,
            conditie, json::array({bonId, actor()}), eveniment("bon_anulat", bonId));
}

// For one order, tickets in any state are read, at most 50. With no order, two queries keep old
// problem tickets from being pushed out by newer ones: up to 200 that wait for a person, then up
// to 50 others. Each part is newest first by id, but the joined list is not.
std::vector<BonBucatarie> citesteBonuri(std::optional<std::int64_t> comandaId) {
    BazaSql db = bazaDeDate();
    const std::string coloane = std::string("SELECT ") + kColoaneBon + " FROM bonuri_bucatarie ";
    if (comandaId) {
        return bonuri(db.select(coloane + "WHERE comanda_id = $1 ORDER BY id DESC LIMIT 50",
                                json::array({*comandaId})));
    }
    // Those waiting for a person first, whatever their age, then the newest of the others.
    std::vector<BonBucatarie> lista = bonuri(
        db.select(coloane + "WHERE stare IN " + kCerPersoana + " ORDER BY id DESC LIMIT 200"));
    for (BonBucatarie& bon : bonuri(db.select(coloane + "WHERE stare NOT IN " + kCerPersoana +
                                              " ORDER BY id DESC LIMIT 50"))) {
        lista.push_back(std::move(bon));
    }
    return lista;
}

std::int64_t numarBonuriCuProbleme() {
    const store::Rows randuri = bazaDeDate().select(
        std::string("SELECT COUNT(*) AS n FROM bonuri_bucatarie WHERE stare IN ") + kCerPersoana);
    // A COUNT without GROUP BY gives one row even when nothing matches, so the first row needs no
    // check.
    return json_rand::intreg(randuri.at(0), "n");
}

}  // namespace velmora
