/*
 * Decides who may act at a terminal by checking PINs against state kept in the database.
 * verificaPin reads the person's state, refuses an inactive or locked one, then either counts a
 * wrong PIN in numaraGresit or clears the count; autentifica and opresteAutentificarea both start
 * from it. The PIN writes repeat their conditions inside the SQL, because another terminal may
 * have changed the row since it was read. Audit events travel in the same transaction as the count
 * or setting they describe, while the session is updated only after the database has accepted the
 * write.
 */
#include "domain/personal/autentificare.h"

#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "domain/personal/pin.h"
#include "domain/personal/texte_personal.h"
#include "domain/setari.h"

namespace velmora {

namespace {

using nlohmann::json;

constexpr int kIncercariPermise = 5;

// The database's clock decides every lock, so terminals whose clocks differ agree on it.
const InstructiuneSql kCitestePersoana{
    "SELECT nume, rol, activ, pin_hash, incercari_gresite, blocat_pana, datetime('now', "
    "'localtime') AS acum FROM personal WHERE id = $1",
    "SELECT nume, rol, activ, pin_hash, incercari_gresite, blocat_pana, to_char(LOCALTIMESTAMP, "
    "'YYYY-MM-DD HH24:MI:SS') AS acum FROM personal WHERE id = $1"};

// An SQL expression, not a statement: numaraGresit pastes it into its UPDATE. Its format must
// match that of acum, since the two are compared as text.
const InstructiuneSql kPesteCinciMinute{
    "datetime('now', 'localtime', '+5 minutes')",
    "to_char(LOCALTIMESTAMP + interval '5 minutes', 'YYYY-MM-DD HH24:MI:SS')"};

struct StarePersoana {
    std::string nume;
    std::string rol;
    bool activ = false;
    std::string pinHash;
    std::int64_t incercari = 0;
    std::string blocatPana;  // empty when never locked
    std::string acum;

