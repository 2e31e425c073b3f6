/*
 * Runs the copies panel without widgets, over real files in the configuration directory and an
 * executor driven by hand. Loading and confirming a restore queue a job, and the panel stays in
 * its busy phase until the test calls runAll, so the state can be checked on both sides of the
 * job. A load ends in the list, in a failed list or in the PostgreSQL explanation; a restore goes
 * from the list through the confirmation and the running phase back to the list. The fixture needs
 * SQLite, while the last test builds the host it needs to reach the PostgreSQL phase.
 */
#include "ui/backoffice/panou_copii.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "domain/setari.h"
#include "host/host.h"
#include "store/backup_folder.h"
#include "store/backup_name.h"
#include "store/config_directory.h"
#include "store/daily_backup.h"
#include "store/database_choice.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "text/formate.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Faza = PanouCopii::Faza;

// The value under this key is the marker that tells which database content is live after a
// restore.
constexpr const char* kCheie = kImprimantaBucatarieAdresa;

// What each phase lets the buttons do: the rows' "Restaurează", and the confirmation's two.
struct Butoane {
    bool randuri;
    bool confirmareVizibila;
    bool confirmareActiva;
};

// Compares all three flags each time, so a phase that wrongly enables one button fails even in a
// test that is about another.
void butoane(const PanouCopii& panou, Butoane asteptate) {
    EXPECT_EQ(panou.randuriActive(), asteptate.randuri);
    EXPECT_EQ(panou.confirmareVizibila(), asteptate.confirmareVizibila);
    EXPECT_EQ(panou.confirmareActiva(), asteptate.confirmareActiva);
}

// A SQLite terminal with its database made, a setting written and today's daily copy taken.
class PanouCopiiTest : public ::testing::Test {
  protected:
    // The host is a member, so it exists before this runs. A skip here also keeps the test body
    // from running.
    void SetUp() override {
        if (testing::TestHost::onPostgres()) {
            GTEST_SKIP() << "the program's own copies are of a SQLite database";
        }
        // Written before any copy is taken, so a daily copy holds "copiat" and a later write can
        // be told from it.
        scrieSetare(kCheie, "copiat");
    }

    static fs::path baza() { return store::configurationDirectory() / "velmora.db"; }
    // Gives the path without creating anything; the folder appears when a copy is taken or when a
    // test makes it.
    static fs::path folder() {
        return store::configurationDirectory() / store::BackupFolder::kFolderName;
    }
    // copyIfDue reports only whether it copied, so the path comes from the listing. The first
    // entry is the new copy as long as no newer one is in the folder, so tests call this before
    // adding files of their own.
    static fs::path copiaZilnica() {
        EXPECT_TRUE(store::DailyBackup::copyIfDue(baza()));
        return store::BackupFolder(store::configurationDirectory()).list().front().path;
    }
    // incarca only queues the reading and runAll carries it out. A test that wants to see the
    // loading phase makes the two calls itself.
    void listeaza() {
        panou_.incarca();
        executor_.runAll();
    }

    // Members are built in this order and destroyed in reverse: the panel goes before the executor
    // it was given, and both go before the host.
    testing::TestHost host_;
    testing::ManualExecutor executor_;
    PanouCopii panou_{executor_};
};

TEST_F(PanouCopiiTest, ListsTheCopiesNewestFirstWithWhatEachRowShows) {
    const fs::path zilnica = copiaZilnica();
    // An older copy of another kind, by another program: its name is its whole record.
    const store::BackupName veche{"2026-01-02 03:04:05", 1, "0.0.9",
                                  store::BackupKind::beforeMigration};
    // The same bytes under an older name: both rows have the size of the daily file, which is why
    // the expected text below reads the size from it.
    fs::copy_file(zilnica, folder() / veche.fileName());

    panou_.incarca();
    EXPECT_EQ(panou_.faza(), Faza::seIncarca);
    EXPECT_EQ(panou_.explicatie(), std::nullopt);
    butoane(panou_, {false, false, false});
    executor_.runAll();

    EXPECT_EQ(panou_.faza(), Faza::lista);
    butoane(panou_, {true, false, false});
    ASSERT_EQ(panou_.copii().size(), 2u);
    EXPECT_EQ(panou_.copii()[0].cale, zilnica.string());
    const CopieSiguranta& copie = panou_.copii()[1];
    // The time "2026-01-02 03:04:05" in the name is shown as "02.01.2026 03:04", without its
    // seconds; the schema and version also come from the name.
    EXPECT_EQ(PanouCopii::descriere(copie), "Copia din 02.01.2026 03:04, înainte de migrare, " +
                                                formatOcteti(fs::file_size(zilnica)) +
                                                ", schema 1, versiunea 0.0.9, verificată");
    EXPECT_EQ(PanouCopii::textFel(panou_.copii()[0].fel), "zilnică");
    // No file of this kind exists in this test, so its label is asked for directly.
    EXPECT_EQ(PanouCopii::textFel(CopieSiguranta::Fel::inainteDeRestaurare),
              "înainte de restaurare");
    EXPECT_NE(panou_.explicatie()->find("o copie verificată"), std::string::npos);
    EXPECT_EQ(panou_.inLoculListei(), std::nullopt);
}

