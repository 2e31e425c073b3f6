/*
 * Exercises the order screen's model without any widgets: taps, minus, kitchen tickets, bills,
 * moving, leaving and paying. Calls on the model queue jobs on a manual executor, so a test can
 * stop between a tap and its answer, check what is shown meanwhile, and then run the queue in
 * order. The base fixture opens the model on a table and counts how often it asks to leave. A
 * derived fixture adds stock and receipt folder helpers for payments. Failures are provoked with
 * database triggers, missing folders and unreachable printers, and the tests then read both the
 * model's state and the stored rows.
 */
#include "ui/service/ecran_comanda_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "domain/baza_sql.h"
#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/tiparire_comanda.h"
#include "domain/setari.h"
#include "support/imprimanta_locala.h"
#include "support/manual_executor.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using Faza = EcranComandaModel::Faza;
using Panou = EcranComandaModel::Panou;

// The first two belong to category 1 and the cola to category 7. Prices are in bani. The cola's
// id, 20, is also the one the recipe in PlataEcranTest is written for.
const RandProdus kMargherita{1, 1, "Pizza Margherita", 3200, 11, 1, 1};
const RandProdus kProsciutto{2, 1, "Pizza Prosciutto", 3800, 11, 2, 1};
const RandProdus kCola{20, 7, "Cola 0.33l", 1000, 21, 3, 1};

// Ids above 8 are placed in "Terasa", so 9 is on the terrace and 1 to 8 are in "Salon". Passing an
// order id makes the table count as taken.
RandMasa masa(std::int64_t id, const std::string& nume, std::optional<std::int64_t> comanda = {}) {
    return RandMasa{id, nume, id > 8 ? "Terasa" : "Salon", id, 1, comanda, 0};
}

class EcranComandaModelTest : public ::testing::Test {
  protected:
    // Runs the queue before returning, so the order id has either arrived or failed by then.
    // Calling it again replaces the model, which is how tests imitate a second visit to a table.
    void deschide(std::vector<RandCategorie> categorii = {{1, "Pizza", "#C05621", 1, 1},
                                                          {7, "Bauturi", "#2B6CB0", 7, 1}},
                  RandMasa aceasta = masa(1, "Masa 1")) {
        model_ = std::make_unique<EcranComandaModel>(
            executor_, aceasta, mese_, std::move(categorii),
            std::vector<RandProdus>{kMargherita, kProsciutto, kCola}, [this] { ++inapoi_; });
        executor_.runAll();
    }
    // Taps `produs` `ori` times and lets the work finish.
    void apasa(const RandProdus& produs, int ori = 1) {
        // All the taps are queued before any of them runs, as with a quick finger.
        for (int i = 0; i < ori; ++i) {
            model_->apasaProdus(produs);
        }
        executor_.runAll();
    }
    // Reads the stored row and not the model's copy. It needs an order id, so it must not be
    // called after a failed opening.
    json comanda() {
        return bazaDeDate()
            .select("SELECT * FROM comenzi WHERE id = $1", json::array({*model_->comandaId()}))
            .at(0);
    }
    // Counts occurrences, resuming one character after each match, so overlapping ones would count
    // separately. Tests use it to tell "printed once" from "printed at all".
    static std::size_t numara(const std::string& text, const std::string& cautat) {
        std::size_t gasite = 0;
        for (auto pozitie = text.find(cautat); pozitie != std::string::npos;
             pozitie = text.find(cautat, pozitie + 1)) {
            ++gasite;
        }
        return gasite;
    }

