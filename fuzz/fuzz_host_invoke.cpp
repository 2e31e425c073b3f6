// The command boundary: any of the seven commands (or an unknown name) with any JSON argument,
// through Host::invoke on the application's database in a private configuration directory.
// Input: one byte choosing the command, then the argument as JSON text.
//
// The fuzzer must not reach outside its sandbox, so before the call a database name is mapped to
// one of three files of the private directory, a printer address that parses is replaced by a
// loopback port nobody listens on, and a fiscal folder by a private one (or a missing one inside
// it). Names that do not parse, and every other argument, reach the decoder as they are.
//
// Rules checked: invoke never throws; a failure carries a message and no value; an argument that
// is not an object is refused by the decoder; each command's answer has its shape; a print job
// never succeeds (the port is closed); a written fiscal file holds exactly the text sent and no
// temporary is left beside it; a file is said to be there exactly when it is.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/command_names.h"
#include "host/host.h"
#include "host/socket_address.h"
#include "store/default_database.h"
#include "support/check.h"
#include "support/closed_port.h"
#include "support/scratch_directory.h"
#include "support/sqlite_sandbox.h"

namespace velmora::fuzz {
namespace {

using nlohmann::json;
namespace commands = host::commands;

constexpr const char* kUnknownCommand = "plugin:sql|nimic";

// New commands go at the end, so that the first byte of every seed keeps naming its command.
const char* const kCommands[] = {
    commands::kSqlLoad,      commands::kSqlExecute,  commands::kSqlSelect, commands::kSqlClose,
    commands::kTiparesteRaw, commands::kScrieFisier, kUnknownCommand,      commands::kExistaFisier,
};

const char* const kDatabaseFiles[] = {"velmora.db", "fuzz-a.db", "fuzz-b.db"};

class Sandbox {
  public:
    Sandbox() {
        SqliteSandbox::install();
        setenv("XDG_CONFIG_HOME", (scratch_.path() / "config").c_str(), 1);
        fiscalFolder_ = scratch_.path() / "bonuri";
        std::filesystem::create_directories(fiscalFolder_);
        host_ = host::Host::forApplication();
        store::PoolOptions options;
        options.acquireTimeout = std::chrono::seconds(2);
        host_->store().setPoolOptions(options);
        const CommandResult loaded =
            host_->invoke(commands::kSqlLoad, {{"db", store::kDefaultDatabase}});
        FUZZ_CHECK(loaded.ok(), "the application's database loads", loaded.message());
    }

    host::Host& host() { return *host_; }
    const std::filesystem::path& fiscalFolder() const { return fiscalFolder_; }

    // The argument with its database, printer and folder fields made safe.
    json confined(json args) const {
        if (!args.is_object()) {
            return args;
        }
        if (auto db = args.find("db"); db != args.end() && db->is_string()) {
            const std::string text = db->get<std::string>();
            const auto colon = text.find(':');
            if (colon != std::string::npos && text.substr(0, colon) == "sqlite") {
                const std::size_t which = std::hash<std::string>{}(text.substr(colon + 1)) % 3;
                *db = std::string("sqlite:") + kDatabaseFiles[which];
            }
        }
        if (auto adresa = args.find("adresa"); adresa != args.end() && adresa->is_string()) {
            if (auto parsed = host::parseSocketAddress(adresa->get<std::string>())) {
                *adresa = parsed->family() == AF_INET6 ? port_.ipv6() : port_.ipv4();
            }
        }
        if (auto folder = args.find("folder"); folder != args.end() && folder->is_string()) {
            const bool missing = std::hash<std::string>{}(folder->get<std::string>()) % 4 == 0;
            *folder = (missing ? fiscalFolder_ / "lipsa" : fiscalFolder_).string();
        }
        return args;
    }

    void emptyFiscalFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(fiscalFolder_)) {
            std::filesystem::remove_all(entry.path());
        }
    }

  private:
    ScratchDirectory scratch_;
    ClosedPort port_;
    std::filesystem::path fiscalFolder_;
    std::unique_ptr<host::Host> host_;
};

// JSON for a message: column names are SQLite's bytes and need not be UTF-8.
std::string shown(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void checkDecodedRows(const json& rows) {
    FUZZ_CHECK(rows.is_array(), "select answers a list", shown(rows));
    for (const json& row : rows) {
        FUZZ_CHECK(row.is_object(), "each row is an object", shown(row));
        for (const auto& [column, value] : row.items()) {
            FUZZ_CHECK(
                value.is_null() || value.is_number() || value.is_string() || value.is_array(),
                "a column decodes as null, a number, a text or bytes", shown(value));
        }
    }
}

void checkSuccess(const Sandbox& sandbox, std::string_view command, const json& args,
                  const json& value) {
    if (command == commands::kSqlLoad) {
        FUZZ_CHECK(value == args.at("db"), "load answers the connection string", shown(value));
    } else if (command == commands::kSqlExecute) {
        FUZZ_CHECK(value.is_array() && value.size() == 2 && value[0].is_number_integer() &&
                       value[1].is_number_integer(),
                   "execute answers two integers", shown(value));
    } else if (command == commands::kSqlSelect) {
        checkDecodedRows(value);
    } else if (command == commands::kSqlClose) {
        FUZZ_CHECK(value == true, "close answers true", shown(value));
    } else if (command == commands::kScrieFisier) {
        const auto path = sandbox.fiscalFolder() / args.at("nume").get<std::string>();
        std::ifstream file(path, std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
        FUZZ_CHECK(file.good() || file.eof(), "a written file is there", path.string());
        FUZZ_CHECK(written == args.at("continut").get<std::string>(),
                   "the file holds exactly the text sent", path.string());
        for (const auto& entry : std::filesystem::directory_iterator(sandbox.fiscalFolder())) {
            FUZZ_CHECK(entry.path() == path || !entry.path().filename().string().starts_with("."),
                       "no temporary is left beside the file", entry.path().string());
        }
    } else if (command == commands::kExistaFisier) {
        const auto path = sandbox.fiscalFolder() / args.at("nume").get<std::string>();
        std::error_code unreadable;  // a name too long for the folder is not there either
        FUZZ_CHECK(value == std::filesystem::is_regular_file(path, unreadable),
                   "a file is said to be there exactly when it is", path.string());
    } else {
        fail("only commands that can succeed do", std::string(command) + " " + shown(args));
    }
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    static Sandbox sandbox;
    if (size == 0) {
        return 0;
    }
    const std::string_view command = kCommands[data[0] % std::size(kCommands)];
    const json parsed = json::parse(reinterpret_cast<const char*>(data) + 1,
                                    reinterpret_cast<const char*>(data) + size, nullptr, false);
    if (parsed.is_discarded()) {
        return 0;
    }
    const json args = sandbox.confined(parsed);

    SqliteSandbox::startInput();
    const CommandResult result = sandbox.host().invoke(command, args);
    if (!result.ok()) {
        FUZZ_CHECK(!result.message().empty() && result.value().is_null(),
                   "a failure carries a message and no value", result.message());
        if (command == kUnknownCommand) {
            FUZZ_CHECK(result.message() == "unknown command `" + std::string(command) + "`",
                       "an unknown command is named", result.message());
        } else if (!args.is_object() && command != commands::kSqlClose) {
            FUZZ_CHECK(result.message().starts_with("invalid args `"),
                       "an argument that is not an object is refused", result.message());
        }
    } else {
        checkSuccess(sandbox, command, args, result.value());
    }
    if (command == commands::kScrieFisier) {
        sandbox.emptyFiscalFolder();
    }
    return 0;
}
