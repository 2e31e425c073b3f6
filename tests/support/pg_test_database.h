#pragma once

#include <string>

namespace velmora::testing {

// A fresh, empty database on the PostgreSQL server named by VELMORA_TEST_PG (scripts/test.sh
// starts a throw-away one), dropped again at the end. Tests running in parallel each get their
// own.
class PgTestDatabase {
  public:
    static constexpr char kServerVariable[] = "VELMORA_TEST_PG";
    // Why a test that needs a server does not run, for GTEST_SKIP.
    static constexpr char kNoServer[] =
        "VELMORA_TEST_PG is not set: no PostgreSQL server to run against (scripts/test.sh starts "
        "one)";

    static bool serverAvailable();

    PgTestDatabase();  // throws when the server refuses
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    const std::string& name() const { return name_; }
    // The database in libpq's key=value form, and as a postgresql:// URL.
    const std::string& conninfo() const { return conninfo_; }
    const std::string& url() const { return url_; }

    // Runs SQL as the server's administrator, outside any store (terminating sessions).
    static void administer(const std::string& sql);

  private:
    std::string name_;
    std::string conninfo_;
    std::string url_;
};

}  // namespace velmora::testing