TEST_F(PanouCopiiTest, NoCopiesYetSaysSoAndAnUnreadableFolderGivesItsReason) {
    listeaza();
    EXPECT_EQ(panou_.faza(), Faza::lista);
    EXPECT_TRUE(panou_.copii().empty());
    EXPECT_EQ(panou_.inLoculListei(),
              "Nu există încă nicio copie. Prima copie zilnică se face la scurt timp după "
              "pornirea programului.");

    // A file where the folder should be: the listing fails and says why, never "no copies".
    std::ofstream(folder()) << "nu e un folder";
    // Loading again from a finished list is allowed, and its failure replaces the earlier result.
    listeaza();
    EXPECT_EQ(panou_.faza(), Faza::listaEsuata);
    butoane(panou_, {false, false, false});
    // A missing text becomes an empty string, so the checks below fail plainly instead of reading
    // an empty optional.
    const std::string text = panou_.inLoculListei().value_or("");
    // A backward search from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(text.rfind("Lista copiilor nu a putut fi citită: cannot read the copies folder ", 0),
              0u)
        << text;
    EXPECT_NE(text.find(folder().string()), std::string::npos) << text;
}

TEST_F(PanouCopiiTest, RestoreAsksFirstThenPutsTheCopyBackAndListsTheOneKeptAside) {
    const fs::path zilnica = copiaZilnica();
    // From here the daily copy holds "copiat" and the live database "dupa copie"; the two restores
    // below swap them and swap them back.
    scrieSetare(kCheie, "dupa copie");
    int restaurari = 0;
    // Counts the notifications, which must come once for each restore that succeeded and not at
    // the moment of confirming.
    panou_.setLaRestaurare([&] { ++restaurari; });
    listeaza();

    panou_.cereRestaurarea("/nicio/copie.db");  // not one of the list: nothing to confirm
    EXPECT_EQ(panou_.faza(), Faza::lista);
    panou_.confirma();  // nothing chosen
    EXPECT_EQ(executor_.pendingJobs(), 0u);

    panou_.cereRestaurarea(zilnica.string());
    EXPECT_EQ(panou_.faza(), Faza::confirmare);
    butoane(panou_, {false, true, true});
    ASSERT_NE(panou_.aleasa(), nullptr);
    const std::string data = PanouCopii::textData(panou_.aleasa()->luataLa);
    EXPECT_EQ(panou_.titluConfirmare(), "Restaurezi copia din " + data + " (zilnică)?");
    EXPECT_EQ(panou_.textConfirmare(),
              "Baza de date de acum se păstrează întâi ca o copie („înainte de restaurare”), "
              "apoi programul lucrează cu copia aleasă. Ce s-a scris după " +
                  data + " rămâne doar în copia păstrată.");
    EXPECT_EQ(panou_.textButonConfirma(), "Da, restaurează");
    // Giving up clears the choice as well as the phase, so a copy has to be chosen again before
    // confirming.
    panou_.renunta();
    EXPECT_EQ(panou_.faza(), Faza::lista);
    EXPECT_EQ(panou_.aleasa(), nullptr);

    panou_.cereRestaurarea(zilnica.string());
    panou_.confirma();
    EXPECT_EQ(panou_.faza(), Faza::seRestaureaza);
    butoane(panou_, {false, true, false});
    EXPECT_EQ(panou_.textButonConfirma(), "Se restaurează…");
    panou_.confirma();  // a second tap while it runs
    panou_.renunta();
    // Still the one job: neither the second confirmation nor giving up has any effect once the
    // restore is queued.
    EXPECT_EQ(executor_.pendingJobs(), 1u);
    EXPECT_EQ(restaurari, 0);
    executor_.runAll();

    EXPECT_EQ(panou_.faza(), Faza::lista);
    EXPECT_EQ(restaurari, 1);
    EXPECT_EQ(citesteSetari().at(kCheie), "copiat");
    // The daily copy and the one just kept aside: the list was read again without the test calling
    // incarca.
    ASSERT_EQ(panou_.copii().size(), 2u);
    // Taken within the same second as the daily one, it may be listed first or second.
    const auto gasita =
        std::find_if(panou_.copii().begin(), panou_.copii().end(), [](const CopieSiguranta& copie) {
            return copie.fel == CopieSiguranta::Fel::inainteDeRestaurare;
        });
    ASSERT_NE(gasita, panou_.copii().end());
    // Taken by value, because the next restore reads the list again and a reference into the old
    // one could be left dangling.
    const CopieSiguranta pastrata = *gasita;
    EXPECT_EQ(panou_.mesaj(), "Copia din " + data +
                                  " a fost restaurată; programul lucrează acum cu ea. Baza de "
                                  "date de dinainte a fost păstrată în copia " +
                                  fs::path(pastrata.cale).filename().string() + ".");

    // The copy kept aside holds what was there before: restoring it brings that back.
    panou_.cereRestaurarea(pastrata.cale);
    // Choosing another copy clears the message of the previous restore.
    EXPECT_EQ(panou_.mesaj(), std::nullopt);
    panou_.confirma();
    executor_.runAll();
    EXPECT_EQ(citesteSetari().at(kCheie), "dupa copie");
    EXPECT_EQ(restaurari, 2);
}

