// Connection strings, as typed into baza_de_date.conf or $VELMORA_DB. Whatever the text, hiding
// its password never fails. When libpq reads it one way only, the text shown reads back as the
// same settings with each password replaced by "***": nothing is hidden that is not a password
// and no password, or piece of one, is left where libpq would find it.
#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "store/connection_string.h"
#include "support/check.h"

namespace velmora::fuzz {
namespace {

std::map<std::string, std::string> settingsOf(const std::string& text, bool& readable) {
    char* error = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(text.c_str(), &error), &PQconninfoFree);
    PQfreemem(error);
    readable = options != nullptr;
    std::map<std::string, std::string> settings;
    for (const PQconninfoOption* o = options.get(); o != nullptr && o->keyword != nullptr; ++o) {
        if (o->val != nullptr && *o->val != '\0') {
            settings[o->keyword] = o->val;
        }
    }
    return settings;
}

bool secret(const std::string& keyword) {
    return keyword == "password" || keyword == "sslpassword";
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string shown = store::withoutPassword(text);
    store::sharedDatabaseName(text);
    if (text.find('\0') != std::string::npos || store::unreadableConnectionString(text) ||
        !store::engineOf(text)) {
        return 0;
    }
    bool readable = false;
    const auto before = fuzz::settingsOf(text, readable);
    if (!readable || text.starts_with("sqlite:")) {
        return 0;
    }
    bool shownReadable = false;
    const auto after = fuzz::settingsOf(shown, shownReadable);
    FUZZ_CHECK(shownReadable, "the text shown reads as the text does", shown);
    for (const auto& [keyword, value] : before) {
        const auto found = after.find(keyword);
        const std::string expected = fuzz::secret(keyword) ? "***" : value;
        FUZZ_CHECK(found != after.end() && found->second == expected,
                   "every setting but the passwords reads back the same", keyword + " in " + shown);
    }
    for (const auto& [keyword, value] : after) {
        FUZZ_CHECK(before.contains(keyword) || (fuzz::secret(keyword) && value == "***"),
                   "the text shown adds no setting", keyword + " in " + shown);
    }
    return 0;
}
