// The back office's reading of the audit log: newest first, narrowed by day, person and action,
// a page at a time, with the names of who did and who approved.

#include "domain/jurnal/citeste_jurnal.h"

#include <gtest/gtest.h>

#include "domain/baza_sql.h"
#include "domain/host_error.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

class CitesteJurnal : public ::testing::Test {
  protected:
    // Events 2 and 3 stand one second apart across midnight, so a day filter with a wrong edge
    // picks up one too many or too few. Event 2 is the one with an approver, and event 6 has an
    // actor without a staff row.
    void SetUp() override {
        BazaSql db = bazaDeDate();
        db.execute(
            "INSERT INTO personal (id, nume, rol, pin_hash) VALUES (1, 'Ana', 'administrator', "
            "'-'), (2, 'Ion', 'ospatar', '-')");
        // Rows as the log holds them; the reading never looks at the chain.
        const json randuri[] = {
            {1, "2026-10-30 09:00:00", 1, nullptr, "produs_salvat"},
            {2, "2026-10-30 23:59:59", 2, 1, "scoate_trimise"},
            {3, "2026-10-31 00:00:00", nullptr, nullptr, "setare"},
            {4, "2026-10-31 12:00:00", 1, nullptr, "setare"},
            {5, "2026-10-31 18:00:00", 2, nullptr, "produs_salvat"},
            {6, "2026-11-01 08:00:00", 3, nullptr, "produs_salvat"},  // no longer on the staff
        };
        // Each row is a plain JSON array whose five values bind to $1 to $5 in order, so a new
        // column has to be added to both the rows and the statement.
        for (const json& rand : randuri) {
            db.execute(
                "INSERT INTO jurnal_audit (secventa, moment, terminal, actor_id, aprobator_id, "
                "actiune, entitate, hash) VALUES ($1, $2, 'casa-1', $3, $4, $5, 'test', '-')",
                rand);
        }
    }

    static std::vector<std::int64_t> secvente(const PaginaJurnal& pagina) {
        std::vector<std::int64_t> numere;
        for (const RandJurnal& rand : pagina.randuri) {
            numere.push_back(rand.secventa);
        }
        return numere;
    }

    testing::TestHost host_;
};

TEST_F(CitesteJurnal, FiltersNarrowTheNewestFirstList) {
    struct Caz {
        FiltruJurnal filtru;
        std::vector<std::int64_t> asteptate;
    };
    // Filters combine: the 31st gives 5, 4 and 3, and asking for person 2 as well leaves 5. Person
    // 1 gives 4 and 1 but not 2, which that person only approved: the filter looks at the actor
    // alone.
    const Caz cazuri[] = {
        {{}, {6, 5, 4, 3, 2, 1}},
        {{.zi = "2026-10-31"}, {5, 4, 3}},
        {{.zi = "2026-10-30"}, {2, 1}},
        {{.zi = "2026-12-25"}, {}},
        {{.persoanaId = 1}, {4, 1}},
        {{.actiune = "setare"}, {4, 3}},
        {{.zi = "2026-10-31", .persoanaId = 2}, {5}},
        {{.zi = "2026-10-30", .actiune = "produs_salvat"}, {1}},
        {{.persoanaId = 1, .actiune = "produs_salvat"}, {1}},
    };
    for (const Caz& caz : cazuri) {
        const json filtru = {{"zi", caz.filtru.zi.value_or("")},
                             {"persoana", caz.filtru.persoanaId.value_or(0)},
                             {"actiune", caz.filtru.actiune.value_or("")}};
        SCOPED_TRACE(filtru.dump());
        const PaginaJurnal pagina = citesteJurnal(caz.filtru);
        EXPECT_EQ(secvente(pagina), caz.asteptate);
        // An empty cursor means that there is no further page; every case here fits in one page of
        // the default size.
        EXPECT_FALSE(pagina.urmatoareaInainteDe);
    }

    const PaginaJurnal toate = citesteJurnal({});
    // The list is newest first, so index 4 is event 2, index 3 is event 3 and index 0 is event 6.
    EXPECT_EQ(toate.randuri[4].actor_nume, "Ion");
    EXPECT_EQ(toate.randuri[4].aprobator_id, 1);
    EXPECT_EQ(toate.randuri[4].aprobator_nume, "Ana");
    EXPECT_EQ(toate.randuri[3].actor_id, std::nullopt);
    EXPECT_EQ(toate.randuri[0].actor_id, 3);
    // The id is kept and only the name is missing; an actor without a staff row must not make the
    // event vanish.
    EXPECT_EQ(toate.randuri[0].actor_nume, std::nullopt);
}

TEST_F(CitesteJurnal, PagesFollowOneAnotherWithNoEventTwiceOrLeftOut) {
    struct Caz {
        FiltruJurnal filtru;
        std::vector<std::vector<std::int64_t>> pagini;
    };
    // Six events fill three pages of two exactly, so the third must already report no next page,
    // or an empty fourth list would appear. The filtered case ends on a page that is half full.
    const Caz cazuri[] = {
        {{}, {{6, 5}, {4, 3}, {2, 1}}},
        {{.actiune = "produs_salvat"}, {{6, 5}, {1}}},
    };
    for (const Caz& caz : cazuri) {
        std::vector<std::vector<std::int64_t>> citite;
        std::optional<std::int64_t> inainteDe;
        // Each page's cursor feeds the next call. The limit of ten pages turns a cursor that never
        // ends into a failed comparison instead of an endless loop.
        do {
            const PaginaJurnal pagina = citesteJurnal(caz.filtru, inainteDe, 2);
            citite.push_back(secvente(pagina));
            inainteDe = pagina.urmatoareaInainteDe;
        } while (inainteDe && citite.size() < 10);
        EXPECT_EQ(citite, caz.pagini);
    }
    // An event written after the first page was read does not shift the next one.
    const PaginaJurnal prima = citesteJurnal({}, std::nullopt, 2);
    bazaDeDate().execute(
        "INSERT INTO jurnal_audit (secventa, moment, terminal, actiune, entitate, hash) VALUES (7, "
        "'2026-11-01 09:00:00', 'casa-2', 'setare', 'test', '-')");
    // Skipping two rows by count would now give 5 and 4, repeating event 5. The cursor continues
    // below the last event read, which gives 4 and 3.
    EXPECT_EQ(secvente(citesteJurnal({}, prima.urmatoareaInainteDe, 2)),
              (std::vector<std::int64_t>{4, 3}));
}

TEST_F(CitesteJurnal, ADayNotWrittenAsADateIsRefused) {
    // Covers months and days that do not exist, another notation, missing zeros, a stray letter
    // and extra text. An empty string is refused too; only an unset day means no filter.
    for (const char* zi : {"2026-13-01", "2026-02-30", "31.10.2026", "2026-1-1", "2026-10-3x", "",
                           "2026-10-31' OR '1'='1"}) {
        SCOPED_TRACE(zi);
        try {
            citesteJurnal({.zi = zi});
            ADD_FAILURE() << "read";
        } catch (const HostError& eroare) {
            EXPECT_STREQ(eroare.what(), kZiInvalida);
        }
    }
}

}  // namespace
}  // namespace velmora
