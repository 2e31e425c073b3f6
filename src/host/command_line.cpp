/*
 * Decides from the first argument whether the process does one job and exits or goes on to start
 * the window. runCommandLine picks the mode and checks the number of arguments; the modes that
 * touch data then work through a Host of their own, except the audit check of a named file, which
 * needs none. Exceptions from those modes are caught there and become a message on standard error
 * with status 1. Arguments that name no mode are only checked here, and an empty result tells the
 * caller to open the window.
 */
#include "host/command_line.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "host/command_names.h"
#include "host/host.h"
#include "host/printable.h"
#include "store/audit_chain.h"
#include "store/store_error.h"

namespace velmora::host {

namespace {

// Kept apart from status 1, so that a script can tell a mistyped command line from a well-formed
// command that failed.
constexpr int kUsageError = 2;

// Printed to standard output for --help and to standard error after an unknown argument. The modes
// and statuses it promises are carried out by the functions below, so a change there needs a
// change here.
constexpr std::string_view kUsage =
    "Usage:\n"
    "  velmora [TOOLKIT OPTIONS]        start the point of sale window\n"
    "  velmora --screenshot FILE [--size WxH] [--screen SCREEN] [--tab TAB]\n"
    "                                   draw one screen of the window into a PNG file\n"
    "  velmora --invoke NAME [JSON]     run one host command and print its answer\n"
    "  velmora --restore FILE           put a copy of the database in place of the database\n"
    "  velmora --verify-audit [FILE]    check that the audit log was not changed\n"
    "  velmora --help                   show this text\n"
    "  velmora --version                show the version\n"
    "\n"
    "The window also takes the toolkit's own options, such as -platform NAME or -style NAME;\n"
    "any other argument is refused with status 2. The window ends with status 0 once closed\n"
    "and with status 101 when it cannot start (no display).\n"
    "\n"
    "--invoke opens the terminal's database first (creating or migrating it as the window\n"
    "would), then runs NAME with the JSON argument object (default {}). The database is\n"
    "velmora.db in the configuration directory unless $VELMORA_DB or the first line of\n"
    "baza_de_date.conf there names another, such as postgres://user@host/velmora.\n"
    "The answer is printed as JSON on standard output with status 0; a command that fails\n"
    "prints its message on standard error with status 1. A mistake in the command line\n"
    "itself (a missing name, arguments that are not one JSON object) is refused with\n"
    "status 2 before the database is opened. Examples:\n"
    "  velmora --invoke 'plugin:sql|select' \\\n"
    "      '{\"db\":\"sqlite:velmora.db\",\"query\":\"SELECT id, nume FROM mese\",\"values\":[]}'\n"
    "  velmora --invoke tipareste_raw '{\"adresa\":\"192.168.1.50:9100\",\"date\":[27,64]}'\n"
    "  velmora --invoke exista_fisier '{\"folder\":\"/srv/bonuri\",\"nume\":\"bon_1_7.txt\"}'\n"
    "\n"
    "Copies: before migrating a SQLite database and once a day, the program writes a verified\n"
    "copy into copii/ in the configuration directory. --restore checks FILE (a SQLite file,\n"
    "whole, of this program, not newer), refuses while a program has the database open,\n"
    "keeps the current database in copii/ first, puts FILE in its place and migrates it to\n"
    "this version. A PostgreSQL dump is restored with pg_restore into an empty database.\n"
    "\n"
    "Audit log: --verify-audit walks the chain of the audit log of the terminal's database\n"
    "(opened as --invoke opens it), or of FILE, a SQLite file opened read-only, such as a\n"
    "copy: the rows numbered 1, 2, 3 … with none missing, each row's hash, and the head on\n"
    "the last row. A whole log prints its count of rows with status 0; otherwise standard\n"
    "error says where the chain first breaks (\"rândul 17 a fost modificat\", \"lipsește\n"
    "rândul 18\") with status 1.\n";

// The window's options, each followed by its value (the screenshot mode).
constexpr std::string_view kWindowOptions[] = {"--screenshot", "--size", "--screen", "--tab"};
// The toolkit's options, written with one dash or two: those followed by a value, those alone,
// and those that carry their value after "=".
constexpr std::string_view kToolkitOptionsWithValue[] = {"platform",
                                                         "platformpluginpath",
                                                         "platformtheme",
                                                         "plugin",
                                                         "qwindowgeometry",
                                                         "geometry",
                                                         "qwindowtitle",
                                                         "title",
                                                         "qwindowicon",
                                                         "icon",
                                                         "session",
                                                         "display",
                                                         "name",
                                                         "visual",
                                                         "style",
                                                         "stylesheet"};
// Compared whole once the dashes are off: "-sync" and "--sync" match, "-sync=1" does not.
constexpr std::string_view kToolkitFlags[] = {"reverse", "testability", "widgetcount",
                                              "nograb",  "dograb",      "sync"};
// The "=" tells the two spellings apart: "-style=fusion" is complete in itself, while "-style"
// also takes the argument after it.
constexpr std::string_view kToolkitValuePrefixes[] = {"style=", "stylesheet=", "qmljsdebugger="};
// The program's own modes, which only ever come first.
constexpr std::string_view kModes[] = {"--invoke",  "--restore", "--verify-audit", "--help", "-h",
                                       "--version", "-V"};

// Writes by length, so a NUL inside the text does not cut it short. Write errors are not reported
// here; printAnswer asks the stream about them afterwards.
void printLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

// Every message goes out through here: whatever value it echoes, the terminal shows it as text.
void printError(std::string_view message) {
    printLine(stderr, printable(message));
}

// Returns the status instead of exiting, so that callers can write "return usageError(...)". The
// message may echo an argument and so goes through printError; the hint is fixed text.
int usageError(const std::string& message) {
    printError("velmora: " + message);
    printLine(stderr, "Try 'velmora --help'.");
    return kUsageError;
}

// Exact, case-sensitive comparison with each entry. The tables are taken by reference so that they
// stay arrays and std::end still knows their length.
bool isOneOf(std::string_view argument, const auto& names) {
    return std::ranges::find(names, argument) != std::end(names);
}

// Tells the scan how far to move: alone uses up one argument, withValue two, and unknown ends it
// with a refusal.
enum class WindowArgument { unknown, alone, withValue };

// The window's own options are compared with their dashes on, so "--size" is taken and "-size" is
// not. The toolkit's names are compared without them: "--style=fusion" becomes "style=fusion" and
// stands alone, "-style" becomes "style" and takes a value.
WindowArgument kindOf(std::string_view argument) {
    if (isOneOf(argument, kWindowOptions)) {
        return WindowArgument::withValue;
    }
    if (!argument.starts_with('-')) {
        return WindowArgument::unknown;
    }
    // At most two dashes come off. "---sync" leaves "-sync" and a single "-" leaves an empty name;
    // neither is in a table, so both end as unknown.
    std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
    if (isOneOf(name, kToolkitOptionsWithValue)) {
        return WindowArgument::withValue;
    }
    const bool hasValuePrefix =
        std::ranges::any_of(kToolkitValuePrefixes,
                            [name](std::string_view prefix) { return name.starts_with(prefix); });
    return isOneOf(name, kToolkitFlags) || hasValuePrefix ? WindowArgument::alone
                                                          : WindowArgument::unknown;
}

// Refuses, with the usage, the first argument neither the window nor its toolkit takes, so that a
// misspelt option never starts the window as if it had not been given.
std::optional<int> refuseUnknownWindowArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        switch (kindOf(argument)) {
            case WindowArgument::withValue:
                // The value is skipped without being looked at, so in "--screenshot --help" the
                // second word counts as the file name. When the option comes last, the index
                // passes argc and the loop simply ends.
                ++i;  // a missing value is reported by the window's own reading
                break;
            case WindowArgument::alone:
                break;
            case WindowArgument::unknown:
                // runCommandLine has already handled each of these modes in first place, so one
                // found here stands later, as in "-platform xcb --help". It gets its own message,
                // since the option itself is known.
                if (isOneOf(argument, kModes)) {
                    return usageError(std::string(argument) + " must be the first argument");
                }
                printError("velmora: unknown " +
                           std::string(argument.starts_with('-') ? "option" : "argument") + " '" +
                           std::string(argument) + "'");
                // Goes to standard error, which leaves standard output empty for a script that
                // reads the answer from there.
                std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
                return kUsageError;
        }
    }
    return std::nullopt;
}

