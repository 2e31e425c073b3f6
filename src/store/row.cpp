#include "store/row.h"

#include <ostream>

namespace velmora::store {

const nlohmann::json* Row::find(std::string_view name) const {
    const std::optional<std::size_t> position = layout_->find(name);
    return position ? &values_[*position] : nullptr;
}

const nlohmann::json& Row::at(std::string_view name) const {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        // The same failure a row read as a JSON object gave, so messages stay as they were.
        throw nlohmann::json::out_of_range::create(403, "key '" + std::string(name) + "' not found",
                                                   static_cast<const nlohmann::json*>(nullptr));
    }
    return *value;
}

const nlohmann::json& Row::operator[](std::string_view name) const {
    static const nlohmann::json kAbsent;
    const nlohmann::json* value = find(name);
    return value != nullptr ? *value : kAbsent;
}

nlohmann::json Row::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    auto& fields = object.get_ref<nlohmann::json::object_t&>();
    // Keys come in the object's own order, so each goes straight to the end.
    for (const auto& [key, value] : *this) {
        fields.emplace_hint(fields.end(), key, value);
    }
    return object;
}

void to_json(nlohmann::json& json, const Row& row) {
    json = row.toJson();
}

std::ostream& operator<<(std::ostream& stream, const Row& row) {
    return stream << row.toJson();
}

}  // namespace velmora::store
