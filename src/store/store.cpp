// Temporary stand-in until the store lands; every command fails.
#include "store/store.h"

namespace velmora::store {

struct Store::Impl {};

std::vector<Migration> velmoraMigrations() { return {}; }

Store::Store() : impl_(std::make_unique<Impl>()) {}
Store::~Store() = default;

void Store::registerMigrations(const std::string&, std::vector<Migration>) {}

CommandResult Store::load(const std::string&) { return CommandResult::failure("store missing"); }
CommandResult Store::execute(const std::string&, const std::string&, const nlohmann::json&) {
    return CommandResult::failure("store missing");
}
CommandResult Store::select(const std::string&, const std::string&, const nlohmann::json&) {
    return CommandResult::failure("store missing");
}
CommandResult Store::close(const std::optional<std::string>&) {
    return CommandResult::failure("store missing");
}

}  // namespace velmora::store
