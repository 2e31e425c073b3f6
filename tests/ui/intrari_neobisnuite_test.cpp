// Whatever a person types into a form (any length, control characters, direction marks, emoji,
// bytes that are not UTF-8) the forms neither crash nor store something their rules refuse.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/inventar/ingrediente.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "text/text_formular.h"
#include "ui/backoffice/panou_catalog.h"
#include "ui/backoffice/panou_setari.h"
#include "ui/backoffice/panouri_catalog.h"
#include "ui/inventory/panou_nir.h"
#include "ui/inventory/panou_retete.h"
#include "ui/inventory/panou_stoc.h"

namespace velmora {
namespace {

using nlohmann::json;

// The texts typed into every field, built once and shared. They cover extreme length, control and
// direction characters, broken UTF-8, blanks only, the '|' that product names may not hold,
// numbers that are negative, huge or in exponent form, and text that looks like SQL or a
// placeholder. The one with a null byte is given its length of 3, since otherwise the string would
// end at the null and be just "a".
const std::vector<std::string>& intrari() {
    static const std::vector<std::string> texte = {
        std::string(100000, 'A'),
        "Ciorbă " + std::string(20000, 'x') + " ță",
        std::string("a\0b", 3),
        "\x01\x02\x1b[31m\x7f tab\there\r\nnext",
        "\xE2\x80\x8F\xE2\x80\xAE"
        "ארוחה \xE2\x80\x8E",  // RLM, RLO, Hebrew, LRM
        "\xF0\x9F\x8D\x95\xF0\x9F\x8D\xBA \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8D\xB3",  // emoji
        "\xff\xfe\xc3\x28 \xed\xa0\x80",  // bytes that are not UTF-8
        "   \t  ",
        "12,50|21|x",
        "-0,001",
        "99999999999999999999999,999",
        "1e308",
        "' OR 1=1; DROP TABLE produse; --",
        "$1 ?2 :nume @x",
    };
    return texte;
}

class IntrariNeobisnuite : public ::testing::Test {
  protected:
    // Reads the tables directly, so the checks do not depend on what a panel claims to have saved.
    json select(const std::string& text, const json& valori = json::array()) {
        return bazaDeDate().select(text, valori);
    }

    // The table must have at least one row: MIN over an empty table gives null, and converting
    // that to a number throws.
    std::int64_t primulId(const std::string& tabel) {
        return select("SELECT MIN(id) AS id FROM " + tabel).at(0).at("id").get<std::int64_t>();
    }

    // The rules every stored row keeps, whatever was typed.
    void verificaReguli(const std::string& ce) {
        SCOPED_TRACE(ce);
        EXPECT_EQ(select("PRAGMA integrity_check").at(0).at("integrity_check"), "ok");
        // A text passes when it is not empty and stripping changes nothing: "Salon" passes, while
        // " Salon", "   " and "" fail.
        auto curat = [](const json& valoare) {
            const std::string text = valoare.get<std::string>();
            return !text.empty() && stripAlb(text) == text;
        };
        for (const json& p : select("SELECT nume, pret_bani FROM produse")) {
            // The row is cut to 200 bytes in the failure output because a name may be 100000
            // characters long.
            EXPECT_TRUE(curat(p.at("nume"))) << p.dump().substr(0, 200);
            // The text "12,50|21|x" must therefore never end up as a product name in this form.
            EXPECT_EQ(p.at("nume").get<std::string>().find('|'), std::string::npos);
            EXPECT_GT(p.at("pret_bani").get<std::int64_t>(), 0);
        }
        for (const json& c : select("SELECT nume FROM categorii")) {
            EXPECT_TRUE(curat(c.at("nume")));
        }
        for (const json& m : select("SELECT nume, zona FROM mese")) {
            EXPECT_TRUE(curat(m.at("nume")));
            EXPECT_TRUE(curat(m.at("zona")));
        }
        for (const json& i : select("SELECT nume, um FROM ingrediente")) {
            EXPECT_TRUE(curat(i.at("nume")));
            const std::string um = i.at("um");
            EXPECT_TRUE(um == "kg" || um == "l" || um == "buc") << um;
        }
        for (const json& n : select("SELECT numar, furnizor FROM niruri")) {
            EXPECT_TRUE(curat(n.at("numar")));
            EXPECT_TRUE(curat(n.at("furnizor")));
        }
        for (const json& l : select("SELECT cantitate, pret_unitar_bani FROM nir_linii")) {
            EXPECT_GT(l.at("cantitate").get<double>(), 0);
            // Unlike the quantity, a unit price of zero is allowed.
            EXPECT_GE(l.at("pret_unitar_bani").get<std::int64_t>(), 0);
        }
        for (const json& r : select("SELECT cantitate FROM retete")) {
            EXPECT_GT(r.at("cantitate").get<double>(), 0);
        }
        // A setting may be empty, unlike a name, so only the stripping is checked here.
        for (const json& s : select("SELECT valoare FROM setari")) {
            const std::string valoare = s.at("valoare");
            EXPECT_EQ(stripAlb(valoare), valoare);
        }
    }

