/*
 * Gives a test a PostgreSQL database of its own and drops it when the object is destroyed. The
 * constructor picks a name, derives both connection forms from the server's settings with only the
 * database name replaced, then creates the database. Creating and dropping go through the
 * connection the environment variable describes, because PostgreSQL does not drop the database a
 * session is connected to.
 */
#include "support/pg_test_database.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "store/pg_connection.h"

namespace velmora::testing {

namespace {

std::string server() {
    const char* url = std::getenv(PgTestDatabase::kServerVariable);
    if (url == nullptr || *url == '\0') {
        throw std::runtime_error(PgTestDatabase::kNoServer);
    }
    return url;
}

// In libpq's key=value form a quote or backslash inside a quoted value needs a backslash before
// it, so a'b becomes 'a\'b'.
std::string quoted(const std::string& value) {
    std::string text = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\') {
            text += '\\';
        }
        text += c;
    }
    return text + "'";
}

// The server's connection settings with another database name, in both forms.
std::pair<std::string, std::string> forDatabase(const std::string& name) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(server().c_str(), &error);
    PQfreemem(error);
    if (options == nullptr) {
        throw std::runtime_error("VELMORA_TEST_PG is not a connection string libpq reads");
    }
    std::string conninfo = "dbname=" + quoted(name);
    std::string query;
    for (const PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
        const std::string keyword = o->keyword;
        if (o->val == nullptr || *o->val == '\0' || keyword == "dbname") {
            continue;
        }
        conninfo += " " + keyword + "=" + quoted(o->val);
        query += (query.empty() ? "?" : "&") + keyword + "=" + o->val;
    }
    PQconninfoFree(options);
    return {conninfo, "postgresql:///" + name + query};
}

}  // namespace

bool PgTestDatabase::serverAvailable() {
    const char* url = std::getenv(kServerVariable);
    return url != nullptr && *url != '\0';
}

void PgTestDatabase::administer(const std::string& sql) {
    store::PgConnection::open(server())->runScript(sql);
}

PgTestDatabase::PgTestDatabase() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart, the counter the objects within one
    // process.
    name_ = "velmora_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    std::tie(conninfo_, url_) = forDatabase(name_);
    // One statement per call: neither may run inside the transaction of a multi-statement text.
    administer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    administer("CREATE DATABASE " + name_);
}

PgTestDatabase::~PgTestDatabase() {
    try {
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        administer("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
        // A server that went away takes its databases with it.
    }
}

}  // namespace velmora::testing
