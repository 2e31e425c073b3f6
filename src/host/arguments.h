#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Thrown when an argument is missing or of the wrong type; what() is the full refusal text.
class InvalidArguments : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Decodes one command's argument object, one named argument at a time. Each accessor either
// returns the value or throws InvalidArguments naming the argument and the command. Texts and
// lists are answered in place, inside the object, which must outlive them (and the command
// name, this decoder).
class Arguments {
  public:
    Arguments(const nlohmann::json& object, std::string_view command);

    const std::string& text(std::string_view name) const;
    std::optional<std::string> optionalText(std::string_view name) const;  // absent or null: none
    const nlohmann::json& list(std::string_view name) const;               // any JSON array
    std::vector<std::uint8_t> bytes(std::string_view name) const;          // integers 0 to 255

  private:
    const nlohmann::json* find(std::string_view name) const;
    const nlohmann::json& require(std::string_view name) const;
    [[noreturn]] void refuse(std::string_view name, const std::string& reason) const;

    const nlohmann::json& object_;
    std::string_view command_;
};

}  // namespace velmora
