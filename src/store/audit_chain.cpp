/*
 * Checks that the audit journal is unbroken by recomputing it: every row's hash covers the
 * previous row's hash, its own number and its content as JSON text. The walk reads rows in
 * ascending number, page by page, stops at the first mismatch, and finally compares the last row
 * with the separately stored head, which reveals rows lost from the end. Queries go through the
 * reader passed in, so the same check serves any source. The JSON text is part of the hash input:
 * changing its field order or formatting would make existing rows fail.
 */
#include "store/audit_chain.h"

#include <limits>

#include "store/connection.h"
#include "store/select_rows.h"
#include "store/sha256_hex.h"
#include "store/store_error.h"

namespace velmora::store {

using nlohmann::json;

namespace {

// Used both as the query's LIMIT and as the test for a full page; the two must stay equal, or the
// walk would misjudge where the rows end.
constexpr std::size_t kPage = 1000;

constexpr char kHead[] = "SELECT secventa, hash FROM jurnal_audit_cap WHERE id = 1";
const std::string kRowsAfter =
    "SELECT secventa, moment, terminal, actor_id, aprobator_id, actiune, entitate, entitate_id, "
    "inainte, dupa, motiv, hash FROM jurnal_audit WHERE secventa > $1 ORDER BY secventa LIMIT " +
    std::to_string(kPage);

// Keeps an absent value apart from an empty text: one is written null, the other as a pair of
// quotes, so they hash differently.
json orNull(const auto& value) {
    return value ? json(*value) : json(nullptr);
}

// Text read from a database may not be valid UTF-8; the chain still has one answer for it.
std::string dump(const json& value) {
    // The output is compact with non-ASCII text left as it is; invalid bytes become U+FFFD, where
    // the default handler would throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The array's text up to its entity id ("[…,\"entitate\"") and after it ("…]").
std::pair<std::string, std::string> aroundId(const AuditContent& c) {
    std::string head = dump(json::array(
        {c.moment, c.terminal, orNull(c.actorId), orNull(c.aprobatorId), c.actiune, c.entitate}));
    // Dropping the closing bracket here and the opening one of the tail lets the two halves join
    // around the entity id into a single ten-element array.
    head.pop_back();
    std::string tail = dump(json::array({orNull(c.inainte), orNull(c.dupa), orNull(c.motiv)}));
    tail.erase(0, 1);
    return {std::move(head), std::move(tail)};
}

// "1 rând intact", "5 rânduri intacte", "20 de rânduri intacte", as Romanian counts them.
std::string intactRows(std::int64_t count) {
    if (count == 1) {
        return "1 rând intact";
    }
    const std::int64_t lastTwo = count % 100;
    // The last two digits decide: 100 and 120 take "de", 101 and 119 do not, and zero is excluded
    // although its last two digits are 0.
    const bool de = count != 0 && (lastTwo == 0 || lastTwo >= 20);
    return std::to_string(count) + (de ? " de " : " ") + "rânduri intacte";
}

std::string missing(std::int64_t first, std::int64_t last) {
    if (first == last) {
        return "lipsește rândul " + std::to_string(first);
    }
    return "lipsesc rândurile " + std::to_string(first) + "–" + std::to_string(last);
}

// whole is the last number that checked out, at the number where the chain fails.
AuditVerdict broken(std::int64_t whole, std::int64_t at, std::string message) {
    return {false, whole, at, std::move(message)};
}

// The readers share one flag that they can clear but never set again, so a single test after all
// columns is enough. Null is a valid value here and leaves the flag alone.
std::optional<std::string> optionalText(const json& value, bool& ok) {
    if (value.is_null()) {
        return std::nullopt;
    }
    ok = ok && value.is_string();
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

std::optional<std::int64_t> optionalId(const json& value, bool& ok) {
    if (value.is_null()) {
        return std::nullopt;
    }
    ok = ok && value.is_number_integer();
    return value.is_number_integer() ? std::optional(value.get<std::int64_t>()) : std::nullopt;
}

// Unlike the optional readers, this one counts null as a wrong type.
std::string text(const json& value, bool& ok) {
    ok = ok && value.is_string();
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The row's content as the chain covers it; nothing when a column holds what no writer writes.
std::optional<AuditContent> contentOf(const Row& row) {
    bool ok = true;
    // The values are matched to the fields by position, and many share a type, so a swapped pair
    // would compile and change the hash.
    AuditContent c{text(row["moment"], ok),
                   text(row["terminal"], ok),
                   optionalId(row["actor_id"], ok),
                   optionalId(row["aprobator_id"], ok),
                   text(row["actiune"], ok),
                   text(row["entitate"], ok),
                   optionalText(row["entitate_id"], ok),
                   optionalText(row["inainte"], ok),
                   optionalText(row["dupa"], ok),
                   optionalText(row["motiv"], ok)};
    return ok ? std::optional(std::move(c)) : std::nullopt;
}

struct Head {
    std::int64_t secventa = 0;
    std::string hash;
};

// A missing head row and one with wrongly typed columns give the same empty result, which the
// check reports as a missing head.
std::optional<Head> readHead(const AuditReader& read) {
    const Rows head = read(kHead, json::array());
    if (head.empty() || !head[0]["secventa"].is_number_integer() || !head[0]["hash"].is_string()) {
        return std::nullopt;
    }
    return Head{head[0]["secventa"].get<std::int64_t>(), head[0]["hash"].get<std::string>()};
}

}  // namespace

// Gives text such as ["m","t",7,null,"a","e","12",null,null,null]; an absent entity id is written
// as null without quotes.
std::string auditContentText(const AuditContent& content) {
    const auto [head, tail] = aroundId(content);
    return head + "," + dump(orNull(content.entitateId)) + "," + tail;
}

// For joining the text around an id supplied separately; content.entitateId is not read. The
// quotes are already in the two parts, so the id goes in bare and must need no JSON escaping for
// the result to equal auditContentText.
AuditContentAroundId auditContentAroundId(const AuditContent& content) {
    auto [head, tail] = aroundId(content);
    return {head + ",\"", "\"," + tail};
}

// The first row has no predecessor and is hashed with an empty previous hash, so its text begins
// with |1|. The bars keep the number from running into its neighbours.
std::string auditHash(std::string_view previousHash, std::int64_t secventa,
                      std::string_view contentText) {
    std::string text(previousHash);
    text += '|';
    text += std::to_string(secventa);
    text += '|';
    text += contentText;
    return sha256Hex(text);
}

AuditVerdict verifyAuditChain(const AuditReader& read) {
    std::int64_t last = 0;
    std::string lastHash;
    // Starts below zero so that rows numbered 0 or less are fetched too and reported as extra,
    // instead of being skipped by the query.
    std::int64_t after = std::numeric_limits<std::int64_t>::min();
    for (;;) {
        const Rows page = read(kRowsAfter, json::array({after}));
        for (const Row row : page) {
            const std::int64_t secventa = row["secventa"].get<std::int64_t>();
            after = secventa;
            if (secventa <= last) {
                return broken(last, secventa,
                              "rândul " + std::to_string(secventa) + " este în plus");
            }
            // With last at 4 and the next row numbered 8, the verdict names rows 5 to 7 as missing
            // and 5 as the point of failure.
            if (secventa > last + 1) {
                return broken(last, last + 1, missing(last + 1, secventa - 1));
            }
            const std::optional<AuditContent> content = contentOf(row);
            const json& hash = row["hash"];
            // The type tests come first because get would throw on a hash that is not text; a
            // column of the wrong type thus counts as a modified row.
            if (!content || !hash.is_string() ||
                hash.get<std::string>() !=
                    auditHash(lastHash, secventa, auditContentText(*content))) {
                return broken(last, secventa,
                              "rândul " + std::to_string(secventa) + " a fost modificat");
            }
            last = secventa;
            lastHash = hash.get<std::string>();
        }
        // A full page cannot tell whether more rows follow, so the head is left until a page comes
        // back short, possibly empty.
        if (page.size() == kPage) {
            continue;
        }
        // The head is read after the rows: one that is ahead may be another terminal's event
        // written meanwhile, whose row is read next; one still ahead after that lost its rows.
        const std::optional<Head> head = readHead(read);
        if (!head) {
            return broken(last, last, "lipsește capul jurnalului");
        }
        if (head->secventa > last && !read(kRowsAfter, json::array({after})).empty()) {
            continue;
        }
        // With last at 9 and the head at 12, rows 10 to 12 are reported missing.
        if (head->secventa > last) {
            return broken(last, last + 1, missing(last + 1, head->secventa));
        }
        // What remains is a head behind the rows or one with another hash. An empty journal passes
        // only with a head numbered 0 and an empty hash.
        if (head->secventa != last || head->hash != lastHash) {
            return broken(last, last,
                          "capul jurnalului nu corespunde rândului " + std::to_string(last));
        }
        return {true, last, 0, intactRows(last)};
    }
}

AuditVerdict verifyAuditChainInFile(const std::filesystem::path& sqliteFile) {
    std::error_code error;
    // The overload with an error code returns false when the path cannot be examined, so that case
    // also ends in the StoreError below rather than a filesystem exception.
    if (!std::filesystem::is_regular_file(sqliteFile, error)) {
        throw StoreError("no such database file: " + sqliteFile.string());
    }
    std::unique_ptr<Connection> connection = Connection::openReadOnly(sqliteFile);
    // Capturing by reference is enough because the reader is called only during this call, while
    // the connection is still open.
    return verifyAuditChain([&connection](const std::string& query, const json& values) {
        return selectRows(*connection, query, values);
    });
}

}  // namespace velmora::store
