#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "domain/host_error.h"
#include "domain/instructiune_sql.h"
#include "store/command_result.h"
#include "store/connection_string.h"
#include "store/rows.h"

namespace velmora {

// Interface-side handle of one database: a connection string and the four database commands,
// sent through invocaGazda. Every operation throws HostError with the host's message.
// A refusal the schema raises itself (a trigger): the pieces of a part of a divided bill that is
// being cashed or paid stay on their line. A write refused so reaches the screen as this text
// alone, without the engine's wording around it.
inline constexpr const char* kBucatiParteFixate =
    "Bucățile unei părți încasate nu se mai pot schimba.";

class BazaSql {
  public:
    // A handle to `db` as it is: its commands fail with the host's message until it is loaded.
    explicit BazaSql(std::string path);
    // Loads `db` (creating and migrating it when needed) and answers its handle.
    static BazaSql load(const std::string& db);

    ExecuteResult execute(const std::string& query,
                          const nlohmann::json& values = nlohmann::json::array()) const;
    // The rows read like a JSON array of objects (store::Rows), and turn into one where JSON is
    // wanted.
    store::Rows select(const std::string& query,
                       const nlohmann::json& values = nlohmann::json::array()) const;
    // The same, with the text written for this database's engine.
    ExecuteResult execute(const InstructiuneSql& query,
                          const nlohmann::json& values = nlohmann::json::array()) const;
    store::Rows select(const InstructiuneSql& query,
                       const nlohmann::json& values = nlohmann::json::array()) const;
    bool close(const std::optional<std::string>& db) const;

    const std::string& path() const { return path_; }
    store::Engine engine() const { return engine_; }
    const std::string& text(const InstructiuneSql& query) const;

  private:
    std::string path_;
    store::Engine engine_;
};

// The shared handle of the application's database, loaded on first use. Safe from several
// threads.
BazaSql bazaDeDate();

// Closes every database the host has open (at the end of the program).
void inchideToateBazele();

// Forgets the shared handle, so the next bazaDeDate() loads again (tests use a fresh host each).
void uitaBazaDeDate();

}  // namespace velmora
