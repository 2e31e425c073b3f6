#include "domain/bucatarie/bilete_bucatarie.h"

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

// The station that had the line: the one of its newest ticket not cancelled, else its
// category's (null: the settings' kitchen printer).
std::optional<std::int64_t> statiaLiniei(const BazaSql& db, std::int64_t linieId) {
    const store::Rows bon = db.select(
        "SELECT COALESCE(b.statie_id, 0) AS statie FROM bonuri_bucatarie_linii bl JOIN "
        "bonuri_bucatarie b ON b.id = bl.bon_id WHERE bl.linie_id = $1 AND b.stare <> 'anulat' "
        "ORDER BY b.id DESC LIMIT 1",
        json::array({linieId}));
    if (!bon.empty()) {
        const std::int64_t statie = json_rand::intreg(bon.at(0), "statie");
        return statie == 0 ? std::nullopt : std::optional(statie);
    }
    const store::Rows categorie = db.select(
        "SELECT c.statie_id FROM comenzi_linii l JOIN produse p ON p.id = l.produs_id JOIN "
        "categorii c ON c.id = p.categorie_id WHERE l.id = $1",
        json::array({linieId}));
    return categorie.empty() ? std::nullopt
                             : json_rand::intregOptional(categorie.at(0), "statie_id");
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

MasaComenzii masaComenzii(const BazaSql& db, std::int64_t comandaId) {
    const store::Rows randuri = db.select(
        "SELECT m.nume, m.zona FROM comenzi c JOIN mese m ON m.id = c.masa_id WHERE c.id = $1",
        json::array({comandaId}));
    if (randuri.empty()) {
        throw HostError("Comanda nu mai există.");
    }
    return {json_rand::text(randuri.at(0), "nume"), json_rand::text(randuri.at(0), "zona")};
}

BonNou bonNouAnulare(const BazaSql& db, std::int64_t comandaId, std::int64_t linieId,
                     const std::string& produs, const std::string& motiv) {
    const MasaComenzii masa = masaComenzii(db, comandaId);
    return bonNou(db, comandaId, statiaLiniei(db, linieId), TipBon::Anulare, masa.nume,
                  bonAnulare(masa.nume, masa.zona, {{produs, 1, {}}}, cine(), motiv));
}

std::vector<BonNou> bonuriNoiMutare(const BazaSql& db, std::int64_t comandaId,
                                    const std::string& deLa, const std::string& la) {
    std::vector<BonNou> bonuri;
    for (const store::Row rand : db.select(
             "SELECT DISTINCT COALESCE(statie_id, 0) AS statie FROM bonuri_bucatarie WHERE "
             "comanda_id = $1 AND tip IN ('comanda', 'reimprimare') AND stare <> 'anulat' ORDER "
             "BY 1",
             json::array({comandaId}))) {
        const std::int64_t statie = json_rand::intreg(rand, "statie");
        bonuri.push_back(bonNou(db, comandaId, statie == 0 ? std::nullopt : std::optional(statie),
                                TipBon::Mutare, la, bonMutare(deLa, la)));
    }
    return bonuri;
}

BonNou bonNouModificare(const BazaSql& db, std::int64_t comandaId, std::int64_t linieId,
                        const std::string& produs, std::int64_t bucati, const std::string& nota) {
    const MasaComenzii masa = masaComenzii(db, comandaId);
    return bonNou(db, comandaId, statiaLiniei(db, linieId), TipBon::Modificare, masa.nume,
                  bonModificare(masa.nume, masa.zona, {{produs, bucati, nota}}));
}

}  // namespace velmora
