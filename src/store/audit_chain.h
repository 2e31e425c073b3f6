#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "store/rows.h"

namespace velmora::store {

// The audit log's chain rule, kept in this one place for the statements that write the log and
// for the check that reads it back: each row's hash covers the previous row's hash, its own
// number and its content, so a changed, removed or added row shows where it is.

// The columns of one audit row that its hash covers, in their order; inainte and dupa are the
// JSON texts as stored.
struct AuditContent {
    std::string moment;
    std::string terminal;
    std::optional<std::int64_t> actorId;
    std::optional<std::int64_t> aprobatorId;
    std::string actiune;
    std::string entitate;
    std::optional<std::string> entitateId;
    std::optional<std::string> inainte;
    std::optional<std::string> dupa;
    std::optional<std::string> motiv;
};

// The content text of a row: the compact JSON array of its ten columns, nulls as null.
std::string auditContentText(const AuditContent& content);

// The same text cut around the entity id's characters, for an id the database fills in while it
// writes the row (a row the same transaction inserted): before + id + after is the content text.
// content.entitateId is not used.
struct AuditContentAroundId {
    std::string before;
    std::string after;
};
AuditContentAroundId auditContentAroundId(const AuditContent& content);

// hash(n) = sha256_hex(hash(n - 1) + "|" + n + "|" + content(n)), with hash(0) = "".
std::string auditHash(std::string_view previousHash, std::int64_t secventa,
                      std::string_view contentText);

// What the check of a log found: the rows intact, or where the chain first breaks.
struct AuditVerdict {
    bool intact = false;
    std::int64_t rows = 0;      // rows checked whole before the break (all of them when intact)
    std::int64_t brokenAt = 0;  // the row number where it breaks, when it does
    // "120 de rânduri intacte", "rândul 17 a fost modificat", "lipsește rândul 18", …
    std::string message;
};

// Runs one select on the database checked; throws StoreError with the command's message.
using AuditReader = std::function<Rows(const std::string& query, const nlohmann::json& values)>;

// Walks the log by row number through `read` (either engine): numbers 1..N with no gap, each
// row's hash, and the head (jurnal_audit_cap) on the last row. Rows another terminal adds while
// the walk runs are walked too. Throws StoreError when the log cannot be read.
AuditVerdict verifyAuditChain(const AuditReader& read);

// The same on a SQLite file opened read-only, such as a copy: nothing is written to it.
AuditVerdict verifyAuditChainInFile(const std::filesystem::path& sqliteFile);

}  // namespace velmora::store
