// On a server kept in another zone, the times the server writes are the terminal's local time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "store/connection_string.h"
#include "store/store.h"
#include "store/store_test_support.h"
#include "support/pg_test_database.h"

namespace velmora::store {
namespace {

// Sets TZ for the test's span and puts back what was there.
class TerminalZone {
  public:
    explicit TerminalZone(const char* tz) {
        if (const char* before = std::getenv("TZ")) {
            before_ = before;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TerminalZone() {
        if (before_) {
            setenv("TZ", before_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> before_;
};

// Seconds since the epoch of a local "YYYY-MM-DD HH:MM:SS" in the terminal's zone.
std::time_t localSeconds(const std::string& text) {
    std::tm local{};
    strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &local);
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Reports take "today" from the terminal's clock; on a server kept in UTC the times written
// there by "now" must be the terminal's local time too, or a sale after midnight falls on the
// day before.
TEST(PgTerminalTimeZone, TimesWrittenByTheServerAreTheTerminalsLocalTime) {
    if (!testing::PgTestDatabase::serverAvailable()) {
        GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
    }
    testing::PgTestDatabase database;
    testing::PgTestDatabase::administer("ALTER DATABASE " + database.name() +
                                        " SET TimeZone TO 'UTC'");
    const std::string db = database.conninfo();
    struct Case {
        const char* tz;
        const char* sessionZone;
    };
    const Case cases[] = {
        {"Europe/Bucharest", "Europe/Bucharest"},
        {":Asia/Kathmandu", "Asia/Kathmandu"},
        {"Velmora/Nowhere", "<+0000>-00:00"},  // a name neither knows: the C library reads UTC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        TerminalZone zone(c.tz);
        Store store;
        store.registerMigrations(db, migrationsFor(db));
        testing::answer(store.load(db));
        testing::executeRaw(store, "DELETE FROM comenzi", db);
        testing::executeRaw(store, "INSERT INTO comenzi (masa_id) VALUES (1)", db);
        // The closing as payment writes it.
        testing::executeRaw(store,
                            "UPDATE comenzi SET status = 'inchisa', inchisa_la = "
                            "to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')",
                            db);
        const auto row = testing::selectAll(store,
                                            "SELECT deschisa_la, inchisa_la, "
                                            "current_setting('TimeZone') AS zona FROM comenzi",
                                            db)
                             .at(0);
        EXPECT_EQ(row.at("zona").get<std::string>(), c.sessionZone);
        const std::time_t now = std::time(nullptr);
        for (const char* column : {"deschisa_la", "inchisa_la"}) {
            const std::time_t written = localSeconds(row.at(column).get<std::string>());
            EXPECT_LE(std::abs(std::difftime(now, written)), 60.0)
                << column << " " << row.at(column) << " is not the terminal's local time";
        }
        testing::answer(store.close(std::nullopt));
    }
}

}  // namespace
}  // namespace velmora::store
