/*
 * Checks that the settings panel, the stored rows and the code that acts on them agree, and that
 * test tickets are sent from the typed address. A panel reads the settings when loaded and keeps
 * its own fields from then on; saving, loading and printing are queued on a manual executor and
 * take effect when runAll is called. The tests therefore read storage directly after a save, or
 * load a second panel to see what was really kept. Printing runs against a virtual printer and
 * against a port that refuses the connection.
 */
#include "ui/backoffice/panou_setari.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "domain/casa/sesiune_casa.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/tiparire_comanda.h"
#include "domain/setari.h"
#include "host/host.h"
#include "printing/bonuri.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "support/virtual_printer.h"

namespace velmora {
namespace {

using Setari = std::map<std::string, std::string>;

// The panel is loaded before the test body starts, so it shows the settings as they were in a new
// database.
class PanouSetariTest : public ::testing::Test {
  protected:
    PanouSetariTest() {
        panou_.incarca();
        executor_.runAll();
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    PanouSetari panou_{executor_};
};

TEST_F(PanouSetariTest, FieldsShowTheStoredValuesAndEmptyForMissingKeys) {
    scrieSetare(kImprimantaNoteAdresa, "127.0.0.1:9101");
    // A second panel, because the fixture's one was loaded before the setting was written and
    // would still show an empty field.
    PanouSetari panou(executor_);
    panou.incarca();
    executor_.runAll();
    // A key with no row reads as an empty field and not as an error.
    EXPECT_EQ(panou.text(PanouSetari::ImprimantaBucatarie), "");
    EXPECT_EQ(panou.text(PanouSetari::ImprimantaNote), "127.0.0.1:9101");
    EXPECT_EQ(panou.text(PanouSetari::FolderBonFiscal), "");
    EXPECT_FALSE(panou.mesaj().has_value());
}

TEST_F(PanouSetariTest, SaveStoresStrippedValuesAndTheFieldsKeepTheBlanks) {
    panou_.seteazaText(PanouSetari::ImprimantaBucatarie, "  127.0.0.1:9100 ");
    // Blanks alone are stripped to an empty value, and that value is still stored as a row.
    panou_.seteazaText(PanouSetari::ImprimantaNote, "\t");
    panou_.seteazaText(PanouSetari::FolderBonFiscal, " /srv/fiscal/in ");
    panou_.salveaza();
    executor_.runAll();

    EXPECT_EQ(panou_.mesaj(), "Setările au fost salvate.");
    // Comparing the whole map also proves that nothing else was written, such as rows for the
    // switches left alone.
    EXPECT_EQ(citesteSetari(), (Setari{{kImprimantaBucatarieAdresa, "127.0.0.1:9100"},
                                       {kImprimantaNoteAdresa, ""},
                                       {kFolderBonFiscal, "/srv/fiscal/in"}}));
    // Stripping applies to what is stored; the field keeps the text as typed, so it does not
    // change under the user.
    EXPECT_EQ(panou_.text(PanouSetari::ImprimantaBucatarie), "  127.0.0.1:9100 ");
    EXPECT_EQ(panou_.text(PanouSetari::FolderBonFiscal), " /srv/fiscal/in ");
}

TEST_F(PanouSetariTest, SavingEmptyFieldsStoresThreeEmptyValues) {
    scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9100");
    // The panel does not read again before saving, so its empty field overwrites the address
    // written a line above.
    panou_.salveaza();  // the fields were read before that write, so they are all empty
    executor_.runAll();
    EXPECT_EQ(citesteSetari(), (Setari{{kImprimantaBucatarieAdresa, ""},
                                       {kImprimantaNoteAdresa, ""},
                                       {kFolderBonFiscal, ""}}));

    // Every reader treats the saved empty values as missing: the order screen's tickets are
    // refused as not configured instead of being sent to an empty address.
    const std::vector<LinieComanda> linii = {{1, 1, 15, "Espresso", 900, 11, 1, 0}};
    // The plus turns each lambda into a plain function pointer; without it the two would have
    // different types and could not share one list.
    for (auto tipareste :
         {+[](const std::vector<LinieComanda>& l) { tiparesteBonBucatarie("Masa 1", "Salon", l); },
          +[](const std::vector<LinieComanda>& l) { tiparesteNotaDePlata("Masa 1", l); }}) {
        try {
            tipareste(linii);
            ADD_FAILURE() << "a ticket was sent with no printer configured";
        } catch (const HostError& refuz) {
            // Both tickets must be refused with the same text. An exception of another type is not
            // caught here and fails the test.
            EXPECT_STREQ(refuz.what(), kImprimantaNeconfigurata);
        }
    }
}

// The switch goes with the addresses in one save, and what it shows after a reload is what the
// payment acts on.
TEST_F(PanouSetariTest, MixedPaymentSwitchIsSavedWithTheOtherSettingsAndReadBack) {
    // A fresh panel on each call, so what it shows can only have come from storage.
    auto reincarcat = [this] {
        auto panou = std::make_unique<PanouSetari>(executor_);
        panou->incarca();
        executor_.runAll();
        return panou;
    };
    // Never turned on: a save leaves no row for it.
    EXPECT_FALSE(panou_.pornit(PanouSetari::PlataMixta));
    panou_.salveaza();
    executor_.runAll();
    // A switch that has no row and was not touched is left out of the save, unlike the text
    // fields, which are stored even when empty.
    EXPECT_EQ(citesteSetari().count(kPlataMixtaBon), 0u);

    panou_.seteazaComutator(PanouSetari::PlataMixta, true);
    panou_.seteazaText(PanouSetari::FolderBonFiscal, " /srv/fiscal/in ");
    panou_.salveaza();
    executor_.runAll();
    EXPECT_EQ(panou_.mesaj(), "Setările au fost salvate.");
    EXPECT_EQ(citesteSetari().at(kPlataMixtaBon), kSetarePornita);
    EXPECT_EQ(citesteSetari().at(kFolderBonFiscal), "/srv/fiscal/in");
    // Asks the function the payment uses, so a value the panel can read but the payment cannot
    // would fail here.
    EXPECT_TRUE(plataMixtaPeBon());
    std::unique_ptr<PanouSetari> panou = reincarcat();
    EXPECT_TRUE(panou->pornit(PanouSetari::PlataMixta));
    EXPECT_EQ(panou->text(PanouSetari::FolderBonFiscal), "/srv/fiscal/in");

    // Turned off, the row stays and says off.
    panou->seteazaComutator(PanouSetari::PlataMixta, false);
    panou->salveaza();
    executor_.runAll();
    // Off has two stored forms: no row at all when it was never turned on, and an empty value
    // after it was turned off. Both must read as off.
    EXPECT_EQ(citesteSetari().at(kPlataMixtaBon), "");
    EXPECT_FALSE(plataMixtaPeBon());
    EXPECT_FALSE(reincarcat()->pornit(PanouSetari::PlataMixta));
}

TEST_F(PanouSetariTest, EachSwitchIsOnExactlyWhenWhatItTurnsOnTakesItOn) {
    // The five values differ from one another, so at most one can equal kSetarePornita and the
    // rest must read as off; a change of case or a leading blank is not forgiven.
    for (const char* stocata : {"da", "nu", "", "DA", " da"}) {
        SCOPED_TRACE(stocata);
        scrieSetare(kPlataMixtaBon, stocata);
        scrieSetare(kSesiuniCasa, stocata);
        PanouSetari panou(executor_);
        panou.incarca();
        executor_.runAll();
        // The panel is compared with the domain and then with the exact stored value, so the two
        // agreeing on a wrong reading would still fail.
        EXPECT_EQ(panou.pornit(PanouSetari::PlataMixta), plataMixtaPeBon());
        EXPECT_EQ(panou.pornit(PanouSetari::PlataMixta), std::string(stocata) == kSetarePornita);
        EXPECT_EQ(panou.pornit(PanouSetari::SesiuniCasa), sesiuniCasaPornite());
        EXPECT_EQ(panou.pornit(PanouSetari::SesiuniCasa), std::string(stocata) == kSetarePornita);
    }
    // The two are saved apart: turning one on leaves the other as it was.
    scrieSetare(kPlataMixtaBon, "");
    // The loop left " da" under the cash session key, which reads as off, and the mixed payment
    // was just cleared. The panel starts with both off, and one save must turn on only the first
    // of them.
    PanouSetari panou(executor_);
    panou.incarca();
    executor_.runAll();
    panou.seteazaComutator(PanouSetari::SesiuniCasa, true);
    panou.salveaza();
    executor_.runAll();
    EXPECT_TRUE(sesiuniCasaPornite());
    EXPECT_FALSE(plataMixtaPeBon());
}

TEST_F(PanouSetariTest, FailingReadAndWriteShowTheHostMessage) {
    // The trigger aborts inserts but leaves the table readable, so only the save fails. Its text
    // is what the panel's message must contain.
    host_.host().invoke("plugin:sql|execute",
                        {{"db", "sqlite:velmora.db"},
                         {"query",
                          "CREATE TRIGGER blocheaza BEFORE INSERT ON setari BEGIN SELECT "
                          "RAISE(ABORT, 'setari blocate'); END"},
                         {"values", nlohmann::json::array()}});
    panou_.seteazaText(PanouSetari::ImprimantaBucatarie, "1.2.3.4:9100");
    panou_.salveaza();
    executor_.runAll();
    // Stops here if there is no message, since the next line looks inside it.
    ASSERT_TRUE(panou_.mesaj().has_value());
    EXPECT_NE(panou_.mesaj()->find("setari blocate"), std::string::npos) << *panou_.mesaj();

    // With the table gone the reading itself fails. That needs a new panel, because the fixture's
    // one has already loaded.
    host_.host().invoke("plugin:sql|execute", {{"db", "sqlite:velmora.db"},
                                               {"query", "DROP TABLE setari"},
                                               {"values", nlohmann::json::array()}});
    PanouSetari panou(executor_);
    panou.incarca();
    executor_.runAll();
    ASSERT_TRUE(panou.mesaj().has_value());
    EXPECT_NE(panou.mesaj()->find("setari"), std::string::npos) << *panou.mesaj();
    // After a failed read the fields stay empty and the message gives the reason.
    EXPECT_EQ(panou.text(PanouSetari::ImprimantaBucatarie), "");
}

TEST_F(PanouSetariTest, EmptyAddressSendsNothing) {
    panou_.seteazaText(PanouSetari::ImprimantaNote, "   ");
    // Blanks count as empty. The refusal comes before anything is queued, so the message is there
    // without runAll and the buttons do not become busy.
    panou_.trimiteBonDeTest(PanouSetari::ImprimantaNote);
    EXPECT_EQ(panou_.mesaj(), "Completează adresa imprimantei întâi.");
    EXPECT_FALSE(panou_.ocupat());
    EXPECT_EQ(executor_.pendingJobs(), 0u);
}

TEST_F(PanouSetariTest, UnsavedAddressIsTestedAndTheTicketArrives) {
    const std::filesystem::path lucrari = host_.scratch("imprimanta");
    testing::VirtualPrinter imprimanta(VELMORA_VIRTUAL_PRINTER, lucrari);
    // The blanks around the address must be stripped both for the connection and for the save
    // further down.
    panou_.seteazaText(PanouSetari::ImprimantaBucatarie, " " + imprimanta.address() + " ");
    panou_.seteazaText(PanouSetari::ImprimantaNote, "zzz");  // tried below while busy
    panou_.trimiteBonDeTest(PanouSetari::ImprimantaBucatarie);

    // While the ticket is on its way both buttons are busy; a second test is ignored, and a
    // save still goes through.
    EXPECT_TRUE(panou_.ocupat());
    EXPECT_EQ(panou_.textButonTest(), "Se tipărește…");
    EXPECT_FALSE(panou_.mesaj().has_value());
    panou_.trimiteBonDeTest(PanouSetari::ImprimantaNote);
    // Queued beside the ticket, so the same runAll carries out both.
    panou_.salveaza();
    executor_.runAll();

    EXPECT_FALSE(panou_.ocupat());
    EXPECT_EQ(panou_.textButonTest(), "Bon de test");
    // The printer runs apart from the test, so its output is read only after it has finished.
    imprimanta.waitForExit();
    std::vector<std::filesystem::path> fisiere;
    for (const auto& intrare : std::filesystem::directory_iterator(lucrari)) {
        fisiere.push_back(intrare.path());
    }
    ASSERT_EQ(fisiere.size(), 1u) << "one job, from the kitchen test only";
    std::ifstream fisier(fisiere[0], std::ios::binary);
    // Reads the raw bytes to the end of the file; a formatted read would stop at the first blank.
    const std::string primit{std::istreambuf_iterator<char>(fisier), {}};
    EXPECT_NE(primit.find("Bon de test — imprimanta functioneaza."), std::string::npos);
    const std::vector<std::uint8_t> bon = bonDeTest();
    // The text found above could be in a ticket that was cut short or sent twice; the equal length
    // rules that out.
    EXPECT_EQ(primit.size(), bon.size());
    // The save made while the printer was busy went through, with the address stripped.
    EXPECT_EQ(citesteSetari().at(kImprimantaBucatarieAdresa), imprimanta.address());
}

TEST_F(PanouSetariTest, UndeliveredTicketShowsThePrinterMessageUnchanged) {
    // A port nothing listens on: the connection is refused at once.
    const std::string adresa = "127.0.0.1:1";
    // The same failing call made directly gives the message to expect, so the test does not fix
    // the wording of a connection error.
    const CommandResult direct =
        host_.host().invoke("tipareste_raw", {{"adresa", adresa}, {"date", {27, 64}}});
    // If this call succeeded there would be no failure to compare, so the test stops.
    ASSERT_FALSE(direct.ok());

    panou_.seteazaText(PanouSetari::ImprimantaNote, adresa);
    panou_.trimiteBonDeTest(PanouSetari::ImprimantaNote);
    executor_.runAll();
    EXPECT_EQ(panou_.mesaj(), direct.message());
    // A failed ticket frees the buttons as a delivered one does, so the test can be tried again.
    EXPECT_FALSE(panou_.ocupat());
}

}  // namespace
}  // namespace velmora
