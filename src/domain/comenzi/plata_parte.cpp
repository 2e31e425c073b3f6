/*
 * Cashes one part of a divided bill. The two entry points return early on a refusal, otherwise
 * they hand a TintaParte to the general receipt procedure, which works on the part through the
 * TintaBon interface. Reserving records method and receipt name on the part, the receipt is built
 * from the part's pieces, and closing runs the payment, audit, stock and order statements
 * together. Reserving and paying test the same SQL condition, so a part already paid is not paid
 * twice. Placeholders are numbered by hand, so the order of the bound values must match the SQL
 * texts.
 */
#include "domain/comenzi/plata_parte.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/casa/sesiune_casa.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/procedura_bon.h"
#include "domain/comenzi/tranzactie_comanda.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "domain/sesiune.h"
#include "text/bani.h"

namespace velmora {

namespace {

using nlohmann::json;

// The part ($1 order, $2 number) takes a payment only while it is unpaid, holds pieces, and its
// order is open with no receipt of the whole order recorded.
constexpr const char* kParteDeIncasat =
    "EXISTS (SELECT 1 FROM parti_nota p JOIN comenzi c ON c.id = p.comanda_id WHERE "
    "p.comanda_id = $1 AND p.numar = $2 AND p.platita_la IS NULL AND c.status = 'deschisa' AND "
    "c.mod_plata IS NULL AND EXISTS (SELECT 1 FROM parti_nota_linii pl WHERE pl.parte_id = "
    "p.id))";

// The closing's own condition adds the drawer's ($18, while drawer sessions are on).
std::string parteDeInchis() {
    return std::string(kParteDeIncasat) + " AND " + conditieCasa(18);
}

// Starts at FROM so that each user puts its own SELECT list before it: the sum, the receipt's
// lines or a count. It expects $1 as the order and $2 as the part number, and yields one row per
// order line present in the part.
constexpr const char* kBucatiParte =
    "FROM parti_nota_linii pl JOIN parti_nota p ON p.id = pl.parte_id JOIN comenzi_linii l ON "
    "l.id = pl.linie_id WHERE p.comanda_id = $1 AND p.numar = $2";

// Prices the pieces held by the part, not the full quantity of the line: 2 of 3 pieces at 1500
// bani give 3000. A part without pieces gives 0 instead of NULL.
std::string sumaParte() {
    return std::string("COALESCE((SELECT SUM(l.pret_unitar_bani * pl.bucati) ") + kBucatiParte +
           "), 0)";
}

// The pieces' consumption by their recipes, under the part's condition ($4 the reference).
std::string textDescarcare() {
    // Grouping leaves one row per ingredient, which the UPDATE below needs: with several source
    // rows for one ingredient, only one of them would be subtracted. Two products using 100 and 50
    // of the same ingredient become a single row of 150. Products without a recipe drop out in the
    // join.
    const std::string dinRetete = std::string(
        "SELECT r.ingredient_id, SUM(r.cantitate * pl.bucati) AS consum FROM "
        "parti_nota_linii pl JOIN parti_nota p ON p.id = pl.parte_id JOIN "
        "comenzi_linii l ON l.id = pl.linie_id JOIN retete r ON r.produs_id = "
        "l.produs_id WHERE p.comanda_id = $1 AND p.numar = $2 GROUP BY "
        "r.ingredient_id");
    // Both statements read the same subquery under the same condition, so the stock and its
    // journal move by the same amounts. The journal holds consumption as a negative quantity.
    return "UPDATE ingrediente SET stoc = stoc - c.consum FROM (" + dinRetete +
           ") AS c WHERE ingrediente.id = c.ingredient_id AND " + parteDeInchis() +
           "; INSERT INTO miscari_stoc (ingredient_id, tip, cantitate, referinta) SELECT "
           "c.ingredient_id, 'consum', -c.consum, $4 FROM (" +
           dinRetete + ") AS c WHERE " + parteDeInchis() + " ORDER BY c.ingredient_id";
}

// Values: $1 order, $2 part, $3 method, $4 stock reference, $5 confirmation, $6 who, $7… the
// audit event. The payment record, the event and the stock come first, under the part's
// condition, then the part is marked paid; last the order closes once none of its pieces is
// left unpaid (by then the parts' payments are its records).
std::string textInchidere(const std::string& acum) {
    // Each statement about the part repeats this condition, which requires platita_la to be NULL.
    // The UPDATE that sets platita_la must therefore stay after the others, or they would find the
    // part already paid and write nothing.
    const std::string fara = parteDeInchis();
    // The closing of the order compares each line's quantity with its pieces in paid parts, so
    // pieces not yet put in a part also keep it open. With a line of 3 split 2 and 1, paying the
    // first part leaves 3 > 2 and the order open; paying the second gives 3 > 3, which is false,
    // and the order closes. Its method is the one shared by all paid parts, or 'mixt' when they
    // differ, and its total is taken from all its lines.
    return textDescarcare() +
           "; INSERT INTO plati (comanda_id, parte, mod_plata, suma_bani, bacsis_bani, "
           "bon_fiscal, incasata_de, platita_la) SELECT p.comanda_id, p.numar, "
           "COALESCE(p.mod_plata, $3), " +
           sumaParte() + ", p.bacsis_bani, p.bon_fiscal, CAST($6 AS BIGINT), " + acum +
           " FROM parti_nota p WHERE p.comanda_id = $1 AND p.numar = $2 AND " + fara + "; " +
           textEveniment(7, fara) + "; UPDATE parti_nota SET platita_la = " + acum +
           ", mod_plata = COALESCE(mod_plata, $3), bon_confirmat = COALESCE($5, bon_confirmat), "
           "incasata_de = CAST($6 AS BIGINT) WHERE comanda_id = $1 AND numar = $2 AND " +
           fara + "; UPDATE comenzi SET status = 'inchisa', inchisa_la = " + acum +
           ", mod_plata = CASE WHEN (SELECT COUNT(DISTINCT mod_plata) FROM parti_nota WHERE "
           "comanda_id = $1 AND platita_la IS NOT NULL) = 1 THEN (SELECT MIN(mod_plata) FROM "
           "parti_nota WHERE comanda_id = $1 AND platita_la IS NOT NULL) ELSE 'mixt' END, "
           "incasata_de = CAST($6 AS BIGINT), total_bani = COALESCE((SELECT SUM(" +
           kValoareLinieSql +
           ") FROM comenzi_linii WHERE comanda_id = $1), 0) WHERE id = $1 AND status = "
           "'deschisa' AND mod_plata IS NULL AND EXISTS (SELECT 1 FROM parti_nota WHERE "
           "comanda_id = $1 AND platita_la IS NOT NULL) AND NOT EXISTS (SELECT 1 FROM "
           "comenzi_linii l WHERE l.comanda_id = $1 AND l.cantitate > COALESCE((SELECT "
           "SUM(pl.bucati) FROM parti_nota_linii pl JOIN parti_nota p ON p.id = pl.parte_id "
           "WHERE pl.linie_id = l.id AND p.platita_la IS NOT NULL), 0)); " +
           textMiscariPlati(18);
}

// Built on first use and then reused. The two bodies differ in the expression for the current
// time. The number 18 here is the same placeholder as in parteDeInchis and textMiscariPlati, so
// all of them change together.
const InstructiuneSql& instructiuneInchidere() {
    static const InstructiuneSql text = tranzactiePeComanda(
        textInchidere(kAcumSqlite), textInchidere(kAcumPg), textTineSesiuneaPg(18) + "; ");
    return text;
}

// The part's method and receipt name, recorded in one guarded step that fixes its pieces. Two
// parts of one order never share a receipt name, even drawn in the same millisecond.
const InstructiuneSql& instructiuneRezervare() {
    // Requiring mod_plata to be NULL lets a single caller win the reservation; a second one
    // changes no row. COALESCE keeps a name recorded earlier, so a part whose method was withdrawn
    // by retrage is reserved again under its first receipt name.
    static const std::string corp =
        std::string(
            "UPDATE parti_nota SET mod_plata = $3, bon_fiscal = COALESCE(bon_fiscal, "
            "$4) WHERE comanda_id = $1 AND numar = $2 AND mod_plata IS NULL AND ") +
        kParteDeIncasat +
        " AND NOT EXISTS (SELECT 1 FROM parti_nota a WHERE a.comanda_id = $1 AND a.numar != $2 "
        "AND a.bon_fiscal = $4)";
    static const InstructiuneSql text = tranzactiePeComanda(corp);
    return text;
}

// "bon_<ms>_<order>.txt" one millisecond later.
std::string numeUrmator(const std::string& nume) {
    // For "bon_1700000000000_17.txt", inceput is 4 and sfarsit is 17, and the result is
    // "bon_1700000000001_17.txt". The text between the first two underscores must begin with a
    // number, otherwise stoll throws.
    const std::size_t inceput = nume.find('_') + 1;
    const std::size_t sfarsit = nume.find('_', inceput);
    const std::int64_t ms = std::stoll(nume.substr(inceput, sfarsit - inceput));
    return nume.substr(0, inceput) + std::to_string(ms + 1) + nume.substr(sfarsit);
}

// Presents one part of a bill to the receipt procedure. It keeps just the part's identity and the
// table name; state, pieces and tip are read from the database at each call, so changes made from
// another terminal are seen.
class TintaParte final : public TintaBon {
  public:
    TintaParte(std::int64_t comandaId, std::string numeMasa, std::int64_t numar)
        : comandaId_(comandaId), numeMasa_(std::move(numeMasa)), numar_(numar) {}

