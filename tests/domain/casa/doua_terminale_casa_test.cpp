// Two tills of one restaurant on one PostgreSQL database, each a process of its own with its own
// drawer session, cashing at the same moments: each one's report counts only its own money.

#include <gtest/gtest.h>

#include <sstream>

#include "domain/baza_sql.h"
#include "domain/setari.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

// Each step is a text command to a terminal process, answered with one text. cere sends and waits
// for the answer, while trimite and raspuns split the two so that both terminals can be kept busy
// together.
TEST(DouaTerminaleCasa, EachTillsReportCountsOnlyItsOwnMoney) {
    if (!testing::PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
    }
    testing::TestHost gazda(testing::TestHost::Baza::postgres);
    // Drawer sessions are switched on before the terminals are started and asked to open theirs.
    scrieSetare(kSesiuniCasa, kSetarePornita);
    testing::Terminal unu(gazda.database());
    testing::Terminal doi(gazda.database());
    // The command carries the till's name and its opening fund. rfind with position 0 tests only
    // the start of the answer, as the text after "ok " is not fixed here.
    ASSERT_EQ(unu.cere("casa casa-1 1000").rfind("ok ", 0), 0u);
    ASSERT_EQ(doi.cere("casa casa-2 2000").rfind("ok ", 0), 0u);

    // Each serves its own tables; the payments of both land at the same moments.
    for (int runda = 0; runda < 10; ++runda) {
        // Tables 1 to 5 belong to the first till and 6 to 10 to the second. Ten rounds use each
        // table twice, round 0 and round 5 both taking table 1, so a table must be free again once
        // its order is paid.
        const std::string masaUnu = std::to_string(1 + runda % 5);
        const std::string masaDoi = std::to_string(6 + runda % 5);
        // Drops the leading "ok " and keeps the order's id.
        const std::string comandaUnu = unu.cere("deschide " + masaUnu).substr(3);
        const std::string comandaDoi = doi.cere("deschide " + masaDoi).substr(3);
        ASSERT_EQ(unu.cere("adauga " + comandaUnu + " 1"), "ok");
        ASSERT_EQ(doi.cere("adauga " + comandaDoi + " 2"), "ok");
        // Both payments are sent before either answer is read, which lets them overlap; cere would
        // finish the first before starting the second.
        unu.trimite("incaseaza " + comandaUnu + " " + masaUnu + " numerar");
        // The second till takes cards in odd rounds, so five of its payments are by card and five
        // in cash. The first till takes cash only.
        doi.trimite("incaseaza " + comandaDoi + " " + masaDoi + (runda % 2 ? " card" : " numerar"));
        ASSERT_EQ(unu.raspuns(), "ok incasata");
        ASSERT_EQ(doi.raspuns(), "ok incasata");
    }

    // What each drawer holds, summed independently from the payments made at that till.
    auto vanzari = [](const char* terminal, const char* metoda) {
        // The till is found through the drawer movement tied to the payment, not from the report
        // under test. COALESCE turns the sum over no rows into 0, which the first till's card
        // sales need.
        return bazaDeDate()
            .select(
                "SELECT COALESCE(SUM(p.suma_bani), 0) AS n FROM plati p JOIN miscari_casa m "
                "ON m.plata_id = p.id AND m.tip = 'vanzare' JOIN sesiuni_casa s ON s.id = "
                "m.sesiune_id WHERE s.terminal = $1 AND p.mod_plata = $2",
                json::array({terminal, metoda}))
            .at(0)
            .at("n")
            .get<std::int64_t>();
    };
    const std::int64_t platiTotal = bazaDeDate()
                                        .select("SELECT SUM(suma_bani) AS n FROM plati")
                                        .at(0)
                                        .at("n")
                                        .get<std::int64_t>();
    // The total is taken without the joins, so a payment with no sale movement, or with two, makes
    // the sides differ.
    EXPECT_EQ(vanzari("casa-1", "numerar") + vanzari("casa-1", "card") +
                  vanzari("casa-2", "numerar") + vanzari("casa-2", "card"),
              platiTotal);
    // The first element spells out the tuple type because the braced list has to deduce it; the
    // second then follows.
    for (auto& [terminal, nume, fond] :
         {std::tuple<testing::Terminal*, const char*, std::int64_t>{&unu, "casa-1", 1000},
          {&doi, "casa-2", 2000}}) {
        const std::int64_t numerar = vanzari(nume, "numerar");
        const std::int64_t card = vanzari(nume, "card");
        std::ostringstream asteptat;
        // The report gives cash sales, card sales, cash due in the drawer and card due. With a
        // fund of 1000 and 5000 sold in cash, it reads "ok 5000 0 6000 0".
        asteptat << "ok " << numerar << " " << card << " " << fond + numerar << " " << card;
        EXPECT_EQ(terminal->cere("inchide_casa " + std::to_string(fond + numerar) + " " +
                                 std::to_string(card)),
                  asteptat.str())
            << nume;
    }
    // These two keep the comparison meaningful: card money exists, and it sits at one till only.
    EXPECT_EQ(vanzari("casa-1", "card"), 0);
    EXPECT_GT(vanzari("casa-2", "card"), 0);
}

}  // namespace
}  // namespace velmora
