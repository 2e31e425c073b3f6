#pragma once

#include <string>

namespace velmora::store {

// The file a "sqlite:" connection string names: a plain name inside the configuration directory.
// Throws StoreError, with one message naming the rule, for a name that is empty, "." or "..", or
// holds "/", "\" or a control character, so that no load creates or opens a file anywhere else
// (a NUL would even cut the name short).
std::string sqliteFileName(const std::string& db);

}  // namespace velmora::store
