/*
 * Keeps a select's answer as one flat vector of values, cut into runs of consecutive rows that
 * share a key layout. Adding a row extends the last run or starts another, and reading a row turns
 * its index into an offset within its run. Conversion from JSON builds the same runs, and
 * conversion back makes one object per row.
 */
#include "store/rows.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

namespace velmora::store {

Rows Rows::fromJson(const nlohmann::json& rows) {
    if (!rows.is_array()) {
        throw std::invalid_argument("rows must be a JSON array, not " + rows.dump());
    }
    Rows flat;
    for (const nlohmann::json& object : rows) {
        if (!object.is_object()) {
            throw std::invalid_argument("a row must be a JSON object, not " + object.dump());
        }
        std::vector<std::string> keys;
        keys.reserve(object.size());
        for (const auto& [key, value] : object.items()) {
            keys.push_back(key);
        }
        std::shared_ptr<const RowLayout> layout;
        // Only the latest run is compared, so objects with keys a, a, b, a give three runs, the
        // last with a layout of its own.
        if (!flat.runs_.empty()) {
            const RowLayout& last = *flat.runs_.back().layout;
            bool same = last.size() == keys.size();
            for (std::size_t k = 0; same && k < keys.size(); ++k) {
                same = last.key(k) == keys[k];
            }
            if (same) {
                layout = flat.runs_.back().layout;
            }
        }
        if (!layout) {
            layout = std::make_shared<const RowLayout>(keys);
        }
        nlohmann::json* values = flat.addRow(layout);
        for (const auto& [key, value] : object.items()) {
            *values++ = value;
        }
    }
    return flat;
}

nlohmann::json* Rows::addRow(const std::shared_ptr<const RowLayout>& layout) {
    // Layouts are compared by pointer, not by content. A new run records the row and value counts
    // from before this row is added, which are its starting positions.
    if (runs_.empty() || runs_.back().layout != layout) {
        runs_.push_back({layout, size_, values_.size()});
    }
    const std::size_t first = values_.size();
    // Growing may move the whole vector, which ends the validity of earlier pointers and Row views
    // into it.
    values_.resize(first + layout->size());
    ++size_;
    return values_.data() + first;
}

Row Rows::operator[](std::size_t index) const {
    // Most answers are one statement's rows: one run.
    auto run = runs_.begin();
    if (runs_.size() > 1) {
        // Finds the first run starting after the index and steps back one. With runs starting at
        // rows 0 and 3, index 2 gives the first and index 3 the second; the first run starts at
        // row 0, so there is a run to step back to.
        run = std::prev(std::upper_bound(
            runs_.begin(), runs_.end(), index,
            [](std::size_t wanted, const Run& candidate) { return wanted < candidate.firstRow; }));
    }
    const RowLayout& layout = *run->layout;
    // For a run with firstRow 3, firstValue 6 and three keys, row 4 starts at value 6 + 1 * 3 = 9.
    return Row(layout, values_.data() + run->firstValue + (index - run->firstRow) * layout.size());
}

Row Rows::at(std::size_t index) const {
    if (index >= size_) {
        throw nlohmann::json::out_of_range::create(
            401, "array index " + std::to_string(index) + " is out of range",
            static_cast<const nlohmann::json*>(nullptr));
    }
    return (*this)[index];
}

nlohmann::json Rows::toJson() const {
    nlohmann::json array = nlohmann::json::array();
    auto& elements = array.get_ref<nlohmann::json::array_t&>();
    elements.reserve(size_);
    for (const Row row : *this) {
        elements.push_back(row.toJson());
    }
    return array;
}

void to_json(nlohmann::json& json, const Rows& rows) {
    json = rows.toJson();
}

std::ostream& operator<<(std::ostream& stream, const Rows& rows) {
    return stream << rows.toJson();
}

}  // namespace velmora::store
