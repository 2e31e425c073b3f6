// The audit log as the terminals write it, on the run's engine: each event chained to the one
// before by the database's own statements, the log and its head refusing every change but an
// append, the back office's changes each telling what they changed, in their own transaction.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "domain/baza_sql.h"
#include "domain/catalog/operatii_catalog.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/inventar/ingrediente.h"
#include "domain/inventar/nir.h"
#include "domain/inventar/retete.h"
#include "domain/jurnal/verifica_jurnal.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "host/terminal_name.h"
#include "store/sha256_hex.h"
#include "support/failing_statements.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using testing::TestHost;

// Looked for as a substring of the error, because the engine may wrap the text raised in the
// database in words of its own. If the wording changes in the database, it has to change here too.
constexpr char kRefuzat[] = "Jurnalul de audit nu poate fi modificat.";

json select(const std::string& query, const json& values = json::array()) {
    return bazaDeDate().select(query, values);
}

// Ordered by secventa, so back() is the newest event and, in a fresh database, index i holds the
// event with secventa i + 1. The tests below rely on both.
json jurnal() {
    return select("SELECT * FROM jurnal_audit ORDER BY secventa");
}

// The terminal name and the person logged in, for one test.
class JurnalAudit : public ::testing::Test {
  protected:
    // Runs after host_ is constructed and before the test body, so the events a test writes carry
    // "casa-1" in their terminal column.
    void SetUp() override { setenv(host::kTerminalVariable, "casa-1", 1); }
    void TearDown() override {
        // The variable, the person logged in and the login switch belong to the whole process, not
        // to host_. Left set, they would reach the next test run in the same process and change
        // its actor or its rights.
        unsetenv(host::kTerminalVariable);
        seteazaUtilizator(std::nullopt);
        seteazaAutentificareActiva(false);
    }

    // GoogleTest builds a new fixture for each test, so each one starts with its own host and the
    // numbering of events starts again at 1.
    TestHost host_;
};

