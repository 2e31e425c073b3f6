#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::store {

// The keys of one statement's result rows: its distinct column names in the order a JSON
// object keeps its keys, each taking the value of the last column of that name. Learnt once
// and shared by every row it describes.
class RowLayout {
  public:
    // `names` are the result's column names in column order.
    explicit RowLayout(const std::vector<std::string>& names);

    std::size_t size() const { return keys_.size(); }
    const std::string& key(std::size_t position) const { return keys_[position]; }
    // The result column whose value the key at `position` holds.
    int column(std::size_t position) const { return columns_[position]; }
    // The position of the key `name`, if the rows have it.
    std::optional<std::size_t> find(std::string_view name) const;

  private:
    std::vector<std::string> keys_;
    std::vector<int> columns_;
};

}  // namespace velmora::store
