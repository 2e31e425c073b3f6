/*
 * Checks who may do what once a restaurant has staff: hiring, login by PIN, the rights of each
 * role, approvals and the lock after wrong PINs. The fixture hires three people and logs them out;
 * a test then logs one in, calls the domain functions directly and compares the refusal text, the
 * tables and the audit log. The current person and the login switch are state of the whole
 * process, so each step depends on who was logged in last, and both are reset after each test. The
 * last test uses two terminals on one PostgreSQL database, to show that the lock is shared between
 * them.
 */
#include "domain/personal/personal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/mutare_bucati.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/tiparire_comanda.h"
#include "domain/drepturi.h"
#include "domain/json_rand.h"
#include "domain/personal/aprobare.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/texte_personal.h"
#include "domain/rapoarte/vanzari.h"
#include "domain/rapoarte/vanzari_pe_ospatar.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

// Demo data: product 1 "Pizza Margherita" 3200 (VAT 11); tables 1 to 14.
class PersonalTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Hiring the first person turns login on for the whole process. Without this reset, the
        // next test in the same process would start with login on, or with someone from another
        // database logged in.
        seteazaUtilizator(std::nullopt);
        seteazaAutentificareActiva(false);
    }

    // The restaurant's first administrator, then a head waiter and a waiter; nobody logged in.
    void angajeaza() {
        // The order matters: the first person hired must be an administrator, and hiring them
        // turns login on. From then on hiring needs a logged-in person with the right, so Ana logs
        // in before the other two are added.
        admin_ = adaugaPersoana({"Ana", rol::kAdministrator}, "1111");
        autentifica(admin_, "1111");
        sef_ = adaugaPersoana({"Bogdan", rol::kSefSala}, "2222");
        ospatar_ = adaugaPersoana({"Cristi", rol::kOspatar}, "3333");
        iesire();
    }

    // An open order on table `masa` with one pizza the kitchen already has.
    std::int64_t comandaTrimisa(std::int64_t masa) {
        // Opens the order and adds the piece as the current person, so with login on that person
        // needs both rights. marcheazaTrimise marks the piece as sent without printing anything,
        // so no printer has to be set up.
        const std::int64_t comanda = deschideComanda(masa);
        adaugaProdus(comanda, 1, "Pizza Margherita", 3200, 11);
        marcheazaTrimise(comanda);
        return comanda;
    }

    // Runs `fa` as the administrator, without a login, and answers what it answers.
    template <typename Fapta>
    auto caAdministrator(Fapta fa) {
        // Swaps the current person directly instead of logging in, which would write an
        // "autentificare" event and end the session under test. `fa` must return a value, because
        // its answer is kept while the previous person is put back.
        const std::optional<Utilizator> inainte = utilizatorCurent();
        Utilizator admin{admin_, "Ana", rol::kAdministrator, {}};
        // The rights come from the drepturi table and not from a list here, so this administrator
        // can do what the role is given in the database.
        for (const store::Row rand :
             bazaDeDate().select("SELECT actiune FROM drepturi WHERE rol = 'administrator'")) {
            admin.drepturi.insert(rand.at("actiune").get<std::string>());
        }
        seteazaUtilizator(admin);
        auto rezultat = fa();
        seteazaUtilizator(inainte);
        return rezultat;
    }

    // Finds the order again by its table, for an action whose setup did not keep the id. at(0)
    // throws when the table has no open order.
    static std::int64_t comandaDeschisa(std::int64_t masa) {
        return bazaDeDate()
            .select("SELECT id FROM comenzi WHERE masa_id = $1 AND status = 'deschisa'",
                    json::array({masa}))
            .at(0)
            .at("id")
            .get<std::int64_t>();
    }

    // Turns a refusal into its text, so that a test can compare it. An empty answer means that the
    // call went through; exceptions other than HostError are not caught and fail the test.
    static std::string mesaj(const std::function<void()>& fa) {
        try {
            fa();
        } catch (const HostError& eroare) {
            return eroare.what();
        }
        return "";
    }

    // Oldest first, so back() is the latest event. Only four columns are read, which lets a test
    // compare a whole event with a short literal.
    json evenimente() {
        return json(bazaDeDate().select(
            "SELECT actiune, actor_id, aprobator_id, motiv FROM jurnal_audit ORDER BY secventa"));
    }

    testing::TestHost host_;
    std::int64_t admin_ = 0;
    std::int64_t sef_ = 0;
    std::int64_t ospatar_ = 0;
};

