#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "store/statement.h"

namespace velmora::store {

// Turns result rows into JSON objects keyed by column name. When two columns share a name the
// object has one key for them, holding the later column's value. The layout of keys is worked
// out once per statement, not once per row.
class RowDecoder {
  public:
    nlohmann::json row(const Statement& statement);

  private:
    void learn(const Statement& statement);

    const Statement* learned_ = nullptr;
    // Distinct column names in the object's key order, each with the last column of that name.
    std::vector<std::pair<std::string, int>> layout_;
};

}  // namespace velmora::store
