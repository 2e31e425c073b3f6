#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>

#include "store/rows.h"

namespace velmora {

// The answer of an execute: the rows the statements wrote and the last inserted row id. On the
// command boundary it travels as the JSON array [rowsAffected, lastInsertId].
struct ExecuteResult {
    std::int64_t rowsAffected = 0;
    std::int64_t lastInsertId = 0;

    nlohmann::json toJson() const { return nlohmann::json::array({rowsAffected, lastInsertId}); }
    static ExecuteResult fromJson(const nlohmann::json& answer) {
        return {answer.at(0).get<std::int64_t>(), answer.at(1).get<std::int64_t>()};
    }
};

// What a failed command leaves behind. Most failures change nothing. A command whose connection
// broke after it was sent may have committed on the server all the same: only the database can
// tell afterwards, so the caller is told the outcome is unknown rather than left to guess from the
// message.
enum class FailureKind { failed, outcomeUnknown };

// The answer of a host command: either a value (null for "no value") or one message text. A
// select's rows stay flat (store::Rows) and become JSON only for a caller that asks for JSON.
class CommandResult {
  public:
    static CommandResult success(nlohmann::json value = nullptr) {
        return CommandResult(true, std::move(value), {}, FailureKind::failed);
    }
    static CommandResult success(store::Rows rows) {
        return CommandResult(true, std::move(rows), {}, FailureKind::failed);
    }
    static CommandResult failure(std::string message, FailureKind kind = FailureKind::failed) {
        return CommandResult(false, nullptr, std::move(message), kind);
    }

    bool ok() const { return ok_; }
    // The answer as JSON; rows are turned into their array of objects at each call.
    nlohmann::json value() const& {
        if (const auto* rows = std::get_if<store::Rows>(&value_)) {
            return rows->toJson();
        }
        return std::get<nlohmann::json>(value_);
    }
    nlohmann::json value() && {
        if (auto* json = std::get_if<nlohmann::json>(&value_)) {
            return std::move(*json);
        }
        return std::get<store::Rows>(value_).toJson();
    }
    // The answer as rows: a select's as they are, a JSON array of objects read as rows (throws
    // std::invalid_argument for any other value).
    store::Rows rows() && {
        if (auto* rows = std::get_if<store::Rows>(&value_)) {
            return std::move(*rows);
        }
        return store::Rows::fromJson(std::get<nlohmann::json>(value_));
    }
    const std::string& message() const { return message_; }
    // For a failure: whether it may have taken effect.
    FailureKind kind() const { return kind_; }

  private:
    using Value = std::variant<nlohmann::json, store::Rows>;

    CommandResult(bool ok, Value value, std::string message, FailureKind kind)
        : ok_(ok), value_(std::move(value)), message_(std::move(message)), kind_(kind) {}

    bool ok_;
    Value value_;
    std::string message_;
    FailureKind kind_;
};

}  // namespace velmora
