#include "host/host.h"

#include <atomic>
#include <cassert>
#include <functional>
#include <map>

#include "host/arguments.h"
#include "host/native_commands.h"

namespace velmora {

namespace {

std::atomic<Host*> currentHost{nullptr};

using Handler = std::function<CommandResult(store::Store&, const Arguments&)>;

// The registry. Arguments are decoded in the order listed in each handler; the first one that
// fails refuses the call before the command runs.
const std::map<std::string, Handler, std::less<>>& registry() {
    static const std::map<std::string, Handler, std::less<>> commands = {
        {"plugin:sql|load",
         [](store::Store& store, const Arguments& args) { return store.load(args.text("db")); }},
        {"plugin:sql|execute",
         [](store::Store& store, const Arguments& args) {
             auto db = args.text("db");
             auto query = args.text("query");
             return store.execute(db, query, args.list("values"));
         }},
        {"plugin:sql|select",
         [](store::Store& store, const Arguments& args) {
             auto db = args.text("db");
             auto query = args.text("query");
             return store.select(db, query, args.list("values"));
         }},
        {"plugin:sql|close",
         [](store::Store& store, const Arguments& args) {
             return store.close(args.optionalText("db"));
         }},
        {"tipareste_raw",
         [](store::Store&, const Arguments& args) {
             auto adresa = args.text("adresa");
             return host::tiparesteRaw(adresa, args.bytes("date"));
         }},
        {"scrie_fisier",
         [](store::Store&, const Arguments& args) {
             auto folder = args.text("folder");
             auto nume = args.text("nume");
             return host::scrieFisier(folder, nume, args.text("continut"));
         }},
    };
    return commands;
}

}  // namespace

Host::Host() = default;

std::unique_ptr<Host> Host::forApplication() {
    auto host = std::make_unique<Host>();
    host->store().registerMigrations("sqlite:velmora.db", store::velmoraMigrations());
    return host;
}

Host& Host::current() {
    Host* host = currentHost.load();
    assert(host != nullptr && "Host::setCurrent must be called before the interface runs");
    return *host;
}

void Host::setCurrent(Host* host) { currentHost.store(host); }

CommandResult Host::invoke(std::string_view name, const nlohmann::json& args) {
    const auto& commands = registry();
    auto it = commands.find(name);
    if (it == commands.end()) {
        return CommandResult::failure("unknown command `" + std::string(name) + "`");
    }
    try {
        return it->second(store_, Arguments(args, name));
    } catch (const InvalidArguments& refusal) {
        return CommandResult::failure(refusal.what());
    } catch (const std::exception& unexpected) {
        return CommandResult::failure(std::string("command `") + std::string(name) +
                                      "` failed: " + unexpected.what());
    }
}

}  // namespace velmora
