#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::store {

// Why a copy of the database was made; each kind is kept and rotated on its own.
enum class BackupKind { beforeMigration, daily, beforeRestore };

// What a copy's file name says about it: when it was taken (local time), the schema version it
// holds, the program that took it and why. The name is the whole record, so a copy carried to
// another machine still says what it is.
struct BackupName {
    std::string takenAt;  // "YYYY-MM-DD HH:MM:SS"
    std::int64_t schemaVersion = 0;
    std::string programVersion;
    BackupKind kind = BackupKind::daily;
    std::string extension = ".db";  // ".dump" for a PostgreSQL archive

    // "velmora_2026-12-18_07-30-05_schema8_0.1.0_zilnica.db"
    std::string fileName() const;
    // The name read back; nullopt for any other file (a half-written one, a user's own).
    static std::optional<BackupName> parse(const std::string& fileName);
};

// How many copies of a kind are kept; the oldest beyond that are removed.
std::size_t backupsKept(BackupKind kind);

// A takenAt as a file name writes it: "2026-12-18 07:30:05" → "2026-12-18_07-30-05".
std::string fileStamp(std::string takenAt);

// The local time now in the form takenAt holds.
std::string localTimestamp();

}  // namespace velmora::store
