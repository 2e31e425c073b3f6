#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace velmora {

// The answer of a host command: either a JSON value (null for "no value") or one message text.
class CommandResult {
  public:
    static CommandResult success(nlohmann::json value = nullptr) {
        return CommandResult(true, std::move(value), {});
    }
    static CommandResult failure(std::string message) {
        return CommandResult(false, nullptr, std::move(message));
    }

    bool ok() const { return ok_; }
    const nlohmann::json& value() const { return value_; }
    const std::string& message() const { return message_; }

  private:
    CommandResult(bool ok, nlohmann::json value, std::string message)
        : ok_(ok), value_(std::move(value)), message_(std::move(message)) {}

    bool ok_;
    nlohmann::json value_;
    std::string message_;
};

}  // namespace velmora
