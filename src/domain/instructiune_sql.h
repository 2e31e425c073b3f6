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

// The local time now, as the "YYYY-MM-DD HH:MM:SS" text every time column holds.
inline constexpr const char* kAcumSqlite = "datetime('now', 'localtime')";
inline constexpr const char* kAcumPg = "to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')";

}  // namespace velmora
