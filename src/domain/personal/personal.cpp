#include "domain/personal/personal.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/pin.h"
#include "domain/personal/texte_personal.h"
#include "domain/setari.h"
#include "text/text_formular.h"

namespace velmora {

namespace {

using nlohmann::json;

constexpr const char* kColoane = "SELECT id, nume, rol, activ, blocat_pana FROM personal ";

std::vector<RandPersoana> citeste(const std::string& text) {
    std::vector<RandPersoana> persoane;
    for (const store::Row rand : bazaDeDate().select(text)) {
        RandPersoana persoana;
        persoana.id = json_rand::intreg(rand, "id");
        persoana.nume = json_rand::text(rand, "nume");
        persoana.rol = json_rand::text(rand, "rol");
        persoana.activ = json_rand::intreg(rand, "activ");
        const std::string pana = json_rand::textOptional(rand, "blocat_pana");
        if (!pana.empty()) {
            persoana.blocat_pana = pana;
        }
        persoane.push_back(std::move(persoana));
    }
    return persoane;
}

bool rolCunoscut(const std::string& cod) {
    return cod == rol::kOspatar || cod == rol::kSefSala || cod == rol::kAdministrator;
}

ValoriPersoana verificate(const ValoriPersoana& valori) {
    ValoriPersoana curate{stripAlb(valori.nume), valori.rol};
    if (curate.nume.empty()) {
        throw HostError(kNumeObligatoriu);
    }
    if (!rolCunoscut(curate.rol)) {
        throw HostError(kRolNecunoscut);
    }
    return curate;
}

// On PostgreSQL the rows a staff write reads or changes are locked before the audit log's head,
// in one order (by id), as a wrong PIN locks its person's row: no two writes wait on each other
// in a circle. With the active administrators' rows, two administrators changing each other at
// once never both see the other still active: the second waits and counts again.
std::string blocheazaPersoana(const BazaSql& db, bool cuAdministratorii) {
    if (db.engine() != store::Engine::postgres) {
        return "";
    }
    return std::string("SELECT id FROM personal WHERE id = $1") +
           (cuAdministratorii ? " OR (rol = 'administrator' AND activ = 1)" : "") +
           " ORDER BY id FOR UPDATE; ";
}

// Whether person $1 may stop being an active administrator: they are not one, or another is.
constexpr const char* kRamaneUnAdministrator =
    "(NOT EXISTS (SELECT 1 FROM personal WHERE id = $1 AND rol = 'administrator' AND activ = 1) "
    "OR EXISTS (SELECT 1 FROM personal WHERE id <> $1 AND rol = 'administrator' AND activ = 1))";

json descriere(const ValoriPersoana& valori) {
    return {{"nume", valori.nume}, {"rol", valori.rol}};
}

// Runs `text` (statements between BEGIN and COMMIT) and, when it changed nothing, says why.
void scrie(const BazaSql& db, const std::string& text, const json& valori, const char* dacaNimic) {
    if (db.execute(db.text(kIncepe) + text + "; COMMIT", valori).rowsAffected == 0) {
        throw HostError(dacaNimic);
    }
}

}  // namespace

std::vector<RandPersoana> totPersonalul() {
    return citeste(std::string(kColoane) + "ORDER BY activ DESC, nume, id");
}

std::vector<RandPersoana> persoaneActive() {
    return citeste(std::string(kColoane) + "WHERE activ = 1 ORDER BY nume, id");
}

std::int64_t adaugaPersoana(const ValoriPersoana& valori, const std::string& pin) {
    cereDrept(drept::kPersonal);
    const ValoriPersoana curate = verificate(valori);
    if (!pinValid(pin)) {
        throw HostError(kPinInvalid);
    }
    BazaSql db = bazaDeDate();
    // The first person must be an administrator, and adding them turns login on for every
    // terminal in the same transaction: there is never a first person without login, nor login
    // without an administrator. Later people leave the setting as it is (it may have been turned
    // off). Every statement's condition is read before the person is in.
    const std::string primul = "($2 = 'administrator' OR EXISTS (SELECT 1 FROM personal))";
    const std::string chiarPrimul =
        "($2 = 'administrator' AND NOT EXISTS (SELECT 1 FROM personal))";
    const InstructiuneSql activeaza{
        "INSERT OR REPLACE INTO setari (cheie, valoare) SELECT 'autentificare', 'da' WHERE ",
        "INSERT INTO setari (cheie, valoare) SELECT 'autentificare', 'da' WHERE "};
    const std::string dupaActivare =
        db.engine() == store::Engine::postgres
            ? " ON CONFLICT (cheie) DO UPDATE SET valoare = excluded.valoare"
            : "";
    json parametri = json::array({curate.nume, curate.rol, hashPin(pin)});
    EvenimentAudit eveniment{"personal_adaugat", "personal"};
    eveniment.dupa = descriere(curate);
    adaugaValoriEveniment(parametri, eveniment);
    const std::string text =
        db.text(activeaza) + chiarPrimul + dupaActivare + "; " + textEveniment(4, primul) +
        "; INSERT INTO personal (nume, rol, pin_hash) SELECT CAST($1 AS TEXT), CAST($2 AS TEXT), "
        "CAST($3 AS TEXT) WHERE " +
        primul;
    scrie(db, text, parametri, kPrimulEAdministrator);
    citesteAutentificare();
    const store::Rows id =
        db.select("SELECT MAX(id) AS id FROM personal WHERE nume = $1 AND rol = $2",
                  json::array({curate.nume, curate.rol}));
    return json_rand::intreg(id.at(0), "id");
}

void modificaPersoana(std::int64_t id, const ValoriPersoana& valori) {
    cereDrept(drept::kPersonal);
    const ValoriPersoana curate = verificate(valori);
    BazaSql db = bazaDeDate();
    const std::string conditie =
        "EXISTS (SELECT 1 FROM personal WHERE id = $1) AND ($3 = "
        "'administrator' OR " +
        std::string(kRamaneUnAdministrator) + ")";
    json parametri = json::array({id, curate.nume, curate.rol});
    adaugaValoriEveniment(parametri, {"personal_modificat", "personal", std::to_string(id),
                                      std::nullopt, descriere(curate)});
    scrie(db,
          blocheazaPersoana(db, true) + textEveniment(4, conditie) +
              "; UPDATE personal SET nume = CAST($2 AS TEXT), rol = CAST($3 AS TEXT) WHERE id = "
              "$1 AND " +
              conditie,
          parametri, kUltimulAdministrator);
}

void seteazaPersoanaActiva(std::int64_t id, bool activ) {
    cereDrept(drept::kPersonal);
    BazaSql db = bazaDeDate();
    const std::string conditie = "EXISTS (SELECT 1 FROM personal WHERE id = $1) AND ($2 = 1 OR " +
                                 std::string(kRamaneUnAdministrator) + ")";
    json parametri = json::array({id, activ ? 1 : 0});
    adaugaValoriEveniment(parametri, {"personal_activ", "personal", std::to_string(id),
                                      std::nullopt, json{{"activ", activ ? 1 : 0}}});
    scrie(db,
          blocheazaPersoana(db, true) + textEveniment(3, conditie) +
              "; UPDATE personal SET activ = CAST($2 AS BIGINT) WHERE id = $1 AND " + conditie,
          parametri, kUltimulAdministrator);
}

void reseteazaPin(std::int64_t id, const std::string& pin) {
    cereDrept(drept::kPersonal);
    if (!pinValid(pin)) {
        throw HostError(kPinInvalid);
    }
    BazaSql db = bazaDeDate();
    const std::string conditie = "EXISTS (SELECT 1 FROM personal WHERE id = $1)";
    json parametri = json::array({id, hashPin(pin)});
    adaugaValoriEveniment(
        parametri, {"pin_resetat", "personal", std::to_string(id), std::nullopt, std::nullopt});
    scrie(db,
          blocheazaPersoana(db, false) + textEveniment(3, conditie) +
              "; UPDATE personal SET pin_hash = CAST($2 AS TEXT), incercari_gresite = 0, "
              "blocat_pana = NULL WHERE id = $1",
          parametri, kPersoanaNegasita);
}

int citesteInactivitate() {
    const auto setari = citesteSetari();
    const auto gasita = setari.find(kInactivitateSecunde);
    if (gasita == setari.end()) {
        return kInactivitateImplicita;
    }
    try {
        const int secunde = std::stoi(gasita->second);
        return secunde < 0 ? kInactivitateImplicita : secunde;
    } catch (const std::exception&) {
        return kInactivitateImplicita;
    }
}

void scrieInactivitate(int secunde) {
    scrieSetari({{kInactivitateSecunde, std::to_string(secunde < 0 ? 0 : secunde)}});
}

}  // namespace velmora
