// The back office's audit log over a year of a busy restaurant, 300 000 events: one page of 50
// (newest first, as the screen asks) with no filter, deep in the log, for one day, one person,
// a frequent and a rare action, and a person on one day; and the check of the whole chain.
//
//   cmake --preset release && cmake --build --preset release -j2 --target bench_jurnal
//   build/release/bench/bench_jurnal
//
// The log is written straight into the file with its chain, as the terminals would have left it.
// Each page is measured on the new database and after a working session closed its connections
// (which leaves the planner's statistics); the query plans are printed as each state is reached.
// Beside each figure (the median of the iterations, in microseconds) stand the same statements
// replayed on the raw SQLite C API on the same file, and the ratio.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "baza_istoric.h"
#include "domain/jurnal/citeste_jurnal.h"
#include "domain/jurnal/verifica_jurnal.h"
#include "store/audit_chain.h"

namespace {

using velmora::bazaDeDate;
using velmora::FiltruJurnal;
using velmora::bench::BazaIstoric;

// Builds one database whose audit log is generated from a fixed seed, then times page reads and
// the chain check against it. The cases share that database through baza(), which fills it before
// it prints the first query plans. Each page case goes through pagina, both when plans are
// collected and when time is measured, so the two concern the same read. The order of the runs
// matters: ending a session changes the shared database, so the cases for the new state have to
// come first.
constexpr std::int64_t kEvenimente = 300000;
constexpr int kZile = 365;
constexpr std::int64_t kPersoane = 12;

// What a day of service writes most, and what the back office writes now and then, by weight.
constexpr std::pair<const char*, int> kActiuni[] = {
    {"linie_adaugata", 400},
    {"masa_deschisa", 150},
    {"comanda_trimisa", 150},
    {"comanda_incasata", 150},
    {"bucati_scoase", 50},
    {"produs_salvat", 40},
    {"ajustare_stoc", 30},
    {"nir", 20},
    {"setare", 1},
};

// The message is copied into a string before sqlite3_free releases SQLite's buffer, and the SQL is
// added so a failure names its statement.
void executa(sqlite3* db, const char* sql) {
    char* eroare = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &eroare) != SQLITE_OK) {
        const std::string mesaj = eroare != nullptr ? eroare : "?";
        sqlite3_free(eroare);
        throw std::runtime_error(mesaj + " in: " + sql);
    }
}

// Day 0 is the oldest and kZile - 1 the newest: 0 gives 2025-11-01, 182 gives 2026-05-02 and 364
// gives 2026-10-31.
std::string ziua(int zi) {
    using namespace std::chrono;
    const year_month_day data{sys_days(2026y / October / 31) - days(kZile - 1 - zi)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(data.year()), unsigned(data.month()),
                  unsigned(data.day()));
    return text;
}

