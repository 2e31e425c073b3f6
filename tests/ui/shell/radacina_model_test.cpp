#include "ui/shell/radacina_model.h"

#include <gtest/gtest.h>

#include <fstream>

#include "domain/baza_sql.h"
#include "store/config_directory.h"
#include "support/manual_executor.h"
#include "support/rand_masa_test.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using Ecran = RadacinaModel::Ecran;

using testing::masa;

// Queries whose answers the test sets before each load; an empty message means success.
struct Surse {
    std::vector<RandMasa> mese{masa(1, "Masa 1")};
    std::vector<RandCategorie> categorii{{1, "Ciorbe", "#DD6B20", 1, 1}};
    std::vector<RandProdus> produse{{1, 1, "Ciorbă de burtă", 2200, 11, 1, 1}};
    std::string eroareMese, eroareCategorii, eroareProduse;

    RadacinaModel::Surse surse() {
        return {[this] {
                    if (!eroareMese.empty())
                        throw HostError(eroareMese);
                    return mese;
                },
                [this] {
                    if (!eroareCategorii.empty())
                        throw HostError(eroareCategorii);
                    return categorii;
                },
                [this] {
                    if (!eroareProduse.empty())
                        throw HostError(eroareProduse);
                    return produse;
                }};
    }
};

class Radacina : public ::testing::Test {
  protected:
    Radacina() : model(executor, date.surse()) {
        model.setLaSchimbare([this] { ++schimbari; });
    }

    // A first load that succeeds, leaving known lists in place.
    void incarcat() {
        model.incarcaListe();
        executor.runAll();
        ASSERT_EQ(model.mese().size(), 1u);
    }

    testing::ManualExecutor executor;
    Surse date;
    RadacinaModel model;
    int schimbari = 0;
};

TEST_F(Radacina, StartsOnTheTablesScreenWithEmptyLists) {
    EXPECT_EQ(model.ecran(), Ecran::Mese);
    EXPECT_FALSE(model.masaAleasa());
    EXPECT_TRUE(model.mese().empty());
    EXPECT_FALSE(model.eroare());
}

TEST_F(Radacina, LoadSendsThreeQueriesAtOnceAndAppliesThemTogether) {
    model.incarcaListe();
    EXPECT_EQ(executor.pendingJobs(), 3u);  // none waits for another
    executor.runJob(0);
    executor.runJob(0);
    executor.deliver(0);
    executor.deliver(0);
    EXPECT_TRUE(model.mese().empty());  // two of three answered: nothing applied yet
    EXPECT_TRUE(model.categorii().empty());
    executor.step();
    EXPECT_EQ(model.mese(), date.mese);
    EXPECT_EQ(model.categorii(), date.categorii);
    EXPECT_EQ(model.produse(), date.produse);
    EXPECT_FALSE(model.eroare());
    EXPECT_EQ(schimbari, 1);
}

TEST_F(Radacina, FirstFailureSetsTheMessageAndReplacesNoList) {
    incarcat();
    date.mese = {masa(1, "Masa 1"), masa(2, "Masa 2")};
    date.eroareCategorii = "no such table: categorii";
    date.eroareProduse = "database is locked";
    model.incarcaListe();
    executor.step();  // the tables answer well
    executor.step();  // the categories fail
    ASSERT_TRUE(model.eroare());
    EXPECT_EQ(*model.eroare(), "no such table: categorii");
    EXPECT_EQ(model.mese().size(), 1u);  // not even the list whose query succeeded
    executor.step();                     // a later failure is ignored
    EXPECT_EQ(*model.eroare(), "no such table: categorii");
    EXPECT_EQ(model.mese().size(), 1u);
}

TEST_F(Radacina, AnswersAfterAFailureAreIgnored) {
    date.eroareProduse = "unable to open database file";
    model.incarcaListe();
    executor.runJob(2);  // products fail first
    executor.deliver(0);
    ASSERT_TRUE(model.eroare());
    executor.runAll();
    EXPECT_TRUE(model.mese().empty());
    EXPECT_TRUE(model.categorii().empty());
    EXPECT_EQ(*model.eroare(), "unable to open database file");
}