    // One host serves the whole test, so rows pile up from one text to the next and each check
    // also covers those saved earlier.
    testing::TestHost host_;
    testing::ManualExecutor executor_;
};

// One form field, driven through its panel with the text typed into it and every other field
// valid; the panel either saves or shows why not.
struct Camp {
    // Appears only in failure output, to tell which field was being filled.
    std::string nume;
    // Does a full round for one text: builds its own panel, fills it, saves and drains the
    // executor. It checks only the panel's state; the stored rows are left to verificaReguli.
    std::function<void(IntrariNeobisnuite&, testing::ManualExecutor&, const std::string&)> scrie;
};

TEST_F(IntrariNeobisnuite, EveryFormFieldTakesAnyTextAndStoresOnlyWhatItsRulesAllow) {
    const std::int64_t categorie = primulId("categorii");
    const std::int64_t produs = primulId("produse");
    // Saved first so that primulId finds a row, and so that stock, receipts and recipes have a
    // valid ingredient to refer to.
    salveazaIngredient("Făină", "kg", std::nullopt);
    const std::int64_t ingredient = primulId("ingrediente");

    // Makes the function for one catalogue field. In the form values "*" marks the field that gets
    // the typed text: with nume "*" and pret "12,50", the text "1e308" becomes the name while the
    // price stays 12,50.
    auto catalog = [](ConfiguratieCatalog configuratie, Formular valori) {
        // The configuration and the values are moved into the returned lambda, because it runs
        // long after this call has ended and its arguments are gone.
        return
            [configuratie = std::move(configuratie), valori = std::move(valori)](
                IntrariNeobisnuite&, testing::ManualExecutor& executor, const std::string& text) {
                // A new panel for every text, so that no message or open form is left from the
                // previous one.
                PanouCatalog panou(configuratie, executor);
                panou.incarca();
                executor.runAll();
                panou.adauga();
                for (const auto& [cheie, valoare] : valori) {
                    panou.seteazaCamp(cheie, valoare == "*" ? text : valoare);
                }
                panou.salveaza();
                executor.runAll();
                // The form either closed, which means it was saved, or there is a message. An open
                // form with no message would leave the user without an answer.
                EXPECT_TRUE(panou.mesaj().has_value() || !panou.formularDeschis());
            };
    };
    const std::string cat = std::to_string(categorie);
    const std::vector<Camp> campuri = {
        {"product name", catalog(configuratieProduse(), {{"nume", "*"},
                                                         {"categorie_id", cat},
                                                         {"pret", "12,50"},
                                                         {"cota_tva", "11"},
                                                         {"pozitie", "1"}})},
        {"product price", catalog(configuratieProduse(), {{"nume", "Supă"},
                                                          {"categorie_id", cat},
                                                          {"pret", "*"},
                                                          {"cota_tva", "11"},
                                                          {"pozitie", "1"}})},
        {"product position", catalog(configuratieProduse(), {{"nume", "Supă"},
                                                             {"categorie_id", cat},
                                                             {"pret", "12,50"},
                                                             {"cota_tva", "11"},
                                                             {"pozitie", "*"}})},
        {"category name", catalog(configuratieCategorii(),
                                  {{"nume", "*"}, {"culoare", "#2B6CB0"}, {"pozitie", "0"}})},
        {"table name",
         catalog(configuratieMese(), {{"nume", "*"}, {"zona", "Salon"}, {"pozitie", "0"}})},
        {"table zone",
         catalog(configuratieMese(), {{"nume", "Masa X"}, {"zona", "*"}, {"pozitie", "0"}})},
        {"settings",
         [](IntrariNeobisnuite&, testing::ManualExecutor& executor, const std::string& text) {
             PanouSetari panou(executor);
             panou.incarca();
             executor.runAll();
             for (PanouSetari::Camp camp :
                  {PanouSetari::ImprimantaBucatarie, PanouSetari::ImprimantaNote,
                   PanouSetari::FolderBonFiscal}) {
                 // All three fields get the same text, so the address used for the test ticket
                 // below is the odd one too.
                 panou.seteazaText(camp, text);
             }
             panou.salveaza();
             executor.runAll();
             // A test ticket to such an address is refused with a message, never sent.
             panou.trimiteBonDeTest(PanouSetari::ImprimantaBucatarie);
             executor.runAll();
             // Holds for blank texts as well: those strip to an empty address, which is answered
             // with a message at once.
             EXPECT_TRUE(panou.mesaj().has_value());
             EXPECT_FALSE(panou.ocupat());
         }},
        {"ingredient name",
         [](IntrariNeobisnuite&, testing::ManualExecutor& executor, const std::string& text) {
             PanouStoc panou(executor);
             panou.incarca();
             executor.runAll();
             panou.adauga();
             panou.seteazaNume(text);
             panou.seteazaUm("kg");
             panou.salveaza();
             executor.runAll();
         }},
        {"stock adjustment",
         [ingredient](IntrariNeobisnuite&, testing::ManualExecutor& executor,
                      const std::string& text) {
             PanouStoc panou(executor);
             panou.incarca();
             executor.runAll();
             panou.ajusteaza(ingredient);
             panou.seteazaCantitate(text);
             panou.aplica();
             executor.runAll();
         }},
        {"goods receipt",
         [ingredient](IntrariNeobisnuite&, testing::ManualExecutor& executor,
                      const std::string& text) {
             // The text in each field in turn, the others valid.
             for (int camp = 0; camp < 4; ++camp) {
                 // Each of the four rounds uses its own panel, so exactly one field is odd at a
                 // time: 0 is the number, 1 the supplier, 2 the quantity and 3 the price. With the
                 // text "-0,001" in round 2, only the quantity can be the reason for a refusal.
                 PanouNir panou(executor);
                 panou.incarca();
                 executor.runAll();
                 panou.seteazaNumar(camp == 0 ? text : "F-1");
                 panou.seteazaFurnizor(camp == 1 ? text : "Furnizor");
                 panou.alegeIngredient(0, ingredient);
                 panou.seteazaCantitate(0, camp == 2 ? text : "1,5");
                 panou.seteazaPret(0, camp == 3 ? text : "4,20");
                 panou.salveaza();
                 executor.runAll();
                 // Saved or refused, the panel must not be left in its saving state, even when the
                 // write fails.
                 EXPECT_FALSE(panou.salvareInCurs());
             }
         }},
        {"recipe quantity",
         [produs, ingredient](IntrariNeobisnuite&, testing::ManualExecutor& executor,
                              const std::string& text) {
             PanouRetete panou(executor);
             panou.incarca();
             executor.runAll();
             panou.alegeProdus(produs);
             // Drained before the ingredient is chosen, so that any work started by picking the
             // product is finished by then.
             executor.runAll();
             panou.alegeIngredient(ingredient);
             panou.seteazaCantitate(text);
             panou.adauga();
             executor.runAll();
         }},
    };

    for (const Camp& camp : campuri) {
        for (const std::string& text : intrari()) {
            // By default dump throws on bytes that are not UTF-8, and one of the texts has such
            // bytes. The replace handler puts a substitute character there, and the label is cut
            // to 60 bytes to stay readable.
            const std::string ce =
                camp.nume + ": " +
                json(text).dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 60);
            ASSERT_NO_THROW(camp.scrie(*this, executor_, text)) << ce;
            // Checked after every single text and not once at the end, so a broken rule is
            // reported with the field and text that first caused it.
            verificaReguli(ce);
        }
    }
    // A name that keeps the rules is stored whole, however long.
    EXPECT_EQ(select("SELECT COUNT(*) AS n FROM produse WHERE nume = $1",
                     json::array({std::string(100000, 'A')}))
                  .at(0)
                  .at("n"),
              1);
}

}  // namespace
}  // namespace velmora
