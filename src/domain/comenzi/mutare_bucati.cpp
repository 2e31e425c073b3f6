#include "domain/comenzi/mutare_bucati.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "domain/baza_sql.h"
#include "domain/bucatarie/bilete_bucatarie.h"
#include "domain/bucatarie/bon_bucatarie.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/jeton_aleator.h"
#include "domain/json_rand.h"
#include "domain/sesiune.h"

namespace velmora {

namespace {

using nlohmann::json;

// A move reads its state first, then writes under the condition that the state is still as
// read; when it is not (a tap, a send or a print came between), it reads again.
constexpr int kIncercari = 3;

// A move decides once, in its first write, which stores the move's token ($3) when the state is
// as read. Every later statement acts only while the token is there: they change the very rows
// that condition reads, so it could not be asked again. The last statement takes the token away,
// so nothing of it outlives the transaction. Both moves number $1 to $3 alike: the order the
// pieces leave or come to, the other order or table, the token.
constexpr const char* kSeMuta =
    "EXISTS (SELECT 1 FROM jetoane_scriere WHERE jeton = CAST($3 AS TEXT))";

std::string decide(const std::string& conditie) {
    return "INSERT INTO jetoane_scriere (jeton, scrisa) SELECT CAST($3 AS TEXT), 1 WHERE " +
           conditie + "; ";
}

constexpr const char* kIncheie =
    "DELETE FROM jetoane_scriere WHERE jeton = CAST($3 AS TEXT); COMMIT";

// An order as a move reads it before writing.
struct ComandaCitita {
    std::int64_t id = 0;
    bool deschisa = false;
    bool bonScris = false;  // its fiscal receipt is recorded: only cashing is left
    std::int64_t masaId = 0;
    std::string masa;
};

std::optional<ComandaCitita> citeste(const BazaSql& db, const std::string& unde,
                                     std::int64_t valoare) {
    const store::Rows randuri = db.select(
        "SELECT c.id, c.status, c.mod_plata, c.masa_id, m.nume FROM comenzi c JOIN mese m ON "
        "m.id = c.masa_id WHERE " +
            unde + " ORDER BY c.id LIMIT 1",
        json::array({valoare}));
    if (randuri.empty()) {
        return std::nullopt;
    }
    const store::Row rand = randuri.at(0);
    return ComandaCitita{json_rand::intreg(rand, "id"),
                         json_rand::text(rand, "status") == "deschisa",
                         !rand.at("mod_plata").is_null(), json_rand::intreg(rand, "masa_id"),
                         json_rand::text(rand, "nume")};
}

// This order, which must still take a write to its lines.
ComandaCitita aceasta(const BazaSql& db, std::int64_t comandaId) {
    const std::optional<ComandaCitita> comanda = citeste(db, "c.id = $1", comandaId);
    if (!comanda || !comanda->deschisa) {
        throw HostError(kComandaNuEDeschisa);
    }
    if (comanda->bonScris) {
        throw HostError(kBonFiscalDejaScris);
    }
    return *comanda;
}

// The other table: its name, and its open order when it has one, whose receipt is not recorded.
struct MasaCitita {
    std::string nume;
    std::optional<ComandaCitita> comanda;
};

MasaCitita cealalta(const BazaSql& db, std::int64_t masaId) {
    const store::Rows mese =
        db.select("SELECT nume FROM mese WHERE id = $1", json::array({masaId}));
    if (mese.empty()) {
        throw HostError(kMasaNuExista);
    }
    MasaCitita masa{json_rand::text(mese.at(0), "nume"),
                    citeste(db, "c.masa_id = $1 AND c.status = 'deschisa'", masaId)};
    if (masa.comanda && masa.comanda->bonScris) {
        throw HostError(kBonFiscalMasaAleasa);
    }
    return masa;
}

// The next placeholder, holding `valoare`.
std::string parametru(json& valori, json valoare) {
    valori.push_back(std::move(valoare));
    return "$" + std::to_string(valori.size());
}

// SQL: `linie` is still in order $1 as read: its pieces, those sent and those on tickets on
// their way.
std::string caCitita(json& valori, const LinieComanda& linie) {
    return "EXISTS (SELECT 1 FROM comenzi_linii l WHERE l.id = " + parametru(valori, linie.id) +
           " AND l.comanda_id = $1 AND l.cantitate = " + parametru(valori, linie.cantitate) +
           " AND l.cantitate_trimisa = " + parametru(valori, linie.cantitate_trimisa) + " AND " +
           sqlInBon("l") + " = " + parametru(valori, linie.cantitate_in_bon) + ")";
}

// Pieces of a ticket on its way that pass to the new line: of `peBon` it carries for the line.
struct DinBon {
    std::int64_t bonId = 0;
    std::int64_t peBon = 0;
    std::int64_t luate = 0;
};

// One line of a move: as read, the pieces that go and, when it goes in part, which of the
// kitchen's pieces go with them (see the header for the order they are taken in).
struct LinieMutata {
    LinieComanda linie;
    std::int64_t bucati = 0;
    std::int64_t trimise = 0;
    std::vector<DinBon> dinBonuri;

