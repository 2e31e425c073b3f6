/*
 * Makes chosen statements of the store's commands fail and checks the message, the rows left
 * behind and the counting. The fixture loads the database first, then each test arms a fault by
 * its position and kind and runs commands until it is reached. The position counts statements, not
 * commands, so one text with several statements moves it several steps.
 */
#include <gtest/gtest.h>

#include "store/store_test_support.h"
#include "support/failing_statements.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using Kind = FailingStatements::Kind;

class StatementFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override { answer(store().load(kVelmoraDb)); }
    store::Store& store() { return test_.host().store(); }
    json comenzi() { return selectAll(store(), "SELECT id, masa_id FROM comenzi ORDER BY id"); }

    TestHost test_;
    // Declared after the host, so it is destroyed while the host still exists.
    FailingStatements faults_;
};

TEST_F(StatementFaultsTest, EachKindFailsTheChosenStatementWithTheHostsMessage) {
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Error, "error returned from database: (code: 10) disk I/O error"},
        {Kind::DiskFull, "error returned from database: (code: 13) database or disk is full"},
        {Kind::Busy, "error returned from database: (code: 5) database is locked"},
    };
    const std::string atomic =
        "BEGIN IMMEDIATE; INSERT INTO comenzi (masa_id) VALUES (1); INSERT INTO comenzi (masa_id) "
        "VALUES (2); COMMIT";
    for (const auto& [kind, message] : kinds) {
        EXPECT_EQ(FailingStatements::message(kind), message);
        // The text has four statements, so the fault falls in turn on BEGIN, each INSERT and
        // COMMIT.
        for (std::size_t nth = 1; nth <= 4; ++nth) {
            faults_.failAt(nth, kind);
            EXPECT_EQ(failure(store().execute(kVelmoraDb, atomic, json::array())), message);
            // The fault is spent by now, so the select in comenzi runs normally.
            EXPECT_TRUE(faults_.failed());
            // The transaction the failure left open went back with the connection.
            EXPECT_EQ(comenzi(), json::array()) << nth;
        }
    }
    // Outside a transaction the statements before the failing one stay, as SQLite has it.
    faults_.failAt(2, Kind::DiskFull);
    failure(store().execute(kVelmoraDb,
                            "INSERT INTO comenzi (masa_id) VALUES (1); INSERT INTO comenzi "
                            "(masa_id) VALUES (2)",
                            json::array()));
    // The id is 1 because the inserts rolled back above used up none.
    EXPECT_EQ(comenzi(), json::parse(R"([{"id":1,"masa_id":1}])"));
}

TEST_F(StatementFaultsTest, CountsCommandStatementsAndFailsOnce) {
    faults_.off();
    answer(store().execute(kVelmoraDb, "BEGIN; SELECT 1; COMMIT", json::array()));
    answer(store().select(kVelmoraDb, "SELECT 1", json::array()));
    // Three statements in the first command and one in the second; those run by the load in SetUp
    // are not included.
    EXPECT_EQ(faults_.counted(), 4u);

    faults_.failAt(2, Kind::Busy);
    answer(store().select(kVelmoraDb, "SELECT 1", json::array()));
    // That select was only the first statement since the fault was armed, so the next one fails.
    EXPECT_FALSE(faults_.failed());
    failure(store().select(kVelmoraDb, "SELECT 2", json::array()));
    answer(store().select(kVelmoraDb, "SELECT 3", json::array()));
    // Arming started the count again, and the failed statement is counted too: three selects, not
    // 4 + 3.
    EXPECT_EQ(faults_.counted(), 3u);
}

}  // namespace
}  // namespace velmora::testing