    // Declared first, so it is destroyed last, after the model and the executor.
    testing::TestHost host_;
    // Waits until the print worker is done with every ticket of the order, then lets the screen
    // read them, as the worker's notice makes it do.
    void asteaptaBonurile() {
        // Polls up to 400 times at 25 ms, about ten seconds, then carries on and leaves the
        // failure to the caller's checks. With no ticket stored it returns at once, so the send
        // must have been run before this is called.
        const std::int64_t comanda = *model_->comandaId();
        for (int i = 0; i < 400; ++i) {
            bool gata = true;
            for (const BonBucatarie& bon : citesteBonuri(comanda)) {
                // A ticket still waiting or being printed keeps the loop going; any other state,
                // failure included, counts as done.
                gata = gata && bon.stare != StareBon::Asteapta && bon.stare != StareBon::SeTrimite;
            }
            if (gata) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        model_->bonuriSchimbate();
        executor_.runAll();
    }

    testing::ManualExecutor executor_;
    // Masa 3 is taken by order 77 and the others are free. The model gets this list as its last
    // load, so it can be out of date with the database.
    std::vector<RandMasa> mese_{masa(1, "Masa 1"), masa(2, "Masa 2"), masa(3, "Masa 3", 77),
                                masa(9, "Terasa 1")};
    std::unique_ptr<EcranComandaModel> model_;
    // Counts the leave callbacks over all the models a test creates, so the expected value grows
    // from screen to screen.
    int inapoi_ = 0;
};

TEST_F(EcranComandaModelTest, OpeningShowsTheFirstCategoryAndTheTablesOrder) {
    std::int64_t existenta = deschideComanda(1);
    adaugaProdus(existenta, kCola);
    // Built by hand because deschide() would run the queue, and this test needs the moment before
    // the order id arrives.
    model_ = std::make_unique<EcranComandaModel>(
        executor_, masa(1, "Masa 1"), mese_,
        std::vector<RandCategorie>{{1, "Pizza", "#C05621", 1, 1}, {7, "Bauturi", "#2B6CB0", 7, 1}},
        std::vector<RandProdus>{kMargherita, kProsciutto, kCola}, [this] { ++inapoi_; });
    EXPECT_EQ(model_->categorieCurenta(), 1);
    EXPECT_EQ(model_->produseAfisate(), (std::vector<RandProdus>{kMargherita, kProsciutto}));
    EXPECT_EQ(model_->etichetaBucatarie(), "Trimite la bucătărie");

    // Taps before the order id arrived do nothing.
    model_->apasaProdus(kMargherita);
    model_->apasaMinus(LinieComanda{});
    // The one job is the opening itself; the two early taps queued nothing.
    EXPECT_EQ(executor_.pendingJobs(), 1u);
    executor_.runAll();

    EXPECT_EQ(model_->comandaId(), existenta);
    ASSERT_EQ(model_->linii().size(), 1u);
    EXPECT_EQ(model_->linii()[0].nume_produs, "Cola 0.33l");
    model_->alegeCategorie(7);
    EXPECT_EQ(model_->produseAfisate(), (std::vector<RandProdus>{kCola}));
    // Every table but this one that was free at the last load.
    std::vector<RandMasa> libere = model_->meseLibere();
    // Four tables, less this one and the taken Masa 3, leave two.
    ASSERT_EQ(libere.size(), 2u);
    EXPECT_EQ(libere[0].nume, "Masa 2");
    EXPECT_EQ(libere[1].nume, "Terasa 1");

    // With no categories there is nothing to select, and the product list must then be empty, not
    // show everything.
    deschide({});
    EXPECT_FALSE(model_->categorieCurenta().has_value());
    EXPECT_TRUE(model_->produseAfisate().empty());
}

TEST_F(EcranComandaModelTest, TapsBuildTheBillAndMinusNeverGoesBelowOnePiece) {
    deschide();
    apasa(kMargherita, 2);
    apasa(kCola);
    ASSERT_EQ(model_->linii().size(), 2u);
    // 2 x 3200 + 1 x 1000 = 7400 bani.
    EXPECT_EQ(model_->total(), 7400);
    EXPECT_EQ(model_->bucatiDeTrimis(), 3);
    EXPECT_EQ(model_->etichetaBucatarie(), "Trimite la bucătărie (3)");
    EXPECT_TRUE(model_->poateTrimite());
    EXPECT_TRUE(model_->poateTipariNota());
    EXPECT_TRUE(model_->poateMuta());
    EXPECT_TRUE(model_->poateIncasa());

    // Two quick minus taps on a line of two, both before anything was read back.
    LinieComanda pizza = model_->linii()[0];
    model_->apasaMinus(pizza);
    model_->apasaMinus(pizza);
    model_->apasaMinus(pizza);  // nothing left to take
    executor_.runAll();
    ASSERT_EQ(model_->linii().size(), 1u);
    EXPECT_EQ(model_->linii()[0].nume_produs, "Cola 0.33l");

    // The cola goes from 1 to 3 pieces, and two minuses from the same outdated copy leave 1.
    apasa(kCola, 2);
    LinieComanda cola = model_->linii()[0];
    model_->apasaMinus(cola);
    model_->apasaMinus(cola);
    executor_.runAll();
    ASSERT_EQ(model_->linii().size(), 1u);
    EXPECT_EQ(model_->linii()[0].cantitate, 1);
    EXPECT_EQ(model_->eroare(), "");
}

TEST_F(EcranComandaModelTest, KitchenTicketWithoutAPrinterReportsAndMarksNothing) {
    deschide();
    EXPECT_FALSE(model_->poateTrimite());
    apasa(kMargherita);
    model_->trimiteLaBucatarie();
    // The busy state has to show before the queue runs, because it is what blocks a second send or
    // a bill in the meantime.
    EXPECT_TRUE(model_->ocupat());
    EXPECT_EQ(model_->etichetaBucatarie(), "Se tipărește…");
    EXPECT_FALSE(model_->poateTrimite());
    EXPECT_FALSE(model_->poateTipariNota());
    model_->tiparesteNota();  // busy: ignored
    executor_.runAll();
    EXPECT_EQ(model_->eroare(), kImprimantaNeconfigurata);
    EXPECT_FALSE(model_->ocupat());
    // Without a printer address the send is refused outright, so the piece is still waiting to be
    // sent.
    EXPECT_EQ(model_->bucatiDeTrimis(), 1);

    // An unreachable printer: the ticket is kept and fails with the printer's message, which the
    // screen shows with the ticket; nothing is marked sent and nothing can be sent twice.
    scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:1");
    LucratorBucatarie lucrator("T1");
    lucrator.porneste();
    model_->trimiteLaBucatarie();
    executor_.runAll();
    EXPECT_EQ(model_->eroare(), "");
    asteaptaBonurile();
    // Prints directly to the same address to learn the error text the host gives here, so the
    // expected message is not written into the test.
    CommandResult direct = host::Host::current().invoke(
        "tipareste_raw", {{"adresa", "127.0.0.1:1"}, {"date", json::array({27, 64})}});
    ASSERT_FALSE(direct.ok());
    ASSERT_EQ(model_->stareBonuri().size(), 1u);
    EXPECT_EQ(model_->stareBonuri()[0], "Bucătărie: Eșuat \u2014 " + direct.message());
    EXPECT_EQ(model_->etichetaBucatarie(), "Bon bucătărie netipărit");
    // The piece is on the kept ticket, so it no longer counts as waiting, yet it is not marked as
    // sent either. Both numbers are therefore 0.
    EXPECT_EQ(model_->bucatiDeTrimis(), 0);
    EXPECT_EQ(model_->linii()[0].cantitate_trimisa, 0);
}

TEST_F(EcranComandaModelTest, PiecesTappedAfterASendStayToBeSent) {
    testing::ImprimantaLocala bucatarie;
    scrieSetare(kImprimantaBucatarieAdresa, bucatarie.adresa());
    deschide();
    apasa(kMargherita, 2);

    LucratorBucatarie lucrator("T1");
    lucrator.porneste();
    model_->trimiteLaBucatarie();
    ASSERT_EQ(executor_.pendingJobs(), 1u);  // the send, not yet run
    // The waiter goes on: one more pizza and a cola, after the send.
    model_->apasaProdus(kMargherita);
    model_->apasaProdus(kCola);
    executor_.runAll();
    asteaptaBonurile();
    EXPECT_FALSE(model_->ocupat());
    EXPECT_EQ(model_->eroare(), "");
    std::vector<std::string> bonuri = bucatarie.bonuri(1);
    ASSERT_EQ(bonuri.size(), 1u);
    EXPECT_EQ(numara(bonuri[0], "2x Pizza Margherita"), 1u);
    EXPECT_EQ(numara(bonuri[0], "Cola"), 0u);
    ASSERT_EQ(model_->linii().size(), 2u);
    EXPECT_EQ(model_->linii()[0].cantitate_trimisa, 2);
    EXPECT_EQ(model_->linii()[1].cantitate_trimisa, 0);
    // Three pizzas less the two sent leaves one, plus one cola: 2.
    EXPECT_EQ(model_->etichetaBucatarie(), "Trimite la bucătărie (2)");

    model_->trimiteLaBucatarie();
    executor_.runAll();
    asteaptaBonurile();
    // The printer's list keeps growing, so the new ticket is at index 1 and the argument rises
    // with each print.
    bonuri = bucatarie.bonuri(2);
    ASSERT_EQ(bonuri.size(), 2u);
    EXPECT_EQ(numara(bonuri[1], "1x Pizza Margherita"), 1u);
    EXPECT_EQ(numara(bonuri[1], "1x Cola 0.33l"), 1u);
    EXPECT_EQ(model_->etichetaBucatarie(), "Trimis la bucătărie ✓");
    EXPECT_FALSE(model_->poateTrimite());

    // A minus on a fully sent line lowers both counts and tells the kitchen with a slip.
    model_->apasaMinus(model_->linii()[0]);
    executor_.runAll();
    EXPECT_EQ(model_->linii()[0].cantitate, 2);
    EXPECT_EQ(model_->linii()[0].cantitate_trimisa, 2);
    bonuri = bucatarie.bonuri(3);
    ASSERT_EQ(bonuri.size(), 3u);
    EXPECT_EQ(numara(bonuri[2], "ANULARE"), 1u);
    EXPECT_EQ(numara(bonuri[2], "1x Pizza Margherita"), 1u);
    apasa(kMargherita);
    // The pizza is back at 3 with 2 sent, so exactly one piece is new to the kitchen.
    EXPECT_EQ(model_->etichetaBucatarie(), "Trimite la bucătărie (1)");
}

TEST_F(EcranComandaModelTest, TheBillGoesToTheBillPrinterOrElseTheKitchenPrinter) {
    testing::ImprimantaLocala bucatarie;
    testing::ImprimantaLocala note;
    deschide();
    apasa(kMargherita, 2);
    apasa(kCola);

    model_->tiparesteNota();
    executor_.runAll();
    EXPECT_EQ(model_->eroare(), kImprimantaNeconfigurata);

    scrieSetare(kImprimantaBucatarieAdresa, bucatarie.adresa());
    scrieSetare(kImprimantaNoteAdresa, "");
    // Printed twice to show that a bill can be repeated, unlike a kitchen ticket, which uses up
    // the pieces it carries.
    for (int i = 0; i < 2; ++i) {
        model_->tiparesteNota();
        EXPECT_TRUE(model_->ocupat());
        EXPECT_FALSE(model_->poateTrimite());
        executor_.runAll();
    }
    EXPECT_EQ(model_->eroare(), "");
    std::vector<std::string> bonuri = bucatarie.bonuri(2);
    ASSERT_EQ(bonuri.size(), 2u);
    EXPECT_EQ(numara(bonuri[1], "NOTA DE PLATA"), 1u);
    // The bill shows lei: 7400 bani is printed as 74.00.
    EXPECT_EQ(numara(bonuri[1], "TOTAL 74.00"), 1u);
    EXPECT_EQ(model_->bucatiDeTrimis(), 3);  // a bill marks nothing

    scrieSetare(kImprimantaNoteAdresa, note.adresa());
    model_->tiparesteNota();
    executor_.runAll();
    EXPECT_EQ(note.bonuri(1).size(), 1u);
    // Still two, so the third bill went to the bill printer alone.
    EXPECT_EQ(bucatarie.bonuri(2).size(), 2u);
}

TEST_F(EcranComandaModelTest, MovingOntoATableTakenSinceTheLastLoadIsRefused) {
    deschide();
    apasa(kCola);
    // Done behind the model's back: its list still offers Terasa 1, so the refusal has to come
    // from the database when the move runs.
    std::int64_t altaComanda = deschideComanda(9);  // Terasa 1 was free at the last load

    model_->arataMutare();
    EXPECT_EQ(model_->panouDeschis(), Panou::Mutare);
    model_->mutaLa(masa(9, "Terasa 1"));
    executor_.runAll();
    EXPECT_EQ(model_->eroare(), "Terasa 1 e ocupată.");
    // A refused move closes the panel but keeps the screen and the order's table, so the waiter
    // can pick another.
    EXPECT_EQ(model_->panouDeschis(), Panou::Niciunul);
    EXPECT_EQ(inapoi_, 0);
    EXPECT_EQ(comanda()["masa_id"], 1);
    EXPECT_NE(altaComanda, *model_->comandaId());

    model_->arataMutare();
    model_->mutaLa(masa(2, "Masa 2"));
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(comanda()["masa_id"], 2);
}

TEST_F(EcranComandaModelTest, GoingBackCancelsOnlyAnEmptyOrder) {
    deschide();
    apasa(kCola);
    model_->apasaMinus(model_->linii()[0]);
    // The leave is asked for while the cola still shows on the screen. The minus was queued
    // earlier, so the order is empty when the leave is carried out, and it ends as cancelled.
    model_->inapoi();  // asked before the minus was read back
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(comanda()["status"], "anulata");

    // Table 1 has no open order after the cancel, so this starts a new one. It keeps its cola, so
    // leaving must not cancel it.
    deschide();
    apasa(kCola);
    model_->inapoi();
    executor_.runAll();
    EXPECT_EQ(inapoi_, 2);
    EXPECT_EQ(comanda()["status"], "deschisa");

    // Before the order id arrived: the screen only leaves.
    model_ = std::make_unique<EcranComandaModel>(executor_, masa(2, "Masa 2"), mese_,
                                                 std::vector<RandCategorie>{},
                                                 std::vector<RandProdus>{}, [this] { ++inapoi_; });
    model_->inapoi();
    // The callback has been called before the queue runs: with no order id there is nothing to
    // check or cancel.
    EXPECT_EQ(inapoi_, 3);
    EXPECT_EQ(executor_.pendingJobs(), 1u);  // only the opening
}

// Opening a panel closes the one open before; the answer of a closed panel's work still shows.
TEST_F(EcranComandaModelTest, OnePanelIsOpenAtATime) {
    deschide();
    apasa(kCola);
    const LinieComanda cola = model_->linii().at(0);
    // The steps share one model and run in sequence, so each starts from the panel the previous
    // one left open. `ce` names the step in a failure message.
    struct Pas {
        const char* ce;
        std::function<void()> fa;
        Panou deschis;
    };
    const std::vector<Pas> pasi{
        {"Încasează", [&] { model_->arataPlata(); }, Panou::OptiuniPlata},
        {"Mută masa", [&] { model_->arataMutare(); }, Panou::Mutare},
        {"the choices' Renunță, with the move panel open", [&] { model_->ascundePlata(); },
         Panou::Mutare},
        {"✎", [&] { model_->deschideNota(cola); }, Panou::Nota},
        {"Încasează over the note", [&] { model_->arataPlata(); }, Panou::OptiuniPlata},
        {"Renunță", [&] { model_->ascundePlata(); }, Panou::Niciunul},
    };
    for (const Pas& pas : pasi) {
        SCOPED_TRACE(pas.ce);
        pas.fa();
        executor_.runAll();
        EXPECT_EQ(model_->panouDeschis(), pas.deschis);
        // The note panel object exists exactly while its panel is the open one.
        EXPECT_EQ(model_->panouNota() != nullptr, pas.deschis == Panou::Nota);
    }

    // A note saved, then "Încasează" before the save answered: its refusal reaches the error
    // line, and the choices stay open.
    model_->deschideNota(cola);
    executor_.runAll();
    model_->scrieNota("fără gheață");
    model_->salveazaNota();
    model_->arataPlata();
    // Closes the order in the database while the note's save is still queued, so the save is
    // refused when it runs.
    bazaDeDate().execute("UPDATE comenzi SET status = 'inchisa' WHERE id = $1",
                         json::array({*model_->comandaId()}));
    executor_.runAll();
    EXPECT_EQ(model_->eroare(), kComandaNuEDeschisa);
    EXPECT_EQ(model_->panouDeschis(), Panou::OptiuniPlata);
    EXPECT_EQ(model_->panouNota(), nullptr);
}

TEST_F(EcranComandaModelTest, DatabaseFailuresShowOnTheErrorLine) {
    deschide({}, masa(99, "Masa 99"));  // no such table
    // The opening tries to store an order for a table that does not exist. The screen stays up
    // without an order id and shows the database's message.
    EXPECT_NE(model_->eroare().find("FOREIGN KEY constraint failed"), std::string::npos);
    EXPECT_FALSE(model_->comandaId().has_value());

    deschide();
    apasa(kCola);
    // Two triggers with different words, so the error line tells which statement was refused:
    // "blocat" for a change to the order row, "plin" for a new line.
    bazaDeDate().execute(
        "CREATE TRIGGER blocat BEFORE UPDATE ON comenzi BEGIN SELECT RAISE(ABORT, 'blocat'); END");
    bazaDeDate().execute(
        "CREATE TRIGGER plin BEFORE INSERT ON comenzi_linii BEGIN SELECT RAISE(ABORT, 'plin'); "
        "END");
    apasa(kMargherita);
    EXPECT_NE(model_->eroare().find("plin"), std::string::npos) << model_->eroare();
    // The refused pizza must not appear on the bill; the cola from before is still there.
    EXPECT_EQ(model_->linii().size(), 1u);

    model_->mutaLa(masa(2, "Masa 2"));
    executor_.runAll();
    EXPECT_NE(model_->eroare().find("blocat"), std::string::npos) << model_->eroare();
    EXPECT_EQ(inapoi_, 0);

    // A failed cancel keeps the screen.
    model_->apasaMinus(model_->linii()[0]);
    executor_.runAll();
    // The minus took the last piece, so leaving now has to cancel the order. That is an update of
    // the order row, which the trigger refuses.
    model_->inapoi();
    executor_.runAll();
    EXPECT_NE(model_->eroare().find("blocat"), std::string::npos) << model_->eroare();
    EXPECT_EQ(inapoi_, 0);
}

// Adds what the payment tests measure: the stock a sale takes and the receipt files it leaves.
class PlataEcranTest : public EcranComandaModelTest {
  protected:
    // Ties a new ingredient to product 20, the cola, at 0.25 per piece. Selling two colas
    // therefore takes 0.5.
    std::int64_t ingredientCuReteta(double stoc) {
        std::int64_t id = bazaDeDate()
                              .execute("INSERT INTO ingrediente (nume, stoc) VALUES ('X', $1)",
                                       json::array({stoc}))
                              .lastInsertId;
        bazaDeDate().execute(
            "INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES (20, $1, 0.25)",
            json::array({id}));
        return id;
    }
    // Reads the current value from the database, so it can be called before and after a payment.
    double stoc(std::int64_t id) {
        return bazaDeDate()
            .select("SELECT stoc FROM ingrediente WHERE id = $1", json::array({id}))
            .at(0)
            .at("stoc")
            .get<double>();
    }
    // Counts the folder's entries. The folder has to exist, because the iterator throws on a
    // missing one.
    std::size_t fisiere(const std::filesystem::path& folder) {
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                         std::filesystem::directory_iterator()));
    }
};

