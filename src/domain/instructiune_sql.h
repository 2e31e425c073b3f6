#pragma once

#include <string>

namespace velmora {

// A statement the two engines spell differently, written out once for each, side by side so that
// both are read and changed together. The open database's engine picks one (BazaSql); neither is
// ever assembled from user data.
struct InstructiuneSql {
    std::string sqlite;
    std::string postgres;
};

// The start of a writing transaction. SQLite takes the write lock for the whole file at once, so
// every statement after it sees the state it changes; PostgreSQL locks rows only as they are
// written, so a statement that must first see the state locks its row (SELECT … FOR UPDATE).
inline constexpr const char* kIncepeSqlite = "BEGIN IMMEDIATE; ";
inline constexpr const char* kIncepePg = "BEGIN; ";
// Both, for BazaSql::text to pick the open database's.
inline const InstructiuneSql kIncepe{kIncepeSqlite, kIncepePg};

// The local time now, as the "YYYY-MM-DD HH:MM:SS" text every time column holds.
inline constexpr const char* kAcumSqlite = "datetime('now', 'localtime')";
inline constexpr const char* kAcumPg = "to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')";
// Both, for BazaSql::text to pick the open database's.
inline const InstructiuneSql kAcum{kAcumSqlite, kAcumPg};

}  // namespace velmora
