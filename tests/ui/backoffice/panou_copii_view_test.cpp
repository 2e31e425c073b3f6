/*
 * Drives the copies panel through real widgets: once inside the whole window, from the tables
 * screen to the admin tab and through a restore, and once alone for what it shows when there is no
 * list. Clicks reach the panel at once, but the work they start waits in a manual executor until
 * pas or runAll, so the running state can be seen. The window test relies on SetUp leaving two
 * copies with fixed times and on the model being loaded before the admin screen opens. The
 * configuration directory, the current host and the PATH variable are shared by the whole process,
 * so the order of changing and restoring them matters.
 */
#include "ui/backoffice/panou_copii_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "domain/baza_sql.h"
#include "domain/setari.h"
#include "host/host.h"
#include "store/backup_folder.h"
#include "store/backup_name.h"
#include "store/config_directory.h"
#include "store/daily_backup.h"
#include "store/database_choice.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/backoffice/panouri_admin_view.h"
#include "ui/shell/cadru_taburi_view.h"
#include "ui/shell/radacina_model.h"
#include "ui/shell/radacina_view.h"
#include "ui/shell/tema_view.h"

namespace velmora::ui {
namespace {

namespace fs = std::filesystem;

// Only the path: the folder may be missing, and one case below puts a plain file in its place.
fs::path folderCopii() {
    return store::configurationDirectory() / store::BackupFolder::kFolderName;
}

// The whole window on a real SQLite database with two copies: an old one from before a migration
// and today's daily copy, taken before a table was renamed and a setting changed. Themed, at the
// sizes the counter terminal runs at; with VELMORA_CAPTURI set to a folder the window asking to
// confirm a restore is saved there as a PNG file to be looked at.
class PanouCopiiViewTest : public ::testing::TestWithParam<QSize> {
  protected:
    // The setting is written before the copy is taken, the copies are in place before the window
    // exists, and the panels are registered before the window is built with the factory.
    void SetUp() override {
        if (testing::TestHost::onPostgres()) {
            GTEST_SKIP() << "the program's own copies are of a SQLite database";
        }
        aplicaTema(*qApp);
        // This value goes into the copy; the test changes it to port 9999 later, so port 9100
        // shows that the restore took effect.
        scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9100");
        ASSERT_TRUE(store::DailyBackup::copyIfDue(store::configurationDirectory() / "velmora.db"));
        // Named as taken at a fixed moment, so that the pictures are the same on every run.
        const fs::path zilnica =
            store::BackupFolder(store::configurationDirectory()).list().front().path;
        // Only the time is changed in the parsed name, so the renamed file keeps its kind, schema
        // and version and is still listed as a daily copy.
        store::BackupName nume = *store::BackupName::parse(zilnica.filename().string());
        nume.takenAt = "2026-12-18 07:30:05";
        fs::rename(zilnica, folderCopii() / nume.fileName());
        const store::BackupName veche{"2001-01-02 03:04:05", 1, "0.0.9",
                                      store::BackupKind::beforeMigration};
        // The older copy is the same database under another name, which is enough because the
        // row's details come from the name and the file size.
        fs::copy_file(folderCopii() / nume.fileName(), folderCopii() / veche.fileName());

        inregistreazaPanouriAdmin(fabrica_, executor_);
        view_ = std::make_unique<RadacinaView>(model_, fabrica_);
        view_->resize(GetParam());
        view_->show();
        model_.incarcaListe();
        pas();
    }
    // This also runs after a skipped SetUp, when there is no window and the reset does nothing.
    // The window goes before the style sheet is cleared, so it is not restyled on its way out.
    void TearDown() override {
        view_.reset();
        qApp->setStyleSheet({});
    }

