#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/host.h"
#include "support/pg_test_database.h"

namespace velmora::testing {

// A fresh application host for one test: its own temporary configuration directory (so the
// database is new), installed as host::Host::current() with the shared database handle forgotten.
// Never touches the user's real configuration directory.
//
// With VELMORA_TEST_ENGINE=postgres the database is a fresh one on the server VELMORA_TEST_PG
// names instead of a SQLite file, so the same tests check the screens on the shared engine.
class TestHost {
  public:
    static constexpr char kEngineVariable[] = "VELMORA_TEST_ENGINE";
    // True when this run's hosts use PostgreSQL.
    static bool onPostgres();

    enum class Baza { dupaMediu, postgres };

    // Baza::postgres for a test of the shared engine itself, whatever the run's engine.
    explicit TestHost(Baza baza = Baza::dupaMediu);
    ~TestHost();  // closes every database, restores the environment, removes the directory
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    host::Host& host() { return *host_; }
    const std::filesystem::path& configHome() const { return configHome_; }
    // The connection string of its database, for other terminals on a shared one.
    std::string database() const { return host_->database(); }
    // A scratch folder inside the temporary directory (created on first use).
    std::filesystem::path scratch(const std::string& name);

  private:
    std::filesystem::path root_;
    std::filesystem::path configHome_;
    std::unique_ptr<host::Host> host_;
    std::string previousConfigHome_;
    bool hadConfigHome_ = false;
    std::optional<std::string> previousDatabase_;  // the terminal's choice, set aside
    std::unique_ptr<PgTestDatabase> pg_;           // dropped after the host has closed it
};

}  // namespace velmora::testing
