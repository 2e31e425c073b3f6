/*
 * Exercises the SQL wrapper, the shared application database and the settings stored in it,
 * against a real host rather than a mock. Each test constructs a TestHost first and starts from a
 * new database with the demo tables, so ids and row counts can be compared exactly. The wrapper
 * test loads its own connection, while the others reach theirs through bazaDeDate(), which loads
 * on first use.
 */
#include "domain/baza_sql.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

#include "domain/setari.h"
#include "store/store_test_support.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

TEST(BazaSql, WrapsTheFourCommandsAndPassesHostMessagesOnVerbatim) {
    TestHost test;
    BazaSql baza = BazaSql::load(kVelmoraDb);
    EXPECT_EQ(baza.path(), kVelmoraDb);

    // The first order in a new database gets id 1, and the select below feeds that id back as its
    // parameter.
    ExecuteResult rezultat = baza.execute("INSERT INTO comenzi (masa_id) VALUES ($1)", {3});
    EXPECT_EQ(rezultat.rowsAffected, 1);
    EXPECT_EQ(rezultat.lastInsertId, 1);
    // The update has no WHERE and touches one row because only one order exists; the null stands
    // for no parameters.
    EXPECT_EQ(baza.execute("UPDATE comenzi SET total_bani = 5", nullptr).rowsAffected, 1);
    EXPECT_EQ(baza.select("SELECT masa_id FROM comenzi WHERE id = $1", {rezultat.lastInsertId}),
              json::parse(R"([{"masa_id":3}])"));

    try {
        // The demo data ends at table 14, so 99 breaks the reference, which SQLite reports as
        // extended code 787.
        baza.execute("INSERT INTO comenzi (masa_id) VALUES ($1)", {99});
        FAIL() << "a missing table reference must be refused";
    } catch (const HostError& error) {
        EXPECT_STREQ(error.what(),
                     "error returned from database: (code: 787) FOREIGN KEY constraint failed");
    }

    // Constructing from a path opens nothing: the path reads back, and the error comes only with
    // the first query.
    EXPECT_EQ(BazaSql("sqlite:nicaieri.db").path(), "sqlite:nicaieri.db");
    EXPECT_THROW(BazaSql("sqlite:nicaieri.db").select("SELECT 1"), HostError);
    EXPECT_TRUE(baza.close(std::nullopt));
    EXPECT_THROW(baza.select("SELECT 1"), HostError);
    EXPECT_THROW(BazaSql::load("mysql:x"), HostError);
}

TEST(BazaDeDate, LoadsOnceSharedAcrossThreadsAndRetriesAfterAFailure) {
    TestHost test;
    // A file in the way of the configuration directory makes the first load fail.
    std::filesystem::create_directories(test.configHome());
    const auto blocker = test.configHome() / "ro.velmora.pos";
    { std::ofstream(blocker) << "x"; }
    EXPECT_THROW(bazaDeDate(), HostError);
    // The blocker must be gone before the threads start; they succeed only if the failed load was
    // not remembered.
    std::filesystem::remove(blocker);

    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes its own element without a lock or a
    // reallocation.
    std::vector<json> answers(6);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        threads.emplace_back([&answers, i] {
            try {
                answers[i] = bazaDeDate().select("SELECT COUNT(*) AS n FROM mese");
            } catch (const HostError& error) {
                // An exception leaving a thread function would end the whole process, so the
                // message is kept and shows up in the comparison below.
                answers[i] = error.what();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const json& rows : answers) {
        EXPECT_EQ(rows, json::parse(R"([{"n":14}])"));
    }
    EXPECT_EQ(bazaDeDate().path(), kVelmoraDb);
    // Every migration applied once, by one of the loads.
    EXPECT_EQ(bazaDeDate().select("SELECT COUNT(*) AS n FROM _velmora_migrari").at(0).at("n"),
              store::velmoraMigrations().size());
}

TEST(Setari, ReadWriteReplaceAndKeepValuesExactlyAsWritten) {
    TestHost test;
    EXPECT_TRUE(citesteSetari().empty());

    scrieSetare(kImprimantaBucatarieAdresa, "192.168.1.50:9100");
    scrieSetare(kImprimantaNoteAdresa, "");
    scrieSetare(kFolderBonFiscal, "  /srv/bonuri  ");
    scrieSetare(kImprimantaBucatarieAdresa, "127.0.0.1:9100");
    // A key written past scrieSetare shows that reading returns the whole table, not just the
    // known keys.
    bazaDeDate().execute("INSERT INTO setari (cheie, valoare) VALUES ('altceva', 'x')");

    std::map<std::string, std::string> expected = {
        {"imprimanta_bucatarie_adresa", "127.0.0.1:9100"},
        {"imprimanta_note_adresa", ""},
        {"folder_bon_fiscal", "  /srv/bonuri  "},
        {"altceva", "x"},
    };
    EXPECT_EQ(citesteSetari(), expected);
    // Five writes leave four rows, because the second kitchen address replaced the first.
    EXPECT_EQ(bazaDeDate().select("SELECT COUNT(*) AS n FROM setari").at(0).at("n"), 4);
}

TEST(Setari, FailuresCarryTheDatabaseMessage) {
    TestHost test;
    bazaDeDate().execute("DROP TABLE setari");
    try {
        citesteSetari();
        FAIL();
    } catch (const HostError& error) {
        EXPECT_STREQ(error.what(), "error returned from database: (code: 1) no such table: setari");
    }
    EXPECT_THROW(scrieSetare(kFolderBonFiscal, "/tmp"), HostError);
}

}  // namespace
}  // namespace velmora::testing
