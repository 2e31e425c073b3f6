/*
 * Lets libpq split a connection string into options, then either picks out the password or
 * rebuilds the string without it. Each call parses afresh and shares no state. A text libpq cannot
 * parse yields no password and an empty rebuilt string, not an exception.
 */
#include "store/connection_password.h"

#include <libpq-fe.h>

#include <memory>
#include <string_view>

#include "store/connection_string.h"

namespace velmora::store {

namespace {

struct ConninfoDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Conninfo = std::unique_ptr<PQconninfoOption, ConninfoDeleter>;

constexpr std::string_view kPassword = "password";

Conninfo parse(const std::string& db) {
    char* error = nullptr;
    Conninfo options(PQconninfoParse(db.c_str(), &error));
    // The message is freed unread; failure shows only as a null result, which ends the callers'
    // loops at once.
    PQfreemem(error);
    return options;
}

std::string quoted(std::string_view value) {
    std::string text = "'";
    for (char c : value) {
        // Inside libpq's quotes a backslash escapes these two: a'b becomes 'a\'b'. An empty value
        // becomes ''.
        if (c == '\'' || c == '\\') {
            text += '\\';
        }
        text += c;
    }
    return text + "'";
}

}  // namespace

std::optional<std::string> passwordOf(const std::string& db) {
    if (engineOf(db) != Engine::postgres) {
        return std::nullopt;
    }
    Conninfo options = parse(db);
    for (const PQconninfoOption* o = options.get(); o != nullptr && o->keyword != nullptr; ++o) {
        // An empty password, as in password='', counts as none.
        if (kPassword == o->keyword && o->val != nullptr && *o->val != '\0') {
            return std::string(o->val);
        }
    }
    return std::nullopt;
}

bool holdsPassword(const std::string& db) {
    return passwordOf(db).has_value();
}

std::string droppingPassword(const std::string& db) {
    Conninfo options = parse(db);
    std::string text;
    // Only the options the string gives carry a value: libpq's defaults stay libpq's.
    for (const PQconninfoOption* o = options.get(); o != nullptr && o->keyword != nullptr; ++o) {
        if (o->val == nullptr || kPassword == o->keyword) {
            continue;
        }
        // Options follow libpq's order, not the text's: "host=db password=x" gives "host='db'".
        text += (text.empty() ? "" : " ") + std::string(o->keyword) + "=" + quoted(o->val);
    }
    return text;
}

}  // namespace velmora::store
