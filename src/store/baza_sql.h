#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "store/host_error.h"

namespace velmora {

// The answer of BazaSql::execute.
struct RezultatExecute {
    std::int64_t lastInsertId = 0;
    std::int64_t rowsAffected = 0;
};

// Interface-side handle of one database: a connection string and the four database commands,
// sent through Host::current(). Every operation throws HostError with the host's message.
class BazaSql {
  public:
    static BazaSql load(const std::string& db);
    static BazaSql get(const std::string& db);

    RezultatExecute execute(const std::string& query,
                            const nlohmann::json& values = nlohmann::json::array()) const;
    nlohmann::json select(const std::string& query,
                          const nlohmann::json& values = nlohmann::json::array()) const;
    bool close(const std::optional<std::string>& db) const;

    const std::string& path() const { return path_; }

  private:
    explicit BazaSql(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

// The shared handle of "sqlite:velmora.db", loaded on first use. Safe from several threads.
BazaSql bazaDeDate();

// Forgets the shared handle, so the next bazaDeDate() loads again (tests use a fresh host each).
void uitaBazaDeDate();

}  // namespace velmora
