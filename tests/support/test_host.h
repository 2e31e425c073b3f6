#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/host.h"

namespace velmora::testing {

// A fresh application host for one test: its own temporary configuration directory (so the
// database is new), installed as host::Host::current() with the shared database handle forgotten.
// Never touches the user's real configuration directory.
class TestHost {
  public:
    TestHost();
    ~TestHost();  // closes every database, restores the environment, removes the directory
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    host::Host& host() { return *host_; }
    const std::filesystem::path& configHome() const { return configHome_; }
    // A scratch folder inside the temporary directory (created on first use).
    std::filesystem::path scratch(const std::string& name);

  private:
    std::filesystem::path root_;
    std::filesystem::path configHome_;
    std::unique_ptr<host::Host> host_;
    std::string previousConfigHome_;
    bool hadConfigHome_ = false;
    std::optional<std::string> previousDatabase_;  // the terminal's choice, set aside
};

}  // namespace velmora::testing
