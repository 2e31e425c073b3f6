/*
 * Stores and reads how an open order's bill is divided, with every rule about what may change
 * written into the SQL itself. Each public call first checks the right to cash, then runs a text
 * built from shared condition fragments. A refused change therefore touches no rows instead of
 * failing, and the caller turns that into a HostError where it reports one. Pieces in no part have
 * no row anywhere: they are the line's quantity minus what the parts hold, so taking rows away is
 * enough to give pieces back.
 */
#include "domain/comenzi/parti_nota.h"

#include <map>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/tranzactie_comanda.h"
#include "domain/drepturi.h"
#include "domain/host_error.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"

namespace velmora {

namespace {

using nlohmann::json;

// A division changes only while the order is open and no receipt of the whole order is
// recorded; the line must be the order's.
constexpr const char* kComandaDeImpartit =
    "EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa' AND mod_plata IS "
    "NULL)";

constexpr const char* kNumarPartiGresit = "Nota se poate împărți în 2–10 părți.";
constexpr const char* kBacsisNegativ = "Bacșișul nu poate fi negativ.";

// `numar` is pasted into the SQL as it stands, so it must be a placeholder such as "$3", not a
// value. A part that does not exist fails this condition just as a fixed one does.
std::string parteLibera(const char* numar) {
    return std::string("EXISTS (SELECT 1 FROM parti_nota WHERE comanda_id = $1 AND numar = ") +
           numar + " AND mod_plata IS NULL AND platita_la IS NULL)";
}

std::string idParte(const char* numar) {
    return std::string("(SELECT id FROM parti_nota WHERE comanda_id = $1 AND numar = ") + numar +
           ")";
}

// $1 order, $2 line, $3 from, $4 to, $5 pieces.
std::string textMutare(bool dinParte, bool inParte) {
    // Checking that the line belongs to $1 keeps a line id of another order from being attached to
    // this order's part.
    const std::string ordine = std::string(kComandaDeImpartit) +
                               " AND EXISTS (SELECT 1 FROM comenzi_linii WHERE id = $2 AND "
                               "comanda_id = $1)";
    std::string text;
    if (dinParte) {
        // Both statements below carry the same condition, and exactly one can match: moving 3 from
        // a row of 3 deletes it, moving 3 from a row of 5 leaves 2, and a row of 2 matches
        // neither.
        const std::string conditie = "parte_id = " + idParte("$3") + " AND linie_id = $2 AND " +
                                     ordine + " AND " + parteLibera("$3");
        // The row left with none goes first: lowered first, a row of twice the pieces moved
        // would then match the removal too.
        text += "DELETE FROM parti_nota_linii WHERE bucati = $5 AND " + conditie +
                "; UPDATE parti_nota_linii SET bucati = bucati - $5 WHERE bucati > $5 AND " +
                conditie;
    }
    if (inParte) {
        if (!text.empty()) {
            text += "; ";
        }
        // This must come after the source is lowered, because the pieces being moved have to count
        // as undivided here. With a line of 5, part 1 holding 3 and part 2 holding 2, moving 2
        // from part 1 first leaves 5 - 3 = 2 free, so the insert passes and the conflict clause
        // raises part 2 to 4. Run first, it would find 0 free and add nothing.
        text +=
            "INSERT INTO parti_nota_linii (parte_id, linie_id, bucati) SELECT p.id, CAST($2 AS "
            "BIGINT), CAST($5 AS BIGINT) FROM parti_nota p WHERE p.comanda_id = $1 AND p.numar = "
            "$4 AND p.mod_plata IS NULL AND p.platita_la IS NULL AND " +
            ordine +
            " AND (SELECT cantitate FROM comenzi_linii WHERE id = $2) - COALESCE((SELECT "
            "SUM(bucati) FROM parti_nota_linii WHERE linie_id = $2), 0) >= $5 ON CONFLICT "
            "(parte_id, linie_id) DO UPDATE SET bucati = parti_nota_linii.bucati + "
            "excluded.bucati";
    }
    return text;
}

// The texts depend only on which ends are real parts, so each is built once. Neither end being a
// part would fall to `doar_in`; mutaInParte returns before that can happen.
const InstructiuneSql& instructiuneMutare(bool dinParte, bool inParte) {
    static const InstructiuneSql doar_din = tranzactiePeComanda(textMutare(true, false));
    static const InstructiuneSql doar_in = tranzactiePeComanda(textMutare(false, true));
    static const InstructiuneSql amandoua = tranzactiePeComanda(textMutare(true, true));
    return dinParte ? (inParte ? amandoua : doar_din) : doar_in;
}

// Removes the parts above $2 that are not fixed, with their pieces, which go back to the
// undivided ones.
std::string textStergeParti() {
    // The same selection serves both deletes. The piece rows go first, while their parts still
    // exist to be found by it.
    const std::string parti =
        "SELECT id FROM parti_nota WHERE comanda_id = $1 AND numar > $2 AND mod_plata IS NULL "
        "AND platita_la IS NULL";
    return "DELETE FROM parti_nota_linii WHERE parte_id IN (" + parti + ") AND " +
           kComandaDeImpartit + "; DELETE FROM parti_nota WHERE id IN (" + parti + ") AND " +
           kComandaDeImpartit;
}

}  // namespace

// A line the part has no row for counts as 0, which lets callers ask about any line of the order.
std::int64_t ParteNota::bucatiDin(std::int64_t linieId) const {
    for (const BucatiInParte& b : bucati) {
        if (b.linie_id == linieId) {
            return b.bucati;
        }
    }
    return 0;
}

// Walks the given lines, not the part's own pieces, so `linii` must hold every line of the order:
// pieces of a line left out add nothing to the sum.
std::int64_t ParteNota::total(const std::vector<LinieComanda>& linii) const {
    std::int64_t suma = 0;
    for (const LinieComanda& linie : linii) {
        suma += valoareLinie(linie.pret_unitar_bani, bucatiDin(linie.id));
    }
    return suma;
}

std::vector<ParteNota> citesteParti(std::int64_t comandaId) {
    cereDrept(drept::kIncaseaza);
    const json valori = json::array({comandaId});
    const store::Rows parti = bazaDeDate().select(
        "SELECT id, numar, mod_plata, bacsis_bani, CASE WHEN platita_la IS NULL THEN 0 ELSE 1 "
        "END AS platita FROM parti_nota WHERE comanda_id = $1 ORDER BY numar",
        valori);
    std::vector<ParteNota> rezultat;
    // Positions are kept instead of pointers, since `rezultat` may reallocate as it grows.
    std::map<std::int64_t, std::size_t> dupaId;
    for (const store::Row rand : parti) {
        ParteNota parte;
        parte.id = json_rand::intreg(rand, "id");
        parte.numar = json_rand::intreg(rand, "numar");
        parte.mod_plata = json_rand::textSauNimic(rand, "mod_plata");
        parte.bacsis_bani = json_rand::intreg(rand, "bacsis_bani");
        parte.platita = json_rand::intreg(rand, "platita") != 0;
        dupaId[parte.id] = rezultat.size();
        rezultat.push_back(std::move(parte));
    }
    if (rezultat.empty()) {
        return rezultat;
    }
    const store::Rows bucati = bazaDeDate().select(
        "SELECT pl.parte_id, pl.linie_id, pl.bucati FROM parti_nota_linii pl JOIN parti_nota p "
        "ON p.id = pl.parte_id WHERE p.comanda_id = $1 ORDER BY pl.parte_id, pl.linie_id",
        valori);
    for (const store::Row rand : bucati) {
        // The two reads are separate, so pieces may belong to a part created after the first one;
        // they are passed over.
        auto parte = dupaId.find(json_rand::intreg(rand, "parte_id"));
        if (parte != dupaId.end()) {
            rezultat[parte->second].bucati.push_back(
                {json_rand::intreg(rand, "linie_id"), json_rand::intreg(rand, "bucati")});
        }
    }
    return rezultat;
}

// For a line of 5 with parts holding 3 and 1, the result is 1. `parti` should be all the parts of
// the line's order, or divided pieces are counted as free.
std::int64_t bucatiNeimpartite(const LinieComanda& linie, const std::vector<ParteNota>& parti) {
    std::int64_t rest = linie.cantitate;
    for (const ParteNota& parte : parti) {
        rest -= parte.bucatiDin(linie.id);
    }
    return rest;
}

void seteazaParti(std::int64_t comandaId, int numar) {
    cereDrept(drept::kIncaseaza);
    if (numar < kMinParti || numar > kMaxParti) {
        throw HostError(kNumarPartiGresit);
    }
    // The recursion yields 1 to `numar`, and existing numbers are left alone with their pieces and
    // tip. Going from 2 parts to 4 adds 3 and 4; going from 4 to 2 adds none and removes 3 and 4
    // unless fixed.
    static const InstructiuneSql text = tranzactiePeComanda(
        std::string("WITH RECURSIVE numere(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM numere "
                    "WHERE k < $2) INSERT INTO parti_nota (comanda_id, numar) SELECT CAST($1 AS "
                    "BIGINT), k FROM numere WHERE ") +
        kComandaDeImpartit + " ON CONFLICT (comanda_id, numar) DO NOTHING; " + textStergeParti());
    bazaDeDate().execute(text, json::array({comandaId, numar}));
    // The row count cannot tell a refusal here, because asking for the division already in place
    // also changes nothing. The order's state is asked for instead.
    if (bazaDeDate()
            .select(
                std::string("SELECT 1 AS da FROM comenzi WHERE id = $1 AND ") + kComandaDeImpartit,
                json::array({comandaId}))
            .empty()) {
        throw HostError(kComandaNuEDeschisa);
    }
}

void mutaInParte(std::int64_t comandaId, std::int64_t linieId, std::int64_t din, std::int64_t in,
                 std::int64_t bucati) {
    cereDrept(drept::kIncaseaza);
    if (din == in || bucati <= 0) {
        return;
    }
    const ExecuteResult scris = bazaDeDate().execute(
        instructiuneMutare(din != 0, in != 0), json::array({comandaId, linieId, din, in, bucati}));
    // No row touched is how the SQL conditions report a refusal.
    if (scris.rowsAffected == 0) {
        throw HostError(kLiniaSAschimbat);
    }
}

void seteazaBacsisParte(std::int64_t comandaId, std::int64_t numar, std::int64_t bacsisBani) {
    cereDrept(drept::kIncaseaza);
    if (bacsisBani < 0) {
        throw HostError(kBacsisNegativ);
    }
    static const InstructiuneSql text = tranzactiePeComanda(
        "UPDATE parti_nota SET bacsis_bani = $3 WHERE comanda_id = $1 AND numar = $2 AND "
        "mod_plata IS NULL AND platita_la IS NULL AND " +
        std::string(kComandaDeImpartit));
    // A missing part number or an order no longer open also ends here, with the same message.
    if (bazaDeDate().execute(text, json::array({comandaId, numar, bacsisBani})).rowsAffected == 0) {
        throw HostError(kParteFixata);
    }
}

void renuntaLaParti(std::int64_t comandaId) {
    cereDrept(drept::kIncaseaza);
    static const InstructiuneSql text = tranzactiePeComanda(textStergeParti());
    // Part numbers start at 1, so 0 as the limit selects every part that is not fixed.
    bazaDeDate().execute(text, json::array({comandaId, 0}));
}

}  // namespace velmora
