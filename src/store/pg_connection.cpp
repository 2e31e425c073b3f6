#include "store/pg_connection.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

#include "store/connection_string.h"
#include "store/pg_insert_target.h"
#include "store/pg_round_trips.h"
#include "store/pg_value_rules.h"
#include "store/statement_faults.h"
#include "store/store_error.h"
#include "store/terminal_time_zone.h"

namespace velmora::store {

namespace {

// SQLSTATEs for failures the client meets before or instead of a server answer.
constexpr char kCannotConnect[] = "08001";
constexpr char kConnectionLost[] = "08006";
constexpr char kInternal[] = "XX000";

// libpq's own messages run over several lines ("…\n\tIs the server running…"); the first one
// says what happened.
std::string firstLine(const char* message) {
    std::string_view text = message != nullptr ? message : "";
    return std::string(text.substr(0, text.find('\n')));
}

StoreError failure(const char* sqlstate, const std::string& message,
                   FailureKind kind = FailureKind::failed) {
    return StoreError(
        "error returned from database: (code: " + std::string(sqlstate) + ") " + message, kind);
}

StoreError failure(const PGresult* result, PGconn* connection) {
    const char* sqlstate =
        result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary =
        result != nullptr ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = primary != nullptr  ? primary
                          : result != nullptr ? firstLine(PQresultErrorMessage(result))
                                              : firstLine(PQerrorMessage(connection));
    if (message.empty()) {
        message = firstLine(PQerrorMessage(connection));
    }
    const bool broken = PQstatus(connection) == CONNECTION_BAD;
    if (sqlstate == nullptr) {
        sqlstate = broken ? kConnectionLost : kInternal;
    }
    // The connection broke with a statement sent: the server may have committed it before its
    // answer was lost, so the outcome is not known here.
    const bool unknown = broken || std::string_view(sqlstate).starts_with("08");
    return failure(sqlstate, message, unknown ? FailureKind::outcomeUnknown : FailureKind::failed);
}

constexpr Oid kTextOid = 25;

// Added to an INSERT every row of which draws from a sequence: with its last row the statement
// answers what lastval() would answer after it, without a statement of its own. On a line of its
// own, so that a comment closing the statement cannot swallow it.
constexpr char kReturnLastval[] = "\nRETURNING lastval()";

// The columns of a plain table (no rules, no triggers of its own, which could draw from other
// sequences after the rows) that take a value from a sequence when an INSERT leaves them out.
constexpr char kDrawingColumns[] =
    "SELECT a.attname FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid LEFT JOIN "
    "pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE c.oid = to_regclass($1) "
    "AND c.relkind = 'r' AND NOT c.relhasrules AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE "
    "t.tgrelid = c.oid AND NOT t.tgisinternal) AND a.attnum > 0 AND NOT a.attisdropped AND "
    "(a.attidentity <> '' OR pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%')";

// The same failure, known to have changed nothing.
StoreError changedNothing(const StoreError& error) {
    return StoreError(error.what(), FailureKind::failed);
}

// The parameter number N of a failure "could not determine data type of parameter $N", else 0.
std::size_t untypedParameter(const PGresult* result) {
    const char* sqlstate = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    if (sqlstate == nullptr || message == nullptr || std::string_view(sqlstate) != "42P18") {
        return 0;
    }
    const std::string_view text(message);
    const auto dollar = text.rfind('$');
    std::size_t number = 0;
    if (dollar != std::string_view::npos) {
        std::from_chars(text.data() + dollar + 1, text.data() + text.size(), number);
    }
    return number;
}

// Server notices ("table exists, skipping") are not for the terminal's standard error.
void ignoreNotice(void*, const char*) {}

bool startsWith(const char* text, std::string_view prefix) {
    return std::string_view(text).starts_with(prefix);
}

// A statement that writes answers "INSERT 0 n", "UPDATE n", "DELETE n" or "MERGE n"; a SELECT
// answers its row count the same way, which is no write.
bool writes(const PGresult* result) {
    const char* status = PQcmdStatus(const_cast<PGresult*>(result));
    return startsWith(status, "INSERT ") || startsWith(status, "UPDATE ") ||
           startsWith(status, "DELETE ") || startsWith(status, "MERGE ");
}

std::int64_t rowsWritten(const PGresult* result) {
    const char* tuples = PQcmdTuples(const_cast<PGresult*>(result));
    std::int64_t count = 0;
    std::from_chars(tuples, tuples + std::char_traits<char>::length(tuples), count);
    return count;
}

}  // namespace

PgConnection::PgConnection(PGconn* connection, PgServerWait wait)
    : connection_(connection),
      wait_(std::move(wait)),
      openedAt_(Clock::now()),
      cache_([this](const std::string& name) { pendingDeallocation_.push_back(name); }) {}

PgConnection::~PgConnection() {
    PQfinish(connection_);
}

std::unique_ptr<PgConnection> PgConnection::open(const PgAddress& address) {
    if (address.conninfo.find('\0') != std::string::npos) {
        throw failure(kCannotConnect, "the connection string contains a NUL character");
    }
    // libpq's messages about a text it cannot read quote the text, password and all.
    if (const auto problem = unreadableConnectionString(address.conninfo)) {
        throw failure(kCannotConnect, *problem);
    }
    PgServerWait wait(address.conninfo, address.stop);
    PGconn* raw = wait.connect();
    PQsetNoticeProcessor(raw, ignoreNotice, nullptr);
    std::unique_ptr<PgConnection> connection(new PgConnection(raw, std::move(wait)));
    try {
        connection->startSession();
    } catch (const StoreError& error) {
        throw changedNothing(error);  // nothing of the caller's has been sent yet
    }
    return connection;
}

void PgConnection::startSession() {
    // A setting whose source is "client" came with the connection (the connection string's
    // options, PGOPTIONS, PGTZ): it stays as given.
    std::map<std::string, std::pair<std::string, std::string>> current;
    PgResult settings = query(
        "SELECT name, setting, source FROM pg_settings WHERE name IN ('statement_timeout', "
        "'TimeZone')",
        {});
    for (int row = 0; row < PQntuples(settings.get()); ++row) {
        current[PQgetvalue(settings.get(), row, 0)] = {PQgetvalue(settings.get(), row, 1),
                                                       PQgetvalue(settings.get(), row, 2)};
    }
    std::string script = "SET client_encoding = 'UTF8'; SET lock_timeout = '5s'";
    if (const auto& [value, source] = current["statement_timeout"]; source == "client") {
        std::int64_t milliseconds = 0;
        std::from_chars(value.data(), value.data() + value.size(), milliseconds);
        statementTimeout_ = std::chrono::milliseconds(milliseconds);
    } else {
        script += "; SET statement_timeout = " + std::to_string(kStatementTimeout.count());
        statementTimeout_ = kStatementTimeout;
    }
    runScript(script);
    if (current["TimeZone"].second != "client") {
        setTimeZone();
    }
}

void PgConnection::setStatementTimeout(std::chrono::milliseconds timeout) {
    runScript("SET statement_timeout = " + std::to_string(timeout.count()));
    statementTimeout_ = timeout;
}

void PgConnection::setTimeZone() {
    // The terminal's zone by name, so that "now" follows its summer time as well, when the
    // server knows the name and gives it the terminal's present offset; else the offset alone.
    const TerminalTimeZone zone = TerminalTimeZone::current();
    if (!zone.name.empty()) {
        try {
            query(
                "SELECT set_config('TimeZone', CASE WHEN EXTRACT(EPOCH FROM (now() AT TIME ZONE "
                "$1) - (now() AT TIME ZONE 'UTC')) = $2::bigint THEN $1 ELSE $3 END, false)",
                {zone.name, std::to_string(zone.offsetSeconds), zone.offset});
            return;
        } catch (const StoreError&) {
            if (abandoned_ || PQstatus(connection_) != CONNECTION_OK) {
                throw;
            }
            // A name this server does not know.
        }
    }
    query("SELECT set_config('TimeZone', $1, false)", {zone.offset});
}

PgResult PgConnection::exchange(int sent) {
    if (abandoned_) {
        throw failure(kConnectionLost, "the connection was given up while it waited");
    }
    if (sent == 0) {
        return nullptr;
    }
    countPgRoundTrip();
    PgResult last;
    for (;;) {
        try {
            const std::optional<Clock::duration> limit =
                statementTimeout_.count() > 0
                    ? std::optional<Clock::duration>(statementTimeout_ + kAnswerGrace)
                    : std::nullopt;
            wait_.awaitAnswer(connection_, limit);
        } catch (const StoreError& error) {
            abandoned_ = true;
            if (wait_.stopping()) {
                throw;  // the program is closing: no one is left to look into the outcome
            }
            // Given up with something sent: a server that went silent may still run it.
            throw StoreError(error.what(), FailureKind::outcomeUnknown);
        }
        PgResult next(PQgetResult(connection_));
        if (!next) {
            return last;
        }
        last = std::move(next);
        if (PQstatus(connection_) == CONNECTION_BAD) {
            return last;
        }
    }
}

PgResult PgConnection::checked(PgResult result) const {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
        throw failure(result.get(), connection_);
    }
    return result;
}