// The staff and a year of events, chained as the terminals chain them, in one transaction.
void scrieJurnalul(BazaIstoric& baza) {
    bazaDeDate();  // the schema first
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database, so the file
    // must already exist here.
    if (sqlite3_open_v2(baza.fisier().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        throw std::runtime_error("cannot open " + baza.fisier().string());
    }
    // Outside a transaction each of the 600 000 inserts and head updates would be a commit of its
    // own.
    executa(db, "BEGIN IMMEDIATE");
    for (std::int64_t p = 1; p <= kPersoane; ++p) {
        const std::string sql = "INSERT INTO personal (nume, rol, pin_hash) VALUES ('Persoana " +
                                std::to_string(p) + "', 'ospatar', '-')";
        executa(db, sql.c_str());
    }
    sqlite3_stmt* rand = nullptr;
    sqlite3_stmt* cap = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO jurnal_audit (secventa, moment, terminal, actor_id, "
                       "aprobator_id, actiune, entitate, entitate_id, inainte, dupa, motiv, hash) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                       -1, &rand, nullptr);
    sqlite3_prepare_v2(db, "UPDATE jurnal_audit_cap SET secventa = ?1, hash = ?2 WHERE id = 1", -1,
                       &cap, nullptr);
    int pondereTotala = 0;
    for (const auto& [nume, pondere] : kActiuni) {
        pondereTotala += pondere;
    }
    // The fixed seed gives the same draws on each run, so figures from different runs concern the
    // same log.
    std::uint64_t aleator = 20261031;
    const auto urmatorul = [&aleator](std::uint64_t cate) {
        aleator = aleator * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the 31 high bits are
        // used for the remainder.
        return (aleator >> 33) % cate;
    };
    std::string hash;
    const auto text = [](sqlite3_stmt* s, int i, const std::optional<std::string>& valoare) {
        if (valoare) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because a plain string
            // such as hash arrives as a temporary optional that is gone before the statement is
            // stepped.
            sqlite3_bind_text(s, i, valoare->c_str(), int(valoare->size()), SQLITE_TRANSIENT);
        } else {
            // Bindings survive sqlite3_reset, so an absent value must be bound as null or the
            // previous event's value would be written again.
            sqlite3_bind_null(s, i);
        }
    };
    const auto intreg = [](sqlite3_stmt* s, int i, const std::optional<std::int64_t>& valoare) {
        if (valoare) {
            sqlite3_bind_int64(s, i, *valoare);
        } else {
            sqlite3_bind_null(s, i);
        }
    };
    for (std::int64_t n = 1; n <= kEvenimente; ++n) {
        const std::int64_t inZi = kEvenimente / kZile;
        // 300 000 / 365 gives 821 events a day and leaves 335 over; the cap puts those on the last
        // day instead of a day 365 past the end.
        const int zi = int(std::min<std::int64_t>((n - 1) / inZi, kZile - 1));
        // Spreads the day's events evenly over 48 600 seconds: the first falls at 10:00:00 and the
        // 821st at 23:29:00.
        const std::int64_t secunda = 36000 + ((n - 1) % inZi) * 48600 / inZi;  // 10:00 to 23:30
        char ora[16];
        std::snprintf(ora, sizeof ora, " %02d:%02d:%02d", int(secunda / 3600),
                      int(secunda / 60 % 60), int(secunda % 60));
        // Weighted choice: the draw lies in 0 to 990 and each weight passed over is subtracted.
        // With 560, 400 and 150 are taken off, and the remaining 10 is below 150, so
        // comanda_trimisa is chosen. Only 990 reaches setare, about 300 events in the whole log.
        int alegere = int(urmatorul(std::uint64_t(pondereTotala)));
        const char* actiune = kActiuni[0].first;
        for (const auto& [nume, pondere] : kActiuni) {
            if (alegere < pondere) {
                actiune = nume;
                break;
            }
            alegere -= pondere;
        }
        // Thirteen outcomes for twelve people: 0 stands for an event with no actor.
        const std::uint64_t persoana = urmatorul(kPersoane + 1);
        const std::string id = std::to_string(1 + urmatorul(5000));
        // A braced list is evaluated left to right, so the random draws are taken in a fixed order
        // and the content stays reproducible.
        velmora::store::AuditContent c{
            ziua(zi) + ora,
            "casa-" + std::to_string(1 + urmatorul(3)),
            persoana == 0 ? std::nullopt : std::optional<std::int64_t>(persoana),
            urmatorul(20) == 0 ? std::optional<std::int64_t>(1) : std::nullopt,
            actiune,
            "comanda",
            id,
            "{\"id\":" + id + ",\"cantitate\":" + std::to_string(urmatorul(6)) + "}",
            "{\"id\":" + id + ",\"cantitate\":" + std::to_string(1 + urmatorul(6)) + "}",
            std::nullopt};
        // Each hash takes in the previous one, so events must be generated in sequence order and n
        // must rise without gaps.
        hash = velmora::store::auditHash(hash, n, velmora::store::auditContentText(c));
        sqlite3_bind_int64(rand, 1, n);
        text(rand, 2, c.moment);
        text(rand, 3, c.terminal);
        intreg(rand, 4, c.actorId);
        intreg(rand, 5, c.aprobatorId);
        text(rand, 6, c.actiune);
        text(rand, 7, c.entitate);
        text(rand, 8, c.entitateId);
        text(rand, 9, c.inainte);
        text(rand, 10, c.dupa);
        text(rand, 11, c.motiv);
        text(rand, 12, hash);
        // The head row follows each event and so ends on the last sequence number and hash.
        sqlite3_bind_int64(cap, 1, n);
        text(cap, 2, hash);
        for (sqlite3_stmt* s : {rand, cap}) {
            if (sqlite3_step(s) != SQLITE_DONE) {
                throw std::runtime_error(sqlite3_errmsg(db));
            }
            // A stepped statement must be reset before it accepts new bindings for the next event.
            sqlite3_reset(s);
        }
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(rand);
    sqlite3_finalize(cap);
    executa(db, "COMMIT");
    sqlite3_close(db);
    std::fprintf(stderr, "audit log: %lld events over %d days, %lld people\n",
                 static_cast<long long>(kEvenimente), kZile, static_cast<long long>(kPersoane));
}

struct Caz {
    const char* nume;
    FiltruJurnal filtru;
    std::optional<std::int64_t> inainteDe;
};

// Built once and shared by the plans, the session and the registration. The narrow filters still
// find rows: a person has about 63 of a day's 821 events.
const std::vector<Caz>& cazuri() {
    static const std::vector<Caz> toate = {
        {"prima_pagina", {}, std::nullopt},
        {"pagina_adanca", {}, kEvenimente / 2},
        {"o_zi", {.zi = ziua(kZile / 2)}, std::nullopt},
        {"o_persoana", {.persoanaId = 7}, std::nullopt},
        {"o_persoana_adanc", {.persoanaId = 7}, kEvenimente / 3},
        {"actiune_frecventa", {.actiune = "comanda_incasata"}, std::nullopt},
        {"actiune_rara", {.actiune = "setare"}, std::nullopt},
        {"persoana_intr_o_zi", {.zi = ziua(kZile / 2), .persoanaId = 7}, std::nullopt},
    };
    return toate;
}

void pagina(const Caz& caz) {
    const velmora::PaginaJurnal citita = velmora::citesteJurnal(caz.filtru, caz.inainteDe);
    // An empty page would be timed as a very fast read, so it stops the run instead.
    if (citita.randuri.empty()) {
        throw std::runtime_error(std::string("no events for ") + caz.nume);
    }
    benchmark::DoNotOptimize(citita);
}

void planuri(BazaIstoric& baza, const std::string& eticheta) {
    static int cerere = 0;
    std::cout << "query plans (" << eticheta << "):\n";
    for (const Caz& caz : cazuri()) {
        const std::vector<std::string> texte = baza.instructiuni([&caz] { pagina(caz); });
        std::cout << "  " << caz.nume << ":\n";
        // The rising number in the trailing SQL comment makes each text unique, so a statement
        // prepared before the statistics existed is not reused with its old plan.
        for (const auto& rand : bazaDeDate().select("EXPLAIN QUERY PLAN " + texte.front() + " -- " +
                                                    std::to_string(++cerere))) {
            std::cout << "    " << rand.at("detail").get<std::string>() << '\n';
        }
    }
}

BazaIstoric& baza() {
    return velmora::bench::BazaCurenta::pentru(0, [](BazaIstoric& noua) {
        // The log comes first because planuri runs the pages, and pagina throws when it finds no
        // events.
        scrieJurnalul(noua);
        planuri(noua, "new database");
    });
}

void masoaraPagina(benchmark::State& state, const Caz& caz, bool dupaSesiune) {
    BazaIstoric& b = baza();
    // The session is ended once per database, by the first case that needs it; it reads all the
    // cases so that the statistics come from the same queries that are measured.
    if (dupaSesiune && !b.sesiuneIncheiata()) {
        b.incheieSesiune([] {
            for (const Caz& c : cazuri()) {
                pagina(c);
            }
        });
        planuri(b, "after a session");
    }
    velmora::bench::langaBrut(
        state, b, [&caz] { pagina(caz); }, velmora::bench::Unitate::microsecunde);
}

void verificare(benchmark::State& state) {
    // Called before the loop so that building the database is not counted in the first iteration.
    baza();
    for (auto _ : state) {
        const velmora::store::AuditVerdict verdict = velmora::verificaJurnalul();
        // The count is checked as well, because a shorter log could still be a consistent chain.
        if (!verdict.intact || verdict.rows != kEvenimente) {
            throw std::runtime_error("the chain is not whole: " + verdict.message);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // false comes first: once a session has ended, the shared database no longer counts as new.
    for (bool dupaSesiune : {false, true}) {
        for (const Caz& caz : cazuri()) {
            const std::string nume =
                std::string("jurnal/") + (dupaSesiune ? "dupa_sesiune/" : "nou/") + caz.nume;
            // UseManualTime reports the durations handed to the library instead of its own clock,
            // and an odd count of 201 leaves one middle value for the median.
            benchmark::RegisterBenchmark(nume.c_str(), masoaraPagina, caz, dupaSesiune)
                ->Unit(benchmark::kMicrosecond)
                ->UseManualTime()
                ->Iterations(201);
        }
    }
    benchmark::RegisterBenchmark("jurnal/verificare_lant", verificare)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    velmora::bench::BazaCurenta::inchide();
    benchmark::Shutdown();
    return 0;
}
