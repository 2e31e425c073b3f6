#include "store/database_choice.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "store/config_directory.h"
#include "store/connection_password.h"
#include "store/default_database.h"
#include "store/store_error.h"

namespace velmora::store {

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The choice read from `file`, without its password when other accounts may read or change the
// file, as libpq treats such a ~/.pgpass: the terminal stays on the restaurant's database (never
// a quiet database of its own), libpq's other sources still give a password, and a server that
// needs one says so on the start-up screen. Standard error says why; never the password.
std::string withoutExposedPassword(const std::filesystem::path& file, const std::string& db) {
    std::error_code error;
    const auto permissions = std::filesystem::status(file, error).permissions();
    const auto othersMay = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    if (error || (permissions & othersMay) == std::filesystem::perms::none || !holdsPassword(db)) {
        return db;
    }
    std::fprintf(stderr,
                 "velmora: ignoring the password in %s: other accounts can read or change the "
                 "file; keep the password in ~/.pgpass, or make the file its owner's alone "
                 "(chmod 600 %s)\n",
                 file.c_str(), file.c_str());
    return droppingPassword(db);
}

}  // namespace

std::string chosenDatabase() {
    // Read at start-up (and by tests); nothing in the program changes its environment.
    if (const char* variable = std::getenv(kDatabaseVariable);  // NOLINT(concurrency-mt-unsafe)
        variable != nullptr && !trimmed(variable).empty()) {
        return trimmed(variable);
    }
    std::filesystem::path file;
    try {
        file = configurationDirectory() / kDatabaseFile;
    } catch (const StoreError&) {
        return kDefaultDatabase;  // the load reports the missing directory itself
    }
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return kDefaultDatabase;
    }
    std::ifstream input(file);
    if (!std::filesystem::is_regular_file(file, error) || !input) {
        throw StoreError("cannot read the database choice in " + file.string());
    }
    for (std::string line; std::getline(input, line);) {
        line = trimmed(line);
        if (!line.empty() && !line.starts_with('#')) {
            return withoutExposedPassword(file, line);
        }
    }
    if (input.bad()) {
        throw StoreError("cannot read the database choice in " + file.string());
    }
    return kDefaultDatabase;
}

}  // namespace velmora::store
