#pragma once

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "store/command_result.h"
#include "store/store.h"

namespace velmora::host {

// The command registry: the eight named commands the interface may call, with their argument
// decoding. invoke() is synchronous and thread-safe; it never throws.
class Host {
  public:
    Host();

    // A host for this terminal's database (store::chosenDatabase(): the SQLite file by default),
    // with the application's migrations in that engine's dialect registered under it. Throws
    // StoreError when the terminal's database choice cannot be read.
    static std::unique_ptr<Host> forApplication();
    // How long after the database is loaded the application's daily copy is first tried.
    static constexpr std::chrono::seconds kDailyCopyDelay{30};

    // The host that interface operations talk to. Set once at start (tests set their own).
    static Host& current();
    static void setCurrent(Host* host);

    CommandResult invoke(std::string_view name, const nlohmann::json& args);

    store::Store& store() { return store_; }
    // The connection string of the application's database, which the interface loads.
    const std::string& database() const { return database_; }

  private:
    store::Store store_;
    std::string database_;
};

}  // namespace velmora::host
