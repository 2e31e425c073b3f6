#include "store/connection_string.h"

#include <libpq-fe.h>

#include <memory>
#include <regex>
#include <set>

#include "store/conninfo_text.h"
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

constexpr char kHidden[] = "***";
constexpr char kUnreadable[] =
    "the connection string cannot be read: check its quotes, blanks and %-escapes (its values "
    "are not shown)";
constexpr char kAmbiguousUrl[] =
    "the connection URL can be read more than one way: write an @, / or ? in its user name or "
    "password as %40, %2F or %3F";

// Where the part after "scheme://" begins, for any scheme.
std::optional<std::size_t> urlBody(const std::string& db) {
    static const std::regex scheme(R"(^[A-Za-z][A-Za-z0-9+.-]*://)");
    std::smatch match;
    if (!std::regex_search(db, match, scheme)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(match.length(0));
}

bool isPostgresUrl(const std::string& db) {
    return db.starts_with("postgres://") || db.starts_with("postgresql://");
}

// libpq's own keywords, which a text libpq cannot read still shows: a key that is none of them
// may be a piece of a value cut off at an unquoted blank.
bool knownKeyword(const std::string& key) {
    static const std::set<std::string, std::less<>> keywords = [] {
        std::set<std::string, std::less<>> all;
        const Conninfo defaults = parse("");
        for (const PQconninfoOption* o = defaults.get(); o != nullptr && o->keyword != nullptr;
             ++o) {
            all.emplace(o->keyword);
        }
        return all;
    }();
    return keywords.contains(key);
}

// A key that could be a misspelt keyword, not the tail of a value cut off at a blank.
bool plainWord(const std::string& key) {
    return !key.empty() && key.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyz"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
}

bool isSecret(const std::string& key) {
    return key == "password" || key == "sslpassword";
}

// `text` with its secrets replaced. A text libpq cannot read shows none of its values, of the
// keys libpq does not know only plain words before any password, and nothing of what could not
// be read.
std::string masked(const std::string& text, const ConninfoText& read, bool readable) {
    std::string shown;
    std::size_t at = 0;
    const auto copyUpTo = [&](std::size_t end) {
        shown.append(text, at, end - at);
        at = end;
    };
    const auto hideUpTo = [&](std::size_t end) {
        shown += kHidden;
        at = end;
    };
    if (read.urlPassword) {
        copyUpTo(read.urlPassword->begin);
        hideUpTo(read.urlPassword->end);
    }
    bool afterPassword = false;
    for (const ConninfoText::Setting& setting : read.settings) {
        copyUpTo(setting.keySpan.begin);
        if (readable || knownKeyword(setting.key) || (!afterPassword && plainWord(setting.key))) {
            copyUpTo(setting.keySpan.end);
        } else {
            hideUpTo(setting.keySpan.end);
        }
        copyUpTo(setting.valueSpan.begin);
        const bool secret = isSecret(setting.key);
        if (secret || (!readable && setting.valueSpan.end > setting.valueSpan.begin)) {
            hideUpTo(setting.valueSpan.end);
        }
        afterPassword = afterPassword || secret;
    }
    if (read.unreadFrom) {
        copyUpTo(*read.unreadFrom);
        if (text.find_first_not_of(" \t\n\r\f\v", at) != std::string::npos) {
            hideUpTo(text.size());
        }
    }
    copyUpTo(text.size());
    return shown;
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

std::optional<std::string> unreadableConnectionString(const std::string& db) {
    if (db.starts_with("sqlite:")) {
        return std::nullopt;
    }
    if (isPostgresUrl(db)) {
        if (!parse(db)) {
            return kUnreadable;
        }
        if (ConninfoText::readUrl(db, *urlBody(db)).misplacedAt) {
            return kAmbiguousUrl;
        }
        return std::nullopt;
    }
    if (!parse(db) || ConninfoText::readKeyValues(db).unreadFrom) {
        return kUnreadable;
    }
    return std::nullopt;
}

std::string withoutPassword(const std::string& db) {
    // Also a text that names no engine: it shows in "invalid connection url" messages.
    if (db.starts_with("sqlite:")) {
        return db;
    }
    if (const std::optional<std::size_t> body = urlBody(db)) {
        // A URL libpq would misread or not read at all shows nothing past its scheme: which
        // part of it is the password cannot be told.
        const ConninfoText read = ConninfoText::readUrl(db, *body);
        if (!isPostgresUrl(db) || !parse(db) || read.misplacedAt) {
            return db.substr(0, *body) + kHidden;
        }
        return masked(db, read, true);
    }
    if (db.find('=') != std::string::npos) {
        const ConninfoText read = ConninfoText::readKeyValues(db);
        return masked(db, read, !read.unreadFrom && parse(db));
    }
    if (const auto at = db.rfind('@'); at != std::string::npos) {
        return kHidden + db.substr(at);
    }
    return db;
}

std::string sharedDatabaseName(const std::string& db) {
    if (engineOf(db) != Engine::postgres || unreadableConnectionString(db)) {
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