    // Text comparison follows time because both are fixed-width with the largest unit first. At
    // the exact end, with blocatPana equal to acum, the person is free again, as with <= in
    // poateIntra.
    bool blocata() const { return !blocatPana.empty() && blocatPana > acum; }
};

StarePersoana citesteStare(const BazaSql& db, std::int64_t id) {
    const store::Rows randuri = db.select(kCitestePersoana, json::array({id}));
    if (randuri.empty()) {
        throw HostError(kPersoanaNegasita);
    }
    const store::Row rand = randuri.at(0);
    return {json_rand::text(rand, "nume"),
            json_rand::text(rand, "rol"),
            json_rand::intreg(rand, "activ") != 0,
            json_rand::text(rand, "pin_hash"),
            json_rand::intreg(rand, "incercari_gresite"),
            json_rand::textOptional(rand, "blocat_pana"),
            json_rand::text(rand, "acum")};
}

// Inactive is tested first, so an inactive person who is also locked is told of the former.
void refuzaDacaNuPoate(const StarePersoana& stare) {
    if (!stare.activ) {
        throw HostError(kPersoanaInactiva);
    }
    if (stare.blocata()) {
        throw HostError(mesajBlocat(stare.blocatPana));
    }
}

// Person $1 may log in now: active and not locked.
std::string poateIntra(const BazaSql& db) {
    // Refers to $1, so every statement using it must bind the person's id first.
    return std::string(
               "EXISTS (SELECT 1 FROM personal WHERE id = $1 AND activ = 1 AND "
               "(blocat_pana IS NULL OR blocat_pana <= ") +
           (db.engine() == store::Engine::postgres ? kAcumPg : kAcumSqlite) + "))";
}

// On PostgreSQL the person's row is locked before the audit log's head, the order of every
// staff write.
std::string blocheazaRandul(const BazaSql& db) {
    return db.engine() == store::Engine::postgres
               ? "SELECT id FROM personal WHERE id = $1 FOR UPDATE; "
               : "";
}

// Counts a wrong PIN, and locks at the fifth. The count seen is part of the condition, so two
// terminals counting at once never both count from the same number: the later one reads again.
[[noreturn]] void numaraGresit(const BazaSql& db, std::int64_t id, StarePersoana stare) {
    for (;;) {
        // With 3 stored the count becomes 4; with 4 stored the person is locked and the count
        // returns to 0, so five fresh tries follow the lock.
        const bool blocheaza = stare.incercari + 1 >= kIncercariPermise;
        const std::string conditie = poateIntra(db) +
                                     " AND EXISTS (SELECT 1 FROM personal WHERE "
                                     "id = $1 AND incercari_gresite = $2)";
        json parametri = json::array({id, stare.incercari});
        // The event's values follow the id and the count, hence textEveniment(3, …) below.
        adaugaValoriEveniment(parametri,
                              {blocheaza ? "blocare" : "pin_gresit", "personal", std::to_string(id),
                               std::nullopt, json{{"incercari", stare.incercari + 1}}});
        const std::string schimbare =
            blocheaza ? "incercari_gresite = 0, blocat_pana = " + db.text(kPesteCinciMinute)
                      : std::string("incercari_gresite = incercari_gresite + 1");
        // The event is written before the UPDATE because both share the condition: once the count
        // has changed, incercari_gresite = $2 would no longer hold and the event would be skipped.
        const ExecuteResult scris =
            db.execute(db.text(kIncepe) + blocheazaRandul(db) + textEveniment(3, conditie) +
                           "; UPDATE personal SET " + schimbare + " WHERE id = $1 AND " + conditie +
                           "; COMMIT",
                       parametri);
        // The fresh read serves both ends: it supplies the next round's count, and after the fifth
        // error it shows the new lock, so mesajBlocat is thrown instead of kPinGresit.
        stare = citesteStare(db, id);
        if (scris.rowsAffected > 0 || stare.blocata()) {
            refuzaDacaNuPoate(stare);
            throw HostError(kPinGresit);
        }
    }
}

}  // namespace

bool citesteAutentificare() {
    const auto setari = citesteSetari();
    const auto gasita = setari.find(kAutentificare);
    // A missing setting, or any value but "da", means login is off.
    const bool activa = gasita != setari.end() && gasita->second == "da";
    seteazaAutentificareActiva(activa);
    return activa;
}

PersoanaVerificata verificaPin(std::int64_t persoanaId, std::string_view pin) {
    BazaSql db = bazaDeDate();
    const StarePersoana stare = citesteStare(db, persoanaId);
    refuzaDacaNuPoate(stare);
    if (!pinValid(pin) || !pinCorect(stare.pinHash, pin)) {
        numaraGresit(db, persoanaId, stare);
    }
    // A lock placed by another terminal while the PIN was being checked still holds.
    const std::string conditie = poateIntra(db);
    const ExecuteResult scris = db.execute(
        db.text(kIncepe) + "UPDATE personal SET incercari_gresite = 0 WHERE id = $1 AND " +
            conditie + "; COMMIT",
        json::array({persoanaId}));
    // The PIN was right but the row no longer qualified: reading it again finds the reason, and a
    // person who is gone is reported by citesteStare.
    if (scris.rowsAffected == 0) {
        refuzaDacaNuPoate(citesteStare(db, persoanaId));
        throw HostError(kPersoanaNegasita);
    }
    return {persoanaId, stare.nume, stare.rol};
}

Utilizator autentifica(std::int64_t persoanaId, std::string_view pin) {
    const PersoanaVerificata persoana = verificaPin(persoanaId, pin);
    BazaSql db = bazaDeDate();
    Utilizator utilizator{persoana.id, persoana.nume, persoana.rol, {}};
    for (const store::Row rand :
         db.select("SELECT actiune FROM drepturi WHERE rol = $1", json::array({persoana.rol}))) {
        utilizator.drepturi.insert(json_rand::text(rand, "actiune"));
    }
    EvenimentAudit eveniment{"autentificare", "personal", std::to_string(persoana.id)};
    // The actor is named explicitly because the session is set only below; if writing the event
    // throws, nobody new is logged in.
    eveniment.actorId = persoana.id;
    scrieEveniment(eveniment);
    seteazaUtilizator(utilizator);
    return utilizator;
}

void iesire() {
    seteazaUtilizator(std::nullopt);
}

void pornesteAutentificarea() {
    cereDrept(drept::kPersonal);
    BazaSql db = bazaDeDate();
    // Shared by the event and the setting, so without an active administrator neither is written
    // and a rowsAffected of 0 becomes the error.
    const std::string conditie =
        "EXISTS (SELECT 1 FROM personal WHERE rol = 'administrator' AND activ = 1)";
    json parametri = json::array();
    EvenimentAudit eveniment{"autentificare_pornita", "setare", kAutentificare};
    eveniment.dupa = json{{"valoare", "da"}};
    adaugaValoriEveniment(parametri, eveniment);
    const InstructiuneSql porneste{
        "INSERT OR REPLACE INTO setari (cheie, valoare) SELECT 'autentificare', 'da' WHERE " +
            conditie,
        "INSERT INTO setari (cheie, valoare) SELECT 'autentificare', 'da' WHERE " + conditie +
            " ON CONFLICT (cheie) DO UPDATE SET valoare = excluded.valoare"};
    const ExecuteResult scris = db.execute(
        db.text(kIncepe) + textEveniment(1, conditie) + "; " + db.text(porneste) + "; COMMIT",
        parametri);
    if (scris.rowsAffected == 0) {
        throw HostError(kFaraAdministrator);
    }
    citesteAutentificare();
}

// No cereDrept here: the right comes from the PIN's owner, who is also recorded as the actor. A
// wrong PIN counts towards that person's lock.
void opresteAutentificarea(std::int64_t administratorId, std::string_view pin) {
    const PersoanaVerificata administrator = verificaPin(administratorId, pin);
    if (administrator.rol != rol::kAdministrator) {
        throw HostError("Doar un administrator poate opri autentificarea.");
    }
    BazaSql db = bazaDeDate();
    json parametri = json::array();
    EvenimentAudit eveniment{"autentificare_oprita", "setare", kAutentificare,
                             json{{"valoare", "da"}}, json{{"valoare", "nu"}}};
    eveniment.actorId = administrator.id;
    adaugaValoriEveniment(parametri, eveniment);
    const InstructiuneSql opreste{
        "INSERT OR REPLACE INTO setari (cheie, valoare) VALUES ('autentificare', 'nu')",
        "INSERT INTO setari (cheie, valoare) VALUES ('autentificare', 'nu') ON CONFLICT (cheie) "
        "DO UPDATE SET valoare = excluded.valoare"};
    db.execute(db.text(kIncepe) + textEveniment(1) + "; " + db.text(opreste) + "; COMMIT",
               parametri);
    // Set only after the commit, so a failed write leaves this terminal's flag as it was.
    seteazaAutentificareActiva(false);
}

}  // namespace velmora