    StareBon stare() const override {
        const store::Rows randuri = bazaDeDate().select(
            "SELECT c.status, p.mod_plata, p.bon_fiscal, CASE WHEN p.platita_la IS NULL THEN 0 "
            "ELSE 1 END AS platita FROM parti_nota p JOIN comenzi c ON c.id = p.comanda_id "
            "WHERE p.comanda_id = $1 AND p.numar = $2",
            valori());
        if (randuri.empty()) {
            return {"", std::nullopt, std::nullopt};
        }
        const store::Row rand = randuri.at(0);
        // Paid itself, or its order no longer takes payments (cashed whole, or cancelled).
        const bool platita = json_rand::intreg(rand, "platita") != 0;
        const std::string comanda = json_rand::text(rand, "status");
        // "inchisa" is kept for a part that is itself paid. An unpaid part of an order closed
        // otherwise gets "comanda inchisa", so it is not mistaken for a paid one. A part that does
        // not exist has an empty status.
        return {platita ? "inchisa" : (comanda == "deschisa" ? comanda : "comanda " + comanda),
                json_rand::textSauNimic(rand, "mod_plata"),
                json_rand::textSauNimic(rand, "bon_fiscal")};
    }

    std::string numeNou() const override {
        return numeBonFiscal(comandaId_, std::chrono::system_clock::now());
    }