TEST_F(Radacina, RetryKeepsTheErrorUntilItSucceeds) {
    date.eroareMese = "unable to open database file";
    model.incarcaListe();
    executor.runAll();
    ASSERT_TRUE(model.eroare());

    model.incarcaListe();  // still failing: the same screen, the new message
    date.eroareMese = "disk I/O error";
    executor.runAll();
    EXPECT_EQ(*model.eroare(), "disk I/O error");

    date.eroareMese.clear();
    model.incarcaListe();
    executor.step();
    EXPECT_EQ(*model.eroare(), "disk I/O error");  // unchanged while the retry runs
    executor.runAll();
    EXPECT_FALSE(model.eroare());
    EXPECT_EQ(model.mese(), date.mese);
}

TEST_F(Radacina, ReturnLeavesTheChosenTableAndReloads) {
    incarcat();
    model.onSelect(model.mese().front());
    ASSERT_TRUE(model.masaAleasa());
    EXPECT_EQ(model.masaAleasa()->nume, "Masa 1");
    date.mese = {masa(1, "Masa 1"), masa(2, "Masa 2")};
    model.onInapoi();
    EXPECT_FALSE(model.masaAleasa());
    EXPECT_EQ(model.mese().size(), 1u);  // the lists held so far, until the load answers
    EXPECT_EQ(executor.pendingJobs(), 3u);
    executor.runAll();
    EXPECT_EQ(model.mese().size(), 2u);
}

TEST_F(Radacina, FailureAfterAReturnShowsTheErrorAndRetryShowsTheTables) {
    incarcat();
    for (auto intra :
         {&RadacinaModel::onAdmin, &RadacinaModel::onGestiune, &RadacinaModel::onRapoarte}) {
        (model.*intra)();
        EXPECT_NE(model.ecran(), Ecran::Mese);
        date.eroareMese = "database is locked";
        model.onInapoi();
        executor.runAll();
        EXPECT_EQ(model.ecran(), Ecran::Mese);
        ASSERT_TRUE(model.eroare());
        EXPECT_EQ(*model.eroare(), "database is locked");
        date.eroareMese.clear();
        model.incarcaListe();
        executor.runAll();
        EXPECT_FALSE(model.eroare());
        EXPECT_EQ(model.ecran(), Ecran::Mese);
    }
}

TEST_F(Radacina, ScreenChoices) {
    struct Caz {
        void (RadacinaModel::*actiune)();
        Ecran ecran;
    };
    for (const Caz& caz : {Caz{&RadacinaModel::onAdmin, Ecran::Admin},
                           Caz{&RadacinaModel::onGestiune, Ecran::Gestiune},
                           Caz{&RadacinaModel::onRapoarte, Ecran::Rapoarte}}) {
        (model.*caz.actiune)();
        EXPECT_EQ(model.ecran(), caz.ecran);
        model.onInapoi();
        EXPECT_EQ(model.ecran(), Ecran::Mese);
    }
}

TEST_F(Radacina, OnlyTheNewestLoadIsApplied) {
    date.mese = {masa(1, "vechi")};
    model.incarcaListe();
    executor.runJob(0);  // the first load's tables query has run with the old data
    date.mese = {masa(1, "nou")};
    model.incarcaListe();
    executor.runAll();
    ASSERT_EQ(model.mese().size(), 1u);
    EXPECT_EQ(model.mese().front().nume, "nou");
}

TEST_F(Radacina, ARefreshShowsOnlyATablesOverviewThatChanged) {
    incarcat();
    const std::uint64_t aplicate = model.listeAplicate();
    const int inainte = schimbari;

    model.reimprospateazaMese();
    EXPECT_EQ(executor.pendingJobs(), 1u);  // the overview alone
    executor.runAll();
    EXPECT_EQ(model.listeAplicate(), aplicate);  // the same rows: nothing to redraw
    EXPECT_EQ(schimbari, inainte);

    date.mese = {masa(1, "Masa 1", "Salon", 7, 2200)};  // another terminal opened an order
    model.reimprospateazaMese();
    model.reimprospateazaMese();  // one already on its way: not sent twice
    EXPECT_EQ(executor.pendingJobs(), 1u);
    executor.runAll();
    EXPECT_EQ(model.listeAplicate(), aplicate + 1);
    ASSERT_EQ(model.mese().size(), 1u);
    EXPECT_TRUE(model.mese().front().ocupata());
}

