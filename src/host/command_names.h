#pragma once

// The eight host commands, each named once: the registry answers to these names and every caller
// sends them.
namespace velmora::host::commands {

inline constexpr const char* kSqlLoad = "plugin:sql|load";
inline constexpr const char* kSqlExecute = "plugin:sql|execute";
inline constexpr const char* kSqlSelect = "plugin:sql|select";
inline constexpr const char* kSqlClose = "plugin:sql|close";
inline constexpr const char* kTiparesteRaw = "tipareste_raw";
inline constexpr const char* kTiparesteLucrare = "tipareste_lucrare";
inline constexpr const char* kScrieFisier = "scrie_fisier";
inline constexpr const char* kExistaFisier = "exista_fisier";

}  // namespace velmora::host::commands
