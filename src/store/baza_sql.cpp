// Temporary stand-in until the store lands.
#include "store/baza_sql.h"

namespace velmora {

BazaSql BazaSql::load(const std::string&) { throw HostError("store missing"); }
BazaSql BazaSql::get(const std::string& db) { return BazaSql(db); }
RezultatExecute BazaSql::execute(const std::string&, const nlohmann::json&) const {
    throw HostError("store missing");
}
nlohmann::json BazaSql::select(const std::string&, const nlohmann::json&) const {
    throw HostError("store missing");
}
bool BazaSql::close(const std::optional<std::string>&) const { throw HostError("store missing"); }
BazaSql bazaDeDate() { throw HostError("store missing"); }
void uitaBazaDeDate() {}

}  // namespace velmora
