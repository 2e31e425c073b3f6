#include "domain/comenzi/plata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/setari.h"
#include "store/statement_faults.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

class PlataTest : public ::testing::Test {
  protected:
    // An order on table 3 with 2 × "Pizza Margherita" (3200) and 1 × "Cola 0.33l" (1000).
    std::int64_t comandaDeTest() {
        std::int64_t id = deschideComanda(3);
        adaugaProdus(id, 1, "Pizza Margherita", 3200, 11);
        adaugaProdus(id, 1, "Pizza Margherita", 3200, 11);
        adaugaProdus(id, 20, "Cola 0.33l", 1000, 21);
        return id;
    }
    std::int64_t ingredient(const std::string& nume, double stoc, int activ = 1) {
        return bazaDeDate()
            .execute("INSERT INTO ingrediente (nume, stoc, activ) VALUES ($1, $2, $3)",
                     json::array({nume, stoc, activ}))
            .lastInsertId;
    }
    void reteta(std::int64_t produsId, std::int64_t ingredientId, double cantitate) {
        bazaDeDate().execute(
            "INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES ($1, $2, $3)",
            json::array({produsId, ingredientId, cantitate}));
    }
    json comanda(std::int64_t id) {
        return bazaDeDate().select("SELECT * FROM comenzi WHERE id = $1", json::array({id})).at(0);
    }
    double stoc(std::int64_t ingredientId) {
        return bazaDeDate()
            .select("SELECT stoc FROM ingrediente WHERE id = $1", json::array({ingredientId}))
            .at(0)
            .at("stoc")
            .get<double>();
    }
    json jurnal() {
        return bazaDeDate().select(
            "SELECT ingredient_id, tip, cantitate, referinta FROM miscari_stoc ORDER BY id");
    }
    std::vector<std::filesystem::path> fisiere(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> gasite;
        for (const auto& intrare : std::filesystem::directory_iterator(folder)) {
            gasite.push_back(intrare.path());
        }
        return gasite;
    }
    static std::string continut(const std::filesystem::path& fisier) {
        std::ifstream in(fisier, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::TestHost host_;
};

TEST_F(PlataTest, ClosingStoresMethodTotalAndDeductsTheRecipes) {
    // Pizza holds 0.2 of X; Cola holds 0.1 of X and 1 of Y; Z is on no sold product.
    std::int64_t x = ingredient("X", 2.0);
    std::int64_t y = ingredient("Y", 0.0, 0);  // inactive: deducted all the same
    std::int64_t z = ingredient("Z", 5.0);
    reteta(1, x, 0.2);
    reteta(20, x, 0.1);
    reteta(20, y, 1.0);
    reteta(2, z, 1.0);
    std::int64_t id = comandaDeTest();

    inchideComanda(id, "card");

    json inchisa = comanda(id);
    EXPECT_EQ(inchisa["status"], "inchisa");
    EXPECT_EQ(inchisa["mod_plata"], "card");
    EXPECT_EQ(inchisa["total_bani"], 7400);
    EXPECT_TRUE(inchisa["inchisa_la"].is_string());
    EXPECT_DOUBLE_EQ(stoc(x), 1.5);
    EXPECT_DOUBLE_EQ(stoc(y), -1.0);  // no lower bound
    EXPECT_DOUBLE_EQ(stoc(z), 5.0);
    std::string referinta = "comanda #" + std::to_string(id);
    json asteptat = json::array({
        {{"ingredient_id", x}, {"tip", "consum"}, {"cantitate", -0.5}, {"referinta", referinta}},
        {{"ingredient_id", y}, {"tip", "consum"}, {"cantitate", -1.0}, {"referinta", referinta}},
    });
    EXPECT_EQ(jurnal(), asteptat);
    EXPECT_EQ(citesteLinii(id).size(), 2u);  // the lines stay as the sales record

    // Closing again (a second payment that got through) changes nothing.
    inchideComanda(id, "numerar");
    EXPECT_EQ(comanda(id), inchisa);
    EXPECT_DOUBLE_EQ(stoc(x), 1.5);
    EXPECT_EQ(jurnal(), asteptat);
}

TEST_F(PlataTest, ClosingWithoutRecipesOrLinesTouchesNoStock) {
    std::int64_t x = ingredient("X", 1.0);
    std::int64_t id = comandaDeTest();
    inchideComanda(id, "numerar");
    EXPECT_EQ(comanda(id)["mod_plata"], "numerar");
    EXPECT_EQ(comanda(id)["total_bani"], 7400);
    EXPECT_DOUBLE_EQ(stoc(x), 1.0);
    EXPECT_TRUE(jurnal().empty());

    std::int64_t goala = deschideComanda(4);
    inchideComanda(goala, "card");
    EXPECT_EQ(comanda(goala)["total_bani"], 0);
}

TEST_F(PlataTest, ARecipeChangedBeforeCashingIsAppliedAsChanged) {
    std::int64_t x = ingredient("X", 1.0);
    reteta(1, x, 0.2);
    std::int64_t id = comandaDeTest();
    bazaDeDate().execute("UPDATE retete SET cantitate = 0.75 WHERE produs_id = 1");
    bazaDeDate().execute("UPDATE produse SET activ = 0 WHERE id = 1");
    // A second line of the same product at another price adds to the same sum.
    adaugaProdus(id, 1, "Pizza Margherita", 3500, 11);
    inchideComanda(id, "card");
    EXPECT_DOUBLE_EQ(stoc(x), 1.0 - 3 * 0.75);
    EXPECT_EQ(jurnal().size(), 1u);
}

TEST_F(PlataTest, TheReceiptFileIsWrittenFirstWhenAFolderIsSet) {
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    std::int64_t id = comandaDeTest();

    Incasare incasare = incaseazaComanda(id, "Masa 3", "card", std::nullopt);

    EXPECT_TRUE(incasare.incasata);
    EXPECT_EQ(incasare.eroare, "");
    std::vector<std::filesystem::path> scrise = fisiere(folder);
    ASSERT_EQ(scrise.size(), 1u);
    std::string nume = scrise[0].filename().string();
    EXPECT_EQ(nume.rfind("bon_", 0), 0u);
    EXPECT_TRUE(nume.ends_with("_" + std::to_string(id) + ".txt")) << nume;
    std::string asteptat = "[BON]\ncomanda=" + std::to_string(id) +
                           "\nmasa=Masa 3\nmod_plata=card\narticol=Pizza Margherita|2|3200|11\n"
                           "articol=Cola 0.33l|1|1000|21\ntotal=7400\n[SFARSIT]\n";
    EXPECT_EQ(continut(scrise[0]), asteptat);
    EXPECT_EQ(incasare.modBonScris, "card");
    EXPECT_EQ(comanda(id)["status"], "inchisa");
}

TEST_F(PlataTest, WithoutAFolderNoFileIsWritten) {
    std::filesystem::path folder = host_.scratch("fiscal");
    for (bool salvata : {false, true}) {
        if (salvata) {
            scrieSetare(kFolderBonFiscal, "");
        }
        std::int64_t id = comandaDeTest();
        Incasare incasare = incaseazaComanda(id, "Masa 3", "numerar", std::nullopt);
        EXPECT_TRUE(incasare.incasata);
        EXPECT_FALSE(incasare.modBonScris.has_value());
        EXPECT_EQ(comanda(id)["status"], "inchisa");
    }
    EXPECT_TRUE(fisiere(folder).empty());
}

TEST_F(PlataTest, AFileFailureLeavesTheOrderOpen) {
    std::string lipsa = (host_.scratch("fiscal") / "nu-exista").string();
    scrieSetare(kFolderBonFiscal, lipsa);
    std::int64_t x = ingredient("X", 1.0);
    reteta(1, x, 0.2);
    std::int64_t id = comandaDeTest();
    json inainte = comanda(id);

    Incasare incasare = incaseazaComanda(id, "Masa 3", "card", std::nullopt);

    EXPECT_FALSE(incasare.incasata);
    EXPECT_EQ(incasare.eroare, "Bon fiscal: Folderul nu există: " + lipsa);
    EXPECT_FALSE(incasare.modBonScris.has_value());
    // Open and untouched but for the name its receipt will be written under.
    inainte["bon_fiscal"] = comanda(id)["bon_fiscal"];
    EXPECT_TRUE(inainte["bon_fiscal"].is_string());
    EXPECT_EQ(comanda(id), inainte);
    EXPECT_DOUBLE_EQ(stoc(x), 1.0);
}

TEST_F(PlataTest, AFailureInsideClosingUndoesEverythingAndARetryWritesNoSecondFile) {
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    std::int64_t x = ingredient("X", 1.0);
    reteta(1, x, 0.2);
    std::int64_t id = comandaDeTest();
    json inainte = comanda(id);
    // The order's own update fails after the stock update and the journal rows were written.
    bazaDeDate().execute(
        "CREATE TRIGGER disc_plin BEFORE UPDATE OF status ON comenzi BEGIN SELECT "
        "RAISE(ABORT, 'database or disk is full'); END");

    Incasare esuata = incaseazaComanda(id, "Masa 3", "card", std::nullopt);

    EXPECT_FALSE(esuata.incasata);
    EXPECT_NE(esuata.eroare.find("database or disk is full"), std::string::npos) << esuata.eroare;
    EXPECT_EQ(esuata.eroare.rfind("Bon fiscal", 0), std::string::npos);
    EXPECT_EQ(esuata.modBonScris, "card");
    // Still open and untouched but for the receipt's name and method, recorded as it was written.
    inainte["mod_plata"] = "card";
    inainte["bon_fiscal"] = fisiere(folder).at(0).filename().string();
    EXPECT_EQ(comanda(id), inainte);
    EXPECT_DOUBLE_EQ(stoc(x), 1.0);
    EXPECT_TRUE(jurnal().empty());
    EXPECT_EQ(fisiere(folder).size(), 1u);

    bazaDeDate().execute("DROP TRIGGER disc_plin");
    // Another method, and no memory of the first attempt: the order closes as its receipt says.
    Incasare reluata = incaseazaComanda(id, "Masa 3", "numerar", std::nullopt);

    EXPECT_TRUE(reluata.incasata);
    EXPECT_EQ(fisiere(folder).size(), 1u);
    EXPECT_EQ(comanda(id)["status"], "inchisa");
    EXPECT_EQ(comanda(id)["mod_plata"], "card");
    EXPECT_DOUBLE_EQ(stoc(x), 0.6);
    EXPECT_EQ(jurnal().size(), 1u);
}

TEST_F(PlataTest, AnAttemptCutShortAfterTheFileLeavesARetryTheSameFile) {
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    std::int64_t id = comandaDeTest();
    // The receipt is in the folder but its method never reaches the order, as when the program
    // ends right after writing the file: no record and no screen memory of it.
    bazaDeDate().execute(
        "CREATE TRIGGER oprit BEFORE UPDATE OF mod_plata ON comenzi BEGIN SELECT "
        "RAISE(ABORT, 'oprit'); END");
    EXPECT_FALSE(incaseazaComanda(id, "Masa 3", "card", std::nullopt).incasata);
    ASSERT_EQ(fisiere(folder).size(), 1u);
    const std::filesystem::path primul = fisiere(folder).at(0);
    bazaDeDate().execute("DROP TRIGGER oprit");

    Incasare reluata = incaseazaComanda(id, "Masa 3", "numerar", std::nullopt);

    EXPECT_TRUE(reluata.incasata);
    ASSERT_EQ(fisiere(folder), std::vector<std::filesystem::path>{primul});
    // Written again whole, for the sale as it was closed.
    EXPECT_NE(continut(primul).find("mod_plata=numerar\n"), std::string::npos);
    EXPECT_TRUE(continut(primul).ends_with("total=7400\n[SFARSIT]\n"));
    EXPECT_EQ(comanda(id)["mod_plata"], "numerar");
}

// Another terminal's tap after the receipt is in the folder and before its method is recorded on
// the order: the receipt is written again with that piece, so the file and the closing describe
// the same sale.
TEST_F(PlataTest, APieceAddedWhileTheReceiptIsWrittenIsOnTheReceipt) {
    if (testing::TestHost::onPostgres()) {
        GTEST_SKIP() << "the statement hook that places the tap is SQLite's";
    }
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    std::int64_t id = comandaDeTest();

    // Runs the tap before the first statement once the file is there: the method's recording.
    struct AltTerminal : store::StatementFaults {
        std::filesystem::path folder;
        std::function<void()> atingere;
        bool inLucru = false;
        bool atins = false;
        int beforeStatement() override {
            if (!atins && !inLucru && !std::filesystem::is_empty(folder)) {
                inLucru = true;
                atingere();
                inLucru = false;
                atins = true;
            }
            return 0;
        }
    } alt;
    alt.folder = folder;
    alt.atingere = [id] { adaugaProdus(id, 20, "Cola 0.33l", 1000, 21); };
    store::installStatementFaults(&alt);
    Incasare incasare = incaseazaComanda(id, "Masa 3", "card", std::nullopt);
    store::installStatementFaults(nullptr);

    ASSERT_TRUE(alt.atins);
    EXPECT_TRUE(incasare.incasata) << incasare.eroare;
    EXPECT_EQ(comanda(id)["total_bani"], 8400);
    ASSERT_EQ(fisiere(folder).size(), 1u);
    const std::string bon = continut(fisiere(folder).at(0));
    EXPECT_NE(bon.find("articol=Cola 0.33l|2|1000|21\n"), std::string::npos) << bon;
    EXPECT_TRUE(bon.ends_with("total=8400\n[SFARSIT]\n")) << bon;
}

TEST_F(PlataTest, AnEmptyOrderIsNotCashed) {
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    std::int64_t id = deschideComanda(5);
    Incasare incasare = incaseazaComanda(id, "Masa 5", "card", std::nullopt);
    EXPECT_FALSE(incasare.incasata);
    EXPECT_EQ(incasare.eroare, "");
    EXPECT_EQ(comanda(id)["status"], "deschisa");
    EXPECT_TRUE(fisiere(folder).empty());
}

}  // namespace
}  // namespace velmora
