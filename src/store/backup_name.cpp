/*
 * Turns what is known about a copy into its file name and back. fileName() and parse() must stay
 * in step: a name that the pattern does not match is not recognised as a copy.
 */
#include "store/backup_name.h"

#include <array>
#include <ctime>
#include <regex>

namespace velmora::store {

namespace {

struct KindWord {
    BackupKind kind;
    const char* word;
};

// These words are part of names already on disk; after changing one, parse() would no longer
// recognise the older copies of that kind.
constexpr std::array<KindWord, 3> kKindWords{{
    {BackupKind::beforeMigration, "inainte-de-migrare"},
    {BackupKind::daily, "zilnica"},
    {BackupKind::beforeRestore, "inainte-de-restaurare"},
}};

const char* wordOf(BackupKind kind) {
    for (const KindWord& entry : kKindWords) {
        if (entry.kind == kind) {
            return entry.word;
        }
    }
    return "zilnica";
}

}  // namespace

std::string BackupName::fileName() const {
    return "velmora_" + fileStamp(takenAt) + "_schema" + std::to_string(schemaVersion) + "_" +
           programVersion + "_" + wordOf(kind) + extension;
}

std::optional<BackupName> BackupName::parse(const std::string& fileName) {
    // The version takes at most 9 digits, so std::stoll cannot overflow. The program version may
    // hold no underscore, since underscores separate the parts; fileName() writes it unchecked, so
    // the caller must supply one that fits.
    static const std::regex pattern(
        R"(velmora_(\d{4}-\d{2}-\d{2})_(\d{2})-(\d{2})-(\d{2})_schema(\d{1,9})_([0-9A-Za-z.+~-]{1,40})_([a-z-]+)(\.db|\.dump))");
    std::smatch parts;
    if (!std::regex_match(fileName, parts, pattern)) {
        return std::nullopt;
    }
    BackupName name;
    // Puts back the space and colons that fileStamp() replaced: "2026-12-18", "07", "30" and "05"
    // give "2026-12-18 07:30:05".
    name.takenAt =
        parts[1].str() + " " + parts[2].str() + ":" + parts[3].str() + ":" + parts[4].str();
    name.schemaVersion = std::stoll(parts[5].str());
    name.programVersion = parts[6].str();
    name.extension = parts[8].str();
    for (const KindWord& entry : kKindWords) {
        if (parts[7].str() == entry.word) {
            name.kind = entry.kind;
            return name;
        }
    }
    // A well-formed name with an unknown kind word is not taken for a copy.
    return std::nullopt;
}

std::string fileStamp(std::string takenAt) {
    // No spaces or colons in a file name.
    for (char& c : takenAt) {
        c = c == ' ' ? '_' : c == ':' ? '-' : c;
    }
    return takenAt;
}

std::size_t backupsKept(BackupKind kind) {
    return kind == BackupKind::daily ? 14 : 5;
}

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Room for the 19 characters of the timestamp and the terminating null.
    std::array<char, 20> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return text.data();
}

}  // namespace velmora::store