TEST_F(JurnalAudit, TheLogAndItsHeadRefuseEveryChangeButAnAppend) {
    scrieEveniment({.actiune = "proba", .entitate = "test", .entitateId = "1"});
    scrieEveniment({.actiune = "proba", .entitate = "test", .entitateId = "2"});
    // Taken after two appends and before the refused statements. The log and its head are kept
    // together, so that a change to either one shows in the final comparison.
    const json inainte = {jurnal(), select("SELECT * FROM jurnal_audit_cap")};

    // The head cases cover a step back, a reset, a new hash with the same secventa, a jump of two,
    // and a step of one that also changes the id. The last one shows that moving secventa forward
    // by one is not enough to pass for an append.
    std::vector<std::string> refuzate = {
        "UPDATE jurnal_audit SET motiv = 'altul' WHERE secventa = 1",
        "UPDATE jurnal_audit SET secventa = 3 WHERE secventa = 2",
        "DELETE FROM jurnal_audit WHERE secventa = 2",
        "DELETE FROM jurnal_audit",
        "UPDATE jurnal_audit_cap SET secventa = secventa - 1",
        "UPDATE jurnal_audit_cap SET secventa = 0, hash = ''",
        "UPDATE jurnal_audit_cap SET hash = 'altul'",
        "UPDATE jurnal_audit_cap SET secventa = secventa + 2",
        "UPDATE jurnal_audit_cap SET id = 2, secventa = secventa + 1",
        "DELETE FROM jurnal_audit_cap",
    };
    // SQLite has no TRUNCATE statement and would answer with a syntax error instead of the
    // expected text. On PostgreSQL it needs cases of its own, since row triggers for DELETE do not
    // fire on TRUNCATE.
    if (TestHost::onPostgres()) {
        refuzate.push_back("TRUNCATE jurnal_audit");
        refuzate.push_back("TRUNCATE jurnal_audit_cap");
    }
    for (const std::string& instructiune : refuzate) {
        SCOPED_TRACE(instructiune);
        try {
            bazaDeDate().execute(instructiune);
            // A non-fatal failure, so the remaining statements are still tried and the
            // SCOPED_TRACE above names the one that went through.
            ADD_FAILURE() << "the change went through";
        } catch (const HostError& eroare) {
            // Any HostError is not enough: a misspelt column or table would raise one too. The
            // text shows that the refusal came from the log's own protection.
            EXPECT_NE(std::string(eroare.what()).find(kRefuzat), std::string::npos)
                << eroare.what();
        }
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // a third macro argument.
    EXPECT_EQ((json{jurnal(), select("SELECT * FROM jurnal_audit_cap")}), inainte);
    EXPECT_TRUE(verificaJurnalul().intact);
}

TEST_F(JurnalAudit, EachEventKeepsWhatItWasGivenAndTheChainCoversIt) {
    // The login switch stays off in this test, yet the person set here is still recorded: each row
    // below expects actor_id 4.
    seteazaUtilizator(Utilizator{.id = 4, .nume = "Ana", .rol = "administrator", .drepturi = {}});
    struct Caz {
        EvenimentAudit eveniment;
        json randul;  // the columns it is read back with
    };
    // Three events: one with only the required fields, whose other columns must read back as null;
    // one with all fields, holding quotes, a tab and diacritics; and one with a broken byte. The
    // inainte and dupa values are expected as compact JSON text, not as objects. The "a\xff"
    // literal is split before the "b" because a hex escape takes every hex digit after it, and b
    // is one.
    const std::vector<Caz> cazuri = {
        {{.actiune = "proba", .entitate = "test"},
         {{"actor_id", 4},
          {"aprobator_id", nullptr},
          {"entitate_id", nullptr},
          {"inainte", nullptr},
          {"dupa", nullptr},
          {"motiv", nullptr}}},
        {{.actiune = "produs_salvat",
          .entitate = "produs",
          .entitateId = "12",
          .inainte = json{{"nume", "Ciorbă \"de burtă\""}, {"pret_bani", 2150}},
          .dupa = json{{"nume", "Ciorbă de burtă"}, {"pret_bani", 2300}},
          .motiv = "Scumpire\tde toamnă ⟨ok⟩",
          .aprobatorId = 9},
         {{"actor_id", 4},
          {"aprobator_id", 9},
          {"entitate_id", "12"},
          {"inainte", R"({"nume":"Ciorbă \"de burtă\"","pret_bani":2150})"},
          {"dupa", R"({"nume":"Ciorbă de burtă","pret_bani":2300})"},
          {"motiv", "Scumpire\tde toamnă ⟨ok⟩"}}},
        // Bytes that are not UTF-8 are stored as what the chain covers, the replacement mark.
        {{.actiune = "proba",
          .entitate = "test",
          .motiv = std::string("a\xff"
                               "b")},
         {{"actor_id", 4},
          {"aprobator_id", nullptr},
          {"entitate_id", nullptr},
          {"inainte", nullptr},
          {"dupa", nullptr},
          {"motiv",
           "a\xEF\xBF\xBD"
           "b"}}},
    };
    for (const Caz& caz : cazuri) {
        scrieEveniment(caz.eveniment);
    }
    // A row the same transaction inserts is named by the id it got.
    salveazaCategorie({"Supe", "#336699", 8}, std::nullopt);

    const json randuri = jurnal();
    // Fatal on purpose: the loop and the checks after it index into randuri, which must hold the
    // three cases and the category's event, four rows in all.
    ASSERT_EQ(randuri.size(), cazuri.size() + 1);
    for (std::size_t i = 0; i < cazuri.size(); ++i) {
        SCOPED_TRACE(i);
        // Numbering starts at 1 and leaves no gap, so the case at index 0 must have secventa 1.
        EXPECT_EQ(randuri[i]["secventa"], i + 1);
        EXPECT_EQ(randuri[i]["terminal"], "casa-1");
        EXPECT_EQ(randuri[i]["actiune"], cazuri[i].eveniment.actiune);
        for (const auto& [coloana, valoare] : cazuri[i].randul.items()) {
            EXPECT_EQ(randuri[i][coloana], valoare) << coloana;
        }
    }
    // The category inserted last has the highest id. entitate_id is text, hence the to_string
    // before the comparison.
    const json categorie = select("SELECT MAX(id) AS id FROM categorii").at(0).at("id");
    EXPECT_EQ(randuri.back()["entitate_id"], std::to_string(categorie.get<std::int64_t>()));

    // The rule itself, pinned once: the first row's hash over the compact array of its columns.
    const json& primul = randuri[0];
    // The hashed text for this row has its secventa, 1, between two bars and then the array. The
    // array holds the moment, the terminal, actor 4, a null approver, the action and the entity,
    // then four nulls for the columns the event left out. The moment is read back from the row
    // because it differs at each run. A change in column order, spacing or null handling breaks
    // this check, and would also stop rows already written from verifying.
    EXPECT_EQ(primul["hash"],
              store::sha256Hex("|1|[\"" + primul["moment"].get<std::string>() +
                               "\",\"casa-1\",4,null,\"proba\",\"test\",null,null,null,null]"));
    const store::AuditVerdict verdict = verificaJurnalul();
    EXPECT_TRUE(verdict.intact) << verdict.message;
    EXPECT_EQ(verdict.message, "4 rânduri intacte");
}