void PgConnection::runScript(const std::string& sql) {
    checked(exchange(PQsendQuery(connection_, sql.c_str())));
}

PgResult PgConnection::query(const std::string& sql,
                             const std::vector<std::optional<std::string>>& params) {
    std::vector<const char*> texts;
    texts.reserve(params.size());
    for (const auto& param : params) {
        texts.push_back(param ? param->c_str() : nullptr);
    }
    return checked(
        exchange(PQsendQueryParams(connection_, sql.c_str(), static_cast<int>(texts.size()),
                                   nullptr, texts.data(), nullptr, nullptr, 0)));
}

void PgConnection::prepare(PgPreparedStatement& statement) {
    // The server types each parameter by its place; one it cannot type ("SELECT $1 AS a") is
    // text, the type an unadorned literal takes there. A failed attempt inside a transaction
    // block is undone to a savepoint, so the caller's transaction goes on.
    std::string name = "velmora_" + std::to_string(++preparedCount_);
    std::vector<Oid> types(statement.text.valueNumbers.size(), 0);
    const bool inBlock = PQtransactionStatus(connection_) == PQTRANS_INTRANS;
    std::optional<std::string> sql;
    for (;;) {
        if (inBlock) {
            runScript("SAVEPOINT velmora_prepare");
        }
        if (!sql) {
            statement.returnsLastval = drawsOnEveryRow(statement.text.sql);
            sql =
                statement.returnsLastval ? statement.text.sql + kReturnLastval : statement.text.sql;
        }
        PgResult result = exchange(PQsendPrepare(connection_, name.c_str(), sql->c_str(),
                                                 static_cast<int>(types.size()), types.data()));
        const std::size_t untyped = untypedParameter(result.get());
        if (untyped == 0 || untyped > types.size() || types[untyped - 1] != 0) {
            if (inBlock && PQresultStatus(result.get()) == PGRES_COMMAND_OK) {
                runScript("RELEASE SAVEPOINT velmora_prepare");
            }
            checked(std::move(result));
            statement.name = std::move(name);
            return;
        }
        if (inBlock) {
            runScript("ROLLBACK TO SAVEPOINT velmora_prepare; RELEASE SAVEPOINT velmora_prepare");
        }
        types[untyped - 1] = kTextOid;
    }
}

