/*
 * Sends database commands to the host as JSON and turns a failed answer into a HostError. A
 * BazaSql holds only its connection string, so copies are interchangeable, and bazaDeDate() shares
 * one among callers under a lock.
 */
#include "store/baza_sql.h"

#include <mutex>

#include "host/host.h"

namespace velmora {

namespace {

const char kBazaAplicatiei[] = "sqlite:velmora.db";

nlohmann::json invoke(std::string_view command, const nlohmann::json& args) {
    CommandResult result = Host::current().invoke(command, args);
    if (!result.ok()) {
        throw HostError(result.message());
    }
    return result.value();
}

// A null argument becomes an empty array, so the host receives a list of values either way.
nlohmann::json valuesOrEmpty(const nlohmann::json& values) {
    return values.is_null() ? nlohmann::json::array() : values;
}

// Guards sharedHandle, which is read or changed only while this is held.
std::mutex handleLock;
std::optional<BazaSql> sharedHandle;

}  // namespace

BazaSql BazaSql::load(const std::string& db) {
    nlohmann::json answer = invoke("plugin:sql|load", {{"db", db}});
    return BazaSql(answer.get<std::string>());
}

// Sends nothing to the host, unlike load(), and keeps the string as given instead of the one the
// host answers.
BazaSql BazaSql::get(const std::string& db) {
    return BazaSql(db);
}

RezultatExecute BazaSql::execute(const std::string& query, const nlohmann::json& values) const {
    nlohmann::json answer = invoke(
        "plugin:sql|execute", {{"db", path_}, {"query", query}, {"values", valuesOrEmpty(values)}});
    // The host answers rows first, then the id, while the struct holds the id first: [3, 42] means
    // 3 rows affected and last id 42.
    return RezultatExecute{answer.at(1).get<std::int64_t>(), answer.at(0).get<std::int64_t>()};
}

nlohmann::json BazaSql::select(const std::string& query, const nlohmann::json& values) const {
    return invoke("plugin:sql|select",
                  {{"db", path_}, {"query", query}, {"values", valuesOrEmpty(values)}});
}

bool BazaSql::close(const std::optional<std::string>& db) const {
    nlohmann::json args = nlohmann::json::object();
    // Without a name the key is still sent, as null; the handle's own path_ is not used in its
    // place.
    args["db"] = db ? nlohmann::json(*db) : nlohmann::json(nullptr);
    return invoke("plugin:sql|close", args).get<bool>();
}

BazaSql bazaDeDate() {
    {
        std::lock_guard lock(handleLock);
        if (sharedHandle) {
            return *sharedHandle;
        }
    }
    // Not held while loading: concurrent first calls each send their own load, which is safe since
    // the host migrates once; the handle that stays is the last one to answer.
    BazaSql handle = BazaSql::load(kBazaAplicatiei);
    std::lock_guard lock(handleLock);
    sharedHandle = handle;
    return handle;
}

// Handles already given out are copies and keep working; nothing is closed on the host.
void uitaBazaDeDate() {
    std::lock_guard lock(handleLock);
    sharedHandle.reset();
}

}  // namespace velmora