TEST_F(PlataEcranTest, ASecondChoiceBeforeTheFirstFinishedDoesNothing) {
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    std::int64_t x = ingredientCuReteta(10.0);
    deschide();
    model_->incaseaza(ModPlata::Card);  // nothing on the order yet
    // An empty order cannot be cashed, so the call leaves no job behind.
    EXPECT_EQ(executor_.pendingJobs(), 0u);
    apasa(kCola, 2);

    model_->arataPlata();
    EXPECT_EQ(model_->panouDeschis(), Panou::OptiuniPlata);
    model_->incaseaza(ModPlata::Card);
    // Both come before the first payment has run. If either were queued there could be a second
    // receipt, or cash could replace the card already chosen.
    model_->incaseaza(ModPlata::Numerar);
    model_->incaseaza(ModPlata::Card);
    executor_.runAll();

    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(fisiere(folder), 1u);
    // 10.0 - 2 x 0.25 = 9.5, so the stock was taken for a single sale.
    EXPECT_DOUBLE_EQ(stoc(x), 9.5);
    json inchisa = comanda();
    EXPECT_EQ(inchisa["status"], "inchisa");
    EXPECT_EQ(inchisa["mod_plata"], "card");
    EXPECT_EQ(inchisa["total_bani"], 2000);
}

