/*
 * Cashes orders against a test database and a scratch receipt folder, then reads back the order
 * row, stock, stock journal and receipt files. When a folder is set, incaseazaComanda records a
 * receipt name on the order, writes the file and then closes the order; inchideComanda does the
 * closing alone. The tests break this path with a missing folder, triggers that abort the status
 * update, and a hook that slips another write in between receipt and closing. A written receipt
 * fixes both the sale and its payment method.
 */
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
#include "support/conector_fiscal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

class PlataTest : public ::testing::Test {
  protected:
    // An order on table 3 with 2 × "Pizza Margherita" (3200) and 1 × "Cola 0.33l" (1000).
    std::int64_t comandaDeTest() {
        // The two pizza calls end up in one line of quantity 2; another price would start a second
        // line. The total is 2 × 3200 + 1000 = 7400, the figure expected below.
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
        // directory_iterator promises no order and the list is left unsorted, so pick by position
        // only where a single file is expected. A folder that does not exist makes it throw.
        std::vector<std::filesystem::path> gasite;
        for (const auto& intrare : std::filesystem::directory_iterator(folder)) {
            gasite.push_back(intrare.path());
        }
        return gasite;
    }
    static std::string continut(const std::filesystem::path& fisier) {
        // Binary mode keeps line ends as stored, so texts compare byte for byte. A file that
        // cannot be opened yields an empty string, not an error.
        std::ifstream in(fisier, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // GoogleTest builds a new fixture, and so a new host, for each test. Cases looped inside one
    // test share it, so settings and triggers carry over between rounds unless undone.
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
    // One row per ingredient, not per product: X is used by both, 2 × 0.2 + 1 × 0.1 = 0.5, and
    // appears once as -0.5. Z is unused and has no row.
    json asteptat = json::array({
        {{"ingredient_id", x}, {"tip", "consum"}, {"cantitate", -0.5}, {"referinta", referinta}},
        {{"ingredient_id", y}, {"tip", "consum"}, {"cantitate", -1.0}, {"referinta", referinta}},
    });
    EXPECT_EQ(jurnal(), asteptat);
    EXPECT_EQ(citesteLinii(id).size(), 2u);  // the lines stay as the sales record

    // Closing again (a second payment that got through) changes nothing.
    inchideComanda(id, "numerar");
    // The whole row is compared, so a method changed to "numerar" or a newer closing time would
    // show.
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

    // With no lines to add up, the total must still be 0, not null. Closing directly accepts an
    // empty order, while incaseazaComanda refuses one.
    std::int64_t goala = deschideComanda(4);
    inchideComanda(goala, "card");
    EXPECT_EQ(comanda(goala)["total_bani"], 0);
}

TEST_F(PlataTest, ARecipeChangedBeforeCashingIsAppliedAsChanged) {
    std::int64_t x = ingredient("X", 1.0);
    reteta(1, x, 0.2);
    std::int64_t id = comandaDeTest();
    // Recipes are read at closing, not when a product is added, so 0.75 also applies to pieces
    // ordered earlier. Deactivating the product must not drop its recipe from the deduction.
    bazaDeDate().execute("UPDATE retete SET cantitate = 0.75 WHERE produs_id = 1");
    bazaDeDate().execute("UPDATE produse SET activ = 0 WHERE id = 1");
    // A second line of the same product at another price adds to the same sum.
    adaugaProdus(id, 1, "Pizza Margherita", 3500, 11);
    inchideComanda(id, "card");
    // Two pizzas at 3200 and one at 3500 make 3 pieces: 1.0 - 2.25 = -1.25. Both lines feed a
    // single journal row.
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
    // An article line holds name, quantity, unit price and VAT rate: the pizza shows 3200 for one
    // piece, not 6400 for two. The comparison is exact, down to separators and the final line
    // break.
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
    // The line above copied the name from the current row, so this check is what proves one was
    // stored. It is recorded before the file is written, hence present although the write failed.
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

    // The trigger fires on updates of status alone, so the receipt's name and method can still be
    // recorded. In SQLite, RAISE(ABORT) undoes just the failing statement; restoring the stock and
    // journal written before it depends on the closing rolling back as a whole.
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
    Incasare reluata =
        incaseazaComanda(id, "Masa 3", "numerar", std::nullopt, std::chrono::milliseconds(0));

    EXPECT_TRUE(reluata.incasata);
    EXPECT_EQ(fisiere(folder).size(), 1u);
    EXPECT_EQ(comanda(id)["status"], "inchisa");
    EXPECT_EQ(comanda(id)["mod_plata"], "card");
    // The recipe is deducted once over both attempts: 1.0 - 2 × 0.2 = 0.6. A leftover from the
    // failed one would give 0.2.
    EXPECT_DOUBLE_EQ(stoc(x), 0.6);
    EXPECT_EQ(jurnal().size(), 1u);
}

// The receipt is in the folder and the program ends before the order is closed. A later attempt,
// with no memory of the first, never writes it blindly: a file still there is the receipt; a
// file gone may have been printed, and only a person's "no" writes it again.
TEST_F(PlataTest, AReceiptLeftByAnAttemptCutShortIsNeverWrittenAgainBlindly) {
    // luatDeConector says whether the file is gone by the retry, and tiparit is empty where no
    // question is needed. confirmat is the value expected in bon_confirmat, null when nobody was
    // asked.
    struct Caz {
        const char* nume;
        bool luatDeConector;
        std::optional<bool> tiparit;  // the person's answer, when asked
        int sosiri;                   // receipts arriving in the folder in all
        json confirmat;
    };
    const std::vector<Caz> cazuri = {
        {"still in the folder", false, std::nullopt, 1, nullptr},
        {"taken, and printed", true, true, 1, kBonTiparit},
        {"taken, and not printed", true, false, 2, kBonNetiparit},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        std::filesystem::path folder = host_.scratch(std::string("fiscal-") + caz.nume);
        scrieSetare(kFolderBonFiscal, folder.string());
        std::int64_t id = comandaDeTest();
        // Started before the first attempt so that its receipt is counted too. In this mode files
        // stay in place, so the test removes the file itself to act out a receipt being taken.
        testing::ConectorFiscal conector(folder, testing::ConectorFiscal::Mod::doarNumara);
        bazaDeDate().execute(
            "CREATE TRIGGER oprit BEFORE UPDATE OF status ON comenzi BEGIN SELECT "
            "RAISE(ABORT, 'oprit'); END");
        ASSERT_FALSE(incaseazaComanda(id, "Masa 3", "card", std::nullopt).incasata);
        bazaDeDate().execute("DROP TRIGGER oprit");
        ASSERT_EQ(fisiere(folder).size(), 1u);
        const std::filesystem::path bon = fisiere(folder).at(0);
        const std::string text = continut(bon);
        if (caz.luatDeConector) {
            std::filesystem::remove(bon);
        }

        Incasare reluata =
            incaseazaComanda(id, "Masa 3", "numerar", std::nullopt, std::chrono::milliseconds(0));
        // A person is asked exactly when the file is gone, and the order stays open until the
        // answer. confirmaBonFiscal then closes it either way: after "no" the receipt is written
        // again, after "yes" it is not.
        EXPECT_EQ(reluata.bonNeconfirmat, caz.tiparit.has_value());
        if (caz.tiparit) {
            EXPECT_FALSE(reluata.incasata);
            EXPECT_EQ(comanda(id)["status"], "deschisa");
            reluata = confirmaBonFiscal(id, "Masa 3", *caz.tiparit);
        }

        EXPECT_TRUE(reluata.incasata) << reluata.eroare;
        EXPECT_EQ(comanda(id)["status"], "inchisa");
        EXPECT_EQ(comanda(id)["mod_plata"], "card");
        EXPECT_EQ(comanda(id)["bon_confirmat"], caz.confirmat);
        conector.opreste();
        // Counted by file name: 2 means the same name arrived twice, not that two different
        // receipts exist.
        EXPECT_EQ(conector.sosiri().at(bon.filename().string()), caz.sosiri);
        // Any receipt written again is the same one, under the same name.
        EXPECT_EQ(fisiere(folder).size(), caz.tiparit == true ? 0u : 1u);
        if (!fisiere(folder).empty()) {
            EXPECT_EQ(fisiere(folder), std::vector<std::filesystem::path>{bon});
            EXPECT_EQ(continut(bon), text);
        }
    }
}

// Another terminal writes to the order while its receipt is being written: the write is refused,
// and the receipt, written once, is the sale the order closes with. The kitchen's marking of a
// ticket changes no article, so it is taken and the receipt stays as written.
TEST_F(PlataTest, WritesToTheOrderWhileItsReceiptIsWrittenNeverChangeTheSale) {
    if (testing::TestHost::onPostgres()) {
        GTEST_SKIP() << "the statement hook that places the write is SQLite's";
    }
    struct Caz {
        const char* nume;
        std::function<void(std::int64_t)> scriere;
        const char* refuz;  // the message it gets, none when it is taken
    };
    const std::vector<Caz> cazuri = {
        {"a piece more", [](std::int64_t id) { adaugaProdus(id, 20, "Cola 0.33l", 1000, 21); },
         kBonFiscalDejaScris},
        {"every piece off",
         [](std::int64_t id) {
             for (const LinieComanda& linie : citesteLinii(id)) {
                 // scadeLinie gets the line with the quantity left by the calls before it: 2, then
                 // 1 for the pizzas. A refusal throws out of both loops, so the first one ends the
                 // write.
                 for (std::int64_t i = 0; i < linie.cantitate; ++i) {
                     LinieComanda ramasa = linie;
                     ramasa.cantitate -= i;
                     scadeLinie(ramasa);
                 }
             }
         },
         kBonFiscalDejaScris},
        {"the kitchen's marking", [](std::int64_t id) { marcheazaTrimise(id); }, nullptr},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        std::filesystem::path folder = host_.scratch(std::string("fiscal-") + caz.nume);
        scrieSetare(kFolderBonFiscal, folder.string());
        std::int64_t id = comandaDeTest();
        testing::ConectorFiscal conector(folder, testing::ConectorFiscal::Mod::doarNumara);

        // Runs the other terminal's write before the first statement once the file is there.
        struct AltTerminal : store::StatementFaults {
            std::filesystem::path folder;
            std::function<void()> scriere;
            std::string refuz;
            bool inLucru = false;
            bool scris = false;
            // The write runs statements of its own, which come back here: inLucru keeps it from
            // starting again inside itself, and scris limits it to one run. Its refusal is caught
            // because it belongs to the other terminal and must not break the cashing.
            int beforeStatement() override {
                if (!scris && !inLucru && !std::filesystem::is_empty(folder)) {
                    inLucru = true;
                    try {
                        scriere();
                    } catch (const HostError& eroare) {
                        refuz = eroare.what();
                    }
                    inLucru = false;
                    scris = true;
                }
                return 0;
            }
        } alt;
        alt.folder = folder;
        alt.scriere = [&caz, id] { caz.scriere(id); };
        // Installed after the order is set up, so those statements run unhooked. The store is
        // handed a pointer to a local object, so the hook must be cleared before alt goes out of
        // scope at the end of the round.
        store::installStatementFaults(&alt);
        Incasare incasare = incaseazaComanda(id, "Masa 3", "card", std::nullopt);
        store::installStatementFaults(nullptr);

        // Without this, a hook that never fired would let the kitchen's case pass with nothing
        // tested.
        ASSERT_TRUE(alt.scris);
        EXPECT_EQ(alt.refuz, caz.refuz ? caz.refuz : "");
        EXPECT_TRUE(incasare.incasata) << incasare.eroare;
        EXPECT_EQ(comanda(id)["total_bani"], 7400);
        ASSERT_EQ(fisiere(folder).size(), 1u);
        const std::string bon = continut(fisiere(folder).at(0));
        // Had the extra cola slipped in, this line would show quantity 2 and the total 8400.
        EXPECT_NE(bon.find("articol=Cola 0.33l|1|1000|21\n"), std::string::npos) << bon;
        EXPECT_TRUE(bon.ends_with("total=7400\n[SFARSIT]\n")) << bon;
        conector.opreste();
        EXPECT_EQ(conector.sosiri().at(fisiere(folder).at(0).filename().string()), 1);
    }
}

TEST_F(PlataTest, AnEmptyOrderIsNotCashed) {
    std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    std::int64_t id = deschideComanda(5);
    Incasare incasare = incaseazaComanda(id, "Masa 5", "card", std::nullopt);
    EXPECT_FALSE(incasare.incasata);
    // The refusal carries no message, so callers must look at incasata: an empty eroare does not
    // mean the order was cashed.
    EXPECT_EQ(incasare.eroare, "");
    EXPECT_EQ(comanda(id)["status"], "deschisa");
    EXPECT_TRUE(fisiere(folder).empty());
}

}  // namespace
}  // namespace velmora
