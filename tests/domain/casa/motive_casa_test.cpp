/*
 * Checks the list of reasons selected by kMotiveCasa against a real database: how its entries are
 * saved, ordered and switched on and off, and who may do so. The same functions called without
 * that argument read another list, whose size must not move. Changes go through salveazaMotiv and
 * seteazaMotivActiv, and are then verified both by reading the list back and by querying the audit
 * log. The tests count from the three reasons a new database already holds. User and
 * authentication state is reset after each test.
 */
#include "domain/casa/motive_casa.h"

#include <gtest/gtest.h>

#include <functional>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/host_error.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/motive.h"
#include "domain/personal/personal.h"
#include "domain/personal/texte_personal.h"
#include "domain/sesiune.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

// An empty result means that the call went through; a refusal gives the HostError's text.
std::string mesaj(const std::function<void()>& fa) {
    try {
        fa();
    } catch (const HostError& eroare) {
        return eroare.what();
    }
    return "";
}

// Keeps only the texts, in list order, so one comparison checks both content and order.
std::vector<std::string> texte(const std::vector<RandMotiv>& motive) {
    std::vector<std::string> texte;
    for (const RandMotiv& motiv : motive) {
        texte.push_back(motiv.text);
    }
    return texte;
}

// The second test leaves an administrator signed in, so the user and the authentication switch are
// cleared here before host_ is destroyed.
class MotiveCasaTest : public ::testing::Test {
  protected:
    void TearDown() override {
        seteazaUtilizator(std::nullopt);
        seteazaAutentificareActiva(false);
    }

    testing::TestHost host_;
};

// The list keeps its own rules apart from the kitchen's reasons: trimmed text, position order,
// the ones no longer offered last, and an audit event with every change.
TEST_F(MotiveCasaTest, SavedEditedAndDeactivatedWithTheirEvents) {
    // The reasons a new database starts with, in position order. The indexes used further down
    // depend on them.
    const std::vector<std::string> migrate = {"Plată furnizor", "Schimb", "Depunere la bancă"};
    EXPECT_EQ(texte(motiveActive(kMotiveCasa)), migrate);
    // Size of the other list, compared again after the changes to show that they stayed out of it.
    const std::size_t motiveBucatarie = toateMotivele().size();

    // The no-break space at the end must be stripped like the plain ones. Position 0 places the
    // new reason ahead of the three existing ones, which moves "Plată furnizor" to index 1 and
    // "Schimb" to index 2.
    salveazaMotiv(kMotiveCasa, "  Avans salariu \u00a0", 0, std::nullopt);
    const std::vector<RandMotiv> toate = toateMotivele(kMotiveCasa);
    ASSERT_EQ(toate.size(), 4u);
    const RandMotiv nou = toate.front();
    EXPECT_EQ(nou.text, "Avans salariu");
    EXPECT_TRUE(nou.esteActiv());

    // Passing an id edits that reason instead of adding one. Position 9 sends it behind "Depunere
    // la bancă". The ids come from the list read earlier, so they stay right while the order
    // changes.
    salveazaMotiv(kMotiveCasa, "Schimb de bani", 9, toate.at(2).id);  // "Schimb"
    seteazaMotivActiv(kMotiveCasa, toate.at(1).id, false);            // "Plată furnizor"
    EXPECT_EQ(texte(motiveActive(kMotiveCasa)),
              (std::vector<std::string>{"Avans salariu", "Depunere la bancă", "Schimb de bani"}));
    // The full list still holds the deactivated reason, now at the end although its position would
    // put it second.
    EXPECT_EQ(texte(toateMotivele(kMotiveCasa)),
              (std::vector<std::string>{"Avans salariu", "Depunere la bancă", "Schimb de bani",
                                        "Plată furnizor"}));
    // Switching it back on brings the active count to four: the three from the start and the added
    // one.
    seteazaMotivActiv(kMotiveCasa, toate.at(1).id, true);
    EXPECT_EQ(motiveActive(kMotiveCasa).size(), 4u);
    EXPECT_EQ(toateMotivele().size(), motiveBucatarie);

    // A space and a tab count as empty text. The refusal must leave the list at four.
    EXPECT_EQ(mesaj([] { salveazaMotiv(kMotiveCasa, " \t ", 1, std::nullopt); }), kMotivGol);
    EXPECT_EQ(toateMotivele(kMotiveCasa).size(), 4u);

    // Four events are expected, in order: added, edited, switched off, switched on. The refused
    // blank text adds none. A new reason is logged with a null id, while the others carry the id
    // as text, which is why the number is placed between quotes.
    EXPECT_EQ(json(bazaDeDate().select("SELECT actiune, entitate, entitate_id FROM jurnal_audit "
                                       "WHERE entitate = 'motiv_casa' ORDER BY secventa")),
              json::parse(R"([
                  {"actiune": "motiv_casa_salvat", "entitate": "motiv_casa", "entitate_id": null},
                  {"actiune": "motiv_casa_salvat", "entitate": "motiv_casa", "entitate_id": ")" +
                          std::to_string(toate.at(2).id) + R"("},
                  {"actiune": "motiv_casa_activ", "entitate": "motiv_casa", "entitate_id": ")" +
                          std::to_string(toate.at(1).id) + R"("},
                  {"actiune": "motiv_casa_activ", "entitate": "motiv_casa", "entitate_id": ")" +
                          std::to_string(toate.at(1).id) + R"("}])"));
}