TEST_F(PlataEcranTest, AMissingFolderKeepsTheOrderOpenAndLetsTheWaiterChooseAgain) {
    // Only the path is built; the "lipsa" folder is not created until later in the test.
    std::filesystem::path folder = host_.scratch("fiscal") / "lipsa";
    scrieSetare(kFolderBonFiscal, folder.string());
    deschide();
    apasa(kCola);
    model_->arataPlata();
    model_->incaseaza(ModPlata::Numerar);
    executor_.runAll();
    EXPECT_EQ(model_->eroare(), "Bon fiscal: Folderul nu există: " + folder.string());
    // The choices close on failure, so the retry has to open them again with arataPlata().
    EXPECT_EQ(model_->panouDeschis(), Panou::Niciunul);
    EXPECT_EQ(comanda()["status"], "deschisa");
    EXPECT_EQ(inapoi_, 0);

    std::filesystem::create_directory(folder);
    model_->arataPlata();
    model_->incaseaza(ModPlata::Numerar);
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(fisiere(folder), 1u);
}

// The receipt left the folder (the register's connector took it) before the order was closed, and
// the screen that wrote it is gone: the payment asks the person, and "Da" closes the order with
// the receipt's method and writes nothing.
TEST_F(PlataEcranTest, AReceiptGoneBeforeItsOrderClosedIsAskedAbout) {
    if (testing::TestHost::onPostgres()) {
        GTEST_SKIP() << "the failure is placed with a SQLite trigger";
    }
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    deschide();
    apasa(kCola, 2);
    // Stops the closing after the receipt file was written, which leaves an open order with a
    // receipt already issued.
    bazaDeDate().execute(
        "CREATE TRIGGER oprit BEFORE UPDATE OF status ON comenzi BEGIN SELECT "
        "RAISE(ABORT, 'oprit'); END");
    model_->arataPlata();
    model_->incaseaza(ModPlata::Card);
    executor_.runAll();
    bazaDeDate().execute("DROP TRIGGER oprit");
    ASSERT_EQ(fisiere(folder), 1u);
    std::filesystem::remove(std::filesystem::directory_iterator(folder)->path());

    // Replaces the model, so whatever the first screen remembered is gone and the new one has to
    // rely on what was stored.
    deschide();  // another screen, with no memory of the receipt
    model_->arataPlata();
    model_->incaseaza(ModPlata::Numerar);
    executor_.runAll();
    // The payment has neither failed nor finished: the error line is empty and the order is still
    // open while the question waits for an answer.
    EXPECT_EQ(model_->faza(), Faza::IntrebareBon);
    EXPECT_EQ(model_->panouDeschis(), Panou::Niciunul);
    EXPECT_EQ(model_->eroare(), "");
    EXPECT_EQ(comanda()["status"], "deschisa");
    model_->incaseaza(ModPlata::Numerar);  // nothing is cashed past the question
    EXPECT_EQ(executor_.pendingJobs(), 0u);

    model_->raspundeBon(true);
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(fisiere(folder), 0u);
    EXPECT_EQ(comanda()["status"], "inchisa");
    // Cash was tapped on this screen, but the receipt had been written for card, and that is the
    // method stored.
    EXPECT_EQ(comanda()["mod_plata"], "card");
    EXPECT_EQ(comanda()["bon_confirmat"], kBonTiparit);
}

