/*
 * Generates closed orders with random products, tables, times and payment, and writes them in
 * batches. genereazaIstoric() reads the active tables and products, shares the orders out over the
 * days, and collects orders and lines in two JSON arrays that scrieLot() inserts together. A
 * single random generator, seeded from the options, drives the choices, so adding or moving a draw
 * changes everything generated after it. Earlier batches stay in the database if a later one
 * fails.
 */
#include "support/istoric_comenzi.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <vector>

#include "domain/baza_sql.h"

namespace velmora {

namespace {

using nlohmann::json;
using Secunde = std::chrono::sys_seconds;

struct ProdusVandut {
    std::int64_t id;
    std::string nume;
    std::int64_t pret_bani;
    std::int64_t cota_tva;
};

// Bounds both the transaction and the JSON held in memory: at most 2000 orders with 5 lines each,
// so 10,000 lines.
constexpr std::int64_t kComenziPeLot = 2000;

// The moment is printed as it stands, with no time zone conversion. Zero padding makes the texts
// sort in time order for four-digit years.
std::string textData(Secunde moment) {
    auto zi = std::chrono::floor<std::chrono::days>(moment);
    std::chrono::year_month_day data{zi};
    std::chrono::hh_mm_ss ora{moment - zi};
    char text[96];  // room for any value the format could take
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", int(data.year()),
                  unsigned(data.month()), unsigned(data.day()), long(ora.hours().count()),
                  long(ora.minutes().count()), long(ora.seconds().count()));
    return text;
}

std::chrono::sys_days ziDinText(const std::string& text) {
    int an = 0;
    unsigned luna = 0;
    unsigned zi = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &an, &luna, &zi) != 3) {
        throw std::invalid_argument("date must be YYYY-MM-DD: " + text);
    }
    std::chrono::year_month_day data{std::chrono::year(an), std::chrono::month(luna),
                                     std::chrono::day(zi)};
    // Three numbers are not yet a date: "2023-02-30" is read without trouble and is refused only
    // here.
    if (!data.ok()) {
        throw std::invalid_argument("no such date: " + text);
    }
    return data;
}

// Today by the local calendar. `tm` counts years from 1900 and months from 0, hence the two
// corrections.
std::chrono::sys_days azi() {
    std::time_t acum = std::time(nullptr);
    std::tm local{};
    localtime_r(&acum, &local);
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(unsigned(local.tm_mon + 1)),
                                       std::chrono::day(unsigned(local.tm_mday))};
}

// Writes one batch of orders and their lines in one transaction; ids are given explicitly so
// the lines can name their order.
void scrieLot(const BazaSql& db, const json& comenzi, const json& linii) {
    // The first text is for SQLite, the second for PostgreSQL. Both pick values by position, so
    // the order of fields in the arrays built by genereazaIstoric() must match these indexes.
    // Position 5 of a line fills both cantitate and cantitate_trimisa, which leaves nothing unsent
    // on a closed order.
    static const InstructiuneSql text{
        "BEGIN IMMEDIATE; INSERT INTO comenzi (id, masa_id, status, deschisa_la, inchisa_la, "
        "total_bani, mod_plata) SELECT json_extract(value, '$[0]'), json_extract(value, '$[1]'), "
        "'inchisa', json_extract(value, '$[2]'), json_extract(value, '$[3]'), "
        "json_extract(value, '$[4]'), json_extract(value, '$[5]') FROM json_each($1); INSERT INTO "
        "comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, cota_tva, "
        "cantitate, cantitate_trimisa) SELECT json_extract(value, '$[0]'), json_extract(value, "
        "'$[1]'), json_extract(value, '$[2]'), json_extract(value, '$[3]'), json_extract(value, "
        "'$[4]'), json_extract(value, '$[5]'), json_extract(value, '$[5]') FROM json_each($2); "
        "COMMIT",
        // Ids given explicitly leave the sequence behind; it is moved past them, as SQLite's
        // rowid moves by itself.
        "BEGIN; INSERT INTO comenzi (id, masa_id, status, deschisa_la, inchisa_la, total_bani, "
        "mod_plata) SELECT (value->>0)::bigint, (value->>1)::bigint, 'inchisa', value->>2, "
        "value->>3, (value->>4)::bigint, value->>5 FROM jsonb_array_elements($1::jsonb) AS value; "
        "INSERT INTO comenzi_linii (comanda_id, produs_id, nume_produs, pret_unitar_bani, "
        "cota_tva, cantitate, cantitate_trimisa) SELECT (value->>0)::bigint, (value->>1)::bigint, "
        "value->>2, (value->>3)::bigint, (value->>4)::bigint, (value->>5)::bigint, "
        "(value->>5)::bigint FROM jsonb_array_elements($2::jsonb) AS value; SELECT "
        "setval(pg_get_serial_sequence('comenzi', 'id'), (SELECT MAX(id) FROM comenzi)); COMMIT"};
    db.execute(text, json::array({comenzi, linii}));
}

}  // namespace

