#include "domain/eveniment_audit.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>

#include "domain/baza_sql.h"
#include "domain/instructiune_sql.h"
#include "domain/sesiune.h"

namespace velmora {

namespace {

using nlohmann::json;

std::string parametru(int n) {
    return "$" + std::to_string(n);
}

std::string momentLocal() {
    const std::time_t acum = std::time(nullptr);
    std::tm local{};
    localtime_r(&acum, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return text.data();
}

std::string numeTerminal() {
    if (const char* nume = std::getenv("VELMORA_TERMINAL"); nume != nullptr && *nume != '\0') {
        return nume;
    }
    std::array<char, 256> nume{};
    if (gethostname(nume.data(), nume.size() - 1) != 0) {
        return "";
    }
    return nume.data();
}

json textSauNull(const std::optional<std::string>& valoare) {
    return valoare ? json(*valoare) : json(nullptr);
}

json jsonSauNull(const std::optional<json>& valoare) {
    return valoare ? json(valoare->dump()) : json(nullptr);
}

json intregSauNull(const std::optional<std::int64_t>& valoare) {
    return valoare ? json(*valoare) : json(nullptr);
}

}  // namespace

std::string textEveniment(int primul, const std::string& conditie) {
    const std::string continut = parametru(primul);
    std::string text =
        "UPDATE jurnal_audit_cap SET secventa = secventa + 1, hash = sha256_hex(hash "
        "|| '|' || CAST(secventa + 1 AS TEXT) || '|' || CAST(" +
        continut + " AS TEXT)) WHERE id = 1 AND " + conditie +
        "; INSERT INTO jurnal_audit (secventa, moment, terminal, actor_id, "
        "aprobator_id, actiune, entitate, entitate_id, inainte, dupa, motiv, hash) "
        "SELECT secventa";
    const char* tipuri[] = {"TEXT", "TEXT", "BIGINT", "BIGINT", "TEXT",
                            "TEXT", "TEXT", "TEXT",   "TEXT",   "TEXT"};
    for (int i = 0; i < 10; ++i) {
        text += ", CAST(" + parametru(primul + 1 + i) + " AS " + tipuri[i] + ")";
    }
    return text + ", hash FROM jurnal_audit_cap WHERE id = 1 AND " + conditie;
}

void adaugaValoriEveniment(json& valori, const EvenimentAudit& eveniment) {
    const std::optional<std::int64_t> actor = eveniment.actorId ? eveniment.actorId : actorCurent();
    const json campuri =
        json::array({momentLocal(), numeTerminal(), intregSauNull(actor),
                     intregSauNull(eveniment.aprobatorId), eveniment.actiune, eveniment.entitate,
                     textSauNull(eveniment.entitateId), jsonSauNull(eveniment.inainte),
                     jsonSauNull(eveniment.dupa), textSauNull(eveniment.motiv)});
    valori.push_back(campuri.dump());
    for (const json& camp : campuri) {
        valori.push_back(camp);
    }
}

void scrieEveniment(const EvenimentAudit& eveniment) {
    BazaSql db = bazaDeDate();
    const char* inceput = db.engine() == store::Engine::postgres ? kIncepePg : kIncepeSqlite;
    json valori = json::array();
    adaugaValoriEveniment(valori, eveniment);
    db.execute(std::string(inceput) + textEveniment(1) + "; COMMIT", valori);
}

}  // namespace velmora
