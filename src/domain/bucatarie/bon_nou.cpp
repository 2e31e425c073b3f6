/*
 * Writes the guarded INSERT that keeps a ticket and the values that go with it. The two halves are
 * tied only by order: the placeholders of textPentru and the values of adaugaValoriBonNou must
 * list the same fields in the same sequence.
 */
#include "domain/bucatarie/bon_nou.h"

#include "domain/host_error.h"
#include "domain/sesiune.h"

namespace velmora {

namespace {

using nlohmann::json;

// SELECT with WHERE inserts one row or none, which a plain VALUES could not do. With `primul` 4
// the placeholders run from $4 to $12. The casts give them a type, null ones included.
std::string textPentru(int primul, const std::string& conditie, const char* acum) {
    auto p = [primul](int i) { return "$" + std::to_string(primul + i); };
    const std::string moment = acum;
    return "INSERT INTO bonuri_bucatarie (comanda_id, statie_id, statie_nume, tip, original_id, "
           "masa, lot, octeti, trimis_de, creat_la, in_coada_de_la, urmatoarea_incercare, "
           "actualizat_la) SELECT CAST(" +
           p(0) + " AS BIGINT), CAST(" + p(1) + " AS BIGINT), CAST(" + p(2) + " AS TEXT), CAST(" +
           p(3) + " AS TEXT), CAST(" + p(4) + " AS BIGINT), CAST(" + p(5) + " AS TEXT), CAST(" +
           p(6) + " AS TEXT), CAST(" + p(7) + " AS TEXT), CAST(" + p(8) + " AS BIGINT), " + moment +
           ", " + moment + ", " + moment + ", " + moment + " WHERE " + conditie;
}

}  // namespace

InstructiuneSql textBonNou(int primul, const std::string& conditie) {
    return {textPentru(primul, conditie, kAcumSqlite), textPentru(primul, conditie, kAcumPg)};
}

// Values go at the end, so `valori` must already hold exactly primul - 1 of them.
void adaugaValoriBonNou(json& valori, const BonNou& bon) {
    const std::optional<std::int64_t> actor = actorCurent();
    valori.push_back(bon.comandaId);
    valori.push_back(bon.statieId ? json(*bon.statieId) : json(nullptr));
    valori.push_back(bon.statieNume);
    valori.push_back(cuvantTip(bon.tip));
    valori.push_back(bon.originalId ? json(*bon.originalId) : json(nullptr));
    valori.push_back(bon.masa);
    valori.push_back(bon.lot);
    valori.push_back(octetiHex(bon.octeti));
    valori.push_back(actor ? json(*actor) : json(nullptr));
}

}  // namespace velmora