TEST_F(PersonalTest, NobodyCreatedMeansNoLoginAndEveryActionAsBefore) {
    EXPECT_FALSE(citesteAutentificare());
    EXPECT_TRUE(areDrept(drept::kPersonal));
    const std::int64_t comanda = comandaTrimisa(2);
    // With staff and login on, the same call is refused and asks for a reason, as the approval
    // test below shows.
    scadeLinie(citesteLinii(comanda).front());  // a sent piece comes off without a reason
    EXPECT_TRUE(citesteLinii(comanda).empty());
    // The order stays open after its last line is gone, and can still be moved to another table.
    EXPECT_TRUE(mutaComanda(comanda, 5));
}

TEST_F(PersonalTest, TheFirstPersonIsAnAdministratorAndTurnsLoginOn) {
    EXPECT_EQ(mesaj([] { adaugaPersoana({"Dan", rol::kOspatar}, "1234"); }), kPrimulEAdministrator);
    // A refused hire leaves no row behind. Had one stayed, the next person would no longer be the
    // first, and the administrator rule would not apply to them.
    EXPECT_TRUE(totPersonalul().empty());
    EXPECT_FALSE(citesteAutentificare());

    EXPECT_EQ(mesaj([] { adaugaPersoana({"Ana", rol::kAdministrator}, "12a4"); }), kPinInvalid);
    EXPECT_EQ(mesaj([] { adaugaPersoana({"  ", rol::kAdministrator}, "1234"); }), kNumeObligatoriu);
    adaugaPersoana({"Ana", rol::kAdministrator}, "1234");
    EXPECT_TRUE(citesteAutentificare());

    // The PIN is stored only as its Argon2id hash; two people may share a PIN.
    iesire();
    // Login is on and nobody is logged in, so the hire is refused for that reason, although the
    // PIN given is the one Ana already has. It also leaves Ana's row as the only one for the query
    // below.
    EXPECT_EQ(mesaj([] { adaugaPersoana({"Dan", rol::kOspatar}, "1234"); }), kAutentificaTe);
    const json stocat = bazaDeDate().select("SELECT pin_hash FROM personal").at(0).at("pin_hash");
    // The encoded form of an Argon2 hash names its variant first, so the prefix shows which one
    // was used. The next check makes sure the digits do not appear anywhere in the stored text.
    EXPECT_TRUE(stocat.get<std::string>().starts_with("$argon2id$"));
    EXPECT_EQ(stocat.get<std::string>().find("1234"), std::string::npos);
}

