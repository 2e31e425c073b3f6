#include "domain/bucatarie/trimitere_bucatarie.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/bucatarie/statii.h"
#include "domain/drepturi.h"
#include "domain/imprimanta.h"
#include "domain/jeton_aleator.h"
#include "domain/json_rand.h"
#include "printing/bonuri.h"

namespace velmora {

namespace {

using nlohmann::json;

// One station's ticket as it is built: its items and the count each line reaches once printed.
struct BonStatie {
    std::vector<ArticolBucatarie> articole;
    std::vector<std::pair<std::int64_t, std::int64_t>> linii;  // line id, pieces
};

// The order's lines, what each still has to send, its category's station, and the newest ticket
// of the order when they were read.
struct Citire {
    std::map<std::optional<std::int64_t>, BonStatie> statii;
    std::int64_t ultimulBon = 0;
};

Citire citeste(const BazaSql& db, std::int64_t comandaId) {
    const store::Rows randuri = db.select(
        "SELECT l.id, l.nume_produs, l.nota, l.cantitate, l.cantitate_trimisa, " + sqlInBon("l") +
            " AS in_bon, c.statie_id, (SELECT COALESCE(MAX(id), 0) FROM bonuri_bucatarie WHERE "
            "comanda_id = $1) AS ultimul_bon FROM comenzi_linii l LEFT JOIN produse p ON p.id = "
            "l.produs_id LEFT JOIN categorii c ON c.id = p.categorie_id WHERE l.comanda_id = $1 "
            "ORDER BY l.id",
        json::array({comandaId}));
    Citire citire;
    for (const store::Row rand : randuri) {
        citire.ultimulBon = json_rand::intreg(rand, "ultimul_bon");
        const std::int64_t cantitate = json_rand::intreg(rand, "cantitate");
        const std::int64_t dejaLaBucatarie =
            json_rand::intreg(rand, "cantitate_trimisa") + json_rand::intreg(rand, "in_bon");
        if (cantitate <= dejaLaBucatarie) {
            continue;
        }
        BonStatie& bon = citire.statii[json_rand::intregOptional(rand, "statie_id")];
        bon.articole.push_back({json_rand::text(rand, "nume_produs"), cantitate - dejaLaBucatarie,
                                json_rand::text(rand, "nota")});
        bon.linii.emplace_back(json_rand::intreg(rand, "id"), cantitate - dejaLaBucatarie);
    }
    return citire;
}

// Keeps the tickets read in `citire`; false when another send kept tickets of the order
// meanwhile, and nothing was kept.
bool pastreaza(const BazaSql& db, std::int64_t comandaId, const Citire& citire,
               const std::string& numeMasa, const std::string& zona) {
    const std::string lot = jetonNou();
    // $1 order, $2 the newest ticket read, $3 this send's lot.
    json valori = json::array({comandaId, citire.ultimulBon, lot});
    const std::string garda =
        "NOT EXISTS (SELECT 1 FROM bonuri_bucatarie WHERE comanda_id = $1 AND id > $2 AND lot <> "
        "$3) AND EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa')";
    std::string text = db.text(kIncepe);
    if (db.engine() == store::Engine::postgres) {
        text += "SELECT id FROM comenzi WHERE id = $1 FOR UPDATE; ";
    }
    for (const auto& [statieId, bon] : citire.statii) {
        const Destinatie destinatie = destinatia(db, statieId);
        if (destinatie.adresa.empty()) {
            // A ticket no printer could ever take is not kept: the pieces stay to be sent.
            throw HostError(kImprimantaNeconfigurata);
        }
        BonNou nou{comandaId,
                   statieId,
                   destinatie.nume,
                   TipBon::Comanda,
                   std::nullopt,
                   numeMasa,
                   bonBucatarie(numeMasa, zona, bon.articole),
                   lot};
        text += db.text(textBonNou(static_cast<int>(valori.size()) + 1, garda)) + "; ";
        adaugaValoriBonNou(valori, nou);
        for (const auto& [linieId, bucati] : bon.linii) {
            const std::size_t primul = valori.size() + 1;
            text +=
                "INSERT INTO bonuri_bucatarie_linii (bon_id, linie_id, bucati) SELECT "
                "id, CAST($" +
                std::to_string(primul) + " AS BIGINT), CAST($" + std::to_string(primul + 1) +
                " AS BIGINT) FROM bonuri_bucatarie WHERE lot = $3 AND COALESCE(statie_id, 0) = "
                "CAST($" +
                std::to_string(primul + 2) + " AS BIGINT); ";
            valori.push_back(linieId);
            valori.push_back(bucati);
            valori.push_back(statieId.value_or(0));
        }
    }
    db.execute(text + "COMMIT", valori);
    const store::Rows pastrate =
        db.select("SELECT COUNT(*) AS n FROM bonuri_bucatarie WHERE lot = $1", json::array({lot}));
    return json_rand::intreg(pastrate.at(0), "n") > 0;
}

}  // namespace

int trimiteLaBucatarie(std::int64_t comandaId, const std::string& numeMasa,
                       const std::string& zona) {
    cereDrept(drept::kTrimiteBucatarie);
    BazaSql db = bazaDeDate();
    // A send that lost the race reads again; the winner's tickets then carry its pieces.
    for (int incercare = 0; incercare < 3; ++incercare) {
        const Citire citire = citeste(db, comandaId);
        if (citire.statii.empty()) {
            return 0;
        }
        if (pastreaza(db, comandaId, citire, numeMasa, zona)) {
            LucratorBucatarie::anuntaBonNou();
            return static_cast<int>(citire.statii.size());
        }
    }
    return 0;
}

}  // namespace velmora