// Prints the answer and reports whether it really reached standard output (a full disk or a
// closed pipe must not look like success to the calling script).
int printAnswer(const nlohmann::json& value) {
    // Text read from the database is not guaranteed to be valid UTF-8; replace, never abort.
    printLine(stdout, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Output is buffered, so a failed write may show only at the flush. ferror() also catches a
    // failure from an earlier write, which stays marked on the stream even if this flush succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        printLine(stderr, "velmora: cannot write the answer to standard output");
        return 1;
    }
    return 0;
}

// Checks the arguments completely before a Host is built, so status 2 means the database was not
// touched. After that, a failed load or command gives status 1.
int invoke(std::string_view name, const char* jsonArguments) {
    // An explicit object, because a default-constructed json is null and handlers look their
    // arguments up by name.
    nlohmann::json args = nlohmann::json::object();
    if (jsonArguments != nullptr) {
        try {
            args = nlohmann::json::parse(jsonArguments);
        } catch (const nlohmann::json::parse_error& error) {
            return usageError("the arguments of --invoke are not valid JSON: " +
                              std::string(error.what()));
        }
        // Texts such as "5" or "[1]" are valid JSON and pass the parser, but they hold no named
        // arguments.
        if (!args.is_object()) {
            return usageError(
                "the arguments of --invoke must be a JSON object, such as {\"db\":"
                "\"sqlite:velmora.db\"}");
        }
    }
    // The same first load the window's first query makes: same directory, same migrations.
    auto host = Host::forApplication();
    // A failed load ends the run even for a command that needs no database, such as exista_fisier.
    // The database loaded is the terminal's own, whatever "db" the given arguments name.
    CommandResult loaded = host->invoke(commands::kSqlLoad, {{"db", host->database()}});
    if (!loaded.ok()) {
        printError(loaded.message());
        return 1;
    }
    CommandResult result = host->invoke(name, args);
    if (!result.ok()) {
        printError(result.message());
        return 1;
    }
    return printAnswer(result.value());
}