// Each role against each protected action, through the domain (as a screen reached any other
// way would call it): allowed, or refused with the role's message.
TEST_F(PersonalTest, EachRoleMayDoWhatItsRightsSayAndNothingElse) {
    angajeaza();
    struct Actiune {
        const char* drept;
        std::function<void(std::int64_t masa)> fa;
        const char* refuz = nullptr;  // when not mesajFaraDrept(drept)
    };
    // Each action prepares its table as the administrator and makes only its last call as the
    // person under test. A refusal is then about the right named in the entry and not about the
    // setup. The move right appears three times, since moving an order, moving pieces and merging
    // orders are separate functions that must each check it.
    const std::vector<Actiune> actiuni = {
        {drept::kDeschideMasa, [](std::int64_t masa) { deschideComanda(masa); }},
        {drept::kAdaugaBucati,
         [this](std::int64_t masa) {
             // Opened by the administrator, so that the right to open a table plays no part in
             // whether the piece can be added.
             caAdministrator([&] { return deschideComanda(masa); });
             adaugaProdus(comandaDeschisa(masa), 1, "Pizza Margherita", 3200, 11);
         }},
        {drept::kTrimiteBucatarie,
         [](std::int64_t masa) { tiparesteBonBucatarie(std::to_string(masa), "", {}); }},
        {drept::kTiparesteNota,
         [](std::int64_t masa) { tiparesteNotaDePlata(std::to_string(masa), {}); }},
        {drept::kIncaseaza,
         [this](std::int64_t masa) {
             const std::int64_t comanda = caAdministrator([&] { return comandaTrimisa(masa); });
             const Incasare incasare =
                 incaseazaComanda(comanda, std::to_string(masa), "numerar", std::nullopt);
             // Cashing reports a problem in its result instead of throwing. Rethrowing it as a
             // HostError lets mesaj() treat this action like the others.
             if (!incasare.eroare.empty()) {
                 throw HostError(incasare.eroare);
             }
         }},
        {drept::kMutaComanda,
         [this](std::int64_t masa) {
             const std::int64_t comanda = caAdministrator([&] { return deschideComanda(masa); });
             mutaComanda(comanda, masa + 1);
         }},
        {drept::kMutaComanda,
         [this](std::int64_t masa) {
             const std::int64_t comanda = caAdministrator([&] { return comandaTrimisa(masa); });
             mutaBucati(comanda, {{citesteLinii(comanda).front().id, 1}}, masa + 1);
         }},
        {drept::kMutaComanda,
         [this](std::int64_t masa) {
             const std::int64_t comanda = caAdministrator([&] { return comandaTrimisa(masa); });
             // Merging needs a second open order, so one is placed on the next table first.
             caAdministrator([&] { return comandaTrimisa(masa + 1); });
             unesteComenzi(comanda, masa + 1);
         }},
        {drept::kScoateTrimise,
         [this](std::int64_t masa) {
             const std::int64_t comanda = caAdministrator([&] { return comandaTrimisa(masa); });
             // Called with a reason but without an approval. Someone without the right is told
             // that an approval is needed, and not that the right is missing, because another
             // person can give it.
             scoateBucataTrimisa(citesteLinii(comanda).front(), "Produs refuzat", std::nullopt);
         },
         kAprobareNecesara},
        {drept::kRapoarte, [](std::int64_t) { sumarVanzari(dataDeAzi(), dataDeAzi()); }},
        {drept::kPersonal,
         [](std::int64_t masa) {
             adaugaPersoana({"Nou " + std::to_string(masa), rol::kOspatar}, "4444");
         }},
    };
    struct Cine {
        std::int64_t* id;
        const char* pin;
        std::vector<std::string> poate;
    };
    // The expected rights are written out by hand for each role, so a change to the rights in the
    // database makes this test fail until the list is changed as well.
    const std::vector<Cine> oameni = {
        {&ospatar_,
         "3333",
         {drept::kDeschideMasa, drept::kAdaugaBucati, drept::kTrimiteBucatarie,
          drept::kTiparesteNota, drept::kIncaseaza}},
        {&sef_,
         "2222",
         {drept::kDeschideMasa, drept::kAdaugaBucati, drept::kTrimiteBucatarie,
          drept::kTiparesteNota, drept::kIncaseaza, drept::kMutaComanda, drept::kScoateTrimise,
          drept::kRapoarte}},
        {&admin_,
         "1111",
         {drept::kDeschideMasa, drept::kAdaugaBucati, drept::kTrimiteBucatarie,
          drept::kTiparesteNota, drept::kIncaseaza, drept::kMutaComanda, drept::kScoateTrimise,
          drept::kRapoarte, drept::kPersonal}},
    };
    std::int64_t masa = 1;
    for (const Cine& cine : oameni) {
        const Utilizator utilizator = autentifica(*cine.id, cine.pin);
        for (const Actiune& actiune : actiuni) {
            const bool poate =
                std::find(cine.poate.begin(), cine.poate.end(), actiune.drept) != cine.poate.end();
            // Checks the rights the login returned, while the call below checks that the domain
            // function enforces them. Either one could be wrong without the other.
            EXPECT_EQ(utilizator.poate(actiune.drept), poate)
                << utilizator.nume << " " << actiune.drept;
            const std::string raspuns = mesaj([&] { actiune.fa(masa); });
            if (poate) {
                // Allowed: whatever stops it now is not the right (the printers are not set up).
                EXPECT_TRUE(raspuns.empty() || raspuns == kImprimantaNeconfigurata)
                    << utilizator.nume << " " << actiune.drept << ": " << raspuns;
            } else {
                // The exact text is compared, so that an action stopped by another problem does
                // not pass for one refused by its right.
                EXPECT_EQ(raspuns, actiune.refuz ? actiune.refuz : mesajFaraDrept(actiune.drept))
                    << utilizator.nume << " " << actiune.drept;
            }
            // Goes through tables 1 to 12 and back to 1: 11 gives 12, and 12 gives 12 % 12 + 1 =
            // 1. Some actions also use masa + 1, which is then at most 13 and stays within the 14
            // demo tables.
            masa = masa % 12 + 1;
            // Each action starts from a new login of the same person, so nothing that the previous
            // one did to the session carries over.
            iesire();
            autentifica(*cine.id, cine.pin);
        }
        iesire();
    }
    // Logged out with login on, nothing goes through.
    EXPECT_EQ(mesaj([] { deschideComanda(3); }), kAutentificaTe);
}

