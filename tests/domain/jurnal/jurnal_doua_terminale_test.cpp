// Two terminals adding events at the same moment, each in its own process on one database, on
// each engine: the log stays one chain, and each event names the row its own change inserted.

#include <gtest/gtest.h>

#include <map>

#include "domain/baza_sql.h"
#include "domain/jurnal/verifica_jurnal.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using testing::TestHost;

// The parameter picks the engine, so the same body runs once for each value listed at the end of
// the file.
class JurnalDouaTerminale : public ::testing::TestWithParam<TestHost::Baza> {};

TEST_P(JurnalDouaTerminale, WritingAtOnceMakesOneUnbrokenChain) {
    if (GetParam() == TestHost::Baza::postgres && !testing::PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
    }
    TestHost gazda(GetParam());
    bazaDeDate();  // migrated once, before the terminals start
    constexpr int kFiecare = 60;
    {
        // The inner block destroys both terminals before the log is read, so no other writer is
        // left while the chain is checked.
        testing::Terminal unu(gazda.database());
        testing::Terminal doi(gazda.database());
        // Both commands go out before either answer is awaited. Waiting for the first answer
        // before sending the second would run the terminals one after the other and test nothing
        // about writing at once.
        unu.trimite("categorii " + std::to_string(kFiecare) + " casa-1");
        doi.trimite("categorii " + std::to_string(kFiecare) + " casa-2");
        EXPECT_EQ(unu.raspuns(), "ok");
        EXPECT_EQ(doi.raspuns(), "ok");
    }

    const store::AuditVerdict verdict = verificaJurnalul();
    EXPECT_TRUE(verdict.intact) << verdict.message;
    // Two terminals with 60 categories each give 120 rows, so a lost or doubled event would change
    // the text even if the chain held.
    EXPECT_EQ(verdict.message, "120 de rânduri intacte");
    std::map<std::string, int> peTerminal;
    // The LEFT JOIN keeps an event whose `entitate_id` matches no category: its `nume` comes back
    // null and fails the assertion below, where an inner join would silently drop the row.
    for (const json& rand : bazaDeDate().select(
             "SELECT j.terminal, j.dupa, c.nume FROM jurnal_audit j LEFT JOIN categorii c ON "
             "CAST(c.id AS TEXT) = j.entitate_id ORDER BY j.secventa")) {
        const std::string terminal = rand.at("terminal");
        ++peTerminal[terminal];
        ASSERT_TRUE(rand.at("nume").is_string()) << rand.dump();
        // The name written in the event has to be that of the category its id points to. An id
        // picked up from the other terminal's insert would join to a different name.
        EXPECT_EQ(json::parse(rand.at("dupa").get<std::string>()).at("nume"), rand.at("nume"));
        EXPECT_TRUE(rand.at("nume").get<std::string>().starts_with(terminal + " ")) << rand.dump();
    }
    EXPECT_EQ(peTerminal, (std::map<std::string, int>{{"casa-1", kFiecare}, {"casa-2", kFiecare}}));
}

// Becomes the suffix of the test's name, which has to be unique within the suite: one value gives
// "postgres", the other "sqlite".
std::string numeMotor(const ::testing::TestParamInfo<TestHost::Baza>& motor) {
    return motor.param == TestHost::Baza::postgres ? "postgres" : "sqlite";
}

INSTANTIATE_TEST_SUITE_P(Engines, JurnalDouaTerminale,
                         ::testing::Values(TestHost::Baza::dupaMediu, TestHost::Baza::postgres),
                         numeMotor);

}  // namespace
}  // namespace velmora
