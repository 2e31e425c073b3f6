/*
 * Drives the catalog panel without any widgets, in its product, category and table configurations,
 * and checks both its visible state and the rows it leaves in the database. The fixture pairs a
 * fresh demo database with an executor that holds jobs until told to run them. A load, a save or a
 * toggle therefore takes effect only after `runAll()`, and the tests use the gap to look at what
 * is still waiting. Broken form rules are the exception: `salveaza()` reports them at once and
 * queues nothing.
 */
#include "ui/backoffice/panou_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panouri_catalog.h"

namespace velmora {
namespace {

using nlohmann::json;

// The host is declared before the executor, so it is destroyed after it. Panels are locals of the
// tests and are gone before either.
class PanouCatalogTest : public ::testing::Test {
  protected:
    // A tab shown on the demo database, its first read answered.
    std::unique_ptr<PanouCatalog> panou(ConfiguratieCatalog configuratie) {
        auto p = std::make_unique<PanouCatalog>(std::move(configuratie), executor_);
        p->incarca();
        executor_.runAll();
        return p;
    }

    // Gives the first row, or a null json when there is none; calling `at()` on that null throws,
    // so a missing row fails the test instead of passing unnoticed. Queries that may match several
    // rows need an ORDER BY to say which one is meant.
    json rand(const std::string& query, const json& valori = json::array()) {
        const json randuri = bazaDeDate().select(query, valori);
        return randuri.empty() ? json() : randuri.at(0);
    }

    // The table name is pasted into the SQL, as a parameter cannot stand for one.
    std::int64_t numar(const std::string& tabel) {
        return rand("SELECT COUNT(*) AS n FROM " + tabel).at("n").get<std::int64_t>();
    }

    void completeaza(PanouCatalog& p, const Formular& valori) {
        for (const auto& [cheie, valoare] : valori) {
            p.seteazaCamp(cheie, valoare);
        }
    }

