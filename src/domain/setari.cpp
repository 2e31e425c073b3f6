#include "domain/setari.h"

#include "domain/baza_sql.h"
#include "domain/instructiune_sql.h"

namespace velmora {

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
    // Only the placeholders vary with the count, never the values.
    BazaSql db = bazaDeDate();
    std::string text = db.engine() == store::Engine::postgres ? kIncepePg : kIncepeSqlite;
    nlohmann::json valori = nlohmann::json::array();
    for (const auto& [cheie, valoare] : setari) {
        const std::string primul = "$" + std::to_string(valori.size() + 1);
        const std::string alDoilea = "$" + std::to_string(valori.size() + 2);
        text += db.text(scriereCheie(primul, alDoilea)) + "; ";
        valori.push_back(cheie);
        valori.push_back(valoare);
    }
    db.execute(text + "COMMIT", valori);
}

void scrieSetare(const std::string& cheie, const std::string& valoare) {
    static const InstructiuneSql text = scriereCheie("$1", "$2");
    bazaDeDate().execute(text, nlohmann::json::array({cheie, valoare}));
}

}  // namespace velmora
