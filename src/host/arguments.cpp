/*
 * Reads a command's named arguments from a JSON object and checks their types. Required readers go
 * through require and optionalText through find; a missing or mistyped value ends in refuse, which
 * throws InvalidArguments naming both argument and command. text and list return references into
 * the JSON, so those must not outlive it, while optionalText and bytes return copies.
 */
#include "host/arguments.h"

namespace velmora {

namespace {

// dump keeps the quotes, so the string "5" reads as text "5" and the number as number 5.
std::string describe(const nlohmann::json& value) {
    if (value.is_string()) {
        return "text " + value.dump();
    }
    return std::string(value.type_name()) + " " + value.dump();
}

}  // namespace

Arguments::Arguments(const nlohmann::json& object, std::string_view command)
    : object_(object), command_(command) {}

const nlohmann::json* Arguments::find(std::string_view name) const {
    // A null or an array counts as having no arguments: require then reports the name as missing,
    // and optionalText gives nullopt.
    if (!object_.is_object()) {
        return nullptr;
    }
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

const nlohmann::json& Arguments::require(std::string_view name) const {
    const nlohmann::json* value = find(name);
    if (value == nullptr) {
        // This call always throws, which is what makes the dereference below valid.
        refuse(name, "the argument is missing");
    }
    return *value;
}

void Arguments::refuse(std::string_view name, const std::string& reason) const {
    throw InvalidArguments("invalid args `" + std::string(name) + "` for command `" +
                           std::string(command_) + "`: " + reason);
}

const std::string& Arguments::text(std::string_view name) const {
    const nlohmann::json& value = require(name);
    if (!value.is_string()) {
        refuse(name, "expected text, found " + describe(value));
    }
    return value.get_ref<const std::string&>();
}

std::optional<std::string> Arguments::optionalText(std::string_view name) const {
    const nlohmann::json* value = find(name);
    // Missing and null mean the same here, but an empty string is kept as a value.
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        refuse(name, "expected text or null, found " + describe(*value));
    }
    return value->get<std::string>();
}

const nlohmann::json& Arguments::list(std::string_view name) const {
    const nlohmann::json& value = require(name);
    if (!value.is_array()) {
        refuse(name, "expected a list, found " + describe(value));
    }
    return value;
}

std::vector<std::uint8_t> Arguments::bytes(std::string_view name) const {
    const nlohmann::json& value = require(name);
    if (!value.is_array()) {
        refuse(name, "expected a list of integers 0 to 255, found " + describe(value));
    }
    std::vector<std::uint8_t> result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& element = value[i];
        // The JSON library keeps signed and unsigned integers apart, hence the two tests. 255
        // passes; 256, -1 and the float 7.0 are refused, so the cast below cannot lose bits.
        bool fits = (element.is_number_unsigned() && element.get<std::uint64_t>() <= 255) ||
                    (element.is_number_integer() && element.get<std::int64_t>() >= 0 &&
                     element.get<std::int64_t>() <= 255);
        if (!fits) {
            // Positions count from zero: [1, 300] is refused with "number 300 at position 1".
            refuse(name, "expected an integer 0 to 255, found " + describe(element) +
                             " at position " + std::to_string(i));
        }
        result.push_back(static_cast<std::uint8_t>(element.get<std::int64_t>()));
    }
    return result;
}

}  // namespace velmora