    // Returned as text because that is how the form holds a category id. Inactive categories are
    // skipped, since the form does not offer them.
    std::string primaCategorieActiva() {
        return std::to_string(
            rand("SELECT id FROM categorii WHERE activ = 1 ORDER BY pozitie").at("id").get<int>());
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
};

TEST_F(PanouCatalogTest, NewFormsOpenWithTheirDefaults) {
    auto produse = panou(configuratieProduse());
    produse->adauga();
    EXPECT_EQ(produse->titluFormular(), "Produs nou");
    // The whole form is compared, so a field added to the configuration or dropped from it fails
    // here too. Category and price start empty and have to be filled in before a product can be
    // saved.
    EXPECT_EQ(produse->formular(), (Formular{{"nume", ""},
                                             {"categorie_id", ""},
                                             {"pret", ""},
                                             {"cota_tva", "11"},
                                             {"pozitie", "0"}}));

    auto categorii = panou(configuratieCategorii());
    categorii->adauga();
    EXPECT_EQ(
        categorii->formular(),
        (Formular{{"nume", ""}, {"culoare", "#2B6CB0"}, {"pozitie", "0"}, {"statie_id", ""}}));

    auto mese = panou(configuratieMese());
    mese->adauga();
    EXPECT_EQ(mese->titluFormular(), "Masă nouă");
    EXPECT_EQ(mese->formular(), (Formular{{"nume", ""}, {"zona", "Salon"}, {"pozitie", "0"}}));
}

// Mends one field at a time, so each message shows which rule comes next: name, then category,
// then price. The forbidden character is tried last, with everything else valid.
TEST_F(PanouCatalogTest, ProductRulesReportTheFirstBrokenOneAndKeepTheForm) {
    auto p = panou(configuratieProduse());
    const std::int64_t inainte = numar("produse");
    p->adauga();

    // No `runAll()` follows, because the message has to be there as soon as the call returns.
    p->salveaza();
    EXPECT_EQ(p->mesaj(), "Numele produsului e obligatoriu.");
    p->seteazaCamp("nume", " \t ");
    p->salveaza();
    EXPECT_EQ(p->mesaj(), "Numele produsului e obligatoriu.") << "blanks only count as empty";

    p->seteazaCamp("nume", "Supă");
    p->salveaza();
    EXPECT_EQ(p->mesaj(), "Alege o categorie.");

    p->seteazaCamp("categorie_id", primaCategorieActiva());
    // Covers an empty price, zero in two spellings, a negative one, three decimals, and a point
    // used to group thousands.
    for (const char* pret : {"", "0", "0,00", "-5", "32,505", "1.000,50"}) {
        p->seteazaCamp("pret", pret);
        p->salveaza();
        EXPECT_EQ(p->mesaj(), "Preț invalid. Exemplu: 32,50") << pret;
        EXPECT_TRUE(p->formularDeschis());
        EXPECT_EQ(p->formular().at("pret"), pret) << "what was typed stays";
    }
    p->seteazaCamp("nume", "Supă | dublă");
    p->seteazaCamp("pret", "12");
    p->salveaza();
    EXPECT_EQ(p->mesaj(), "Denumirea nu poate conține caracterul „|”.");

    // The row count alone would not prove it: a write still waiting in the executor would leave
    // the count unchanged as well.
    EXPECT_EQ(executor_.pendingJobs(), 0u) << "a broken rule writes nothing";
    EXPECT_EQ(numar("produse"), inainte);
}

TEST_F(PanouCatalogTest, SavedProductIsStrippedPricedInBaniAndListedAgain) {
    auto p = panou(configuratieProduse());
    // Taken after the first read, so a larger number later can only come from the list being read
    // again after the save.
    const std::uint64_t versiune = p->versiuneLista();
    p->adauga();
    // The name ends in an ordinary space followed by a no-break space, and both must go. The price
    // uses a point and a single decimal: "32.5" is 32 lei and 50 bani, stored as 3250.
    completeaza(*p, {{"nume", "  Supă de linte \u00a0"},
                     {"categorie_id", primaCategorieActiva()},
                     {"pret", "32.5"},
                     {"cota_tva", "21"},
                     {"pozitie", "7"}});
    p->salveaza();
    executor_.runAll();

    EXPECT_FALSE(p->formularDeschis());
    EXPECT_FALSE(p->mesaj().has_value());
    EXPECT_GT(p->versiuneLista(), versiune);
    // The highest id is the row just inserted.
    const json scris = rand("SELECT * FROM produse ORDER BY id DESC");
    EXPECT_EQ(scris.at("nume"), "Supă de linte");
    EXPECT_EQ(scris.at("pret_bani"), 3250);
    EXPECT_EQ(scris.at("cota_tva"), 21);
    EXPECT_EQ(scris.at("pozitie"), 7);
    EXPECT_EQ(scris.at("activ"), 1);
    EXPECT_EQ(std::to_string(scris.at("categorie_id").get<int>()), primaCategorieActiva());
    // The list holds every product, inactive ones included, so its size equals the table's count.
    EXPECT_EQ(p->randuri().size(), static_cast<std::size_t>(numar("produse")));
}

TEST_F(PanouCatalogTest, PositionIsTheLeadingInteger) {
    auto p = panou(configuratieMese());
    // Reading stops at the first character that cannot continue the number: "12abc" gives 12 and
    // "5.9" gives 5. Blanks and a sign may come before the digits, so "  +4 " gives 4, and text
    // with no leading digits gives 0 rather than an error.
    const std::vector<std::pair<std::string, int>> cazuri = {
        {"abc", 0}, {"", 0}, {"12abc", 12}, {"-3", -3}, {"  +4 ", 4}, {"5.9", 5}};
    for (const auto& [text, asteptat] : cazuri) {
        // The zone is not typed, so its default "Salon" satisfies the zone rule. Each save is
        // answered before the next form opens, which keeps the highest id on the row under test.
        p->adauga();
        completeaza(*p, {{"nume", "Masa " + text}, {"pozitie", text}});
        p->salveaza();
        executor_.runAll();
        EXPECT_EQ(rand("SELECT pozitie FROM mese ORDER BY id DESC").at("pozitie"), asteptat)
            << "'" << text << "'";
    }
}

TEST_F(PanouCatalogTest, TableRulesAndStrippedNameAndZone) {
    auto p = panou(configuratieMese());
    p->adauga();
    completeaza(*p, {{"nume", "Masa 20"}, {"zona", "   "}});
    p->salveaza();
    EXPECT_EQ(p->mesaj(), "Zona e obligatorie (ex. Salon, Terasă).");
    // The zone is still blank at this point, so getting the name's message shows that the name
    // rule is checked before the zone rule.
    p->seteazaCamp("nume", "");
    p->salveaza();
    EXPECT_EQ(p->mesaj(), "Numele mesei e obligatoriu.");

    completeaza(*p, {{"nume", " Masa 20 "}, {"zona", "\tTerasă "}});
    p->salveaza();
    executor_.runAll();
    const json scris = rand("SELECT nume, zona FROM mese ORDER BY id DESC");
    EXPECT_EQ(scris.at("nume"), "Masa 20");
    EXPECT_EQ(scris.at("zona"), "Terasă");
}

// A round trip through the form's text fields must not lose anything: every product is opened,
// saved untouched and compared with its earlier row.
TEST_F(PanouCatalogTest, EditingAndSavingUnchangedWritesBackEveryProductAsItWas) {
    const std::string coloane =
        "SELECT id, categorie_id, nume, pret_bani, cota_tva, pozitie, activ "
        "FROM produse ORDER BY id";
    // One product filed under a category that is no longer active keeps it.
    const json produs = rand("SELECT id, categorie_id FROM produse ORDER BY id");
    bazaDeDate().execute("UPDATE categorii SET activ = 0 WHERE id = $1",
                         json::array({produs.at("categorie_id")}));
    // 705 bani is shown as "7,05", and the zero after the comma has to survive the way back: read
    // as 7,5 it would become 750. The blanks around the name set up the one difference expected at
    // the end.
    bazaDeDate().execute("UPDATE produse SET pret_bani = 705, nume = ' x ' WHERE id = $1",
                         json::array({produs.at("id")}));
    // Read after both updates, so they belong to the expected state.
    const json inainte = bazaDeDate().select(coloane);

    auto p = panou(configuratieProduse());
    // Goes through the table's rows and not the panel's list, so a product the panel failed to
    // load would be caught by the assertion that its form opened.
    for (const json& r : inainte) {
        p->editeaza(r.at("id").get<std::int64_t>());
        ASSERT_TRUE(p->formularDeschis());
        EXPECT_EQ(p->titluFormular(), "Editează produs");
        p->salveaza();
        executor_.runAll();
        ASSERT_FALSE(p->formularDeschis()) << r.dump() << " " << p->mesaj().value_or("");
    }
    // Ordered by id like the first query, so element 0 is the product altered above.
    json dupa = bazaDeDate().select(coloane);
    dupa[0]["nume"] = " x ";  // the one name stored with blanks is written back stripped
    EXPECT_EQ(rand(coloane).at("nume"), "x");
    EXPECT_EQ(dupa, inainte);
}

TEST_F(PanouCatalogTest, InactiveCategoryIsNotOfferedButIsNamedInTheList) {
    const json categorie = rand("SELECT id, nume FROM categorii ORDER BY pozitie");
    bazaDeDate().execute("UPDATE categorii SET activ = 0 WHERE id = $1",
                         json::array({categorie.at("id")}));
    auto p = panou(configuratieProduse());
    // Relies on the category being the second field of the product configuration.
    const Camp& camp = p->configuratie().campuri.at(1);
    const std::vector<Optiune> optiuni = p->optiuni(camp);
    ASSERT_FALSE(optiuni.empty());
    EXPECT_EQ(optiuni[0].text, "alege…");
    EXPECT_FALSE(optiuni[0].selectabila);
    // The totals match because one category drops out and the "alege…" entry comes in: with 5
    // categories, 4 are offered and the extra entry makes 5 again. This needs all the others to be
    // active.
    EXPECT_EQ(optiuni.size(), static_cast<std::size_t>(numar("categorii")))
        << "every category but the inactive one, after \"alege…\"";
    for (const Optiune& o : optiuni) {
        EXPECT_NE(o.valoare, std::to_string(categorie.at("id").get<int>()));
    }

    // Any product of the switched-off category will do; if there were none, `at()` would throw on
    // the null row.
    const std::int64_t produs =
        rand("SELECT id FROM produse WHERE categorie_id = $1", json::array({categorie.at("id")}))
            .at("id");
    const auto& randuri = p->randuri();
    const auto gasit = std::find_if(randuri.begin(), randuri.end(),
                                    [produs](const RandCatalog& r) { return r.id == produs; });
    ASSERT_NE(gasit, randuri.end());
    // The name is still found although the category is inactive; "?" is kept for one that is not
    // in the list at all.
    EXPECT_EQ(gasit->celule.at(1).text, categorie.at("nume"));
}

// The row builders are plain functions of a record, so no panel or read is needed.
TEST_F(PanouCatalogTest, RowCellsOfEachTab) {
    // Category 999 is not in the list passed along, which holds only id 1. The price of 705 bani
    // must come out with two decimals.
    const std::vector<Celula> celule =
        randProdus({1, 999, "Apă", 705, 21, 0, 1}, {{1, "Pizza", "#c05621", 3, 1}}).celule;
    ASSERT_EQ(celule.size(), 4u);
    EXPECT_EQ(celule[0].text, "Apă");
    EXPECT_EQ(celule[0].stil, "rand-nume");
    EXPECT_EQ(celule[1].text, "?") << "a category missing from the list";
    EXPECT_EQ(celule[2].text, "TVA 21%");
    EXPECT_EQ(celule[3].text, "7,05 lei");
    EXPECT_EQ(celule[3].stil, "rand-suma");

    const std::vector<Celula> cat = randCategorie({1, "Pizza", "#c05621", 3, 1}).celule;
    ASSERT_EQ(cat.size(), 3u);
    EXPECT_EQ(cat[0].stil, "pastila-culoare");
    EXPECT_EQ(cat[0].culoare, "#c05621");
    EXPECT_EQ(cat[2].text, "poziția 3");

    // A free table has two cells; setting the open order's id changes what the last cell says.
    RandMasa masa{1, "Masa 1", "Bar", 1, 1, std::nullopt, 0};
    EXPECT_EQ(randMasa(masa).celule.size(), 2u);
    masa.comanda_deschisa_id = 4;
    EXPECT_EQ(randMasa(masa).celule.back().text, "comandă deschisă");
}

TEST_F(PanouCatalogTest, ColourIsWrittenBackAsReadWhenUntouched) {
    // Mixed case makes any normalising of the colour visible. The name is changed as well, so the
    // save has a real difference to write.
    bazaDeDate().execute("UPDATE categorii SET culoare = '#AbCdEf' WHERE id = 1");
    auto p = panou(configuratieCategorii());
    p->editeaza(1);
    EXPECT_EQ(p->formular().at("culoare"), "#AbCdEf");
    p->seteazaCamp("nume", "Redenumită");
    p->salveaza();
    executor_.runAll();
    EXPECT_EQ(rand("SELECT culoare, nume FROM categorii WHERE id = 1"),
              (json{{"culoare", "#AbCdEf"}, {"nume", "Redenumită"}}));
}

TEST_F(PanouCatalogTest, ToggleMovesTheRowDownAndBack) {
    auto p = panou(configuratieProduse());
    // The list keeps active rows first and inactive ones at the end, so its first row, once
    // switched off, has to turn up last.
    const std::int64_t id = p->randuri().at(0).id;
    p->comuta(id);
    executor_.runAll();
    EXPECT_EQ(p->randuri().back().id, id);
    EXPECT_FALSE(p->randuri().back().activ);

    p->editeaza(id);  // an inactive row can still be edited
    EXPECT_TRUE(p->formularDeschis());
    p->comuta(id);
    executor_.runAll();
    EXPECT_EQ(rand("SELECT activ FROM produse WHERE id = $1", json::array({id})).at("activ"), 1);
    EXPECT_TRUE(p->formularDeschis()) << "a toggle leaves the form alone";
}

TEST_F(PanouCatalogTest, TableWithAnOpenOrderIsNotDeactivated) {
    auto p = panou(configuratieMese());
    // A copy, because the list this row comes from is replaced by later reads.
    const RandCatalog masa = p->randuri().at(0);
    const std::int64_t id = masa.id;
    // Only the table is named; the other columns take their defaults, which leave the order open.
    // The panel read its list before this row existed, so the refusal cannot come from what that
    // list showed.
    bazaDeDate().execute("INSERT INTO comenzi (masa_id) VALUES ($1)", json::array({id}));
    const std::uint64_t versiune = p->versiuneLista();

    p->comuta(id);
    executor_.runAll();
    const std::string refuz =
        "„" + masa.nume + "\" are o comandă deschisă — încaseaz-o înainte s-o dezactivezi.";
    EXPECT_EQ(p->mesaj(), refuz);
    EXPECT_TRUE(p->mesajDeasupraListei());
    EXPECT_EQ(p->versiuneLista(), versiune) << "a refusal does not read the list again";
    EXPECT_EQ(rand("SELECT activ FROM mese WHERE id = $1", json::array({id})).at("activ"), 1);

    // Activation never looks at orders, even for a table that somehow has one open.
    bazaDeDate().execute("UPDATE mese SET activ = 0 WHERE id = $1", json::array({id}));
    // The table was switched off directly in the database, so the panel has to read it again to
    // see it as inactive; the next toggle is then an activation.
    p->incarca();
    executor_.runAll();
    p->comuta(id);
    executor_.runAll();
    EXPECT_EQ(rand("SELECT activ FROM mese WHERE id = $1", json::array({id})).at("activ"), 1);
    EXPECT_FALSE(p->mesaj().has_value()) << "a toggle that went through clears the message";
}

TEST_F(PanouCatalogTest, TablesTabShowsAMessageLeftByCancelAboveTheList) {
    auto p = panou(configuratieMese());
    p->adauga();
    // Saving the empty form breaks the name rule, which leaves a message without any job to run.
    p->salveaza();
    EXPECT_TRUE(p->mesajInFormular());
    EXPECT_FALSE(p->mesajDeasupraListei());
    // Cancelling closes the form but keeps the message. On this tab it then moves above the list,
    // and opening the next form clears it.
    p->renunta();
    EXPECT_FALSE(p->formularDeschis());
    EXPECT_EQ(p->mesaj(), "Numele mesei e obligatoriu.");
    EXPECT_TRUE(p->mesajDeasupraListei());
    p->adauga();
    EXPECT_FALSE(p->mesaj().has_value());

    // The other tabs keep a rule message to the form box.
    auto produse = panou(configuratieProduse());
    produse->adauga();
    produse->salveaza();
    produse->renunta();
    EXPECT_TRUE(produse->mesaj().has_value());
    EXPECT_FALSE(produse->mesajDeasupraListei());
}

TEST_F(PanouCatalogTest, FailingWriteShowsTheHostMessageAndKeepsTheForm) {
    // Aborts inserts into this one table, so reading the list still works and only the save fails.
    bazaDeDate().execute(
        "CREATE TRIGGER blocheaza BEFORE INSERT ON categorii BEGIN SELECT RAISE(ABORT, "
        "'scriere blocata'); END");
    auto p = panou(configuratieCategorii());
    p->adauga();
    p->seteazaCamp("nume", "Deserturi");
    p->salveaza();
    executor_.runAll();
    ASSERT_TRUE(p->mesaj().has_value());
    // Looks for the trigger's own text inside the message, leaving the wording around it free.
    EXPECT_NE(p->mesaj()->find("scriere blocata"), std::string::npos) << *p->mesaj();
    EXPECT_TRUE(p->formularDeschis());
    EXPECT_EQ(p->formular().at("nume"), "Deserturi");

    // Without a form the failure still shows, above the list.
    p->renunta();
    EXPECT_TRUE(p->mesajDeasupraListei());
}

TEST_F(PanouCatalogTest, SecondTapOnSaveWritesOnce) {
    auto p = panou(configuratieMese());
    const std::int64_t inainte = numar("mese");
    p->adauga();
    p->seteazaCamp("nume", "Masa nouă");
    p->salveaza();
    // Called before the first save has run, so both taps meet the same open form; one new row
    // shows that the second was ignored.
    p->salveaza();
    executor_.runAll();
    EXPECT_EQ(numar("mese"), inainte + 1);

    // A form opened while a save runs stays open when that save answers.
    p->adauga();
    p->seteazaCamp("nume", "Prima");
    p->salveaza();
    p->adauga();
    // The answer to "Prima" arrives while a newer form is open. Closing whatever form is open at
    // that moment would throw away what the user has begun to type.
    executor_.runAll();
    EXPECT_TRUE(p->formularDeschis());
    EXPECT_EQ(p->titluFormular(), "Masă nouă");
}

}  // namespace
}  // namespace velmora