    bool intreaga() const { return bucati == linie.cantitate; }
    // The pieces that go which the kitchen has had or is getting: what the slip lists.
    std::int64_t aleBucatariei() const {
        if (intreaga()) {
            return linie.laBucatarie();
        }
        std::int64_t bucatarie = trimise;
        for (const DinBon& din : dinBonuri) {
            bucatarie += din.luate;
        }
        return bucatarie;
    }
};

LinieMutata imparte(const BazaSql& db, LinieComanda linie, std::int64_t bucati) {
    LinieMutata mutata{std::move(linie), bucati, 0, {}};
    if (mutata.intreaga()) {
        return mutata;  // the row goes as it is, with everything the kitchen has of it
    }
    // The tickets on their way as they carry the line now, newest first; their sum stands for
    // what was read of them, so the condition checks the rows these pieces come from.
    const store::Rows bonuri = db.select(
        "SELECT bl.bon_id, bl.bucati FROM bonuri_bucatarie_linii bl JOIN bonuri_bucatarie b ON "
        "b.id = bl.bon_id WHERE bl.linie_id = $1 AND bl.bucati > 0 AND b.stare IN " +
            std::string(kStariInCurs) + " ORDER BY bl.bon_id DESC",
        json::array({mutata.linie.id}));
    LinieComanda& citita = mutata.linie;
    citita.cantitate_in_bon = 0;
    for (const store::Row rand : bonuri) {
        citita.cantitate_in_bon += json_rand::intreg(rand, "bucati");
    }
    const std::int64_t netrimise = std::max<std::int64_t>(
        0, citita.cantitate - citita.cantitate_trimisa - citita.cantitate_in_bon);
    std::int64_t rest = bucati - std::min(bucati, netrimise);
    mutata.trimise = std::min(rest, citita.cantitate_trimisa);
    rest -= mutata.trimise;
    for (const store::Row rand : bonuri) {
        if (rest == 0) {
            break;
        }
        const std::int64_t peBon = json_rand::intreg(rand, "bucati");
        mutata.dinBonuri.push_back(
            {json_rand::intreg(rand, "bon_id"), peBon, std::min(rest, peBon)});
        rest -= mutata.dinBonuri.back().luate;
    }
    return mutata;
}

// The pieces asked for, by line, each count at least one.
std::map<std::int64_t, std::int64_t> cerute(const std::vector<BucatiDeMutat>& bucati) {
    std::map<std::int64_t, std::int64_t> peLinii;
    for (const BucatiDeMutat& cerere : bucati) {
        if (cerere.bucati < 1) {
            throw HostError(kNimicDeMutat);
        }
        peLinii[cerere.linie_id] += cerere.bucati;
    }
    if (peLinii.empty()) {
        throw HostError(kNimicDeMutat);
    }
    return peLinii;
}

json actor() {
    const std::optional<std::int64_t> id = actorCurent();
    return id ? json(*id) : json(nullptr);
}

// Keeps `bilete` in the transaction, under the move's decision.
std::string cuBilete(const BazaSql& db, json& valori, const std::vector<BonNou>& bilete) {
    std::string text;
    for (const BonNou& bilet : bilete) {
        text += db.text(textBonNou(static_cast<int>(valori.size()) + 1, kSeMuta)) + "; ";
        adaugaValoriBonNou(valori, bilet);
    }
    return text;
}

std::string cuEveniment(json& valori, const EvenimentAudit& eveniment) {
    std::string text = textEveniment(static_cast<int>(valori.size()) + 1, kSeMuta) + "; ";
    adaugaValoriEveniment(valori, eveniment);
    return text;
}

// The target table's open order: found, or opened by the move before its lines come ($2).
constexpr const char* kTinta =
    "(SELECT id FROM comenzi WHERE masa_id = $2 AND status = 'deschisa' ORDER BY id LIMIT 1)";

// The line a move has just made in the target order: no line comes into an order the move holds
// but its own, and a new line's id is above every other.
const std::string kLiniaNoua =
    std::string("(SELECT MAX(id) FROM comenzi_linii WHERE comanda_id = ") + kTinta + ")";

// The statements that take `mutata` into the target order.
std::string muta(json& valori, const LinieMutata& mutata) {
    const std::string linie = parametru(valori, mutata.linie.id);
    if (mutata.intreaga()) {
        return std::string("UPDATE comenzi_linii SET comanda_id = ") + kTinta +
               " WHERE id = " + linie + " AND comanda_id = $1 AND " + kSeMuta + "; ";
    }
    const std::string bucati = parametru(valori, mutata.bucati);
    const std::string trimise = parametru(valori, mutata.trimise);
    std::string text =
        std::string(
            "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
            "cota_tva, cantitate, cantitate_trimisa, nota, adaugata_de) SELECT ") +
        kTinta + ", produs_id, nume_produs, pret_unitar_bani, cota_tva, CAST(" + bucati +
        " AS BIGINT), CAST(" + trimise +
        " AS BIGINT), nota, adaugata_de FROM comenzi_linii WHERE "
        "id = " +
        linie + " AND " + kSeMuta + "; ";
    for (const DinBon& din : mutata.dinBonuri) {
        const std::string bon = parametru(valori, din.bonId);
        const std::string luate = parametru(valori, din.luate);
        text += "INSERT INTO bonuri_bucatarie_linii (bon_id, linie_id, bucati) SELECT CAST(";
        text += bon;
        text += " AS BIGINT), ";
        text += kLiniaNoua;
        text += ", CAST(";
        text += luate;
        text += " AS BIGINT) WHERE ";
        text += kSeMuta;
        text += "; UPDATE bonuri_bucatarie_linii SET bucati = bucati - CAST(";
        text += luate;
        text += " AS BIGINT) WHERE bon_id = ";
        text += bon;
        text += " AND linie_id = ";
        text += linie;
        text += " AND ";
        text += kSeMuta;
        text += "; ";
    }
    return text + "UPDATE comenzi_linii SET cantitate = cantitate - CAST(" + bucati +
           " AS BIGINT), cantitate_trimisa = cantitate_trimisa - CAST(" + trimise +
           " AS BIGINT) WHERE id = " + linie + " AND " + kSeMuta + "; ";
}

// One try of mutaBucati on the state read now: the target order, or none when the state changed
// before the write and nothing was written.
std::optional<std::int64_t> incearcaMutarea(const BazaSql& db, std::int64_t comandaId,
                                            const std::map<std::int64_t, std::int64_t>& peLinii,
                                            std::int64_t masaTintaId) {
    const ComandaCitita sursa = aceasta(db, comandaId);
    if (sursa.masaId == masaTintaId) {
        throw HostError(kMutarePeAceeasiMasa);
    }
    const MasaCitita tinta = cealalta(db, masaTintaId);
    std::vector<LinieMutata> mutate;
    for (const LinieComanda& linie : citesteLinii(comandaId)) {
        if (const auto cerute = peLinii.find(linie.id); cerute != peLinii.end()) {
            if (cerute->second > linie.cantitate) {
                throw HostError(kLiniaSAschimbat);
            }
            mutate.push_back(imparte(db, linie, cerute->second));
        }
    }
    if (mutate.size() != peLinii.size()) {
        throw HostError(kLiniaSAschimbat);  // a line gone, or never this order's
    }

    // $1 the order, $2 the target table, $3 the token, $4 who opens the target's order if need be.
    json valori = json::array({comandaId, masaTintaId, jetonNou(), actor()});
    std::string conditie =
        "EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa' AND mod_plata IS "
        "NULL AND masa_id <> $2) AND NOT EXISTS (SELECT 1 FROM comenzi WHERE masa_id = $2 AND "
        "status = 'deschisa' AND mod_plata IS NOT NULL)";
    std::set<std::int64_t> bonuriImpartite;
    EvenimentAudit eveniment{"bucati_mutate", "comanda", std::to_string(comandaId)};
    json inainte = json::array();
    json dupa = json::array();
    std::vector<BucatiMutate> laBucatarie;
    for (const LinieMutata& mutata : mutate) {
        const LinieComanda& linie = mutata.linie;
        conditie += " AND " + caCitita(valori, linie);
        for (const DinBon& din : mutata.dinBonuri) {
            conditie += " AND EXISTS (SELECT 1 FROM bonuri_bucatarie_linii WHERE bon_id = " +
                        parametru(valori, din.bonId) +
                        " AND linie_id = " + parametru(valori, linie.id) +
                        " AND bucati = " + parametru(valori, din.peBon) + ")";
            bonuriImpartite.insert(din.bonId);
        }
        inainte.push_back(
            {{"linie", linie.id}, {"produs", linie.nume_produs}, {"cantitate", linie.cantitate}});
        dupa.push_back(
            {{"linie", linie.id}, {"produs", linie.nume_produs}, {"bucati", mutata.bucati}});
        if (mutata.aleBucatariei() > 0) {
            laBucatarie.push_back(
                {linie.id, {linie.nume_produs, mutata.aleBucatariei(), linie.nota}});
        }
    }
    eveniment.inainte = json{{"masa_id", sursa.masaId}, {"linii", inainte}};
    eveniment.dupa = json{{"masa_id", masaTintaId}, {"linii", dupa}};

    std::string text = db.text(kIncepe);
    if (db.engine() == store::Engine::postgres) {
        // The tickets the move divides first, as their print locks them before marking; then the
        // target table, as an opening locks it; both orders in id order; the lines that go.
        for (std::int64_t bon : bonuriImpartite) {
            text += "SELECT id FROM bonuri_bucatarie WHERE id = " + parametru(valori, bon) +
                    " FOR UPDATE; ";
        }
        text +=
            "SELECT id FROM mese WHERE id = $2 FOR UPDATE; SELECT id FROM comenzi WHERE id = $1 OR "
            "(masa_id = $2 AND status = 'deschisa') ORDER BY id FOR UPDATE; SELECT id FROM "
            "comenzi_linii WHERE comanda_id = $1 ORDER BY id FOR UPDATE; ";
    }
    text += decide(conditie);
    text += std::string(
                "INSERT INTO comenzi (masa_id, deschisa_de) SELECT $2, CAST($4 AS BIGINT) "
                "WHERE ") +
            kSeMuta +
            " AND NOT EXISTS (SELECT 1 FROM comenzi WHERE masa_id = $2 AND status = 'deschisa'); ";
    text += cuEveniment(valori, eveniment);
    const std::vector<BonNou> bilete =
        bonuriNoiMutareBucati(db, comandaId, sursa.masa, tinta.nume, laBucatarie);
    text += cuBilete(db, valori, bilete);
    for (const LinieMutata& mutata : mutate) {
        text += muta(valori, mutata);
    }
    if (db.execute(text + kIncheie, valori).rowsAffected == 0) {
        return std::nullopt;
    }
    if (!bilete.empty()) {
        LucratorBucatarie::anuntaBonNou();
    }
    // The order the pieces went to; should it be cashed in the instant after, the newest.
    const store::Rows comanda = db.select(
        "SELECT id FROM comenzi WHERE masa_id = $1 ORDER BY CASE WHEN status = 'deschisa' THEN 0 "
        "ELSE 1 END, id DESC LIMIT 1",
        json::array({masaTintaId}));
    return json_rand::intreg(comanda.at(0), "id");
}

// One try of unesteComenzi on the state read now; false when the state changed before the write
// and nothing was written.
bool incearcaUnirea(const BazaSql& db, std::int64_t comandaId, std::int64_t masaSursaId) {
    const ComandaCitita tinta = aceasta(db, comandaId);
    if (tinta.masaId == masaSursaId) {
        throw HostError(kUnireCuAceeasiMasa);
    }
    const MasaCitita masa = cealalta(db, masaSursaId);
    if (!masa.comanda) {
        throw HostError(kMasaFaraComanda);
    }
    const ComandaCitita& sursa = *masa.comanda;
    const std::vector<LinieComanda> linii = citesteLinii(sursa.id);

    // $1 this order, $2 the order that comes into it, $3 the token, $4 its table.
    json valori = json::array({comandaId, sursa.id, jetonNou(), masaSursaId});
    std::string conditie =
        "EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa' AND mod_plata IS "
        "NULL AND masa_id <> $4) AND EXISTS (SELECT 1 FROM comenzi WHERE id = $2 AND status = "
        "'deschisa' AND mod_plata IS NULL AND masa_id = $4) AND (SELECT COUNT(*) FROM "
        "comenzi_linii WHERE comanda_id = $2) = " +
        parametru(valori, static_cast<std::int64_t>(linii.size()));
    // Which stations hear of it depends on what the kitchen has of each line, as read; a print
    // meanwhile only turns pieces on their way into sent ones.
    for (const LinieComanda& linie : linii) {
        conditie += " AND EXISTS (SELECT 1 FROM comenzi_linii l WHERE l.id = " +
                    parametru(valori, linie.id) +
                    " AND l.comanda_id = $2 AND l.cantitate_trimisa + " + sqlInBon("l") + " = " +
                    parametru(valori, linie.cantitate_trimisa + linie.cantitate_in_bon) + ")";
    }
    EvenimentAudit eveniment{"comenzi_unite", "comanda", std::to_string(sursa.id)};
    eveniment.inainte = json{{"masa_id", masaSursaId}};
    eveniment.dupa = json{{"comanda_id", comandaId}, {"masa_id", tinta.masaId}};
    // The slips go with this order, the one the pieces now belong to.
    std::vector<BonNou> bilete = bonuriNoiMutare(db, sursa.id, masa.nume, tinta.masa);
    for (BonNou& bilet : bilete) {
        bilet.comandaId = comandaId;
    }

    std::string text = db.text(kIncepe);
    if (db.engine() == store::Engine::postgres) {
        text +=
            "SELECT id FROM comenzi WHERE id IN ($1, $2) ORDER BY id FOR UPDATE; SELECT id FROM "
            "comenzi_linii WHERE comanda_id = $2 ORDER BY id FOR UPDATE; ";
    }
    text += decide(conditie) + cuEveniment(valori, eveniment) + cuBilete(db, valori, bilete);
    text += std::string("UPDATE comenzi_linii SET comanda_id = $1 WHERE comanda_id = $2 AND ") +
            kSeMuta + "; UPDATE comenzi SET status = 'anulata', inchisa_la = " + db.text(kAcum) +
            " WHERE id = $2 AND status = 'deschisa' AND " + kSeMuta +
            " AND NOT EXISTS (SELECT 1 FROM comenzi_linii WHERE comanda_id = $2); ";
    if (db.execute(text + kIncheie, valori).rowsAffected == 0) {
        return false;
    }
    if (!bilete.empty()) {
        LucratorBucatarie::anuntaBonNou();
    }
    return true;
}

}  // namespace

std::int64_t mutaBucati(std::int64_t comandaId, const std::vector<BucatiDeMutat>& bucati,
                        std::int64_t masaTintaId) {
    cereDrept(drept::kMutaComanda);
    const std::map<std::int64_t, std::int64_t> peLinii = cerute(bucati);
    BazaSql db = bazaDeDate();
    for (int incercare = 0; incercare < kIncercari; ++incercare) {
        if (const std::optional<std::int64_t> tinta =
                incearcaMutarea(db, comandaId, peLinii, masaTintaId)) {
            return *tinta;
        }
    }
    throw HostError(kLiniaSAschimbat);
}

void unesteComenzi(std::int64_t comandaId, std::int64_t masaSursaId) {
    cereDrept(drept::kMutaComanda);
    BazaSql db = bazaDeDate();
    for (int incercare = 0; incercare < kIncercari; ++incercare) {
        if (incearcaUnirea(db, comandaId, masaSursaId)) {
            return;
        }
    }
    throw HostError(kLiniaSAschimbat);
}

}  // namespace velmora