// "← Mese" tapped while a payment runs: the leave waits behind it, and a payment that fails
// does not bring the screen back.
TEST_F(PlataEcranTest, GoingBackDuringAPaymentLeavesWhateverItAnswers) {
    std::filesystem::path folder = host_.scratch("fiscal") / "lipsa";
    scrieSetare(kFolderBonFiscal, folder.string());
    deschide();
    apasa(kCola);
    model_->arataPlata();
    model_->incaseaza(ModPlata::Numerar);
    model_->inapoi();
    // The phase changes as soon as leaving is asked for, before any job runs, and this is what
    // shuts the payment choices.
    EXPECT_EQ(model_->faza(), Faza::Iesire);
    EXPECT_FALSE(model_->poateAlegePlata());
    model_->inapoi();
    // The second tap on leave adds no job, otherwise there would be three and the callback could
    // be called twice.
    EXPECT_EQ(executor_.pendingJobs(), 2u);  // the payment, then the leave

    // Runs just the payment, so the state between its failure and the leave can be checked.
    executor_.step();  // the payment answers first: its failure is shown, the leave goes on
    EXPECT_EQ(model_->eroare(), "Bon fiscal: Folderul nu există: " + folder.string());
    EXPECT_EQ(model_->faza(), Faza::Iesire);
    EXPECT_FALSE(model_->poateIncasa());
    // Tapped while the screen is leaving. The stored quantity of 1 at the end shows that it was
    // ignored.
    model_->apasaProdus(kCola);
    executor_.runAll();
    EXPECT_EQ(model_->faza(), Faza::Plecat);
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(comanda()["status"], "deschisa");
    EXPECT_EQ(citesteLinii(*model_->comandaId()).at(0).cantitate, 1);
}

