#include "domain/setari.h"

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"

namespace velmora {

using nlohmann::json;

std::map<std::string, std::string> citesteSetari() {
    const store::Rows rows = bazaDeDate().select("SELECT cheie, valoare FROM setari");
    std::map<std::string, std::string> setari;
    for (const store::Row row : rows) {
        const nlohmann::json& cheie = row.at("cheie");
        const nlohmann::json& valoare = row.at("valoare");
        // Rows written by hand may hold non-text values; show them as their JSON text.
        setari[cheie.is_string() ? cheie.get<std::string>() : cheie.dump()] =
            valoare.is_string() ? valoare.get<std::string>() : valoare.dump();
    }
    return setari;
}

namespace {

// Writes one key, replacing its value; `cheie` and `valoare` are the placeholders of the two.
InstructiuneSql scriereCheie(const std::string& cheie, const std::string& valoare) {
    const std::string randul =
        "INTO setari (cheie, valoare) VALUES (" + cheie + ", " + valoare + ")";
    return {"INSERT OR REPLACE " + randul,
            "INSERT " + randul + " ON CONFLICT (cheie) DO UPDATE SET valoare = excluded.valoare"};
}

}  // namespace

void scrieSetari(const std::vector<std::pair<std::string, std::string>>& setari) {
    cereDrept(drept::kSetari);
    // Only the placeholders vary with the count, never the values.
    BazaSql db = bazaDeDate();
    // The rows as they are now, for the events of the keys whose value changes.
    std::map<std::string, json> inainte;
    for (const store::Row row : db.select("SELECT cheie, valoare FROM setari")) {
        if (row.at("cheie").is_string()) {
            inainte[row.at("cheie").get<std::string>()] = row.at("valoare");
        }
    }
    std::string text;
    json valori = json::array();
    std::vector<EvenimentAudit> evenimente;
    for (const auto& [cheie, valoare] : setari) {
        const std::string primul = "$" + std::to_string(valori.size() + 1);
        const std::string alDoilea = "$" + std::to_string(valori.size() + 2);
        text += db.text(scriereCheie(primul, alDoilea)) + "; ";
        valori.push_back(cheie);
        valori.push_back(valoare);
        const auto gasita = inainte.find(cheie);
        if (gasita != inainte.end() && gasita->second == json(valoare)) {
            continue;  // saved as it was: nothing to tell
        }
        EvenimentAudit eveniment{.actiune = "setare", .entitate = "setare", .entitateId = cheie};
        if (gasita != inainte.end()) {
            eveniment.inainte = json{{"cheie", cheie}, {"valoare", gasita->second}};
        }
        eveniment.dupa = json{{"cheie", cheie}, {"valoare", valoare}};
        evenimente.push_back(std::move(eveniment));
        inainte[cheie] = valoare;
    }
    executaCuEvenimente(db, text, std::move(valori), evenimente);
}

void scrieSetare(const std::string& cheie, const std::string& valoare) {
    scrieSetari({{cheie, valoare}});
}

}  // namespace velmora
