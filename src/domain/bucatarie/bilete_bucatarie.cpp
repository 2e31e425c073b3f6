/*
 * Builds the slips that tell kitchen stations about a change to pieces they already have, without
 * saving anything: the caller keeps the answered BonNou in its own transaction. For each slip the
 * station is worked out from the line's tickets or its product's category, the bytes are laid out
 * by the printing functions, and bonNou joins them with the station's name and a new lot. Stations
 * travel through SQL as keys, where 0 is the settings' kitchen printer, and become an empty
 * optional in C++.
 */
#include "domain/bucatarie/bilete_bucatarie.h"

#include <map>
#include <nlohmann/json.hpp>

#include "domain/bucatarie/statii.h"
#include "domain/host_error.h"
#include "domain/jeton_aleator.h"
#include "domain/json_rand.h"
#include "domain/sesiune.h"
#include "printing/bonuri.h"

namespace velmora {

namespace {

using nlohmann::json;

// SQL: the station key (0 for the settings' kitchen printer) of the line of comenzi_linii written
// `linie`: the station of its newest ticket not cancelled, else its category's. Pieces that moved
// to another order take it with them, so their slips go where the pieces were sent.
std::string sqlStatiaLiniei(const std::string& linie) {
    // The inner COALESCE turns a ticket without a station into 0, so the search stops at the
    // settings' printer. Left as NULL, it would fall through to the category and could name a
    // station that never had the pieces. The final 0 covers a line with no such ticket whose
    // category has no station. `linie` must be an alias of the query around it.
    return "COALESCE((SELECT COALESCE(b.statie_id, 0) FROM bonuri_bucatarie_linii bl JOIN "
           "bonuri_bucatarie b ON b.id = bl.bon_id WHERE bl.linie_id = " +
           linie +
           ".id AND b.stare <> 'anulat' ORDER BY b.id DESC LIMIT 1), (SELECT c.statie_id FROM "
           "produse p JOIN categorii c ON c.id = p.categorie_id WHERE p.id = " +
           linie + ".produs_id), 0)";
}

std::optional<std::int64_t> statie(std::int64_t cheie) {
    return cheie == 0 ? std::nullopt : std::optional(cheie);
}

// A line that no longer exists gives the same answer as one for the settings' printer: no station.
std::optional<std::int64_t> statiaLiniei(const BazaSql& db, std::int64_t linieId) {
    const store::Rows randuri = db.select(
        "SELECT " + sqlStatiaLiniei("l") + " AS statie FROM comenzi_linii l WHERE l.id = $1",
        json::array({linieId}));
    return randuri.empty() ? std::nullopt : statie(json_rand::intreg(randuri.at(0), "statie"));
}

BonNou bonNou(const BazaSql& db, std::int64_t comandaId, std::optional<std::int64_t> statieId,
              TipBon tip, const std::string& masa, std::vector<std::uint8_t> octeti) {
    return {comandaId,         statieId,  destinatia(db, statieId).nume, tip, std::nullopt, masa,
            std::move(octeti), jetonNou()};
}

std::string cine() {
    const std::optional<Utilizator> utilizator = utilizatorCurent();
    return utilizator ? utilizator->nume : std::string();
}

}  // namespace

// The inner join finds nothing if either the order or its table is gone, and both cases throw the
// same message.
MasaComenzii masaComenzii(const BazaSql& db, std::int64_t comandaId) {
    const store::Rows randuri = db.select(
        "SELECT m.nume, m.zona FROM comenzi c JOIN mese m ON m.id = c.masa_id WHERE c.id = $1",
        json::array({comandaId}));
    if (randuri.empty()) {
        throw HostError("Comanda nu mai există.");
    }
    return {json_rand::text(randuri.at(0), "nume"), json_rand::text(randuri.at(0), "zona")};
}

// The count on the slip is fixed at 1, so taking back several pieces needs one call for each.
BonNou bonNouAnulare(const BazaSql& db, std::int64_t comandaId, std::int64_t linieId,
                     const std::string& produs, const std::string& motiv) {
    const MasaComenzii masa = masaComenzii(db, comandaId);
    return bonNou(db, comandaId, statiaLiniei(db, linieId), TipBon::Anulare, masa.nume,
                  bonAnulare(masa.nume, masa.zona, {{produs, 1, {}}}, cine(), motiv));
}

std::vector<BonNou> bonuriNoiMutare(const BazaSql& db, std::int64_t comandaId,
                                    const std::string& deLa, const std::string& la) {
    // The stations of the order's own tickets, and those of its lines the kitchen has pieces
    // of: a line may have come from another order, its tickets with it.
    std::vector<BonNou> bonuri;
    // UNION drops repeats, so a station found both ways gets one slip: tickets for 3, 3 and 0 with
    // lines for 3 and 5 give 0, 3 and 5. Cancellation, move and note slips do not count as having
    // had pieces. A line counts only if some of it was sent or is on a ticket still under way.
    for (const store::Row rand : db.select(
             "SELECT COALESCE(statie_id, 0) AS statie FROM bonuri_bucatarie WHERE comanda_id = $1 "
             "AND tip IN ('comanda', 'reimprimare') AND stare <> 'anulat' UNION SELECT " +
                 sqlStatiaLiniei("l") + " FROM comenzi_linii l WHERE l.comanda_id = $1 AND " +
                 "l.cantitate_trimisa + " + sqlInBon("l") + " > 0 ORDER BY 1",
             json::array({comandaId}))) {
        bonuri.push_back(bonNou(db, comandaId, statie(json_rand::intreg(rand, "statie")),
                                TipBon::Mutare, la, bonMutare(deLa, la)));
    }
    return bonuri;
}

std::vector<BonNou> bonuriNoiMutareBucati(const BazaSql& db, std::int64_t comandaId,
                                          const std::string& deLa, const std::string& la,
                                          const std::vector<BucatiMutate>& bucati) {
    // Grouping by station gives each one a single slip with its own pieces, in the order of
    // `bucati`. An empty optional sorts before any value, so the slip for the settings' printer,
    // if there is one, comes first.
    std::map<std::optional<std::int64_t>, std::vector<ArticolBucatarie>> peStatii;
    for (const BucatiMutate& mutate : bucati) {
        peStatii[statiaLiniei(db, mutate.linieId)].push_back(mutate.articol);
    }
    std::vector<BonNou> bonuri;
    bonuri.reserve(peStatii.size());
    for (const auto& [statieId, articole] : peStatii) {
        bonuri.push_back(bonNou(db, comandaId, statieId, TipBon::Mutare, la,
                                bonMutareBucati(deLa, la, articole)));
    }
    return bonuri;
}

// The caller gives the number of pieces the station has; it is printed as it comes, without a
// check against the line. Unlike a cancellation, this slip does not carry the person's name.
BonNou bonNouModificare(const BazaSql& db, std::int64_t comandaId, std::int64_t linieId,
                        const std::string& produs, std::int64_t bucati, const std::string& nota) {
    const MasaComenzii masa = masaComenzii(db, comandaId);
    return bonNou(db, comandaId, statiaLiniei(db, linieId), TipBon::Modificare, masa.nume,
                  bonModificare(masa.nume, masa.zona, {{produs, bucati, nota}}));
}

}  // namespace velmora