// Goes straight to the store, without the load that invoke makes first. There is no failed result
// to test here: an exception passes through to runCommandLine, which reports it with status 1.
int restore(const char* file) {
    auto host = Host::forApplication();
    const store::RestoreOutcome outcome = host->store().restore(host->database(), file);
    std::string report = "velmora: restored " + std::string(file) + " (schema " +
                         std::to_string(outcome.restoredSchema) + ") and migrated it";
    if (!outcome.keptAside.empty()) {
        report += "; the database as it was is kept in " + outcome.keptAside.string();
    }
    // Both paths may hold unusual characters, so this report is made printable although it is no
    // error.
    printLine(stdout, printable(report));
    return 0;
}

// The chain of this terminal's database, read through its host as --invoke reads it.
store::AuditVerdict verifyTerminalDatabase() {
    auto host = Host::forApplication();
    CommandResult loaded = host->invoke(commands::kSqlLoad, {{"db", host->database()}});
    if (!loaded.ok()) {
        // The only return value is a verdict on the chain, and a database that does not open is
        // not a broken chain, so the failure leaves as an exception.
        throw store::StoreError(loaded.message());
    }
    // The queries below name the database by what the load answered, not by the name it was asked
    // for.
    const nlohmann::json db = loaded.value();
    // The walk supplies each query with its values, and this callback runs it as an ordinary
    // select command. A failed select throws, which ends the walk without a verdict.
    return store::verifyAuditChain([&](const std::string& query, const nlohmann::json& values) {
        CommandResult rows =
            host->invoke(commands::kSqlSelect, {{"db", db}, {"query", query}, {"values", values}});
        if (!rows.ok()) {
            throw store::StoreError(rows.message());
        }
        return std::move(rows).rows();
    });
}

// A null file means the terminal's database. A broken chain and an unreadable database both end
// with status 1; the message tells them apart.
int verifyAudit(const char* file) {
    const store::AuditVerdict verdict =
        file != nullptr ? store::verifyAuditChainInFile(file) : verifyTerminalDatabase();
    if (!verdict.intact) {
        printError("velmora: jurnalul de audit nu este întreg: " + verdict.message);
        return 1;
    }
    printLine(stdout, "velmora: jurnalul de audit este întreg: " + verdict.message);
    return 0;
}

}  // namespace

std::optional<int> runCommandLine(int argc, char** argv) {
    // Also guards the read of argv[1] below.
    if (argc < 2) {
        return std::nullopt;
    }
    const std::string_view option = argv[1];
    if (option == "--help" || option == "-h") {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
    }
    if (option == "--version" || option == "-V") {
        // The two literals are joined at compile time, so VELMORA_VERSION must be defined as a
        // string literal.
        printLine(stdout, "Velmora " VELMORA_VERSION);
        return 0;
    }
    if (option == "--restore") {
        // The count includes the program name and the option: three means exactly one file.
        if (argc != 3) {
            return usageError("--restore takes the file of one copy");
        }
        try {
            return restore(argv[2]);
        } catch (const std::exception& error) {
            printError(std::string("velmora: ") + error.what());
            return 1;
        }
    }
    if (option == "--verify-audit") {
        if (argc > 3) {
            return usageError("--verify-audit takes at most the file of one database");
        }
        try {
            return verifyAudit(argc == 3 ? argv[2] : nullptr);
        } catch (const std::exception& error) {
            printError(std::string("velmora: ") + error.what());
            return 1;
        }
    }
    if (option != "--invoke") {
        return refuseUnknownWindowArgument(argc, argv);
    }
    // The JSON must arrive as a single argument. Unquoted, {"db": "x"} is split by the shell at
    // the space, which makes argc 5 and is refused here.
    if (argc < 3 || argc > 4) {
        return usageError("--invoke takes a command name and at most one JSON argument object");
    }
    try {
        return invoke(argv[2], argc == 4 ? argv[3] : nullptr);
    } catch (const std::exception& error) {
        // Host::invoke already turns a handler's exceptions into failed results, so what arrives
        // here comes from elsewhere, such as setting up the Host.
        printError(std::string("velmora: ") + error.what());
        return 1;
    }
}

}  // namespace velmora::host
