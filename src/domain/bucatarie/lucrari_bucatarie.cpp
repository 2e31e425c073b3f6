/*
 * Moves kept kitchen tickets through their states in bonuri_bucatarie, the table through which
 * terminals share the work. curataCoada first retires jobs that were abandoned or waited too long,
 * statiiCuLucrari tells which stations have work, revendicaLucrare puts a job in 'se_trimite'
 * under a lease, and incheieLucrare closes it as printed, failed or unconfirmed. Each change tests
 * the job's state in its own WHERE, so a terminal that lost a job changes nothing. Times are
 * compared as text, which works because they are written year first and at a fixed width.
 */
#include "domain/bucatarie/lucrari_bucatarie.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "domain/bucatarie/bon_nou.h"
#include "domain/json_rand.h"

namespace velmora {

namespace {

using nlohmann::json;

// The local time `secunde` from now ($n seconds), as the time columns hold it.
std::string peste(const BazaSql& db, int parametru) {
    // Just the placeholder goes into the text; the caller binds the seconds, and a negative number
    // gives a past moment: -600 is ten minutes ago.
    const std::string p = "$" + std::to_string(parametru);
    return db.engine() == store::Engine::postgres
               ? "to_char(LOCALTIMESTAMP + make_interval(secs => CAST(" + p +
                     " AS BIGINT)), 'YYYY-MM-DD HH24:MI:SS')"
               : "datetime('now', 'localtime', CAST(" + p + " AS TEXT) || ' seconds')";
}

constexpr char kAbandonat[] =
    "Terminalul care îl trimitea s-a oprit: nu se știe dacă bonul a ieșit.";
constexpr char kIntarziat[] = "A așteptat prea mult: se tipărește doar dacă îl trimiți tu.";

}  // namespace

// `bon` and `conditie` are pasted in as SQL, so they must be placeholders or expressions, not raw
// values.
std::string sqlMarcheazaTrimise(const std::string& bon, const std::string& conditie,
                                store::Engine motor) {
    const bool pg = motor == store::Engine::postgres;
    // With 3 ordered, 2 already sent and 2 on the ticket, the smaller of 3 and 4 is stored. SQLite
    // takes the smaller of two values with MIN; on PostgreSQL MIN is an aggregate, hence LEAST.
    return std::string("UPDATE comenzi_linii SET cantitate_trimisa = ") + (pg ? "LEAST" : "MIN") +
           "(comenzi_linii.cantitate, comenzi_linii.cantitate_trimisa + bl.bucati) FROM "
           "bonuri_bucatarie_linii bl WHERE bl.bon_id = " +
           bon + " AND comenzi_linii.id = bl.linie_id AND " + conditie +
           " AND EXISTS (SELECT 1 FROM comenzi WHERE id = comenzi_linii.comanda_id AND status = "
           "'deschisa')";
}

int secundePanaLaReincercare(std::int64_t incercari) {
    if (incercari <= 1) {
        return 5;
    }
    // The second try gives 5 << 1 = 10 and the fourth 40; stopping at 60 from the fifth also keeps
    // the shift small however often a job fails.
    return incercari >= 5 ? 60 : 5 << (incercari - 1);
}

// Jobs in 'se_trimite' do not count as work: a terminal already holds them, and if their lease
// runs out they become unconfirmed, not waiting.
std::vector<std::int64_t> statiiCuLucrari(const BazaSql& db) {
    std::vector<std::int64_t> statii;
    for (const store::Row rand :
         db.select("SELECT DISTINCT COALESCE(statie_id, 0) AS statie FROM bonuri_bucatarie WHERE "
                   "stare IN ('asteapta', 'esuat')")) {
        statii.push_back(json_rand::intreg(rand, "statie"));
    }
    return statii;
}

void curataCoada(const BazaSql& db, const std::string& terminal, bool pornire) {
    const std::string& cand = db.text(kAcum);
    // At startup this terminal's jobs are given up even with lease time left, since the run that
    // held them is gone. $2 appears in the text only then, so its value is bound only then too.
    const std::string alLui = pornire ? " OR terminal = $2" : "";
    db.execute(
        "UPDATE bonuri_bucatarie SET stare = 'neconfirmat', mesaj = CAST($1 AS TEXT), "
        "terminal = NULL, actualizat_la = " +
            cand + " WHERE stare = 'se_trimite' AND (termen_lucru < " + cand + alLui + ")",
        pornire ? json::array({kAbandonat, terminal}) : json::array({kAbandonat}));
    const store::Rows termen = db.select("SELECT valoare FROM setari WHERE cheie = $1",
                                         json::array({kTermenBonuriMinute}));
    int minute = kTermenBonuriImplicit;
    if (!termen.empty()) {
        try {
            // Zero or a negative setting becomes one minute; a number too large for an int throws
            // and so ends at the default.
            minute = std::max(1, std::stoi(json_rand::text(termen.at(0), "valoare")));
        } catch (const std::exception&) {
            minute = kTermenBonuriImplicit;  // a value that is not a number keeps the default
        }
    }
    // Age counts from in_coada_de_la, not from the last try, so retries do not extend the limit:
    // 10 minutes binds -600 as $1. A job being sent is left alone, so its outcome can still be
    // recorded.
    db.execute(
        "UPDATE bonuri_bucatarie SET stare = 'intarziat', mesaj = CAST($2 AS TEXT), "
        "actualizat_la = " +
            cand + " WHERE stare IN ('asteapta', 'esuat') AND in_coada_de_la < " + peste(db, 1),
        json::array({-60 * minute, kIntarziat}));
}

std::optional<LucrareBucatarie> revendicaLucrare(const BazaSql& db, std::int64_t statie,
                                                 const std::string& terminal) {
    const std::string& cand = db.text(kAcum);
    const bool pg = db.engine() == store::Engine::postgres;
    // The station's oldest job not yet done; held by another terminal it keeps the others
    // waiting, so the station's tickets come out in order.
    const std::string primul =
        std::string(
            "SELECT id FROM bonuri_bucatarie WHERE COALESCE(statie_id, 0) = $1 AND stare "
            "IN ('asteapta', 'se_trimite', 'esuat') ORDER BY id LIMIT 1") +
        (pg ? " FOR UPDATE" : "");
    // Choosing the job and taking it are one statement, so two terminals cannot both get it.
    // incercari grows here, at the claim, so the count incheieLucrare reads already includes the
    // current try.
    const store::Rows randuri = db.select(
        "UPDATE bonuri_bucatarie SET stare = 'se_trimite', terminal = CAST($2 AS TEXT), "
        "termen_lucru = " +
            peste(db, 3) + ", incercari = incercari + 1, actualizat_la = " + cand +
            " WHERE id = (" + primul +
            ") AND stare IN ('asteapta', 'esuat') AND "
            "urmatoarea_incercare <= " +
            cand + " RETURNING id, statie_id, statie_nume, octeti, redirectionat_de_la",
        json::array({statie, terminal, kSecundeLucru}));
    // No row also means the oldest job is held or not yet due: while job 7 waits for its retry,
    // job 8 is not offered in its place.
    if (randuri.empty()) {
        return std::nullopt;
    }
    const store::Row rand = randuri.at(0);
    return LucrareBucatarie{
        json_rand::intreg(rand, "id"), json_rand::intregOptional(rand, "statie_id"),
        json_rand::text(rand, "statie_nume"), octetiDinHex(json_rand::text(rand, "octeti")),
        json_rand::text(rand, "redirectionat_de_la")};
}

void incheieLucrare(const BazaSql& db, const LucrareBucatarie& lucrare, const std::string& terminal,
                    const TiparireLucrare& tiparire, bool catreRezerva) {
    const std::string& cand = db.text(kAcum);
    // $1 the job, $2 this terminal: nothing changes once the job is no longer held here.
    const std::string alNostru = "stare = 'se_trimite' AND terminal = CAST($2 AS TEXT)";
    // The order fixes $1 to $4 in the statements below; a failed send appends its delay as $5.
    json valori = json::array({lucrare.id, terminal, tiparire.mesaj, catreRezerva ? 1 : 0});
    // The station's name is written at the first redirect and then kept, so later tries still name
    // the place the ticket was meant for.
    const std::string rezerva =
        ", catre_rezerva = CAST($4 AS BIGINT), redirectionat_de_la = CASE WHEN CAST($4 AS "
        "BIGINT) = 1 AND redirectionat_de_la = '' THEN statie_nume ELSE redirectionat_de_la END";
    std::string stare;
    std::string marcare;
    switch (tiparire.rezultat) {
        case RezultatTiparire::Tiparit:
            stare = "stare = 'tiparit'";
            // The marking has to run before the UPDATE that closes the job: its condition looks
            // for the job still held here, and the UPDATE clears exactly that.
            marcare = sqlMarcheazaTrimise("$1",
                                          "EXISTS (SELECT 1 FROM bonuri_bucatarie WHERE id = "
                                          "$1 AND " +
                                              alNostru + ")",
                                          db.engine()) +
                      "; ";
            break;
        case RezultatTiparire::Netrimis: {
            stare = "stare = 'esuat', urmatoarea_incercare = " + peste(db, 5);
            // After a first failed try the count is 1 and the job is due again in 5 seconds, after
            // a third in 20.
            const store::Rows incercari = db.select(
                "SELECT incercari FROM bonuri_bucatarie WHERE id = $1", json::array({lucrare.id}));
            valori.push_back(secundePanaLaReincercare(
                incercari.empty() ? 1 : json_rand::intreg(incercari.at(0), "incercari")));
            break;
        }
        case RezultatTiparire::Neconfirmat:
            // This state is outside those revendicaLucrare looks at, so a ticket that may have
            // printed is not sent again and the station's next one can go.
            stare = "stare = 'neconfirmat'";
            break;
    }
    // On PostgreSQL the ticket's row is locked before its pieces are marked: a move of some of
    // a line's pieces holds it while it divides the ticket's pieces between the two lines, and the
    // marking then reads them as the move left them, never the rows it replaced.
    const std::string blocare = db.engine() == store::Engine::postgres
                                    ? "SELECT id FROM bonuri_bucatarie WHERE id = $1 FOR UPDATE; "
                                    : "";
    db.execute(db.text(kIncepe) + blocare + marcare + "UPDATE bonuri_bucatarie SET " + stare +
                   ", mesaj = CAST($3 AS TEXT), terminal = NULL, termen_lucru = NULL, "
                   "actualizat_la = " +
                   cand + rezerva + " WHERE id = $1 AND " + alNostru + "; COMMIT",
               valori);
}

}  // namespace velmora
