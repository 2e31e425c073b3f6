#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "store/row.h"
#include "store/row_layout.h"

namespace velmora::store {

// The answer of a select, flat: each statement's key layout once, shared by its rows, and every
// value of every row in one vector. It reads like the JSON array of objects it stands for and
// turns into exactly that array when JSON is wanted; until then no object is built.
class Rows {
  public:
    class Iterator {
      public:
        Iterator(const Rows& rows, std::size_t index) : rows_(&rows), index_(index) {}
        Row operator*() const { return (*rows_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

      private:
        const Rows* rows_;
        std::size_t index_;
    };

    // The rows of a JSON array of objects (each object's keys are its layout). Throws
    // std::invalid_argument for anything else.
    static Rows fromJson(const nlohmann::json& rows);

    // Room for one more row with the keys of `layout`, its values null; the caller writes them
    // in key order through the pointer, which holds until the next row is added.
    nlohmann::json* addRow(const std::shared_ptr<const RowLayout>& layout);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Row `index`, which must exist.
    Row operator[](std::size_t index) const;
    // Row `index`; throws nlohmann::json::out_of_range past the last, as a JSON array's at() does.
    Row at(std::size_t index) const;
    Row front() const { return at(0); }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size_}; }

    nlohmann::json toJson() const;

  private:
    // Consecutive rows of one layout.
    struct Run {
        std::shared_ptr<const RowLayout> layout;
        std::size_t firstRow;
        std::size_t firstValue;
    };

    std::vector<Run> runs_;
    std::vector<nlohmann::json> values_;
    std::size_t size_ = 0;
};

// Lets rows stand wherever a JSON value is wanted (a generic caller, a test's comparison).
void to_json(nlohmann::json& json, const Rows& rows);
std::ostream& operator<<(std::ostream& stream, const Rows& rows);

}  // namespace velmora::store
