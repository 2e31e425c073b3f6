#include "store/row_layout.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace velmora::store {

RowLayout::RowLayout(const std::vector<std::string>& names) {
    // The order and the "later column wins" rule are those of the JSON object the rows stand
    // for, so its own key comparison decides.
    std::map<std::string, int, nlohmann::json::object_comparator_t> lastColumn;
    for (std::size_t column = 0; column < names.size(); ++column) {
        lastColumn[names[column]] = static_cast<int>(column);
    }
    keys_.reserve(lastColumn.size());
    columns_.reserve(lastColumn.size());
    for (auto& [name, column] : lastColumn) {
        keys_.push_back(name);
        columns_.push_back(column);
    }
}

std::optional<std::size_t> RowLayout::find(std::string_view name) const {
    auto found = std::lower_bound(keys_.begin(), keys_.end(), name,
                                  [](const std::string& key, std::string_view wanted) {
                                      return std::string_view(key) < wanted;
                                  });
    if (found == keys_.end() || *found != name) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - keys_.begin());
}

}  // namespace velmora::store