    // Two parts of one order cashed in the same millisecond would draw one name: the one that
    // finds its name taken by another part draws the next millisecond's and records again.
    bool rezerva(const std::string& metoda, const std::string& numeBon) const override {
        std::string nume = numeBon;
        // The limit keeps the search for a free name from running without end; after 50 taken
        // names the reservation fails like any other.
        for (int incercare = 0; incercare < 50; ++incercare) {
            if (bazaDeDate()
                    .execute(instructiuneRezervare(),
                             json::array({comandaId_, numar_, metoda, nume}))
                    .rowsAffected > 0) {
                return true;
            }
            // No row changed can mean a taken name or a part that cannot be reserved. If no other
            // part holds this name, the cause is the part or its order, and another name would not
            // help.
            if (bazaDeDate()
                    .select("SELECT 1 AS da FROM parti_nota WHERE comanda_id = $1 AND numar != "
                            "$2 AND bon_fiscal = $3",
                            json::array({comandaId_, numar_, nume}))
                    .empty()) {
                return false;
            }
            nume = numeUrmator(nume);
        }
        return false;
    }

    // Undoes a reservation only while the part is unpaid and still has this very method, so one
    // made meanwhile with another method stays. The receipt name is left in place for the next
    // reservation.
    void retrage(const std::string& metoda) const override {
        bazaDeDate().execute(
            "UPDATE parti_nota SET mod_plata = NULL WHERE comanda_id = $1 AND numar = $2 AND "
            "platita_la IS NULL AND mod_plata = $3",
            json::array({comandaId_, numar_, metoda}));
    }

    BonFiscal bon(const std::string& metoda) const override {
        BonFiscal bon{comandaId_, numeMasa_, {}, {}};
        const store::Rows randuri = bazaDeDate().select(
            std::string("SELECT l.id, l.nume_produs, l.pret_unitar_bani, l.cota_tva, pl.bucati, "
                        "p.bacsis_bani ") +
                kBucatiParte + " ORDER BY l.id",
            valori());
        // The tip belongs to the part and comes back repeated on every row, so it is assigned, not
        // added up; summing would count it once per line.
        std::int64_t bacsis = 0;
        for (const store::Row rand : randuri) {
            LinieComanda linie;
            linie.id = json_rand::intreg(rand, "id");
            linie.comanda_id = comandaId_;
            linie.nume_produs = json_rand::textOptional(rand, "nume_produs");
            linie.pret_unitar_bani = json_rand::intreg(rand, "pret_unitar_bani");
            linie.cota_tva = json_rand::intreg(rand, "cota_tva");
            // The receipt shows the pieces of this part, not the quantity ordered on the line.
            linie.cantitate = json_rand::intreg(rand, "bucati");
            bacsis = json_rand::intreg(rand, "bacsis_bani");
            bon.linii.push_back(std::move(linie));
        }
        // A part is paid by one method, so its receipt has a single payment. A method text that is
        // not recognised counts as Numerar.
        bon.plati = {
            {modPlataDinText(metoda).value_or(ModPlata::Numerar), totalComanda(bon.linii), bacsis}};
        return bon;
    }

