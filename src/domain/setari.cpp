#include "domain/setari.h"

#include "domain/baza_sql.h"

namespace velmora {

std::map<std::string, std::string> citesteSetari() {
    nlohmann::json rows = bazaDeDate().select("SELECT cheie, valoare FROM setari");
    std::map<std::string, std::string> setari;
    for (const nlohmann::json& row : rows) {
        const nlohmann::json& cheie = row.at("cheie");
        const nlohmann::json& valoare = row.at("valoare");
        // Rows written by hand may hold non-text values; show them as their JSON text.
        setari[cheie.is_string() ? cheie.get<std::string>() : cheie.dump()] =
            valoare.is_string() ? valoare.get<std::string>() : valoare.dump();
    }
    return setari;
}

void scrieSetari(const std::vector<std::pair<std::string, std::string>>& setari) {
    // Only the placeholders vary with the count, never the values.
    std::string text = "BEGIN IMMEDIATE; ";
    nlohmann::json valori = nlohmann::json::array();
    for (const auto& [cheie, valoare] : setari) {
        const std::string primul = std::to_string(valori.size() + 1);
        const std::string alDoilea = std::to_string(valori.size() + 2);
        text += "INSERT OR REPLACE INTO setari (cheie, valoare) VALUES ($" + primul + ", $" +
                alDoilea + "); ";
        valori.push_back(cheie);
        valori.push_back(valoare);
    }
    bazaDeDate().execute(text + "COMMIT", valori);
}

void scrieSetare(const std::string& cheie, const std::string& valoare) {
    bazaDeDate().execute("INSERT OR REPLACE INTO setari (cheie, valoare) VALUES ($1, $2)",
                         nlohmann::json::array({cheie, valoare}));
}

}  // namespace velmora
