#include "domain/eveniment_audit.h"

#include <array>
#include <ctime>
#include <stdexcept>

#include "domain/sesiune.h"
#include "host/terminal_name.h"
#include "store/audit_chain.h"

namespace velmora {

using nlohmann::json;

namespace {

// The terminal's local time now, as every time column holds it.
std::string momentLocal() {
    const std::time_t acum = std::time(nullptr);
    std::tm local{};
    localtime_r(&acum, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return text.data();
}

// Text as valid UTF-8 (anything else replaced by U+FFFD): the row stores exactly what its hash
// covers, so that reading it back gives the same content.
std::string utf8Valid(const std::string& text) {
    return json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace))
        .get<std::string>();
}

std::optional<std::string> utf8Valid(const std::optional<std::string>& text) {
    return text ? std::optional(utf8Valid(*text)) : std::nullopt;
}

std::optional<std::string> jsonText(const std::optional<json>& valoare) {
    if (!valoare) {
        return std::nullopt;
    }
    return valoare->dump(-1, ' ', false, json::error_handler_t::replace);
}

json sauNull(const auto& valoare) {
    return valoare ? json(*valoare) : json(nullptr);
}

std::string parametru(std::size_t numar) {
    return "$" + std::to_string(numar);
}

std::string text(std::size_t numar) {
    return "CAST(" + parametru(numar) + " AS TEXT)";
}

store::AuditContent continut(const EvenimentAudit& e) {
    return {momentLocal(),
            utf8Valid(host::terminalName()),
            e.actorId ? e.actorId : actorCurent(),
            e.aprobatorId,
            utf8Valid(e.actiune),
            utf8Valid(e.entitate),
            utf8Valid(e.entitateId),
            jsonText(e.inainte),
            jsonText(e.dupa),
            utf8Valid(e.motiv)};
}

// The two statements, without a final "; ". Their values: the content (or, with `idEntitate`,
// the content's text before and after the id), then the columns in order (without the entity
// id when the transaction gives it).
std::string textAudit(std::size_t primul, const std::string& conditie,
                      const std::string* idEntitate) {
    std::size_t urmatorul = primul;
    const std::string id = idEntitate != nullptr ? "CAST(" + *idEntitate + " AS TEXT)" : "";
    std::string textContinut = text(urmatorul++);
    if (idEntitate != nullptr) {
        textContinut += " || " + id + " || " + text(urmatorul++);
    }
    std::string rezultat =
        "UPDATE jurnal_audit_cap SET secventa = secventa + 1, hash = sha256_hex(hash || '|' || "
        "CAST(secventa + 1 AS TEXT) || '|' || " +
        textContinut + ") WHERE id = 1 AND " + conditie +
        "; INSERT INTO jurnal_audit (secventa, moment, terminal, actor_id, aprobator_id, actiune, "
        "entitate, entitate_id, inainte, dupa, motiv, hash) SELECT secventa";
    for (const char* tip : {"TEXT", "TEXT", "BIGINT", "BIGINT", "TEXT", "TEXT"}) {
        rezultat += ", CAST(" + parametru(urmatorul++) + " AS " + tip + ")";
    }
    rezultat += ", " + (idEntitate != nullptr ? id : text(urmatorul++));
    for (int i = 0; i < 3; ++i) {
        rezultat += ", " + text(urmatorul++);
    }
    return rezultat + ", hash FROM jurnal_audit_cap WHERE id = 1 AND " + conditie;
}

json valoriAudit(const EvenimentAudit& e) {
    const store::AuditContent c = continut(e);
    json valori = json::array();
    if (e.idDinTranzactie) {
        const store::AuditContentAroundId inJurul = store::auditContentAroundId(c);
        valori.push_back(inJurul.before);
        valori.push_back(inJurul.after);
    } else {
        valori.push_back(store::auditContentText(c));
    }
    for (json valoare : {json(c.moment), json(c.terminal), sauNull(c.actorId),
                         sauNull(c.aprobatorId), json(c.actiune), json(c.entitate)}) {
        valori.push_back(std::move(valoare));
    }
    if (!e.idDinTranzactie) {
        valori.push_back(sauNull(c.entitateId));
    }
    for (json valoare : {sauNull(c.inainte), sauNull(c.dupa), sauNull(c.motiv)}) {
        valori.push_back(std::move(valoare));
    }
    return valori;
}

}  // namespace

InstructiuneSql idInseratIn(const char* tabel) {
    const std::string nume(tabel);
    return {"(SELECT MAX(id) FROM " + nume + ")",
            "currval(pg_get_serial_sequence('" + nume + "', 'id'))"};
}

InstructiuniAudit instructiuniAudit(const EvenimentAudit& e, store::Engine motor,
                                    std::size_t primul, const std::string& conditie) {
    const std::string* idEntitate = nullptr;
    if (e.idDinTranzactie) {
        idEntitate = motor == store::Engine::postgres ? &e.idDinTranzactie->postgres
                                                      : &e.idDinTranzactie->sqlite;
    }
    return {textAudit(primul, conditie, idEntitate) + "; ", valoriAudit(e)};
}

std::string textEveniment(int primul, const std::string& conditie) {
    return textAudit(static_cast<std::size_t>(primul), conditie, nullptr);
}

void adaugaValoriEveniment(json& valori, const EvenimentAudit& eveniment) {
    if (eveniment.idDinTranzactie) {
        // Its text differs by engine and its values by one: only instructiuniAudit pairs them.
        throw std::logic_error("an event named by its transaction's id needs instructiuniAudit");
    }
    for (json& valoare : valoriAudit(eveniment)) {
        valori.push_back(std::move(valoare));
    }
}

void executaCuEvenimente(const BazaSql& db, const std::string& schimbare, json valori,
                         const std::vector<EvenimentAudit>& evenimente) {
    std::string text = db.text(kIncepe);
    text += schimbare;
    if (!schimbare.empty() && !schimbare.ends_with("; ")) {
        text += "; ";
    }
    // After the change: on PostgreSQL the rows it writes are locked before the log's head, as
    // the payment locks them, so two transactions never wait on each other in a circle.
    for (const EvenimentAudit& eveniment : evenimente) {
        InstructiuniAudit audit = instructiuniAudit(eveniment, db.engine(), valori.size() + 1);
        text += audit.text;
        for (json& valoare : audit.valori) {
            valori.push_back(std::move(valoare));
        }
    }
    // One command: the store rolls every statement back when one of them fails.
    db.execute(text + "COMMIT", valori);
}

void scrieEveniment(const EvenimentAudit& eveniment) {
    executaCuEvenimente(bazaDeDate(), "", json::array(), {eveniment});
}

std::optional<json> primulRand(const BazaSql& db, const std::string& interogare,
                               const json& valori) {
    const store::Rows randuri = db.select(interogare, valori);
    if (randuri.empty()) {
        return std::nullopt;
    }
    return randuri.front().toJson();
}

}  // namespace velmora
