/*
 * Drives the drawer screen's model through a whole session, from the float through sales and cash
 * movements to the closing report, and through refusals, lost rights, printing, and reads or
 * closes that fail. Each action on the model queues a job, and the tests look at the phase before
 * and after running the executor to see both the busy state and the result. Outcomes are checked
 * twice, on the model and by SQL on the tables. Sales and some closes go straight through the
 * domain, so the model has to find them by reading.
 */
#include "ui/service/ecran_casa_model.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/drepturi.h"
#include "domain/imprimanta.h"
#include "domain/json_rand.h"
#include "domain/personal/autentificare.h"
#include "domain/personal/personal.h"
#include "domain/personal/texte_personal.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "support/failing_statements.h"
#include "support/imprimanta_locala.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/raport_casa.h"
#include "ui/service/texte_casa.h"

namespace velmora {
namespace {

using nlohmann::json;
using Faza = EcranCasaModel::Faza;
using Panou = EcranCasaModel::Panou;

// The drawer's screen on the real database of this terminal, with sessions turned on; every job
// runs when the test says so.
class EcranCasaModelTest : public ::testing::Test {
  protected:
    // The body runs after the members are built, so host_ already exists when the setting is
    // written, and every model made by a test reads it as on.
    EcranCasaModelTest() { scrieSetare(kSesiuniCasa, kSetarePornita); }
    // The model goes first, while the executor and the host are still alive. The signed-in person
    // and the sign-in switch are not members of the fixture, so they are put back for the next
    // test.
    void TearDown() override {
        model_.reset();
        seteazaUtilizator(std::nullopt);
        seteazaAutentificareActiva(false);
    }

