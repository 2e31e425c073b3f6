#include "store/connection_string.h"

#include <libpq-fe.h>

#include <memory>
#include <regex>

#include "store/pg_migrations.h"

namespace velmora::store {

namespace {

struct ConninfoDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Conninfo = std::unique_ptr<PQconninfoOption, ConninfoDeleter>;

Conninfo parse(const std::string& db) {
    char* error = nullptr;
    Conninfo options(PQconninfoParse(db.c_str(), &error));
    PQfreemem(error);
    return options;
}

std::string option(const Conninfo& options, const std::string& keyword) {
    for (const PQconninfoOption* o = options.get(); o != nullptr && o->keyword != nullptr; ++o) {
        if (keyword == o->keyword && o->val != nullptr) {
            return o->val;
        }
    }
    return {};
}

}  // namespace

std::optional<Engine> engineOf(const std::string& db) {
    if (db.starts_with("sqlite:")) {
        return Engine::sqlite;
    }
    if (db.starts_with("postgres://") || db.starts_with("postgresql://")) {
        return Engine::postgres;
    }
    static const std::regex keyValue(R"(^\s*[A-Za-z_]+\s*=)");
    if (std::regex_search(db, keyValue) && parse(db)) {
        return Engine::postgres;
    }
    return std::nullopt;
}

std::string withoutPassword(const std::string& db) {
    // Also a text that names no engine: it shows in "invalid connection url" messages.
    if (engineOf(db) == Engine::sqlite) {
        return db;
    }
    std::string text = db;
    // URL: postgresql://user:password@host/… (the user part ends at the last @ before the path).
    if (const auto scheme = text.find("://"); scheme != std::string::npos) {
        const auto authorityEnd = text.find_first_of("/?", scheme + 3);
        const auto at =
            text.rfind('@', authorityEnd == std::string::npos ? text.size() : authorityEnd);
        if (at != std::string::npos && at > scheme) {
            const auto colon = text.find(':', scheme + 3);
            if (colon != std::string::npos && colon < at) {
                text.replace(colon + 1, at - colon - 1, "***");
            }
        }
    }
    // "password=…" as a URL parameter or a key=value pair, quoted or not.
    static const std::regex password(R"((password\s*=\s*)('(?:[^'\\]|\\.)*'|[^&\s]*))",
                                     std::regex::icase);
    return std::regex_replace(text, password, "$1***");
}

std::string sharedDatabaseName(const std::string& db) {
    if (engineOf(db) != Engine::postgres) {
        return {};
    }
    Conninfo options = parse(db);
    std::string name = option(options, "dbname");
    std::string host = option(options, "host");
    if (name.empty()) {
        name = option(options, "user");
    }
    if (host.empty() || host.starts_with("/")) {
        return name;  // the server on this machine's socket
    }
    const std::string port = option(options, "port");
    return name + "@" + host + (port.empty() ? "" : ":" + port);
}

std::vector<Migration> migrationsFor(const std::string& db) {
    return engineOf(db) == Engine::postgres ? velmoraPgMigrations() : velmoraMigrations();
}

}  // namespace velmora::store