TEST_F(PersonalTest, FiveWrongPinsLockThePersonForFiveMinutes) {
    angajeaza();
    // The first four wrong tries get the plain answer. The fifth, made after the loop, sets the
    // lock and is answered with a different text.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(mesaj([&] { autentifica(ospatar_, "0000"); }), kPinGresit) << i;
    }
    const std::string blocat = mesaj([&] { autentifica(ospatar_, "0000"); });
    EXPECT_TRUE(blocat.starts_with("Prea multe încercări greșite.")) << blocat;
    // Locked: even the right PIN is refused, and says until when.
    EXPECT_EQ(mesaj([&] { autentifica(ospatar_, "3333"); }), blocat);
    // The right PIN typed during the lock must not leave the person logged in either.
    EXPECT_FALSE(utilizatorCurent());

    // A wrong PIN before a good one is forgotten by the good one.
    EXPECT_EQ(mesaj([&] { autentifica(sef_, "9999"); }), kPinGresit);
    // The good login sets the counter back to 0, so wrong tries add up to a lock only when no
    // successful login comes between them.
    autentifica(sef_, "2222");
    EXPECT_EQ(
        bazaDeDate()
            .select("SELECT incercari_gresite FROM personal WHERE id = $1", json::array({sef_}))
            .at(0)
            .at("incercari_gresite"),
        0);

    // The lock ends with its time; a reset PIN lifts it at once.
    bazaDeDate().execute("UPDATE personal SET blocat_pana = '2000-01-01 00:00:00' WHERE id = $1",
                         json::array({ospatar_}));
    // The lock's end was moved into the past above, so the test does not have to wait five
    // minutes. The lock is judged by that stored time, and the right PIN works again without any
    // reset.
    EXPECT_EQ(autentifica(ospatar_, "3333").nume, "Cristi");

    const json jurnal = evenimente();
    std::vector<std::string> actiuni;
    for (const json& rand : jurnal) {
        actiuni.push_back(rand.at("actiune").get<std::string>());
    }
    // Four from the waiter and one from the head waiter. The waiter's fifth try is logged as
    // "blocare" instead, and the try made during the lock adds neither.
    EXPECT_EQ(std::count(actiuni.begin(), actiuni.end(), "pin_gresit"), 5);
    EXPECT_EQ(std::count(actiuni.begin(), actiuni.end(), "blocare"), 1);
    // The administrator's at hiring, the head waiter's and the waiter's.
    EXPECT_EQ(std::count(actiuni.begin(), actiuni.end(), "autentificare"), 3);
}