bool PgConnection::drawsOnEveryRow(const std::string& statement) {
    const std::optional<PgInsertTarget> target = pgInsertTarget(statement);
    if (!target) {
        return false;
    }
    PgResult drawing;
    try {
        drawing = query(kDrawingColumns, {target->table});
    } catch (const StoreError&) {
        if (abandoned_ || PQstatus(connection_) != CONNECTION_OK) {
            throw;
        }
        // Not answered: the INSERT asks lastval() after it, as any other. Inside a transaction
        // block the caller's savepoint undoes the failed question.
        if (PQtransactionStatus(connection_) == PQTRANS_INERROR) {
            runScript("ROLLBACK TO SAVEPOINT velmora_prepare");
        }
        return false;
    }
    for (int row = 0; row < PQntuples(drawing.get()); ++row) {
        const std::string column = PQgetvalue(drawing.get(), row, 0);
        if (std::find(target->columns.begin(), target->columns.end(), column) ==
            target->columns.end()) {
            return true;
        }
    }
    return false;
}

void PgConnection::deallocatePending() {
    // Best effort: a statement left prepared costs the server a little memory, nothing more.
    for (const std::string& name : pendingDeallocation_) {
        PgResult ignored = exchange(PQsendQuery(connection_, ("DEALLOCATE " + name).c_str()));
    }
    pendingDeallocation_.clear();
}

RunTotals PgConnection::run(const std::string& query, const nlohmann::json& values,
                            const RowSink& sink) {
    if (query.find('\0') != std::string::npos) {
        throw StoreError(
            "encountered unexpected or invalid data: the query text contains a NUL character");
    }
    // Until the first statement is sent to run, a failure has changed nothing on the server.
    bool running = false;
    try {
        return runStatements(query, values, sink, running);
    } catch (const StoreError& error) {
        if (!running) {
            throw changedNothing(error);
        }
        throw;
    }
}

