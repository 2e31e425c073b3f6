/*
 * Turns a command name and a JSON object into a call on the store or on a native function, and
 * every outcome into a CommandResult. A call goes from Host::invoke through the registry to a
 * handler, which decodes its arguments and passes on the host's own store where the command needs
 * it. The current host is a process-wide pointer that has to be set before the interface asks for
 * it.
 */
#include "host/host.h"

#include <atomic>
#include <cassert>
#include <functional>
#include <map>

#include "host/arguments.h"
#include "host/command_names.h"
#include "host/lucrare_imprimanta.h"
#include "host/native_commands.h"
#include "store/connection_string.h"
#include "store/database_choice.h"
#include "store/default_database.h"

namespace velmora::host {

namespace {

// Not owned: whoever sets it keeps the host alive for as long as current() may be used.
std::atomic<Host*> currentHost{nullptr};

using Handler = std::function<CommandResult(store::Store&, const Arguments&)>;

// The registry. Arguments are decoded in the order listed in each handler; the first one that
// fails refuses the call before the command runs.
const std::map<std::string, Handler, std::less<>>& registry() {
    // Built on the first call and only read afterwards, so concurrent calls can share it without a
    // lock. std::less<> lets find() take a string_view without making a string.
    static const std::map<std::string, Handler, std::less<>> commands = {
        {commands::kSqlLoad,
         [](store::Store& store, const Arguments& args) { return store.load(args.text("db")); }},
        {commands::kSqlExecute,
         [](store::Store& store, const Arguments& args) {
             // Named locals keep the decoding order: C++ leaves the order of a call's arguments
             // open. With both `db` and `query` missing, the refusal names `db`.
             const std::string& db = args.text("db");
             const std::string& query = args.text("query");
             return store.execute(db, query, args.list("values"));
         }},
        {commands::kSqlSelect,
         [](store::Store& store, const Arguments& args) {
             const std::string& db = args.text("db");
             const std::string& query = args.text("query");
             return store.select(db, query, args.list("values"));
         }},
        {commands::kSqlClose,
         [](store::Store& store, const Arguments& args) {
             return store.close(args.optionalText("db"));
         }},
        {commands::kTiparesteRaw,
         [](store::Store&, const Arguments& args) {
             const std::string& adresa = args.text("adresa");
             return tiparesteRaw(adresa, args.bytes("date"));
         }},
        {commands::kTiparesteLucrare,
         [](store::Store&, const Arguments& args) {
             const std::string& adresa = args.text("adresa");
             // A job that was not printed still answers success here; its fate is in the result's
             // `rezultat` field.
             return tiparesteLucrare(adresa, args.bytes("date"));
         }},
        {commands::kScrieFisier,
         [](store::Store&, const Arguments& args) {
             const std::string& folder = args.text("folder");
             const std::string& nume = args.text("nume");
             return scrieFisier(folder, nume, args.text("continut"));
         }},
        {commands::kExistaFisier,
         [](store::Store&, const Arguments& args) {
             const std::string& folder = args.text("folder");
             return existaFisier(folder, args.text("nume"));
         }},
    };
    return commands;
}

}  // namespace

Host::Host() : database_(store::kDefaultDatabase) {}

std::unique_ptr<Host> Host::forApplication() {
    auto host = std::make_unique<Host>();
    host->database_ = store::chosenDatabase();
    // Registered under the same string that database() gives the interface to load, so both must
    // come from `database_`.
    host->store().registerMigrations(host->database_, store::migrationsFor(host->database_));
    // The day's copy waits until the first screen is up and the first orders are in.
    host->store().enableDailyCopies(host->database_, kDailyCopyDelay);
    return host;
}

Host& Host::current() {
    Host* host = currentHost.load();
    assert(host != nullptr && "Host::setCurrent must be called before the interface runs");
    return *host;
}

void Host::setCurrent(Host* host) {
    currentHost.store(host);
}

CommandResult Host::invoke(std::string_view name, const nlohmann::json& args) {
    const auto& commands = registry();
    auto it = commands.find(name);
    if (it == commands.end()) {
        return CommandResult::failure("unknown command `" + std::string(name) + "`");
    }
    try {
        // The decoder only refers to `args` and `name`, which is enough because the handler
        // finishes before this statement does.
        return it->second(store_, Arguments(args, name));
    } catch (const InvalidArguments& refusal) {
        // Caught ahead of std::exception, its base, so the refusal text goes out as it stands,
        // without the "failed" prefix below.
        return CommandResult::failure(refusal.what());
    } catch (const std::exception& unexpected) {
        return CommandResult::failure(std::string("command `") + std::string(name) +
                                      "` failed: " + unexpected.what());
    }
}

}  // namespace velmora::host