TEST_F(PanouCopiiTest, ARefusedRestoreSaysWhyAndChangesNothing) {
    // Named as a copy, but not a database: listed, and refused when restored.
    const store::BackupName nume{"2026-01-02 03:04:05", 1, "0.0.9", store::BackupKind::daily};
    // No copy was taken in this test, so the folder has to be made before a file can be put in it.
    fs::create_directories(folder());
    std::ofstream(folder() / nume.fileName()) << "nu e o bază de date";
    int restaurari = 0;
    panou_.setLaRestaurare([&] { ++restaurari; });
    listeaza();
    ASSERT_EQ(panou_.copii().size(), 1u);

    panou_.cereRestaurarea(panou_.copii()[0].cale);
    panou_.confirma();
    executor_.runAll();

    EXPECT_EQ(panou_.faza(), Faza::lista);
    butoane(panou_, {true, false, false});
    // The panel puts its own introduction before the store's reason, which names the file.
    EXPECT_EQ(panou_.mesaj(), "Restaurarea nu a reușit: the database was not restored: " +
                                  nume.fileName() + " is not a SQLite database file");
    EXPECT_EQ(restaurari, 0);
    EXPECT_EQ(panou_.copii().size(), 1u);  // nothing was kept aside
    EXPECT_EQ(citesteSetari().at(kCheie), "copiat");
}

// On the shared database, with no pg_dump on this terminal, the panel points to the server's
// nightly dump and lists nothing.
TEST(PanouCopiiPostgresql, ExplainsTheServersDumpInsteadOfAList) {
    testing::TestHost gazda;
    // Kept as a string, since the pointer from getenv may no longer be valid after setenv.
    const std::string cale = std::getenv("PATH");
    // With PATH reduced to a scratch folder, pg_dump is not found even on a machine that has it
    // installed.
    setenv("PATH", gazda.scratch("fara_pg_dump").c_str(), 1);
    std::unique_ptr<host::Host> pe;
    // When the tests already run on PostgreSQL, the test host serves as it is and no second host
    // is made.
    if (!testing::TestHost::onPostgres()) {
        // Only the connection string matters here: nothing connects.
        setenv(store::kDatabaseVariable, "postgresql://velmora@127.0.0.1:1/velmora", 1);
        // The variable is needed only while the host is being made, so it is removed straight
        // after and does not reach later tests.
        pe = host::Host::forApplication();
        unsetenv(store::kDatabaseVariable);
        host::Host::setCurrent(pe.get());
    }
    testing::ManualExecutor executor;
    PanouCopii panou(executor);
    panou.incarca();
    executor.runAll();
    // The test host becomes current again before pe is destroyed at the end of the test, and PATH
    // is put back for the tests that follow.
    host::Host::setCurrent(&gazda.host());
    setenv("PATH", cale.c_str(), 1);

    EXPECT_EQ(panou.faza(), Faza::postgresql);
    butoane(panou, {false, false, false});
    EXPECT_TRUE(panou.copii().empty());
    EXPECT_EQ(panou.inLoculListei(), std::nullopt);
    EXPECT_EQ(panou.explicatie(),
              "Baza de date comună (PostgreSQL) se copiază în fiecare noapte pe server, cu "
              "pg_dump, și se restaurează tot acolo: vezi README, „Several terminals”.");
}

}  // namespace
}  // namespace velmora
