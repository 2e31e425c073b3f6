/*
 * Plays whole table visits against the order model, from opening the table to cashing, and checks
 * what ends up outside it: kitchen tickets, fiscal receipt files and database rows. The model
 * queues its work on a manual executor, so nothing is stored or answered until runAll(). Kitchen
 * tickets are printed by a separate worker, which is why the first test has to poll. That test is
 * compiled only when a virtual printer program is configured. The second makes the closing fail
 * after the receipt was written and follows the retries through two screens that share one leave
 * counter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "domain/baza_sql.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/setari.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "support/virtual_printer.h"
#include "ui/service/ecran_comanda_model.h"

namespace velmora {
namespace {

using nlohmann::json;

#ifdef VELMORA_VIRTUAL_PRINTER
// Reads in binary mode so that the comparisons see the exact bytes, line ends included.
std::string continut(const std::filesystem::path& fisier) {
    std::ifstream in(fisier, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the tables again on each call, so the result shows the current occupancy. An unknown name
// throws and fails the test at once.
RandMasa masaNumita(const std::string& nume) {
    for (const RandMasa& masa : citesteMese()) {
        if (masa.nume == nume) {
            return masa;
        }
    }
    throw std::runtime_error("no table " + nume);
}

// A whole visit: open a table, two products, the kitchen ticket on the virtual printer, then
// cashing by card with a fiscal folder, and the table is free again.
TEST(EcranComandaCapLaCap, FromTheFirstTapToAFreeTable) {
    testing::TestHost gazda;
    testing::ManualExecutor executor;
    std::filesystem::path fiscal = gazda.scratch("fiscal");
    std::filesystem::path joburi = gazda.scratch("joburi");
    testing::VirtualPrinter imprimanta(VELMORA_VIRTUAL_PRINTER, joburi);
    scrieSetare(kImprimantaBucatarieAdresa, imprimanta.address());
    scrieSetare(kFolderBonFiscal, fiscal.string());

    RandMasa masa = masaNumita("Masa 3");
    std::vector<RandProdus> produse = produseActive();
    int inapoi = 0;
    EcranComandaModel ecran(executor, masa, citesteMese(), categoriiActive(), produse,
                            [&inapoi] { ++inapoi; });
    executor.runAll();
    // The order id arrives with the first queued job, so it is there only after runAll().
    ASSERT_TRUE(ecran.comandaId().has_value());
    std::int64_t comanda = *ecran.comandaId();

    ecran.apasaProdus(produse.at(0));  // Pizza Margherita, 32,00 lei
    ecran.apasaProdus(produse.at(0));
    // Changing the category changes produseAfisate(), so the position is checked by name before it
    // is tapped.
    ecran.alegeCategorie(7);
    ASSERT_EQ(ecran.produseAfisate().at(2).nume, "Cola 0.33l");
    ecran.apasaProdus(ecran.produseAfisate().at(2));
    executor.runAll();
    ASSERT_EQ(ecran.etichetaBucatarie(), "Trimite la bucătărie (3)");

    // The ticket is kept, then this terminal's print worker sends it.
    LucratorBucatarie lucrator("T1");
    // Started before the send, so that it is already running when the ticket is stored.
    lucrator.porneste();
    ecran.trimiteLaBucatarie();
    executor.runAll();
    EXPECT_EQ(ecran.eroare(), "");
    EXPECT_EQ(ecran.bucatiDeTrimis(), 0);
    // The virtual printer has to finish before its output folder is read further down.
    imprimanta.waitForExit();
    // The worker tells the screen, which reads the ticket's state and the sent pieces again.
    for (int i = 0; i < 100 && ecran.etichetaBucatarie() != "Trimis la bucătărie ✓"; ++i) {
        // At most 100 rounds of 50 ms, about five seconds; if the label never changes, the check
        // after the loop fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ecran.bonuriSchimbate();
        executor.runAll();
    }
    EXPECT_EQ(ecran.etichetaBucatarie(), "Trimis la bucătărie ✓");
    EXPECT_EQ(ecran.linii().at(0).cantitate_trimisa, 2);
    // A default-constructed iterator marks the end of a directory, so the braces collect its
    // entries into the vector.
    std::vector<std::filesystem::path> bonuri{std::filesystem::directory_iterator(joburi), {}};
    ASSERT_EQ(bonuri.size(), 1u);
    std::string bon = continut(bonuri[0]);
    EXPECT_NE(bon.find("COMANDA"), std::string::npos);
    EXPECT_NE(bon.find("Masa 3 \xE2\x80\x94 Salon"), std::string::npos);
    EXPECT_NE(bon.find("2x Pizza Margherita\n"), std::string::npos);
    EXPECT_NE(bon.find("1x Cola 0.33l\n"), std::string::npos);

    ecran.arataPlata();
    ecran.incaseaza(ModPlata::Card);
    // Taps after "Card" queue behind the payment; they must not reach the cashed order.
    ecran.apasaProdus(produse.at(0));
    // The list on screen still has the cola line here, because the payment has been queued but not
    // run.
    ecran.apasaMinus(ecran.linii().at(1));
    executor.runAll();
    EXPECT_EQ(inapoi, 1);
    // 2 x 3200 + 1 x 1000 = 7400 bani over 3 pieces, so neither late tap changed the order.
    EXPECT_EQ(bazaDeDate().select("SELECT SUM(cantitate) AS bucati, SUM(pret_unitar_bani * "
                                  "cantitate) AS suma FROM comenzi_linii WHERE comanda_id = $1",
                                  json::array({comanda})),
              json::parse(R"([{"bucati":3,"suma":7400}])"));

    std::vector<std::filesystem::path> bonuriFiscale{std::filesystem::directory_iterator(fiscal),
                                                     {}};
    ASSERT_EQ(bonuriFiscale.size(), 1u);
    // Compares the whole file, so an extra, missing or reordered line fails. Article lines hold
    // name, pieces and unit price in bani, and the total is in bani too.
    EXPECT_EQ(continut(bonuriFiscale[0]),
              "[BON]\ncomanda=" + std::to_string(comanda) +
                  "\nmasa=Masa 3\nmod_plata=card\narticol=Pizza Margherita|2|3200|11\n"
                  "articol=Cola 0.33l|1|1000|21\ntotal=7400\n[SFARSIT]\n");
    json inchisa = bazaDeDate()
                       .select("SELECT status, mod_plata, total_bani FROM comenzi WHERE id = $1",
                               json::array({comanda}))
                       .at(0);
    EXPECT_EQ(inchisa, (json{{"status", "inchisa"}, {"mod_plata", "card"}, {"total_bani", 7400}}));
    EXPECT_FALSE(masaNumita("Masa 3").ocupata());
}
#endif

// The closing fails once the receipt file is in the folder. Choosing the other method, leaving
// and reopening the table, then cashing again closes the sale with the receipt's method, and the
// register gets one receipt.
TEST(EcranComandaCapLaCap, ARetryAfterAFailedClosingWritesNoSecondReceipt) {
    testing::TestHost gazda;
    testing::ManualExecutor executor;
    std::filesystem::path fiscal = gazda.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, fiscal.string());
    // Lists the folder anew on each call, so it can be compared before and after a retry.
    auto bonuri = [&fiscal] {
        return std::vector<std::filesystem::path>{std::filesystem::directory_iterator(fiscal), {}};
    };
    RandMasa masa = citesteMese().at(4);
    std::vector<RandProdus> produse = produseActive();
    int inapoi = 0;
    auto ecran = std::make_unique<EcranComandaModel>(
        executor, masa, citesteMese(), categoriiActive(), produse, [&inapoi] { ++inapoi; });
    executor.runAll();
    std::int64_t comanda = *ecran->comandaId();
    ecran->apasaProdus(produse.at(1));
    executor.runAll();
    // Only updates of the status column abort. Lines can still be added and the receipt file is
    // still written; the step that fails is marking the order closed.
    bazaDeDate().execute(
        "CREATE TRIGGER disc_plin BEFORE UPDATE OF status ON comenzi BEGIN SELECT "
        "RAISE(ABORT, 'database or disk is full'); END");

    ecran->arataPlata();
    ecran->incaseaza(ModPlata::Card);
    executor.runAll();
    EXPECT_NE(ecran->eroare().find("database or disk is full"), std::string::npos);
    ecran->arataPlata();
    // The trigger is still in place, so this attempt fails too. What counts is that it adds no
    // second file, although another method was chosen.
    ecran->incaseaza(ModPlata::Numerar);
    executor.runAll();
    EXPECT_EQ(bonuri().size(), 1u);

    bazaDeDate().execute("DROP TRIGGER disc_plin");
    ecran->inapoi();
    executor.runAll();
    ASSERT_EQ(inapoi, 1);
    // The new model is built before the old one is destroyed. `masa` was read before the order
    // existed, yet the screen must find the same open order again.
    ecran = std::make_unique<EcranComandaModel>(executor, masa, citesteMese(), categoriiActive(),
                                                produse, [&inapoi] { ++inapoi; });
    executor.runAll();
    ASSERT_EQ(ecran->comandaId(), comanda);
    ecran->arataPlata();
    ecran->incaseaza(ModPlata::Numerar);
    executor.runAll();
    EXPECT_EQ(inapoi, 2);

    ASSERT_EQ(bonuri().size(), 1u);
    std::ifstream in(bonuri()[0]);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Cash was the last choice, but the receipt already says card, so the stored order has to say
    // card as well.
    EXPECT_NE(text.find("mod_plata=card\n"), std::string::npos);
    EXPECT_EQ(
        bazaDeDate()
            .select("SELECT status, mod_plata FROM comenzi WHERE id = $1", json::array({comanda}))
            .at(0),
        (json{{"status", "inchisa"}, {"mod_plata", "card"}}));
}

}  // namespace
}  // namespace velmora