IstoricGenerat genereazaIstoric(const OptiuniIstoric& optiuni) {
    // At least one day is needed because the number of days is a divisor below.
    if (optiuni.comenzi < 0 || optiuni.zile < 1) {
        throw std::invalid_argument("orders must be 0 or more and days at least 1");
    }
    BazaSql db = bazaDeDate();
    std::vector<std::int64_t> mese;
    for (const json& rand : db.select("SELECT id FROM mese WHERE activ = 1 ORDER BY pozitie")) {
        mese.push_back(rand.at("id").get<std::int64_t>());
    }
    std::vector<ProdusVandut> produse;
    for (const json& rand : db.select(
             "SELECT id, nume, pret_bani, cota_tva FROM produse WHERE activ = 1 ORDER BY id")) {
        produse.push_back({rand.at("id").get<std::int64_t>(), rand.at("nume").get<std::string>(),
                           rand.at("pret_bani").get<std::int64_t>(),
                           rand.at("cota_tva").get<std::int64_t>()});
    }
    if (mese.empty() || produse.empty()) {
        throw std::invalid_argument("the database needs active tables and products");
    }
    // New orders continue after the highest id, or start at 1 in an empty table. The ids are then
    // counted in memory, so nothing else may add orders during the run.
    std::int64_t urmatorulId = db.select("SELECT COALESCE(MAX(id), 0) + 1 AS id FROM comenzi")
                                   .at(0)
                                   .at("id")
                                   .get<std::int64_t>();

    std::mt19937_64 aleator(optiuni.samanta);
    // Both ends are included.
    auto intre = [&aleator](std::int64_t minim, std::int64_t maxim) {
        return std::uniform_int_distribution<std::int64_t>(minim, maxim)(aleator);
    };
    std::chrono::sys_days ultima = optiuni.ultimaZi.empty() ? azi() : ziDinText(optiuni.ultimaZi);
    // The last day belongs to the period, so one day makes `prima` equal to `ultima`.
    std::chrono::sys_days prima = ultima - std::chrono::days(optiuni.zile - 1);

    IstoricGenerat rezultat;
    rezultat.primaZi = textData(prima).substr(0, 10);
    rezultat.ultimaZi = textData(ultima).substr(0, 10);
    json comenzi = json::array();
    json linii = json::array();
    for (std::int64_t zi = 0; zi < optiuni.zile; ++zi) {
        // Subtracting running totals spreads the rounding and loses no order: 10 orders over 3
        // days give 3, 3 and 4.
        std::int64_t deAzi =
            optiuni.comenzi * (zi + 1) / optiuni.zile - optiuni.comenzi * zi / optiuni.zile;
        std::vector<std::int64_t> deschideri;
        for (std::int64_t i = 0; i < deAzi; ++i) {
            deschideri.push_back(intre(10 * 3600, 23 * 3600 - 1));
        }
        // Ids are handed out in this order, so sorting first makes them grow with the opening time
        // within the day.
        std::sort(deschideri.begin(), deschideri.end());
        Secunde inceputZi{prima + std::chrono::days(zi)};
        for (std::int64_t secunda : deschideri) {
            Secunde deschisa = inceputZi + std::chrono::seconds(secunda);
            // An order stays open between 15 minutes and 2 hours, so one opened at 22:59 can close
            // after midnight, on the next date.
            Secunde inchisa = deschisa + std::chrono::seconds(intre(15 * 60, 120 * 60));
            std::int64_t id = urmatorulId++;
            std::int64_t total = 0;
            // An upper limit, since a product drawn twice is skipped: with a single active product
            // every order has one line. The first draw is always kept, so no order is empty.
            std::int64_t deLinii = intre(1, 5);
            std::vector<std::size_t> alese;
            for (std::int64_t l = 0; l < deLinii; ++l) {
                std::size_t ales = std::size_t(intre(0, std::int64_t(produse.size()) - 1));
                if (std::find(alese.begin(), alese.end(), ales) != alese.end()) {
                    continue;  // one line per product and price
                }
                alese.push_back(ales);
                const ProdusVandut& produs = produse[ales];
                // Seven in ten lines sell one piece, the others 2 to 4.
                std::int64_t cantitate = intre(1, 10) <= 7 ? 1 : intre(2, 4);
                // Summed from the same price and quantity that go into the line, so the order's
                // total agrees with its lines.
                total += produs.pret_bani * cantitate;
                linii.push_back(json::array(
                    {id, produs.id, produs.nume, produs.pret_bani, produs.cota_tva, cantitate}));
            }
            rezultat.linii += std::int64_t(alese.size());
            const char* mod = intre(1, 5) <= 2 ? "numerar" : "card";
            std::int64_t masa = mese[std::size_t(intre(0, std::int64_t(mese.size()) - 1))];
            comenzi.push_back(
                json::array({id, masa, textData(deschisa), textData(inchisa), total, mod}));
            // Tested only after a whole order has been added, so an order and its lines land in
            // the same transaction.
            if (std::int64_t(comenzi.size()) == kComenziPeLot) {
                scrieLot(db, comenzi, linii);
                rezultat.comenzi += std::int64_t(comenzi.size());
                comenzi = json::array();
                linii = json::array();
            }
        }
    }
    // Writes the remainder: of 4500 orders, two full batches go out above and 500 here. With zero
    // orders nothing is written.
    if (!comenzi.empty()) {
        scrieLot(db, comenzi, linii);
        rezultat.comenzi += std::int64_t(comenzi.size());
    }
    return rezultat;
}

}  // namespace velmora