TEST_F(PersonalTest, ASentPieceComesOffWithAReasonAndAnApprovalUsedOnce) {
    angajeaza();
    autentifica(admin_, "1111");
    // Two pizzas are sent to the kitchen: one comes off with an approval, the other later on the
    // head waiter's own right.
    const std::int64_t comanda = comandaTrimisa(4);
    adaugaProdus(comanda, 1, "Pizza Margherita", 3200, 11);
    marcheazaTrimise(comanda);
    iesire();

    autentifica(ospatar_, "3333");
    const LinieComanda linie = citesteLinii(comanda).front();
    // The refusals are tried from the first condition to the last: no reason at all, an empty
    // reason, a reason without an approval, an approver without the right, and an approver with a
    // wrong PIN. None of them may take the piece off, which the quantity checked after the
    // approved removal confirms.
    EXPECT_EQ(mesaj([&] { scadeLinie(linie); }), kBucataTrimisaCereMotiv);
    EXPECT_EQ(mesaj([&] { scoateBucataTrimisa(linie, "", std::nullopt); }), kMotivObligatoriu);
    EXPECT_EQ(mesaj([&] { scoateBucataTrimisa(linie, "Produs refuzat", std::nullopt); }),
              kAprobareNecesara);
    EXPECT_EQ(mesaj([&] { aproba(ospatar_, "3333", drept::kScoateTrimise); }),
              mesajFaraDrept(drept::kScoateTrimise));
    EXPECT_EQ(mesaj([&] { aproba(sef_, "0000", drept::kScoateTrimise); }), kPinGresit);

    Aprobare aprobare = aproba(sef_, "2222", drept::kScoateTrimise);
    // An approval is handed over by moving it. The object left behind is kept in scope on purpose,
    // to be tried again below.
    Aprobare mutata = std::move(aprobare);
    scoateBucataTrimisa(linie, "Produs refuzat", std::move(mutata));
    EXPECT_EQ(citesteLinii(comanda).front().cantitate, 1);
    // The approval was for that one piece: neither it nor the object it was moved from serve again.
    EXPECT_EQ(mesaj([&] {
                  // Uses the moved-from object deliberately: it must answer that the approval was
                  // used and leave the quantity at 1, not remove a second piece.
                  scoateBucataTrimisa(citesteLinii(comanda).front(), "Produs refuzat",
                                      std::move(aprobare));
              }),
              kAprobareFolosita);
    EXPECT_EQ(citesteLinii(comanda).front().cantitate, 1);

    // Only one removal has gone through so far, so the first row is the one to check. It keeps who
    // took the piece off apart from who approved it.
    const json anulare =
        bazaDeDate()
            .select("SELECT nume_produs, cantitate, motiv, persoana_id, aprobator_id FROM anulari")
            .at(0);
    EXPECT_EQ(anulare, json({{"nume_produs", "Pizza Margherita"},
                             {"cantitate", 1},
                             {"motiv", "Produs refuzat"},
                             {"persoana_id", ospatar_},
                             {"aprobator_id", sef_}}));
    // The latest event names the waiter as the actor and the head waiter as the approver, since
    // approving does not change who is logged in.
    const json ultimul = evenimente().back();
    EXPECT_EQ(ultimul, json({{"actiune", "anulare_trimise"},
                             {"actor_id", ospatar_},
                             {"aprobator_id", sef_},
                             {"motiv", "Produs refuzat"}}));
    // The station hears of it, with the reason and who took it off.
    const std::vector<std::uint8_t> bilet = octetiDinHex(json_rand::text(
        bazaDeDate().select("SELECT octeti FROM bonuri_bucatarie WHERE tip = 'anulare'").at(0),
        "octeti"));
    // The ticket is stored as hex text of the bytes meant for the printer. Decoded into a string,
    // it can be searched for its lines even with printer control bytes around them.
    const std::string textBilet(bilet.begin(), bilet.end());
    EXPECT_NE(textBilet.find("1x Pizza Margherita\n"), std::string::npos);
    EXPECT_NE(textBilet.find("Motiv: Produs refuzat\n"), std::string::npos);
    EXPECT_NE(textBilet.find("De: Cristi\n"), std::string::npos) << textBilet;

    // A head waiter takes a piece off on their own right, with a reason.
    iesire();
    autentifica(sef_, "2222");
    // No approval is passed, because the head waiter has the right themselves. The reason is still
    // given, and the order is left without lines.
    scoateBucataTrimisa(citesteLinii(comanda).front(), "Greșeală la comandă", std::nullopt);
    EXPECT_TRUE(citesteLinii(comanda).empty());
}