    // Opens the screen, not the drawer: it builds a fresh model and completes its first read.
    // deschideCasa() is the step that opens a session.
    EcranCasaModel& deschide() {
        model_ = std::make_unique<EcranCasaModel>(executor_);
        executor_.runAll();
        return *model_;
    }
    void tasteaza(const std::string& cifre) {
        for (char c : cifre) {
            model_->apasaCifra(c);
        }
    }
    // Opens the drawer with this float through the screen.
    void deschideCasa(const std::string& fond) {
        tasteaza(fond);
        model_->deschide();
        executor_.runAll();
        // On failure this leaves only the helper; the message of the model is printed to tell why
        // the drawer did not open.
        ASSERT_EQ(model_->faza(), Faza::Deschisa) << model_->mesaj().value_or("");
    }
    // The sale is made through the domain, so the model is not told of it and learns about it from
    // its next read. The price is in bani.
    void incaseaza(std::int64_t masa, std::int64_t pretBani, const char* mod) {
        const std::int64_t comanda = deschideComanda(masa);
        adaugaProdus(comanda, 1, "Pizza Margherita", pretBani, 11);
        ASSERT_TRUE(
            incaseazaComanda(comanda, "Masa " + std::to_string(masa), mod, std::nullopt).incasata);
    }
    // Choosing the panel comes first, since it decides the direction of the movement. A refusal
    // made by the model itself queues nothing, and runAll() then has no work.
    void miscare(bool intrare, const std::string& suma, const std::string& motiv) {
        intrare ? model_->alegeIntrare() : model_->alegeIesire();
        model_->seteazaSuma(suma);
        model_->alegeMotiv(motiv);
        model_->inregistreaza();
        executor_.runAll();
    }
    // The query must name its result column n and return at least one row; COUNT(*) does so even
    // on an empty table.
    static std::int64_t numar(const std::string& sql) {
        return json_rand::intreg(bazaDeDate().select(sql).at(0), "n");
    }
    std::string mesaj() const { return model_->mesaj().value_or(""); }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    std::unique_ptr<EcranCasaModel> model_;
};

// Open with a float, cash and card sales, money put in and taken out, an X, the blind count by
// notes and coins, and the Z with its differences; a second "Confirmă" closes nothing more.
TEST_F(EcranCasaModelTest, FromTheFloatToTheZWithTheDifferences) {
    // Built here instead of through deschide(), which would run the first read and hide the Citire
    // phase.
    model_ = std::make_unique<EcranCasaModel>(executor_);
    EXPECT_EQ(model_->faza(), Faza::Citire);
    EXPECT_FALSE(model_->poateDeschide());
    executor_.runAll();
    ASSERT_EQ(model_->faza(), Faza::Inchisa);
    EXPECT_EQ(model_->motive().size(), 3u);

    tasteaza("150");
    EXPECT_EQ(model_->suma(), "150");
    model_->deschide();
    // The job has not run yet. Meanwhile neither a second opening nor the reports are offered.
    EXPECT_EQ(model_->faza(), Faza::Deschidere);
    EXPECT_FALSE(model_->poateDeschide());
    EXPECT_FALSE(model_->poateVedeaRapoarte());
    executor_.runAll();
    ASSERT_EQ(model_->faza(), Faza::Deschisa);
    ASSERT_TRUE(model_->sesiune());
    // "150" typed in lei is stored as 15000 bani, and the typed amount is cleared for the next
    // entry.
    EXPECT_EQ(model_->sesiune()->fond_bani, 15000);
    EXPECT_EQ(model_->suma(), "");

    incaseaza(1, 3200, "numerar");
    incaseaza(2, 4200, "card");
    miscare(true, "50", "Schimb");
    EXPECT_EQ(mesaj(), std::string(casa::kIntrareFacuta) + "50,00 lei.");
    EXPECT_FALSE(model_->mesajDeEroare());
    EXPECT_EQ(model_->panou(), Panou::Niciunul);
    // The comma is the decimal sign, so "20,50" takes 2050 bani out of the drawer.
    miscare(false, "20,50", "Plată furnizor");
    EXPECT_EQ(mesaj(), std::string(casa::kIesireFacuta) + "20,50 lei.");

    model_->raportX();
    EXPECT_EQ(model_->faza(), Faza::Lucru);
    // The drawer cannot be closed while the X is still being made.
    EXPECT_FALSE(model_->poateInchide());
    executor_.runAll();
    ASSERT_EQ(model_->panou(), Panou::Raport);
    const RaportTura x = model_->raport()->raport;
    EXPECT_EQ(x.tip, 'X');
    // The float, the cash sale and the money put in, less the money taken out, make 21150. The
    // card sale of 4200 stays out of the cash figure.
    EXPECT_EQ(x.asteptatNumerar(), 15000 + 3200 + 5000 - 2050);
    // The float is not listed among the money put in, only the movement typed on the screen.
    EXPECT_EQ(x.intrari, (std::vector<RaportTura::Miscare>{{"Schimb", 5000}}));
    EXPECT_TRUE(model_->poateTipari());

    model_->incepeInchiderea();
    EXPECT_EQ(model_->faza(), Faza::Numarare);
    EXPECT_FALSE(model_->raport());  // nothing expected stays on screen while counting
    model_->seteazaPeBancnote(true);
    // Each value is a note or coin in bani with its number of pieces: 20000 + 1000 + 50 + 3 × 10 =
    // 21080.
    model_->seteazaBucati(20000, "1");
    model_->seteazaBucati(1000, "1");
    model_->seteazaBucati(50, "1");
    model_->seteazaBucati(10, "3");
    model_->seteazaBucati(5, "");  // a coin left empty counts none
    EXPECT_EQ(model_->numarare().totalNumerar(), 21080);
    model_->seteazaCard("42");
    model_->confirmaInchiderea();
    // The second tap comes before the job of the first has run. The phase is already Inchidere, so
    // it must queue nothing, and one job is pending.
    model_->confirmaInchiderea();
    EXPECT_EQ(model_->faza(), Faza::Inchidere);
    EXPECT_EQ(executor_.pendingJobs(), 1u);
    executor_.runAll();
    ASSERT_EQ(model_->faza(), Faza::Incheiata) << mesaj();
    ASSERT_TRUE(model_->inchidere());
    // The cash is 21150 expected against 21080 counted, 70 bani short. The card amount typed as
    // "42" equals the 4200 expected.
    EXPECT_EQ(
        comparatii(model_->inchidere()->raport),
        (std::vector<ComparatieCasa>{{casa::kNumerar, 21150, 21080}, {casa::kCard, 4200, 4200}}));
    EXPECT_EQ(model_->inchidere()->raport.numarat_numerar_bani, 21080);
    EXPECT_FALSE(model_->sesiune());
    EXPECT_EQ(numar("SELECT COUNT(*) AS n FROM rapoarte_tura WHERE tip = 'Z'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) AS n FROM sesiuni_casa WHERE stare = 'inchisa'"), 1);
    // Both sides are parsed, so spacing and key order do not matter. The coin left empty must be
    // absent, not stored as 0.
    EXPECT_EQ(json::parse(bazaDeDate()
                              .select("SELECT bancnote FROM sesiuni_casa")
                              .at(0)
                              .at("bancnote")
                              .get<std::string>()),
              json::parse(R"({"20000": 1, "1000": 1, "50": 1, "10": 3})"));

    model_->alegeRapoarte();
    executor_.runAll();
    ASSERT_EQ(model_->rapoarte().size(), 2u);
    // The list has the newest report first, so the Z comes before the X made earlier.
    EXPECT_EQ(model_->rapoarte().front().raport.tip, 'Z');
    EXPECT_EQ(model_->rapoarte().back().raport.tip, 'X');

    // A new session starts from its own float.
    model_->alegeDeschiderea();
    EXPECT_EQ(model_->faza(), Faza::Inchisa);
    EXPECT_EQ(model_->panou(), Panou::Niciunul);
    deschideCasa("80");
    EXPECT_EQ(model_->sesiune()->fond_bani, 8000);
}

// What the screen refuses on its own and what the domain refuses reach the message line, and
// nothing is written.
TEST_F(EcranCasaModelTest, RefusalsAreShownAndWriteNothing) {
    deschide();
    deschideCasa("100");
    struct Caz {
        const char* ce;
        std::string suma;
        std::string motiv;
        std::string mesaj;
    };
    // An empty amount gets the same message as zero, while "12,345", with three decimals, is
    // refused as unreadable.
    for (const Caz& caz :
         {Caz{"no reason", "10", "", kMotivCasaLipsa}, Caz{"zero", "0", "Schimb", kSumaCasaGresita},
          Caz{"nothing typed", "", "Schimb", kSumaCasaGresita},
          Caz{"not an amount", "12,345", "Schimb", casa::kSumaNecitita}}) {
        SCOPED_TRACE(caz.ce);
        miscare(false, caz.suma, caz.motiv);
        EXPECT_EQ(mesaj(), caz.mesaj);
        EXPECT_TRUE(model_->mesajDeEroare());
        EXPECT_EQ(model_->panou(), Panou::Iesire);  // the form stays as typed
        EXPECT_EQ(model_->faza(), Faza::Deschisa);
    }
    model_->inchidePanoul();

    model_->incepeInchiderea();
    // Cash is checked before card, so with both empty the message is about the cash. Once cash is
    // typed, the card is asked for.
    model_->confirmaInchiderea();
    EXPECT_EQ(mesaj(), casa::kNumerarNecitit);
    model_->seteazaNumerar("100");
    model_->confirmaInchiderea();
    EXPECT_EQ(mesaj(), casa::kCardNecitit);
    // Both refusals came from the model itself, before any job was queued.
    EXPECT_EQ(executor_.pendingJobs(), 0u);
    model_->renuntaInchiderea();
    EXPECT_EQ(model_->faza(), Faza::Deschisa);
    // Opening the drawer records the float as a movement of type 'fond', so that type is left out
    // of the count.
    EXPECT_EQ(numar("SELECT COUNT(*) AS n FROM miscari_casa WHERE tip <> 'fond'"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) AS n FROM sesiuni_casa WHERE stare = 'deschisa'"), 1);
}

// A waiter opens and closes the drawer but moves no money; someone whose role lost the drawer
// is refused by the domain with its own words.
TEST_F(EcranCasaModelTest, ARoleWithoutTheRightIsRefused) {
    const std::int64_t admin = adaugaPersoana({"Ana", rol::kAdministrator}, "1111");
    autentifica(admin, "1111");
    const std::int64_t ospatar = adaugaPersoana({"Cristi", rol::kOspatar}, "3333");
    deschide();
    deschideCasa("100");
    EXPECT_EQ(model_->deschisaDe(), "Ana");
    // The form is opened and filled while Ana, who has the right, is signed in. It stays open when
    // the person changes, which sets up the refusal below.
    model_->alegeIntrare();
    ASSERT_EQ(model_->panou(), Panou::Intrare);
    model_->seteazaSuma("10");
    model_->alegeMotiv("Schimb");

    iesire();
    autentifica(ospatar, "3333");
    EXPECT_TRUE(model_->areDreptCasa());
    EXPECT_FALSE(model_->areDreptMiscari());
    // Checking the right only when the panel opens would let this through, so it has to be checked
    // again when the movement is written.
    model_->inregistreaza();  // the panel opened for Ana
    executor_.runAll();
    EXPECT_EQ(mesaj(), mesajFaraDrept(drept::kMiscariCasa));
    model_->inchidePanoul();
    // Without the right, the panel does not open at all.
    model_->alegeIesire();
    EXPECT_EQ(model_->panou(), Panou::Niciunul);
    EXPECT_EQ(numar("SELECT COUNT(*) AS n FROM miscari_casa WHERE tip <> 'fond'"), 0);

    // The waiter signs out and in again after the right is removed, and only then is it asked for.
    bazaDeDate().execute("DELETE FROM drepturi WHERE rol = 'ospatar' AND actiune = 'sesiune_casa'");
    iesire();
    autentifica(ospatar, "3333");
    EXPECT_FALSE(model_->areDreptCasa());
    // The call is made although the right is gone, so the refusal must come with the domain's
    // message and leave no report row.
    model_->raportX();
    executor_.runAll();
    EXPECT_EQ(mesaj(), mesajFaraDrept(drept::kSesiuneCasa));
    EXPECT_EQ(numar("SELECT COUNT(*) AS n FROM rapoarte_tura"), 0);
}

// The report on screen prints its kept bytes, and a kept one prints the same paper again.
TEST_F(EcranCasaModelTest, PrintsTheKeptBytesAgainAndAgain) {
    testing::ImprimantaLocala imprimanta;
    scrieSetare(kImprimantaNoteAdresa, imprimanta.adresa());
    deschide();
    deschideCasa("100");
    model_->raportX();
    executor_.runAll();
    // A copy of the report's bytes is kept, to be compared at the end with what the printer
    // received.
    const std::vector<std::uint8_t> octeti = model_->raport()->octeti;
    model_->tipareste();
    // Until the job runs the report counts as being printed, and a second print is not offered.
    EXPECT_TRUE(model_->seTipareste());
    EXPECT_FALSE(model_->poateTipari());
    executor_.runAll();
    EXPECT_EQ(mesaj(), casa::kRaportTrimis);

    model_->alegeRapoarte();
    executor_.runAll();
    ASSERT_EQ(model_->rapoarte().size(), 1u);
    model_->tiparesteDinNou(model_->rapoarte().front().id);
    executor_.runAll();
    const std::string asteptat(octeti.begin(), octeti.end());
    // The printer must have received two tickets, both equal byte for byte to the kept report: the
    // first print and the one from the list.
    EXPECT_EQ(imprimanta.bonuri(2), (std::vector<std::string>{asteptat, asteptat}));

    scrieSetare(kImprimantaNoteAdresa, "");
    scrieSetare(kImprimantaBucatarieAdresa, "");
    model_->tiparesteDinNou(model_->rapoarte().front().id);
    executor_.runAll();
    EXPECT_EQ(mesaj(), kImprimantaNeconfigurata);
    EXPECT_TRUE(model_->mesajDeEroare());
}

// The drawer closed by an attempt whose answer this screen never got: "Confirmă" finds it closed
// and shows that close's Z rather than a refusal.
TEST_F(EcranCasaModelTest, ACloseMadeMeanwhileIsShownAsTheClose) {
    deschide();
    deschideCasa("100");
    model_->incepeInchiderea();
    model_->seteazaNumerar("90");
    model_->seteazaCard("0");
    // The domain closes the drawer with 9500 counted while the form holds "90", that is 9000. The
    // differing amounts tell later which close the screen shows.
    const RaportPastrat z = inchideSesiune({9500, 0, {}});
    model_->confirmaInchiderea();
    executor_.runAll();
    ASSERT_EQ(model_->faza(), Faza::Incheiata) << mesaj();
    // The id and the 9500 are those of the close made by the domain, so the 9000 typed here was
    // not written.
    EXPECT_EQ(model_->inchidere()->id, z.id);
    EXPECT_EQ(model_->inchidere()->raport.numarat_numerar_bani, 9500);
    EXPECT_FALSE(model_->mesaj());
}

// A read that fails leaves "Reîncearcă"; a close that fails keeps the count as typed, and the
// retry closes once.
TEST_F(EcranCasaModelTest, AFailingReadOrCloseLeavesTheScreenToRetry) {
    testing::FailingStatements esecuri;
    // Set before the model is built, so the failure falls on its first read.
    esecuri.failAt(1, testing::FailingStatements::Kind::Busy);
    deschide();
    EXPECT_EQ(model_->faza(), Faza::Necitita);
    EXPECT_EQ(mesaj(), testing::FailingStatements::message(testing::FailingStatements::Kind::Busy));
    // The same model reads again and recovers without being rebuilt, and the old message is
    // cleared.
    model_->incarca();
    executor_.runAll();
    ASSERT_EQ(model_->faza(), Faza::Inchisa);
    EXPECT_FALSE(model_->mesaj());
    deschideCasa("100");

    model_->incepeInchiderea();
    model_->seteazaNumerar("100");
    model_->seteazaCard("0");
    // Set only after the count is typed, so that the failure falls on the close.
    esecuri.failAt(1, testing::FailingStatements::Kind::Error);
    model_->confirmaInchiderea();
    executor_.runAll();
    // The phase returns to counting instead of staying in Inchidere, so "Confirmă" can be tapped
    // again with the amounts still in place.
    EXPECT_EQ(model_->faza(), Faza::Numarare);
    EXPECT_EQ(mesaj(),
              testing::FailingStatements::message(testing::FailingStatements::Kind::Error));
    EXPECT_EQ(model_->numarare().numerar(), "100");
    model_->confirmaInchiderea();
    executor_.runAll();
    ASSERT_EQ(model_->faza(), Faza::Incheiata);
    // One Z after two attempts shows that the failed one left no report behind.
    EXPECT_EQ(numar("SELECT COUNT(*) AS n FROM rapoarte_tura WHERE tip = 'Z'"), 1);
}

}  // namespace
}  // namespace velmora
