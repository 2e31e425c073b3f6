#include "host/command_line.h"

#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "host/command_names.h"
#include "host/host.h"

namespace velmora::host {

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage:\n"
    "  velmora                          start the point of sale window\n"
    "  velmora --invoke NAME [JSON]     run one host command and print its answer\n"
    "  velmora --help                   show this text\n"
    "  velmora --version                show the version\n"
    "\n"
    "--invoke opens the terminal's database first (creating or migrating it as the window\n"
    "would), then runs NAME with the JSON argument object (default {}). The database is\n"
    "velmora.db in the configuration directory unless $VELMORA_DB or the first line of\n"
    "baza_de_date.conf there names another, such as postgres://user@host/velmora.\n"
    "The answer is printed as JSON on standard output with status 0; a failure prints its\n"
    "message on standard error with status 1. Examples:\n"
    "  velmora --invoke 'plugin:sql|select' \\\n"
    "      '{\"db\":\"sqlite:velmora.db\",\"query\":\"SELECT id, nume FROM mese\",\"values\":[]}'\n"
    "  velmora --invoke tipareste_raw '{\"adresa\":\"192.168.1.50:9100\",\"date\":[27,64]}'\n";

void printLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

int usageError(const std::string& message) {
    printLine(stderr, "velmora: " + message);
    printLine(stderr, "Try 'velmora --help'.");
    return kUsageError;
}

// Prints the answer and reports whether it really reached standard output (a full disk or a
// closed pipe must not look like success to the calling script).
int printAnswer(const nlohmann::json& value) {
    // Text read from the database is not guaranteed to be valid UTF-8; replace, never abort.
    printLine(stdout, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        printLine(stderr, "velmora: cannot write the answer to standard output");
        return 1;
    }
    return 0;
}

int invoke(std::string_view name, const char* jsonArguments) {
    nlohmann::json args = nlohmann::json::object();
    if (jsonArguments != nullptr) {
        try {
            args = nlohmann::json::parse(jsonArguments);
        } catch (const nlohmann::json::parse_error& error) {
            return usageError("the arguments of --invoke are not valid JSON: " +
                              std::string(error.what()));
        }
        if (!args.is_object()) {
            return usageError(
                "the arguments of --invoke must be a JSON object, such as {\"db\":"
                "\"sqlite:velmora.db\"}");
        }
    }
    // The same first load the window's first query makes: same directory, same migrations.
    auto host = Host::forApplication();
    CommandResult loaded = host->invoke(commands::kSqlLoad, {{"db", host->database()}});
    if (!loaded.ok()) {
        printLine(stderr, loaded.message());
        return 1;
    }
    CommandResult result = host->invoke(name, args);
    if (!result.ok()) {
        printLine(stderr, result.message());
        return 1;
    }
    return printAnswer(result.value());
}

}  // namespace

std::optional<int> runCommandLine(int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    const std::string_view option = argv[1];
    if (option == "--help" || option == "-h") {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
    }
    if (option == "--version" || option == "-V") {
        printLine(stdout, "Velmora " VELMORA_VERSION);
        return 0;
    }
    if (option != "--invoke") {
        // Anything else belongs to the window and its toolkit.
        return std::nullopt;
    }
    if (argc < 3 || argc > 4) {
        return usageError("--invoke takes a command name and at most one JSON argument object");
    }
    try {
        return invoke(argv[2], argc == 4 ? argv[3] : nullptr);
    } catch (const std::exception& error) {
        printLine(stderr, std::string("velmora: ") + error.what());
        return 1;
    }
}

}  // namespace velmora::host
