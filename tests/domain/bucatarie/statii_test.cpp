// The kitchen's back-office data: the stations with their printers, the notes offered per
// category, each category's station and the late-ticket limit, with the rules they are saved by
// and who may change them.

#include "domain/bucatarie/statii.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "domain/baza_sql.h"
#include "domain/bucatarie/lucrari_bucatarie.h"
#include "domain/bucatarie/note_predefinite.h"
#include "domain/catalog/operatii_catalog.h"
#include "domain/drepturi.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "host/printer_messages.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

// Rows come back as JSON, so a test can compare two readings of a whole table with one equality
// check.
json select(const std::string& query) {
    return bazaDeDate().select(query);
}

// Runs the call and turns its outcome into text: the HostError's message when it is refused, an
// empty string when it goes through. Other exception types are not caught and fail the test by
// themselves.
std::string mesaj(const std::function<void()>& fa) {
    try {
        fa();
    } catch (const HostError& eroare) {
        return eroare.what();
    }
    return "";
}

// TearDown signs the user out and switches authentication off again, because
// WithoutTheRightNothingChanges turns both on. It runs before the fixture's members are destroyed,
// so host_ still exists at that point.
class StatiiSiNote : public ::testing::Test {
  protected:
    void TearDown() override {
        seteazaUtilizator(std::nullopt);
        seteazaAutentificareActiva(false);
    }

    testing::TestHost host_;
};

// The table of cases is run against one database, so stations saved by the accepted cases stay for
// the checks after the loop. Those checks rely on exactly two cases being accepted.
TEST_F(StatiiSiNote, AStationIsSavedOnlyWithANameAndAddressesThePrinterCanReach) {
    struct Caz {
        const char* nume;
        RandStatie statie;
        std::string mesaj;  // empty: saved
    };
    // Each refused case breaks one rule and leaves the rest valid, so the expected message points
    // to that rule. Port 65536 is one above the highest TCP port, and in the bad backup case the
    // main address is fine, so the message must quote the backup.
    const Caz cazuri[] = {
        {"blank name", {0, " \t", "10.0.0.5:9100", ""}, kNumeStatieGol},
        {"blank address", {0, "Bar", "  ", ""}, kAdresaStatieGoala},
        {"no port", {0, "Bar", "10.0.0.5", ""}, host::invalidPrinterAddress("10.0.0.5")},
        {"a host name",
         {0, "Bar", "imprimanta:9100", ""},
         host::invalidPrinterAddress("imprimanta:9100")},
        {"port too large",
         {0, "Bar", "10.0.0.5:65536", ""},
         host::invalidPrinterAddress("10.0.0.5:65536")},
        {"bad backup",
         {0, "Bar", "10.0.0.5:9100", "10.0.0.6:"},
         host::invalidPrinterAddress("10.0.0.6:")},
        {"stripped, no backup", {0, " Bar ", " 10.0.0.5:9100 ", " "}, ""},
        {"IPv6 backup", {0, "Grătar", "10.0.0.7:9100", "[::1]:9100"}, ""},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        // Read anew for each case, since an accepted case adds a row. Ordering by id keeps the two
        // readings comparable.
        const json inainte = select("SELECT * FROM statii ORDER BY id");
        EXPECT_EQ(mesaj([&] { salveazaStatie(caz.statie, std::nullopt); }), caz.mesaj);
        if (!caz.mesaj.empty()) {
            EXPECT_EQ(select("SELECT * FROM statii ORDER BY id"), inainte);
        }
    }
    // Six of the eight cases are refused, which leaves Bar and Grătar. Bar was given as " Bar "
    // with a single space for its backup, and reads back as "Bar" with an empty backup and 1 in
    // the last field.
    std::vector<RandStatie> statii = toateStatiile();
    ASSERT_EQ(statii.size(), 2u);
    EXPECT_EQ(statii[0], (RandStatie{statii[0].id, "Bar", "10.0.0.5:9100", "", 1}));

    // Edited, then deactivated: the inactive ones come last, and the change is logged.
    const std::int64_t bar = statii[0].id;
    // The second argument picks the row to change; the 0 inside the struct does not. The row read
    // back below still has the id in bar.
    salveazaStatie({0, "Bar mare", "10.0.0.5:9101", "10.0.0.8:9100"}, bar);
    seteazaStatieActiva(bar, false);
    statii = toateStatiile();
    // Bar mare stood first while active and now comes after Grătar, with 0 in its last field. The
    // edit made just before survives the deactivation.
    EXPECT_EQ(statii[1], (RandStatie{bar, "Bar mare", "10.0.0.5:9101", "10.0.0.8:9100", 0}));
    // The newest event is read first, and the deactivation was the last change to a station.
    EXPECT_EQ(select("SELECT actiune FROM jurnal_audit WHERE entitate = 'statie' ORDER BY "
                     "secventa DESC")
                  .at(0)
                  .at("actiune"),
              "statie_activa");
}