RunTotals PgConnection::runStatements(const std::string& query, const nlohmann::json& values,
                                      const RowSink& sink, bool& running) {
    deallocatePending();
    PgPreparedQuery& prepared = cache_.get(query);
    const std::size_t available = values.is_array() ? values.size() : 0;
    RunTotals totals;
    for (PgPreparedStatement& statement : prepared.statements) {
        if (statement.name.empty()) {
            try {
                prepare(statement);
            } catch (const StoreError&) {
                cache_.erase(query);  // keep no half-prepared text around
                throw;
            }
        }
        // Binding stops at the first placeholder numbered past the list: it and every one after
        // it stay NULL.
        std::vector<std::optional<std::string>> texts;
        texts.reserve(statement.text.valueNumbers.size());
        bool pastTheList = false;
        for (std::size_t number : statement.text.valueNumbers) {
            pastTheList = pastTheList || number > available;
            texts.push_back(pastTheList ? std::nullopt : pgParameterText(values[number - 1]));
        }
        std::vector<const char*> params;
        params.reserve(texts.size());
        for (const auto& text : texts) {
            params.push_back(text ? text->c_str() : nullptr);
        }
        running = true;
        PgResult result = checked(exchange(PQsendQueryPrepared(
            connection_, statement.name.c_str(), static_cast<int>(params.size()), params.data(),
            nullptr, nullptr, 0)));
        if (StatementFaults* faults = installedStatementFaults();
            faults != nullptr && faults->loseAnswer()) {
            loseConnection();
        }
        const int rows = PQntuples(result.get());
        if (sink && !statement.returnsLastval) {  // the rows it returns are the store's own
            for (int row = 0; row < rows; ++row) {
                sink(result.get(), row);
            }
        }
        if (writes(result.get())) {
            const std::int64_t written = rowsWritten(result.get());
            totals.rowsAffected += written;
            if (written > 0 && statement.returnsLastval && rows > 0) {
                const char* id = PQgetvalue(result.get(), rows - 1, 0);
                std::from_chars(id, id + std::char_traits<char>::length(id), lastInsertId_);
            } else if (written > 0 && startsWith(PQcmdStatus(result.get()), "INSERT ")) {
                lastInsertId_ = lastSequenceValue().value_or(lastInsertId_);
            }
        }
    }
    totals.lastInsertId = lastInsertId_;
    return totals;
}

std::optional<std::int64_t> PgConnection::lastSequenceValue() {
    // lastval() fails when this session never drew from a sequence (a table without a serial
    // id); inside a transaction that failure must not abort the caller's transaction.
    const bool inBlock = PQtransactionStatus(connection_) == PQTRANS_INTRANS;
    if (inBlock) {
        runScript("SAVEPOINT velmora_lastval");
    }
    PgResult result = exchange(PQsendQuery(connection_, "SELECT lastval()"));
    std::optional<std::int64_t> id;
    if (result && PQresultStatus(result.get()) == PGRES_TUPLES_OK && PQntuples(result.get()) == 1) {
        nlohmann::json value = pgColumnValue(result.get(), 0, 0);
        if (value.is_number_integer()) {
            id = value.get<std::int64_t>();
        }
    }
    if (inBlock) {
        runScript(id ? "RELEASE SAVEPOINT velmora_lastval"
                     : "ROLLBACK TO SAVEPOINT velmora_lastval; RELEASE SAVEPOINT velmora_lastval");
    }
    return id;
}

void PgConnection::loseConnection() {
    // The statement has run; the next round trip finds the socket closed and fails as libpq
    // fails when the server vanished before answering.
    shutdown(PQsocket(connection_), SHUT_RDWR);
    checked(exchange(PQsendQuery(connection_, "")));
    throw failure(kConnectionLost, "server closed the connection unexpectedly",
                  FailureKind::outcomeUnknown);
}

bool PgConnection::ping() {
    if (abandoned_ || PQstatus(connection_) != CONNECTION_OK) {
        return false;
    }
    try {
        PgResult result = exchange(PQsendQuery(connection_, ""));
        return result && PQresultStatus(result.get()) == PGRES_EMPTY_QUERY &&
               PQstatus(connection_) == CONNECTION_OK;
    } catch (const StoreError& error) {
        throw changedNothing(error);  // an empty query runs nothing
    }
}

bool PgConnection::intact() const {
    if (abandoned_ || PQstatus(connection_) != CONNECTION_OK) {
        return false;
    }
    pollfd waiting{PQsocket(connection_), POLLIN, 0};
    return poll(&waiting, 1, 0) == 0;
}

bool PgConnection::inTransaction() const {
    return abandoned_ || PQstatus(connection_) != CONNECTION_OK ||
           PQtransactionStatus(connection_) != PQTRANS_IDLE;
}

void PgConnection::rollbackOpenTransaction() {
    const PGTransactionStatusType status = PQtransactionStatus(connection_);
    if (!abandoned_ && (status == PQTRANS_INTRANS || status == PQTRANS_INERROR)) {
        try {
            PgResult ignored = exchange(PQsendQuery(connection_, "ROLLBACK"));
        } catch (const StoreError&) {
            // Given up: the connection is discarded, and the server ends its transaction.
        }
    }
}

}  // namespace velmora::store