    // One settled step: run the queued jobs, delete the widgets they replaced, then handle the
    // remaining events. Deferred deletions are sent explicitly because processEvents alone leaves
    // them waiting outside an event loop, and a replaced widget could then still be found by its
    // name.
    void pas() {
        executor_.runAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Null when the current screen is not the tab frame, so the test checks it once after opening
    // the admin screen.
    CadruTaburi* cadru() { return qobject_cast<CadruTaburi*>(view_->ecranCurent()); }
    template <typename T = QWidget>
    T* widget(const QString& nume) {
        // The search covers the current tab's panel and everything inside it, so the same object
        // name in another tab is not picked up.
        T* gasit = cadru()->panouCurent()->findChild<T*>(nume);
        EXPECT_NE(gasit, nullptr) << nume.toStdString();
        return gasit;
    }
    // A real mouse click, which a disabled button ignores, unlike a direct call to its slot.
    void apasa(const QString& nume) {
        QTest::mouseClick(widget<QPushButton>(nume), Qt::LeftButton);
    }
    void incape(const char* ce) {
        // If the panel's smallest width were larger than the visible part of the scroll area, its
        // right edge would be out of sight at this window size.
        EXPECT_LE(cadru()->panouCurent()->minimumSizeHint().width(),
                  cadru()->continut()->viewport()->width())
            << ce << " at " << GetParam().width();
    }
    // Does nothing unless the variable is set. For "confirmare" at 1280 by 800 the file is
    // admin-copii-confirmare-1280x800.png, so the two sizes do not overwrite each other.
    void captura(const QString& nume) {
        const QByteArray folder = qgetenv("VELMORA_CAPTURI");
        if (folder.isEmpty()) {
            return;
        }
        // Lets pending layout and paint events finish, so the picture shows the settled window.
        QCoreApplication::processEvents();
        QDir().mkpath(QString::fromLocal8Bit(folder));
        const QString cale = QString("%1/admin-copii-%2-%3x%4.png")
                                 .arg(QString::fromLocal8Bit(folder), nume)
                                 .arg(GetParam().width())
                                 .arg(GetParam().height());
        EXPECT_TRUE(view_->grab().save(cale)) << cale.toStdString();
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    RadacinaModel model_{executor_};
    FabricaEcrane fabrica_;
    // Declared last and so destroyed first, before the model and the factory it was built with.
    std::unique_ptr<RadacinaView> view_;
};

TEST_P(PanouCopiiViewTest, RestoresTheChosenCopyAfterConfirmingAndTheRootReadsItAgain) {
    // A copy, because loading the lists again replaces the model's tables; its old name is
    // compared after the restore.
    const RandMasa masa = model_.mese().front();
    bazaDeDate().execute("UPDATE mese SET nume = $1 WHERE id = $2", {"Masa mutată", masa.id});
    scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9999");
    model_.incarcaListe();
    pas();
    // Makes sure the model holds the new name before the restore. Without this, the check for the
    // old name at the end could pass with nothing read again.
    ASSERT_EQ(model_.mese().front().nume, "Masa mutată");

    model_.onAdmin();
    pas();
    ASSERT_NE(cadru(), nullptr);
    cadru()->alegeTab("copii");
    pas();
    EXPECT_TRUE(widget<QLabel>("explicatie")->isVisible());
    EXPECT_FALSE(widget("confirmare")->isVisible());
    EXPECT_FALSE(widget("lista-goala")->isVisible());
    // The newest copy is the one SetUp renamed, so "2026-12-18 07:30:05" becomes "18.12.2026
    // 07:30" here.
    const QString azi = QString::fromStdString(PanouCopii::textData(
        store::BackupFolder(store::configurationDirectory()).list().front().name.takenAt));
    EXPECT_TRUE(widget("copie-0")->accessibleName().startsWith("Copia din " + azi + ", zilnică, "))
        << widget("copie-0")->accessibleName().toStdString();
    // Skips the first three parts, which are the date, the kind and the size, so the test does not
    // depend on how large the database file is.
    EXPECT_EQ(widget("copie-1")->accessibleName().section(", ", 3),
              "schema 1, versiunea 0.0.9, verificată");
    // The date in the accessible name tells the rows' buttons apart for a screen reader.
    EXPECT_EQ(widget<QPushButton>("restaureaza-1")->accessibleName(),
              "Restaurează copia din 02.01.2001 03:04");

    apasa("restaureaza-0");
    pas();
    auto* confirma = widget<QPushButton>("btn-confirma");
    EXPECT_TRUE(widget("confirmare")->isVisible());
    EXPECT_EQ(widget<QLabel>("titlu-confirmare")->text(),
              "Restaurezi copia din " + azi + " (zilnică)?");
    EXPECT_EQ(confirma->text(), "Da, restaurează");
    EXPECT_TRUE(confirma->isEnabled());
    EXPECT_FALSE(widget<QPushButton>("restaureaza-0")->isEnabled());
    incape("the confirmation");
    captura("confirmare");

    apasa("btn-confirma");
    // No pas between the click and these checks: the job is still queued, which is the moment when
    // every button must be disabled.
    EXPECT_EQ(executor_.pendingJobs(), 1u);
    EXPECT_EQ(confirma->text(), "Se restaurează…");
    for (const char* nume : {"btn-confirma", "btn-renunta", "restaureaza-0", "restaureaza-1"}) {
        EXPECT_FALSE(widget<QPushButton>(nume)->isEnabled()) << nume;
    }
    pas();

    // Back on the list, with the database as it was kept beside the two copies; the root has
    // read its lists again without waiting for "← Mese".
    EXPECT_EQ(view_->numeEcran(), "admin");
    EXPECT_EQ(model_.mese().front().nume, masa.nume);
    EXPECT_EQ(citesteSetari().at(kImprimantaBucatarieAdresa), "127.0.0.1:9100");
    auto* mesaj = widget<QLabel>("mesaj");
    EXPECT_TRUE(mesaj->isVisible());
    EXPECT_TRUE(mesaj->text().startsWith("Copia din " + azi + " a fost restaurată"))
        << mesaj->text().toStdString();
    // The full stop ends the sentence after the file name. Only the ending is compared, because
    // this copy was made during the test and has no fixed time.
    EXPECT_TRUE(mesaj->text().endsWith("_inainte-de-restaurare.db."))
        << mesaj->text().toStdString();
    EXPECT_FALSE(widget("confirmare")->isVisible());
    // Three rows now: the two from SetUp and the copy kept aside by the restore.
    for (const char* nume : {"restaureaza-0", "restaureaza-1", "restaureaza-2"}) {
        EXPECT_TRUE(widget<QPushButton>(nume)->isEnabled()) << nume;
    }
    incape("the message");
}

// Each size runs as a test of its own, named for example 1280x800, with its own host and window.
INSTANTIATE_TEST_SUITE_P(Marimi, PanouCopiiViewTest,
                         ::testing::Values(QSize(1280, 800), QSize(1024, 700)),
                         [](const ::testing::TestParamInfo<QSize>& marime) {
                             return std::to_string(marime.param.width()) + "x" +
                                    std::to_string(marime.param.height());
                         });

// What stands in place of the list: that there are no copies yet, why the folder could not be
// read (never an empty list then), or on the shared database where its copies are.
TEST(PanouCopiiView, InPlaceOfTheList) {
    if (testing::TestHost::onPostgres()) {
        GTEST_SKIP() << "the cases are set up on a SQLite terminal";
    }
    testing::TestHost gazda;
    testing::ManualExecutor executor;
    scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9100");
    enum class Caz { nicioCopie, folderNecitibil, postgresql };
    // The order matters: the file put in the folder's place in the second case stays there, so the
    // case with no copies has to come first. The PostgreSQL case does not list the folder.
    for (const Caz caz : {Caz::nicioCopie, Caz::folderNecitibil, Caz::postgresql}) {
        // Declared before the panel, so in each pass it is destroyed after it.
        std::unique_ptr<host::Host> pe;
        if (caz == Caz::folderNecitibil) {
            std::ofstream(folderCopii()) << "nu e un folder";
        }
        const std::string cale = std::getenv("PATH");
        if (caz == Caz::postgresql) {
            // Only the connection string matters here: nothing connects; and no pg_dump here.
            setenv("PATH", gazda.scratch("fara_pg_dump").c_str(), 1);
            setenv(store::kDatabaseVariable, "postgresql://velmora@127.0.0.1:1/velmora", 1);
            pe = host::Host::forApplication();
            unsetenv(store::kDatabaseVariable);
            host::Host::setCurrent(pe.get());
        }
        // Nothing asks for a load here: the view starts it by itself and runAll finishes it. It
        // has to be built after the host is switched, so that it reads the right database choice.
        PanouCopiiView panou(executor);
        panou.show();
        executor.runAll();
        QCoreApplication::processEvents();
        // Switched back before the pass ends, since pe is destroyed then and must not remain the
        // current host.
        host::Host::setCurrent(&gazda.host());
        setenv("PATH", cale.c_str(), 1);

        // A widget counts as visible only when its parents are too, which is why the panel is
        // shown before the checks.
        auto vizibil = [&](const char* nume) {
            return panou.findChild<QWidget*>(nume)->isVisible();
        };
        EXPECT_FALSE(vizibil("lista"));
        EXPECT_TRUE(vizibil("explicatie"));
        EXPECT_EQ(vizibil("lista-goala"), caz == Caz::nicioCopie);
        EXPECT_EQ(vizibil("eroare-lista"), caz == Caz::folderNecitibil);
        // Exactly one text carries the answer in each case; the accessible name is compared, so a
        // screen reader is given it as well.
        const char* numeText = caz == Caz::nicioCopie        ? "lista-goala"
                               : caz == Caz::folderNecitibil ? "eroare-lista"
                                                             : "explicatie";
        const char* inceput = caz == Caz::nicioCopie ? "Nu există încă nicio copie."
                              : caz == Caz::folderNecitibil
                                  ? "Lista copiilor nu a putut fi citită: "
                                  : "Baza de date comună (PostgreSQL)";
        EXPECT_TRUE(panou.findChild<QLabel*>(numeText)->accessibleName().startsWith(inceput))
            << numeText;
    }
}

}  // namespace
}  // namespace velmora::ui