// Positions, not the order of saving, decide how notes are listed: the first note saved below has
// position 2 and the second position 1, so the second is offered first.
TEST_F(StatiiSiNote, NotesAndTheCategorysStationAreKeptAsSaved) {
    EXPECT_EQ(mesaj([] { salveazaNotaPredefinita({0, 1, "  ", 1}, std::nullopt); }), kTextNotaGol);
    salveazaNotaPredefinita({0, 1, " fără ceapă ", 2}, std::nullopt);
    salveazaNotaPredefinita({0, 1, "în sânge", 1}, std::nullopt);
    salveazaNotaPredefinita({0, 2, "cu gheață", 1}, std::nullopt);
    EXPECT_EQ(noteCategoriei(1), (std::vector<std::string>{"în sânge", "fără ceapă"}));
    // The full list runs by category and then by position, so index 1 is the onion note, after the
    // one at position 1 of category 1. Its id is taken before the edit moves it.
    const std::int64_t ceapa = toateNotelePredefinite().at(1).id;
    // One edit changes category, text and position together. Position 0 puts the note ahead of the
    // one already in category 2 at position 1.
    salveazaNotaPredefinita({0, 2, "fără lămâie", 0}, ceapa);
    // With the onion note gone to category 2, index 0 is the last note left in category 1, so
    // removing it must leave that category empty while category 2 keeps both of its notes.
    stergeNotaPredefinita(toateNotelePredefinite().at(0).id);
    EXPECT_TRUE(noteCategoriei(1).empty());
    EXPECT_EQ(noteCategoriei(2), (std::vector<std::string>{"fără lămâie", "cu gheață"}));

    // A category moves to a station and back to the kitchen printer; both reads see it, and
    // the log tells the station it had.
    salveazaStatie({0, "Bar", "10.0.0.5:9100", ""}, std::nullopt);
    const std::int64_t bar = toateStatiile().at(0).id;
    salveazaCategorie({"Băuturi", "#2B6CB0", 2, bar}, 2);
    // Reads the category through the full list; an id that is not there gives a default row.
    const auto categoria = [](std::int64_t id) {
        for (const RandCategorie& c : toateCategoriile()) {
            if (c.id == id) {
                return c;
            }
        }
        return RandCategorie{};
    };
    EXPECT_EQ(categoria(2).statie_id, bar);
    EXPECT_EQ(categoria(1).statie_id, std::nullopt);
    salveazaCategorie({"Băuturi", "#2B6CB0", 2, std::nullopt}, 2);
    EXPECT_EQ(categoria(2).statie_id, std::nullopt);
    // The before state is stored as JSON text, hence the parse. Two saves of the category are
    // logged, and the newest is the move back to the kitchen printer, so its before state must
    // still name bar.
    const json inainte = json::parse(
        select("SELECT inainte FROM jurnal_audit WHERE actiune = 'categorie_salvata' ORDER BY "
               "secventa DESC")
            .at(0)
            .at("inainte")
            .get<std::string>());
    EXPECT_EQ(inainte.at("statie_id"), bar);
}

TEST_F(StatiiSiNote, WithoutTheRightNothingChanges) {
    // The rows to be edited or removed are made while authentication is still off. Once it is on,
    // the user set below could not create them.
    salveazaStatie({0, "Bar", "10.0.0.5:9100", ""}, std::nullopt);
    salveazaNotaPredefinita({0, 1, "în sânge", 1}, std::nullopt);
    const std::int64_t bar = toateStatiile().at(0).id;
    const std::int64_t nota = toateNotelePredefinite().at(0).id;
    seteazaAutentificareActiva(true);
    // This user holds two rights, and neither is kSetari or kCatalog, the two that the cases need.
    // A check that asked only for a signed-in user would let the changes through and fail here.
    seteazaUtilizator(Utilizator{.id = 2,
                                 .nume = "Bogdan",
                                 .rol = "sef_sala",
                                 .drepturi = {drept::kDeschideMasa, drept::kRapoarte}});
    // Each case names the right its change needs, because the refusal message is built from that
    // right.
    struct Caz {
        const char* nume;
        std::function<void()> fa;
        const char* dreptul;
    };
    const Caz cazuri[] = {
        {"new station",
         [] {
             salveazaStatie({0, "Grătar", "10.0.0.7:9100", ""}, {});
         },
         drept::kSetari},
        {"station edited",
         [bar] {
             salveazaStatie({0, "Bar 2", "10.0.0.5:9100", ""}, bar);
         },
         drept::kSetari},
        {"station deactivated", [bar] { seteazaStatieActiva(bar, false); }, drept::kSetari},
        {"late limit", [] { scrieSetare(kTermenBonuriMinute, "30"); }, drept::kSetari},
        {"new note",
         [] {
             salveazaNotaPredefinita({0, 1, "bine făcut", 2}, {});
         },
         drept::kCatalog},
        {"note removed", [nota] { stergeNotaPredefinita(nota); }, drept::kCatalog},
        {"category's station",
         [bar] {
             salveazaCategorie({"Pizza", "#C05621", 1, bar}, 1);
         },
         drept::kCatalog},
    };
    // Gathers the tables the cases could change, plus the number of audit events, so a refused
    // change that still wrote to the log would show as a difference.
    const auto totul = [] {
        return json{select("SELECT * FROM statii"), select("SELECT * FROM note_predefinite"),
                    select("SELECT * FROM categorii ORDER BY id"),
                    select("SELECT * FROM setari ORDER BY cheie"),
                    select("SELECT COUNT(*) AS n FROM jurnal_audit")};
    };
    const json inainte = totul();
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        EXPECT_EQ(mesaj(caz.fa), mesajFaraDrept(caz.dreptul));
    }
    // Compared once after the loop: a trace left by any of the cases breaks the equality.
    EXPECT_EQ(totul(), inainte);
}

}  // namespace
}  // namespace velmora