// One back-office change: what it does, and what its event must say.
struct Schimbare {
    // Only a label for SCOPED_TRACE, so that a failure names the change it belongs to.
    std::string nume;
    std::function<void()> fa;
    std::string actiune;
    std::string entitate;
    std::string entitateId;  // "" for the row the change inserts
    std::string randul;      // the row by id ($1), compared with inainte and dupa; "" for none
    json dupa = nullptr;     // the event's dupa when it is not a row
};

// The columns in these queries must be exactly the keys the event stores in inainte, because that
// comparison is for full equality. For dupa, the row may have more columns than the event names.
const char kProdus[] =
    "SELECT id, categorie_id, nume, pret_bani, cota_tva, pozitie, activ FROM produse WHERE id = $1";
const char kCategorie[] =
    "SELECT id, nume, culoare, pozitie, activ, statie_id FROM categorii WHERE id = $1";
const char kMasa[] = "SELECT id, nume, zona, pozitie, activ FROM mese WHERE id = $1";
const char kIngredient[] = "SELECT id, nume, um, stoc, activ FROM ingrediente WHERE id = $1";

// The changes run in this order on one database and build on each other. Ingredient 1 is renamed,
// then deactivated, and the adjustment, the NIR and the recipe line still use it afterwards.
// Moving an entry can therefore change what the later ones find. The list is built anew at each
// call, so tests share no state through it.
std::vector<Schimbare> schimbari() {
    return {
        {"ProdusNou",
         [] {
             salveazaProdus({1, "Limonadă", 1250, 21, 6}, std::nullopt);
         },
         "produs_salvat", "produs", "", kProdus},
        {"ProdusEditat",
         [] {
             salveazaProdus({1, "Pizza mare", 3900, 11, 1}, 1);
         },
         "produs_salvat", "produs", "1", kProdus},
        {"ProdusDezactivat", [] { seteazaProdusActiv(2, false); }, "produs_activ", "produs", "2",
         kProdus},
        {"CategorieNoua",
         [] {
             salveazaCategorie({"Supe", "#336699", 8}, std::nullopt);
         },
         "categorie_salvata", "categorie", "", kCategorie},
        {"CategorieEditata",
         [] {
             salveazaCategorie({"Pizzerie", "#111111", 1}, 1);
         },
         "categorie_salvata", "categorie", "1", kCategorie},
        {"CategorieDezactivata", [] { seteazaCategorieActiva(3, false); }, "categorie_activa",
         "categorie", "3", kCategorie},
        {"MasaNoua",
         [] {
             salveazaMasa({"Terasa 5", "Terasa", 15}, std::nullopt);
         },
         "masa_salvata", "masa", "", kMasa},
        {"MasaDezactivata", [] { seteazaMasaActiva(4, false); }, "masa_activa", "masa", "4", kMasa},
        {"Setare", [] { scrieSetare(kFolderBonFiscal, "/srv/bonuri"); }, "setare", "setare",
         kFolderBonFiscal, "", json{{"cheie", kFolderBonFiscal}, {"valoare", "/srv/bonuri"}}},
        {"IngredientNou", [] { salveazaIngredient("Zahăr", "kg", std::nullopt); },
         "ingredient_salvat", "ingredient", "", kIngredient},
        {"IngredientEditat", [] { salveazaIngredient("Făină 000", "kg", 1); }, "ingredient_salvat",
         "ingredient", "1", kIngredient},
        {"IngredientDezactivat", [] { seteazaIngredientActiv(1, false); }, "ingredient_activ",
         "ingredient", "1", kIngredient},
        {"Ajustare", [] { ajusteazaStoc(1, -1.5, kReferintaAjustare); }, "ajustare_stoc",
         "ingredient", "1", "", json{{"cantitate", -1.5}, {"referinta", kReferintaAjustare}}},
        {"Nir",
         [] {
             salveazaNir("77", "Furnizor SRL", {{1, 2.5, 400}, {1, 1, 0}});
         },
         "nir", "nir", "", "",
         json{{"numar", "77"},
              {"furnizor", "Furnizor SRL"},
              {"linii",
               {{{"ingredient_id", 1}, {"cantitate", 2.5}, {"pret_unitar_bani", 400}},
                {{"ingredient_id", 1}, {"cantitate", 1}, {"pret_unitar_bani", 0}}}}}},
        {"Reteta", [] { seteazaLinieReteta(1, 1, 0.25); }, "reteta", "produs", "1", "",
         json{{"produs_id", 1}, {"ingredient_id", 1}, {"cantitate", 0.25}}},
    };
}

