/*
 * Builds the figures of one drawer session from the database and turns a finished report into JSON
 * and back. The calculation reads the session row first, because its opening and closing moments
 * bound the later query for pieces taken back; sales, tips and movements come from the journal by
 * session id. The JSON pair lets a stored report be shown again without recalculating it, and its
 * short lists are positional arrays, so writer and reader must keep the same order of elements.
 * Amounts are whole bani throughout.
 */
#include "domain/casa/raport_tura_calcul.h"

#include "domain/json_rand.h"
#include "text/bani.h"

namespace velmora {

namespace {

using nlohmann::json;

// What a session sold, by VAT rate: the lines of the orders it cashed whole (by one payment or
// by shares of one receipt), and the pieces of the parts it cashed on their own.
constexpr const char* kTvaSql =
    "SELECT cota_tva, SUM(valoare) AS vanzari_bani FROM ("
    "SELECT l.cota_tva, l.pret_unitar_bani * l.cantitate AS valoare FROM comenzi_linii l "
    "WHERE l.comanda_id IN (SELECT DISTINCT m.comanda_id FROM miscari_casa m JOIN plati p ON "
    "p.id = m.plata_id JOIN comenzi c ON c.id = p.comanda_id WHERE m.sesiune_id = $1 AND m.tip = "
    "'vanzare' AND (p.parte IS NULL OR c.plan_plati IS NOT NULL)) "
    "UNION ALL "
    "SELECT l.cota_tva, l.pret_unitar_bani * pl.bucati AS valoare FROM miscari_casa m JOIN plati "
    "p ON p.id = m.plata_id JOIN comenzi c ON c.id = p.comanda_id JOIN parti_nota pn ON "
    "pn.comanda_id = p.comanda_id AND pn.numar = p.parte JOIN parti_nota_linii pl ON "
    "pl.parte_id = pn.id JOIN comenzi_linii l ON l.id = pl.linie_id WHERE m.sesiune_id = $1 AND "
    "m.tip = 'vanzare' AND p.parte IS NOT NULL AND c.plan_plati IS NULL"
    ") v GROUP BY cota_tva ORDER BY cota_tva";

}  // namespace

// Fills the report step by step from separate queries on the `db` it is given. It writes nothing,
// and the caller chooses `numar`.
RaportTura calculeazaRaportTura(const BazaSql& db, std::int64_t sesiuneId, char tip,
                                std::int64_t numar) {
    const json id = json::array({sesiuneId});
    RaportTura raport;
    raport.tip = tip;
    raport.numar = numar;
    const store::Rows sesiuni = db.select(
        "SELECT s.terminal, s.deschisa_la, s.inchisa_la, s.fond_bani, s.stare, "
        "s.numarat_numerar_bani, s.numarat_card_bani, d.nume AS deschisa_de, i.nume AS "
        "inchisa_de FROM sesiuni_casa s LEFT JOIN personal d ON d.id = s.deschisa_de LEFT JOIN "
        "personal i ON i.id = s.inchisa_de WHERE s.id = $1",
        id);
    // An unknown session gives a report that carries only its kind and number.
    if (sesiuni.empty()) {
        return raport;
    }
    const store::Row sesiune = sesiuni.at(0);
    raport.terminal = json_rand::text(sesiune, "terminal");
    raport.de_la = json_rand::text(sesiune, "deschisa_la");
    raport.inchisa = json_rand::text(sesiune, "stare") == "inchisa";
    raport.fond_bani = json_rand::intreg(sesiune, "fond_bani");
    raport.deschisa_de = json_rand::textOptional(sesiune, "deschisa_de");
    raport.inchisa_de = json_rand::textOptional(sesiune, "inchisa_de");
    raport.numarat_numerar_bani = json_rand::intregOptional(sesiune, "numarat_numerar_bani");
    raport.numarat_card_bani = json_rand::intregOptional(sesiune, "numarat_card_bani");
    // A closed session ends at its own closing moment, so a report made later still covers the
    // same period. An open one ends now.
    if (raport.inchisa && !sesiune.at("inchisa_la").is_null()) {
        raport.pana_la = json_rand::text(sesiune, "inchisa_la");
    } else {
        // The present moment is asked of the database, in the form that suits its engine, so it
        // can be compared with the moments stored there.
        raport.pana_la = json_rand::text(
            db.select(InstructiuneSql{std::string("SELECT ") + kAcumSqlite + " AS acum",
                                      std::string("SELECT ") + kAcumPg + " AS acum"})
                .at(0),
            "acum");
    }

    // The grouping returns one row per kind and payment method, so a plain assignment fills one of
    // the four totals; a pair without movements has no row and leaves its total untouched. A
    // method other than 'numerar' counts as card. The 'fond' movement is not read here, since the
    // float comes from the session row.
    for (const store::Row rand :
         db.select("SELECT tip, mod_plata, SUM(suma_bani) AS suma FROM miscari_casa WHERE "
                   "sesiune_id = $1 AND tip IN ('vanzare', 'bacsis') GROUP BY tip, mod_plata",
                   id)) {
        const bool numerar = json_rand::text(rand, "mod_plata") == "numerar";
        const bool vanzare = json_rand::text(rand, "tip") == "vanzare";
        std::int64_t& suma =
            vanzare ? (numerar ? raport.vanzari_numerar_bani : raport.vanzari_card_bani)
                    : (numerar ? raport.bacsis_numerar_bani : raport.bacsis_card_bani);
        suma = json_rand::intreg(rand, "suma");
    }
    // Movements are listed one by one in the order they were written, not summed. Direction is
    // told by the list an amount lands in, not by its sign: 5000 bani taken out is kept as 5000 in
    // `iesiri`.
    for (const store::Row rand :
         db.select("SELECT tip, motiv, suma_bani FROM miscari_casa WHERE sesiune_id = $1 AND tip "
                   "IN ('intrare', 'iesire') ORDER BY id",
                   id)) {
        RaportTura::Miscare miscare{json_rand::text(rand, "motiv"),
                                    json_rand::intreg(rand, "suma_bani")};
        (json_rand::text(rand, "tip") == "intrare" ? raport.intrari : raport.iesiri)
            .push_back(std::move(miscare));
    }
    // DISTINCT names a person once however many payments they took. Only sales count, so somebody
    // who merely moved money in or out is not listed.
    for (const store::Row rand :
         db.select("SELECT DISTINCT p.nume FROM miscari_casa m JOIN personal p ON p.id = "
                   "m.persoana_id WHERE m.sesiune_id = $1 AND m.tip = 'vanzare' ORDER BY p.nume",
                   id)) {
        raport.au_incasat.push_back(json_rand::text(rand, "nume"));
    }
    // Orders are counted, not payments: one order paid in three parts within the session adds 1.
    // COUNT returns a row even without sales, so at(0) is valid and gives 0.
    raport.nr_note = json_rand::intreg(
        db.select("SELECT COUNT(DISTINCT comanda_id) AS note FROM miscari_casa WHERE sesiune_id "
                  "= $1 AND tip = 'vanzare'",
                  id)
            .at(0),
        "note");
    // The two halves of the query exclude each other, so a payment is counted through one of them
    // only. For a line of 3 pieces at 2500 bani, an order paid whole adds 7500, while a part
    // holding 1 of those pieces adds 2500. The order ids are made distinct first, so shares of one
    // receipt within the session do not count its lines again.
    for (const store::Row rand : db.select(kTvaSql, id)) {
        raport.tva.push_back(
            {json_rand::intreg(rand, "cota_tva"), json_rand::intreg(rand, "vanzari_bani")});
    }
    // Needs both moments filled in above. The pieces taken back are matched by time alone, with
    // both ends included, because the query does not tie them to a session.
    const json perioada = json::array({raport.de_la, raport.pana_la});
    for (const store::Row rand :
         db.select("SELECT nume_produs, SUM(cantitate) AS bucati, motiv FROM anulari WHERE moment "
                   ">= $1 AND moment <= $2 GROUP BY nume_produs, motiv ORDER BY nume_produs, motiv",
                   perioada)) {
        raport.anulari.push_back({json_rand::text(rand, "nume_produs"),
                                  json_rand::intreg(rand, "bucati"),
                                  json_rand::text(rand, "motiv")});
    }
    // Read without a session or a period: these are the orders open when the report is calculated.
    // The LEFT JOIN with COALESCE keeps an order without lines at 0, and grouping by order id
    // keeps two orders on one table apart.
    for (const store::Row rand :
         db.select(std::string("SELECT m.nume AS masa, COALESCE(SUM(l.") + kValoareLinieSql +
                       "), 0) AS total_bani FROM comenzi c JOIN mese m ON m.id = c.masa_id LEFT "
                       "JOIN comenzi_linii l ON l.comanda_id = c.id WHERE c.status = 'deschisa' "
                       "GROUP BY c.id, m.nume ORDER BY m.nume, c.id",
                   json::array())) {
        raport.comenzi_deschise.push_back(
            {json_rand::text(rand, "masa"), json_rand::intreg(rand, "total_bani")});
    }
    return raport;
}

// Writes what raportTuraDinJson reads. An entry of `intrari` becomes a pair such as ["motiv",
// 5000], without key names, so reordering its elements would also break the reading of reports
// already kept.
json jsonRaportTura(const RaportTura& r) {
    json intrari = json::array();
    for (const auto& m : r.intrari) {
        intrari.push_back({m.motiv, m.suma_bani});
    }
    json iesiri = json::array();
    for (const auto& m : r.iesiri) {
        iesiri.push_back({m.motiv, m.suma_bani});
    }
    json tva = json::array();
    for (const auto& t : r.tva) {
        tva.push_back({t.cota, t.vanzari_bani});
    }
    json anulari = json::array();
    for (const auto& a : r.anulari) {
        anulari.push_back({a.produs, a.bucati, a.motiv});
    }
    json deschise = json::array();
    for (const auto& c : r.comenzi_deschise) {
        deschise.push_back({c.masa, c.total_bani});
    }
    // A count that was not made is written as null, which keeps it distinct from a counted 0.
    auto optional = [](const std::optional<std::int64_t>& v) { return v ? json(*v) : json(); };
    // The kind goes in as a one-letter string, because the JSON library would store a bare char as
    // a number.
    return json{{"tip", std::string(1, r.tip)},
                {"numar", r.numar},
                {"terminal", r.terminal},
                {"de_la", r.de_la},
                {"pana_la", r.pana_la},
                {"inchisa", r.inchisa},
                {"deschisa_de", r.deschisa_de},
                {"inchisa_de", r.inchisa_de},
                {"au_incasat", r.au_incasat},
                {"fond_bani", r.fond_bani},
                {"vanzari_numerar_bani", r.vanzari_numerar_bani},
                {"vanzari_card_bani", r.vanzari_card_bani},
                {"bacsis_numerar_bani", r.bacsis_numerar_bani},
                {"bacsis_card_bani", r.bacsis_card_bani},
                {"intrari", intrari},
                {"iesiri", iesiri},
                {"numarat_numerar_bani", optional(r.numarat_numerar_bani)},
                {"numarat_card_bani", optional(r.numarat_card_bani)},
                {"nr_note", r.nr_note},
                {"tva", tva},
                {"anulari", anulari},
                {"comenzi_deschise", deschise}};
}

// Expects a JSON object. A missing key takes the default given beside it, so a report stored
// without some field can still be read; a key present with the wrong type makes the library throw.
RaportTura raportTuraDinJson(const json& j) {
    RaportTura r;
    const std::string tip = j.value("tip", std::string("X"));
    // front() on an empty string is undefined, so an empty kind falls back to 'X', like a missing
    // one.
    r.tip = tip.empty() ? 'X' : tip.front();
    r.numar = j.value("numar", std::int64_t{0});
    r.terminal = j.value("terminal", std::string());
    r.de_la = j.value("de_la", std::string());
    r.pana_la = j.value("pana_la", std::string());
    r.inchisa = j.value("inchisa", false);
    r.deschisa_de = j.value("deschisa_de", std::string());
    r.inchisa_de = j.value("inchisa_de", std::string());
    r.au_incasat = j.value("au_incasat", std::vector<std::string>{});
    r.fond_bani = j.value("fond_bani", std::int64_t{0});
    r.vanzari_numerar_bani = j.value("vanzari_numerar_bani", std::int64_t{0});
    r.vanzari_card_bani = j.value("vanzari_card_bani", std::int64_t{0});
    r.bacsis_numerar_bani = j.value("bacsis_numerar_bani", std::int64_t{0});
    r.bacsis_card_bani = j.value("bacsis_card_bani", std::int64_t{0});
    // Elements are taken by position as jsonRaportTura wrote them, and at() throws when an entry
    // is too short.
    for (const json& m : j.value("intrari", json::array())) {
        r.intrari.push_back({m.at(0).get<std::string>(), m.at(1).get<std::int64_t>()});
    }
    for (const json& m : j.value("iesiri", json::array())) {
        r.iesiri.push_back({m.at(0).get<std::string>(), m.at(1).get<std::int64_t>()});
    }
    // value() would throw on a stored null, since its default serves only a missing key. Null and
    // missing both leave the optional empty here.
    if (j.contains("numarat_numerar_bani") && !j.at("numarat_numerar_bani").is_null()) {
        r.numarat_numerar_bani = j.at("numarat_numerar_bani").get<std::int64_t>();
    }
    if (j.contains("numarat_card_bani") && !j.at("numarat_card_bani").is_null()) {
        r.numarat_card_bani = j.at("numarat_card_bani").get<std::int64_t>();
    }
    r.nr_note = j.value("nr_note", std::int64_t{0});
    for (const json& t : j.value("tva", json::array())) {
        r.tva.push_back({t.at(0).get<std::int64_t>(), t.at(1).get<std::int64_t>()});
    }
    for (const json& a : j.value("anulari", json::array())) {
        r.anulari.push_back(
            {a.at(0).get<std::string>(), a.at(1).get<std::int64_t>(), a.at(2).get<std::string>()});
    }
    for (const json& c : j.value("comenzi_deschise", json::array())) {
        r.comenzi_deschise.push_back({c.at(0).get<std::string>(), c.at(1).get<std::int64_t>()});
    }
    return r;
}

}  // namespace velmora
