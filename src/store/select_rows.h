#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "store/connection.h"
#include "store/rows.h"

namespace velmora::store {

// The result rows of every statement of `query`, run on `connection` with `values` bound, each
// value written straight into the flat answer under the layout its statement keeps. Throws
// StoreError.
Rows selectRows(Connection& connection, const std::string& query, const nlohmann::json& values);

}  // namespace velmora::store