TEST_F(PersonalTest, OrdersRecordWhoOpenedAddedAndCashed) {
    angajeaza();
    autentifica(ospatar_, "3333");
    const std::int64_t comanda = deschideComanda(6);
    adaugaProdus(comanda, 1, "Pizza Margherita", 3200, 11);
    iesire();
    autentifica(sef_, "2222");
    const Incasare incasare = incaseazaComanda(comanda, "6", "card", std::nullopt);
    // Fatal, because the rows and the payment event checked below exist only if the order was
    // cashed; the message shows why it was not.
    ASSERT_TRUE(incasare.incasata) << incasare.eroare;
    EXPECT_EQ(bazaDeDate()
                  .select("SELECT c.deschisa_de, c.incasata_de, l.adaugata_de FROM comenzi c "
                          "JOIN comenzi_linii l ON l.comanda_id = c.id WHERE c.id = $1",
                          json::array({comanda}))
                  .at(0),
              json({{"deschisa_de", ospatar_}, {"incasata_de", sef_}, {"adaugata_de", ospatar_}}));
    const json plata = bazaDeDate()
                           .select(
                               "SELECT actor_id, dupa FROM jurnal_audit WHERE actiune = "
                               "'plata'")
                           .at(0);
    // The payment belongs to the person who cashed the order, not to the waiter who opened it.
    EXPECT_EQ(plata.at("actor_id"), sef_);
    EXPECT_EQ(json::parse(plata.at("dupa").get<std::string>()),
              json({{"mod_plata", "card"}, {"total_bani", 3200}, {"bon_fiscal", nullptr}}));

    // The waiters' report counts the order for who opened it, and a sent piece for who took it
    // off; the day's totals are those of every order, as before.
    const std::int64_t alta = deschideComanda(7);
    adaugaProdus(alta, 1, "Pizza Margherita", 3200, 11);
    adaugaProdus(alta, 1, "Pizza Margherita", 3200, 11);
    marcheazaTrimise(alta);
    scoateBucataTrimisa(citesteLinii(alta).front(), "Produs refuzat", std::nullopt);
    const std::string azi = dataDeAzi();
    // Cristi has one order of 3200, though Bogdan cashed it. Bogdan has no order and no money,
    // because the order on table 7 is still open, but one piece taken off.
    EXPECT_EQ(
        vanzariPeOspatar(azi, azi),
        (std::vector<VanzareOspatar>{{ospatar_, "Cristi", 1, 3200, 0}, {sef_, "Bogdan", 0, 0, 1}}));
    // The pizza still on table 7 does not count until it is paid for, so the total is the one
    // cashed order.
    EXPECT_EQ(sumarVanzari(azi, azi).total_bani, 3200);
}

