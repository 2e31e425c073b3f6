/*
 * Sends SQL to the host as JSON commands and turns the answers into results. A BazaSql keeps the
 * connection string the host answered on load and the engine derived from it, which picks the
 * dialect of an InstructiuneSql. bazaDeDate shares one handle across callers, loaded on first use
 * and again after uitaBazaDeDate.
 */
#include "domain/baza_sql.h"

#include <mutex>
#include <string_view>

#include "domain/gazda.h"
#include "host/command_names.h"
#include "host/host.h"

namespace velmora {

namespace commands = host::commands;

namespace {

// Null means no parameters and is sent as []; anything else passes unchanged.
nlohmann::json valuesOrEmpty(const nlohmann::json& values) {
    return values.is_null() ? nlohmann::json::array() : values;
}

std::mutex handleLock;
std::optional<BazaSql> sharedHandle;

// Runs a database command; a refusal of the schema's own comes out as its text alone.
template <typename Comanda>
auto cuRefuzurileSchemei(Comanda comanda) {
    try {
        return comanda();
    } catch (const HostError& esec) {
        // The refusal may sit inside a longer message, so this searches for it rather than
        // comparing.
        if (std::string_view(esec.what()).find(kBucatiParteFixate) != std::string_view::npos) {
            throw HostError(kBucatiParteFixate);
        }
        throw;
    }
}

}  // namespace

// engineOf reads path_, so path_ must stay declared before engine_ in the class; a string that
// yields no engine counts as sqlite.
BazaSql::BazaSql(std::string path)
    : path_(std::move(path)), engine_(store::engineOf(path_).value_or(store::Engine::sqlite)) {}

BazaSql BazaSql::load(const std::string& db) {
    nlohmann::json answer = invocaGazda(commands::kSqlLoad, {{"db", db}});
    return BazaSql(answer.get<std::string>());
}

ExecuteResult BazaSql::execute(const std::string& query, const nlohmann::json& values) const {
    return cuRefuzurileSchemei([&] {
        return ExecuteResult::fromJson(
            invocaGazda(commands::kSqlExecute,
                        {{"db", path_}, {"query", query}, {"values", valuesOrEmpty(values)}}));
    });
}

store::Rows BazaSql::select(const std::string& query, const nlohmann::json& values) const {
    return cuRefuzurileSchemei([&] {
        return invocaGazdaPentruRanduri(
            commands::kSqlSelect,
            {{"db", path_}, {"query", query}, {"values", valuesOrEmpty(values)}});
    });
}

// Returns a reference into query, valid only while the caller's InstructiuneSql lives.
const std::string& BazaSql::text(const InstructiuneSql& query) const {
    return engine_ == store::Engine::postgres ? query.postgres : query.sqlite;
}

ExecuteResult BazaSql::execute(const InstructiuneSql& query, const nlohmann::json& values) const {
    return execute(text(query), values);
}

store::Rows BazaSql::select(const InstructiuneSql& query, const nlohmann::json& values) const {
    return select(text(query), values);
}

bool BazaSql::close(const std::optional<std::string>& db) const {
    nlohmann::json args = nlohmann::json::object();
    // Without a name, db goes out as an explicit null, while inchideToateBazele leaves the key
    // out.
    args["db"] = db ? nlohmann::json(*db) : nlohmann::json(nullptr);
    return invocaGazda(commands::kSqlClose, args).get<bool>();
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
    BazaSql handle = BazaSql::load(host::Host::current().database());
    std::lock_guard lock(handleLock);
    sharedHandle = handle;
    return handle;
}

void inchideToateBazele() {
    invocaGazda(commands::kSqlClose, nlohmann::json::object());
}

// Drops only the shared copy: no close is sent to the host, and handles already returned keep
// their path.
void uitaBazaDeDate() {
    std::lock_guard lock(handleLock);
    sharedHandle.reset();
}

}  // namespace velmora
