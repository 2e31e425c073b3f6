/*
 * Finds the terminal's zone in two independent forms: a name from TZ or the localtime link, and
 * the numeric offset in force now. The name may come out empty, while the offset is always filled
 * in.
 */
#include "store/terminal_time_zone.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

namespace velmora::store {

namespace {

// "…/zoneinfo/Europe/Bucharest" names "Europe/Bucharest".
std::string afterZoneinfo(const std::string& path) {
    constexpr std::string_view marker = "zoneinfo/";
    const auto at = path.rfind(marker);
    // Only the part after the last marker counts, so relative link targets work too; a path
    // without the marker gives no name.
    return at == std::string::npos ? std::string() : path.substr(at + marker.size());
}

}  // namespace

std::string timeZoneName(const char* tzVariable, const std::filesystem::path& localtime) {
    if (tzVariable != nullptr) {
        std::string value = tzVariable;
        if (value.empty()) {
            return "UTC";  // the C library's reading of an empty TZ
        }
        // POSIX allows a colon before the zone, so ":Europe/Bucharest" gives "Europe/Bucharest".
        if (value.front() == ':') {
            value.erase(0, 1);
        }
        return value.starts_with("/") ? afterZoneinfo(value) : value;
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(localtime, error);
    // A missing file, or one that is not a link, gives an empty name rather than an exception.
    return error ? std::string() : afterZoneinfo(target.string());
}

std::string posixOffset(long secondsEast) {
    const bool east = secondsEast >= 0;
    // 7200 gives 120 minutes and "<+0200>-02:00"; -12600 gives 210 and "<-0330>+03:30". The
    // remainder keeps the hours below 24, as twoDigits needs; leftover seconds are dropped.
    const long minutes = std::labs(secondsEast) / 60 % (24L * 60);
    const auto twoDigits = [](long value) {
        return std::string(1, static_cast<char>('0' + value / 10)) +
               static_cast<char>('0' + value % 10);
    };
    const std::string hours = twoDigits(minutes / 60);
    const std::string rest = twoDigits(minutes % 60);
    return std::string("<") + (east ? '+' : '-') + hours + rest + ">" + (east ? '-' : '+') + hours +
           ":" + rest;
}

TerminalTimeZone TerminalTimeZone::current() {
    TerminalTimeZone zone;
    // Nothing in the program sets the environment once it runs.
    zone.name = timeZoneName(std::getenv("TZ"), "/etc/localtime");  // NOLINT(concurrency-mt-unsafe)
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    zone.offsetSeconds = local.tm_gmtoff;
    zone.offset = posixOffset(local.tm_gmtoff);
    return zone;
}

}  // namespace velmora::store