// From the entity named in an event to its table, used to find the id of a row the change has just
// inserted. An inserting change with an entity missing here makes at() throw. "setare" needs no
// entry, as its event is named by the setting's key.
const std::map<std::string, std::string> kTabele = {{"produs", "produse"},
                                                    {"categorie", "categorii"},
                                                    {"masa", "mese"},
                                                    {"ingredient", "ingrediente"},
                                                    {"nir", "niruri"}};

// Every table the changes above write, the log and its head included.
json totCeScriu() {
    // Each query has a fixed order, so two snapshots are equal exactly when the rows are. A change
    // that writes to another table needs that table added here, or a leftover in it goes
    // unnoticed.
    return json{select("SELECT * FROM produse ORDER BY id"),
                select("SELECT * FROM categorii ORDER BY id"),
                select("SELECT * FROM mese ORDER BY id"),
                select("SELECT * FROM setari ORDER BY cheie"),
                select("SELECT * FROM ingrediente ORDER BY id"),
                select("SELECT * FROM niruri ORDER BY id"),
                select("SELECT * FROM miscari_stoc ORDER BY id"),
                select("SELECT * FROM retete ORDER BY id"),
                jurnal(),
                select("SELECT * FROM jurnal_audit_cap")};
}

void ingredientDeProba() {
    // The first ingredient of a fresh database gets id 1, the id that the ingredient, NIR and
    // recipe changes name. It must be inserted before schimbari() is run, and its stock of 10
    // covers the adjustment of -1.5.
    bazaDeDate().execute("INSERT INTO ingrediente (nume, um, stoc) VALUES ('Făină', 'kg', 10)");
}

TEST_F(JurnalAudit, EachBackOfficeChangeTellsWhatItChanged) {
    ingredientDeProba();
    for (const Schimbare& s : schimbari()) {
        SCOPED_TRACE(s.nume);
        const std::size_t inainte = jurnal().size();
        // The row can be read beforehand only when its id is known. For an insert the value stays
        // null, which must match the event's missing inainte.
        const json randInainte =
            s.randul.empty() || s.entitateId.empty()
                ? json(nullptr)
                : select(s.randul, json::array({std::stoll(s.entitateId)})).at(0);
        s.fa();

        const json randuri = jurnal();
        // One change gives exactly one event, neither none nor one for each table it touched.
        // Being fatal, it also protects back() on the next line.
        ASSERT_EQ(randuri.size(), inainte + 1);
        const json& e = randuri.back();
        EXPECT_EQ(e["actiune"], s.actiune);
        EXPECT_EQ(e["entitate"], s.entitate);
        std::string id = s.entitateId;
        // Resolved after the change has run, when the new row is the one with the highest id in
        // its table.
        if (id.empty()) {
            id = std::to_string(select("SELECT MAX(id) AS id FROM " + kTabele.at(s.entitate))
                                    .at(0)
                                    .at("id")
                                    .get<std::int64_t>());
        }
        EXPECT_EQ(e["entitate_id"], id);
        const json dupa = json::parse(e["dupa"].get<std::string>());
        // Changes without a row query, such as the stock adjustment, are compared with the dupa
        // written out in the list, and inainte is not checked for them.
        if (s.randul.empty()) {
            EXPECT_EQ(dupa, s.dupa);
            continue;
        }
        EXPECT_EQ(
            e["inainte"].is_null() ? json(nullptr) : json::parse(e["inainte"].get<std::string>()),
            randInainte);
        const json randDupa = select(s.randul, json::array({std::stoll(id)})).at(0);
        // Goes over the event's keys, not the row's columns, so dupa may tell only part of the
        // row, but whatever it tells must be what the table now holds.
        for (const auto& [coloana, valoare] : dupa.items()) {
            EXPECT_EQ(randDupa[coloana], valoare) << coloana;
        }
    }
    // A setting saved as it was tells nothing; one changed tells its value before.
    const std::size_t inainte = jurnal().size();
    // The "Setare" change above already left the folder at this value, so of the two settings only
    // the printer address gives an event. It had no value before, hence the null inainte below.
    scrieSetari({{kFolderBonFiscal, "/srv/bonuri"}, {kImprimantaNoteAdresa, "10.0.0.9:9100"}});
    const json randuri = jurnal();
    ASSERT_EQ(randuri.size(), inainte + 1);
    EXPECT_EQ(randuri.back()["entitate_id"], kImprimantaNoteAdresa);
    EXPECT_TRUE(randuri.back()["inainte"].is_null());
    EXPECT_TRUE(verificaJurnalul().intact);
}