// Only whoever may change the settings changes the list; a refusal writes nothing.
TEST_F(MotiveCasaTest, OnlyARoleWithTheSettingsRightChangesIt) {
    // The administrator signs in before the other two people are added, so those additions are
    // made under that account.
    const std::int64_t admin = adaugaPersoana({"Ana", rol::kAdministrator}, "1111");
    autentifica(admin, "1111");
    const std::int64_t sef = adaugaPersoana({"Bogdan", rol::kSefSala}, "2222");
    const std::int64_t ospatar = adaugaPersoana({"Cristi", rol::kOspatar}, "3333");
    // Taken from the existing list so that the deactivation tried below aims at a real row, and
    // the refusal can only come from the missing right.
    const std::int64_t primul = toateMotivele(kMotiveCasa).front().id;
    const auto evenimente = [] {
        return bazaDeDate()
            .select("SELECT COUNT(*) AS n FROM jurnal_audit WHERE entitate = 'motiv_casa'")
            .at(0)
            .at("n")
            .get<std::int64_t>();
    };

    // Both roles try to add a reason and to switch one off. The previous person is signed out
    // first, the administrator in the first pass.
    for (const auto& [persoana, pin] : {std::pair{sef, "2222"}, std::pair{ospatar, "3333"}}) {
        iesire();
        autentifica(persoana, pin);
        EXPECT_EQ(mesaj([] { salveazaMotiv(kMotiveCasa, "Bacșiș", 5, std::nullopt); }),
                  mesajFaraDrept(drept::kSetari));
        EXPECT_EQ(mesaj([primul] { seteazaMotivActiv(kMotiveCasa, primul, false); }),
                  mesajFaraDrept(drept::kSetari));
        // Three active reasons also show that neither attempt took effect.
        EXPECT_EQ(motiveActive(kMotiveCasa).size(), 3u);  // the list itself is read by everyone
    }
    // Checked after both people have tried, and before the administrator's own change adds an
    // event.
    EXPECT_EQ(evenimente(), 0);

    iesire();
    autentifica(admin, "1111");
    salveazaMotiv(kMotiveCasa, "Bacșiș", 5, std::nullopt);
    EXPECT_EQ(motiveActive(kMotiveCasa).size(), 4u);
    // With no events before it, the administrator's change is the only row, so the first one must
    // carry that person's id.
    EXPECT_EQ(bazaDeDate()
                  .select("SELECT actor_id FROM jurnal_audit WHERE entitate = 'motiv_casa'")
                  .at(0)
                  .at("actor_id")
                  .get<std::int64_t>(),
              admin);
}

}  // namespace
}  // namespace velmora
