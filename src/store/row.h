#pragma once

#include <cstddef>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "store/row_layout.h"

namespace velmora::store {

// One result row of a select, read like the JSON object it stands for (keys in the object's
// order, one per distinct column name) without building it. A view: it is valid as long as the
// Rows it came from.
class Row {
  public:
    // One key and its value, as iteration gives them.
    using Field = std::pair<const std::string&, const nlohmann::json&>;

    class Iterator {
      public:
        Iterator(const Row& row, std::size_t position)
            : layout_(row.layout_), values_(row.values_), position_(position) {}
        Field operator*() const { return {layout_->key(position_), values_[position_]}; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return position_ == other.position_; }

      private:
        const RowLayout* layout_;
        const nlohmann::json* values_;
        std::size_t position_;
    };

    Row(const RowLayout& layout, const nlohmann::json* values)
        : layout_(&layout), values_(values) {}

    // The value under `name`; nullptr when the row has no such key.
    const nlohmann::json* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // The value under `name`; throws nlohmann::json::out_of_range, as a JSON object's at() does.
    const nlohmann::json& at(std::string_view name) const;
    // The value under `name`, null when the row has no such key.
    const nlohmann::json& operator[](std::string_view name) const;

    std::size_t size() const { return layout_->size(); }
    bool empty() const { return size() == 0; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    nlohmann::json toJson() const;

  private:
    const RowLayout* layout_;
    const nlohmann::json* values_;  // one per key, in key order
};

// Lets a row stand wherever a JSON value is wanted (a generic caller, a test's comparison).
void to_json(nlohmann::json& json, const Row& row);
std::ostream& operator<<(std::ostream& stream, const Row& row);

}  // namespace velmora::store