TEST_F(JurnalAudit, WithoutTheRightNothingChangesAndNothingIsLogged) {
    ingredientDeProba();
    // Rights are enforced only while login is on; with it off, the changes would go through and
    // the test would fail on "allowed".
    seteazaAutentificareActiva(true);
    seteazaUtilizator(Utilizator{.id = 2,
                                 .nume = "Ion",
                                 .rol = "ospatar",
                                 .drepturi = {drept::kDeschideMasa, drept::kAdaugaBucati}});
    const std::map<std::string, std::string> drepturi = {
        {"produs", drept::kCatalog}, {"categorie", drept::kCatalog},   {"masa", drept::kCatalog},
        {"setare", drept::kSetari},  {"ingredient", drept::kGestiune}, {"nir", drept::kGestiune}};
    const json inainte = totCeScriu();
    for (const Schimbare& s : schimbari()) {
        SCOPED_TRACE(s.nume);
        // A recipe change is logged under the entity "produs", which the map ties to the catalog
        // right, but it asks for the stock right. So it is picked by its action instead.
        const std::string dreptul =
            s.actiune == "reteta" ? drept::kGestiune : drepturi.at(s.entitate);
        try {
            s.fa();
            ADD_FAILURE() << "allowed";
        } catch (const HostError& eroare) {
            EXPECT_EQ(eroare.what(), mesajFaraDrept(dreptul));
        }
    }
    // The snapshot includes the log and its head, so a refused attempt must not leave an event
    // either.
    EXPECT_EQ(totCeScriu(), inainte);
}

// Each change with a failure at each of its statements in turn: neither the change nor its event
// is left, and the same change afterwards writes both once.
TEST_F(JurnalAudit, AFailureAtAnyStatementLeavesNeitherTheChangeNorItsEvent) {
    ingredientDeProba();
    testing::FailingStatements faults;
    for (const Schimbare& s : schimbari()) {
        SCOPED_TRACE(s.nume);
        const json inainte = totCeScriu();
        const std::size_t evenimente = jurnal().size();
        // No upper bound is needed: n grows until it passes the change's last statement. A change
        // of six statements fails at n = 1 to 6, is compared with the state before it each time,
        // and runs whole at n = 7.
        for (std::size_t n = 1;; ++n) {
            faults.failAt(n, testing::FailingStatements::Kind::DiskFull);
            try {
                s.fa();
            } catch (const HostError&) {
            }
            // Read before the faults are turned off, and they are off before totCeScriu() runs, so
            // that its own queries are not hit by the failure. The exception itself is ignored
            // above, because this flag and the tables decide the outcome.
            const bool esuat = faults.failed();
            faults.off();
            if (!esuat) {  // n is past its last statement: the change ran whole
                // The whole run must come at n = 5 or later, which means that at least four
                // statements could be made to fail. A smaller n would mean that part of the work
                // escaped the injected faults.
                EXPECT_GT(n, 4u) << "the change and its event are not all there is";
                break;
            }
            EXPECT_EQ(totCeScriu(), inainte) << "statement " << n;
        }
        // Only the last, whole run may leave an event, however many failed attempts came before
        // it.
        EXPECT_EQ(jurnal().size(), evenimente + 1);
    }
    EXPECT_TRUE(verificaJurnalul().intact);
}

}  // namespace
}  // namespace velmora