TEST_F(PersonalTest, TheLastActiveAdministratorStaysOne) {
    angajeaza();
    autentifica(admin_, "1111");
    // Neither way of losing the last administrator is allowed: deactivating the person, or giving
    // them another role as below.
    EXPECT_EQ(mesaj([&] { seteazaPersoanaActiva(admin_, false); }), kUltimulAdministrator);
    EXPECT_EQ(mesaj([&] {
                  modificaPersoana(admin_, {"Ana", rol::kOspatar});
              }),
              kUltimulAdministrator);
    // With a second active administrator in place, the same deactivation that was refused above
    // goes through. The order of these two calls is what the test is about.
    modificaPersoana(sef_, {"Bogdan", rol::kAdministrator});
    seteazaPersoanaActiva(admin_, false);
    // The PIN is right, but an inactive person is refused with a message of their own.
    EXPECT_EQ(mesaj([&] { autentifica(admin_, "1111"); }), kPersoanaInactiva);
    // Only the person and the new PIN are given, so someone who has forgotten the old PIN can be
    // helped. The login that follows shows that the new one is in force.
    reseteazaPin(ospatar_, "5678");
    EXPECT_EQ(autentifica(ospatar_, "5678").rol, rol::kOspatar);
}

TEST_F(PersonalTest, LoginTurnsOffOnlyWithAnAdministratorsPin) {
    angajeaza();
    // Nobody is logged in here; the person is identified by the id and PIN passed in. The PIN is
    // correct, so the refusal is about the role alone.
    EXPECT_EQ(mesaj([&] { opresteAutentificarea(sef_, "2222"); }),
              "Doar un administrator poate opri autentificarea.");
    EXPECT_TRUE(citesteAutentificare());
    opresteAutentificarea(admin_, "1111");
    EXPECT_FALSE(citesteAutentificare());
    // With login off, rights are no longer tied to a person, so this holds although nobody is
    // logged in.
    EXPECT_TRUE(areDrept(drept::kPersonal));
    // Another person does not turn it on again behind the administrators' back; they do.
    adaugaPersoana({"Dan", rol::kOspatar}, "4444");
    EXPECT_FALSE(citesteAutentificare());
    // Turning login on again is a separate call. Hiring does it only for the first person, and
    // here there is already staff.
    pornesteAutentificarea();
    EXPECT_TRUE(citesteAutentificare());
}

// Two terminals of one shared database: wrong PINs typed on either count towards one lock, which
// then holds on both.
TEST(PersonalPeDouaTerminale, TheLockHoldsOnEveryTerminal) {
    // Two terminals need a database server that both can connect to, so without one the test is
    // skipped and not failed.
    if (!testing::PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
    }
    // Asks for PostgreSQL explicitly, whatever engine the rest of the run uses.
    testing::TestHost gazda(testing::TestHost::Baza::postgres);
    // Hires the administrator and logs them in with the id just returned, because the waiter can
    // be added only by someone logged in.
    autentifica(adaugaPersoana({"Ana", rol::kAdministrator}, "1111"), "1111");
    const std::int64_t ospatar = adaugaPersoana({"Cristi", rol::kOspatar}, "3333");
    iesire();
    testing::Terminal unu(gazda.database());
    testing::Terminal doi(gazda.database());
    const std::string id = std::to_string(ospatar);
    // Two rounds on two terminals make four wrong tries, and the fifth comes from the first
    // terminal below. By then it has seen three and the other two, so neither could reach five by
    // counting only its own.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(unu.cere("pin " + id + " 0000"), std::string("eroare ") + kPinGresit);
        EXPECT_EQ(doi.cere("pin " + id + " 0000"), std::string("eroare ") + kPinGresit);
    }
    const std::string blocat = unu.cere("pin " + id + " 0000");
    EXPECT_TRUE(blocat.starts_with("eroare Prea multe încercări greșite.")) << blocat;
    // The second terminal did not see the try that set the lock, yet it refuses the right PIN with
    // the very same text, end time included.
    EXPECT_EQ(doi.cere("pin " + id + " 3333"), blocat);
    EXPECT_EQ(unu.cere("pin " + id + " 3333"), blocat);
    // This is a plain TEST without the fixture's TearDown, so the login switch that hiring turned
    // on is turned off by hand. The person was already logged out above.
    seteazaAutentificareActiva(false);
}

}  // namespace
}  // namespace velmora
