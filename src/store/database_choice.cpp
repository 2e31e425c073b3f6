#include "store/database_choice.h"

#include <cstdlib>
#include <fstream>

#include "store/config_directory.h"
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
            return line;
        }
    }
    if (input.bad()) {
        throw StoreError("cannot read the database choice in " + file.string());
    }
    return kDefaultDatabase;
}

}  // namespace velmora::store