    bool inchide(const std::string& metoda,
                 const std::optional<std::string>& confirmare) const override {
        const std::optional<std::int64_t> actor = actorCurent();
        // These six values are $1 to $6 of textInchidere. A null confirmation leaves the recorded
        // bon_confirmat as it was.
        json valori = json::array({comandaId_, numar_, metoda, referintaComanda(comandaId_),
                                   confirmare ? json(*confirmare) : json(nullptr),
                                   actor ? json(*actor) : json(nullptr)});
        const BonFiscal deScris = bon(metoda);
        const StareBon acum = stare();
        EvenimentAudit plata{"plata_parte", "comanda", std::to_string(comandaId_)};
        // The event names the method already recorded on the part before the one passed in, the
        // same preference as COALESCE(p.mod_plata, $3) in the payment record, so the two agree.
        plata.dupa = json{{"parte", numar_},
                          {"mod_plata", acum.modBon.value_or(metoda)},
                          {"total_bani", totalComanda(deScris.linii)},
                          {"bacsis_bani", totalBacsis(deScris.plati)},
                          {"bon_fiscal", acum.numeBon ? json(*acum.numeBon) : json(nullptr)}};
        adaugaValoriEveniment(valori, plata);
        // Must be added last: the event's values fill $7 to $17, which puts this one at $18. A
        // change in the number of event values would shift it away from the drawer's condition.
        valori.push_back(terminalPentruPlati());
        return bazaDeDate().execute(instructiuneInchidere(), valori).rowsAffected > 0;
    }

    // Finds the reason a part could not be cashed. A receipt recorded for the whole order is
    // reported before an empty part, and when neither applies the answer carries no error text.
    Incasare faraPlata() const override {
        Incasare rezultat;
        const store::Rows randuri = bazaDeDate().select(
            std::string("SELECT (SELECT COUNT(*) ") + kBucatiParte +
                ") AS bucati, (SELECT CASE WHEN mod_plata IS NULL THEN 0 ELSE 1 END FROM "
                "comenzi WHERE id = $1) AS bon_comanda",
            valori());
        if (randuri.empty()) {
            return rezultat;
        }
        if (json_rand::intreg(randuri.at(0), "bon_comanda") != 0) {
            rezultat.eroare = kBonFiscalDejaScris;
        } else if (json_rand::intreg(randuri.at(0), "bucati") == 0) {
            rezultat.eroare = kParteGoala;
        }
        return rezultat;
    }

    const char* textDejaIncasata() const override { return kParteFixata; }

  private:
    json valori() const { return json::array({comandaId_, numar_}); }

    std::int64_t comandaId_;
    std::string numeMasa_;
    std::int64_t numar_;
};

}  // namespace

Incasare incaseazaParte(std::int64_t comandaId, const std::string& numeMasa, std::int64_t numar,
                        const std::string& modPlata, const std::optional<std::string>& modBonScris,
                        std::chrono::milliseconds asteptare) {
    // The refusal is checked before the target is used, so a refused call neither reserves the
    // part nor writes a receipt.
    if (std::optional<Incasare> refuz = refuzFaraDreptDeIncasare()) {
        return *refuz;
    }
    return incaseazaTinta(TintaParte(comandaId, numeMasa, numar), modPlata, modBonScris, asteptare);
}

Incasare confirmaBonParte(std::int64_t comandaId, const std::string& numeMasa, std::int64_t numar,
                          bool tiparit) {
    // Answering for a receipt can close the part, so it passes the same check as cashing it.
    if (std::optional<Incasare> refuz = refuzFaraDreptDeIncasare()) {
        return *refuz;
    }
    return confirmaBonTinta(TintaParte(comandaId, numeMasa, numar), tiparit);
}

}  // namespace velmora