TEST_F(PlataEcranTest, AFailedClosingIsShownAndItsRetryWritesNoSecondReceipt) {
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    // Starts at 1.0 so that two colas bring it to exactly 0.5, and taking the stock twice would
    // show as 0.
    std::int64_t x = ingredientCuReteta(1.0);
    deschide();
    apasa(kCola, 2);
    bazaDeDate().execute(
        "CREATE TRIGGER disc_plin BEFORE UPDATE OF status ON comenzi BEGIN SELECT "
        "RAISE(ABORT, 'database or disk is full'); END");

    model_->arataPlata();
    model_->incaseaza(ModPlata::Card);
    executor_.runAll();
    EXPECT_NE(model_->eroare().find("database or disk is full"), std::string::npos);
    EXPECT_EQ(model_->panouDeschis(), Panou::Niciunul);
    EXPECT_EQ(inapoi_, 0);
    EXPECT_EQ(comanda()["status"], "deschisa");
    // The failed closing must leave the stock alone, or the retry would take it a second time. The
    // receipt file, in contrast, stays.
    EXPECT_DOUBLE_EQ(stoc(x), 1.0);
    EXPECT_EQ(fisiere(folder), 1u);

    bazaDeDate().execute("DROP TRIGGER disc_plin");
    model_->arataPlata();
    model_->incaseaza(ModPlata::Card);
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(fisiere(folder), 1u);
    EXPECT_EQ(comanda()["status"], "inchisa");
    // 1.0 - 2 x 0.25 = 0.5 after two attempts, and the single movement row confirms that the sale
    // was booked once.
    EXPECT_DOUBLE_EQ(stoc(x), 0.5);
    EXPECT_EQ(bazaDeDate().select("SELECT id FROM miscari_stoc").size(), 1u);
}

}  // namespace
}  // namespace velmora