// The tables screen only refreshes, so a server gone silent must show through a refresh: as a
// failed load does, with its message over the lists held so far, until a retry succeeds.
TEST_F(Radacina, AFailedRefreshShowsItsMessageOverTheListsHeld) {
    incarcat();
    const std::uint64_t aplicate = model.listeAplicate();
    date.eroareMese =
        "error returned from database: (code: 08006) the server stopped answering (nothing "
        "from it for 6 s)";
    date.mese = {masa(1, "Masa 1", "Salon", 7, 2200)};
    model.reimprospateazaMese();
    executor.runAll();
    ASSERT_TRUE(model.eroare());
    EXPECT_EQ(*model.eroare(), date.eroareMese);
    EXPECT_EQ(model.listeAplicate(), aplicate);
    EXPECT_FALSE(model.mese().front().ocupata());

    date.eroareMese.clear();
    model.incarcaListe();  // "Reîncearcă"
    executor.runAll();
    EXPECT_FALSE(model.eroare());
    EXPECT_TRUE(model.mese().front().ocupata());
}

TEST_F(Radacina, ARefreshGivesWayToALoad) {
    incarcat();
    date.mese = {masa(1, "vechi", "Salon", 7)};
    model.reimprospateazaMese();
    executor.runJob(0);  // the refresh reads the overview, and its answer is late
    date.mese = {masa(1, "nou")};
    model.incarcaListe();
    model.reimprospateazaMese();  // a load is on its way: nothing more sent
    ASSERT_EQ(executor.pendingJobs(), 3u);
    for (int i = 0; i < 3; ++i) {
        executor.runJob(0);
    }
    for (int i = 0; i < 3; ++i) {
        executor.deliver(1);  // the load answers first
    }
    ASSERT_EQ(model.mese().front().nume, "nou");
    executor.deliver(0);  // then the older refresh, which must not undo it
    EXPECT_EQ(model.mese().front().nume, "nou");
}

TEST(RadacinaModelGone, CompletionsAfterTheModelIsGoneAreDropped) {
    testing::ManualExecutor executor;
    Surse date;
    auto model = std::make_unique<RadacinaModel>(executor, date.surse());
    model->incarcaListe();
    executor.runJob(0);
    model.reset();
    executor.runAll();  // nothing left to deliver to a dead model
    EXPECT_EQ(executor.pendingCompletions(), 0u);
}

TEST(RadacinaBazaDeDate, LoadsTheDemoData) {
    testing::TestHost host;
    testing::ManualExecutor executor;
    RadacinaModel model(executor);
    model.incarcaListe();
    executor.runAll();
    ASSERT_FALSE(model.eroare()) << *model.eroare();
    ASSERT_EQ(model.mese().size(), 14u);
    EXPECT_EQ(model.mese().front().nume, "Masa 1");
    EXPECT_FALSE(model.mese().front().ocupata());
    EXPECT_FALSE(model.categorii().empty());
    EXPECT_FALSE(model.produse().empty());
}

TEST(RadacinaBazaDeDate, DatabaseThatCannotBeOpenedShowsTheHostMessageThenRecovers) {
    testing::TestHost host;
    // A plain file where the configuration directory should be: the database cannot be created.
    std::filesystem::create_directories(host.configHome());
    const auto dosar = host.configHome() / store::kApplicationIdentifier;
    std::ofstream(dosar) << "x";
    const CommandResult asteptat =
        host.host().invoke("plugin:sql|load", nlohmann::json{{"db", "sqlite:velmora.db"}});
    ASSERT_FALSE(asteptat.ok());

    testing::ManualExecutor executor;
    RadacinaModel model(executor);
    model.incarcaListe();
    executor.runAll();
    ASSERT_TRUE(model.eroare());
    EXPECT_EQ(*model.eroare(), asteptat.message());

    std::filesystem::remove(dosar);  // "Reîncearcă" repeats the whole load
    model.incarcaListe();
    executor.runAll();
    EXPECT_FALSE(model.eroare());
    EXPECT_EQ(model.mese().size(), 14u);
}

}  // namespace
}  // namespace velmora
