#pragma once

#include <filesystem>
#include <string>

namespace velmora::store {

// The time zone this terminal's clock shows, for the database sessions it opens: a shared
// server may keep another zone, and "now" written there must be the terminal's local time, the
// time its reports call today.
struct TerminalTimeZone {
    // The zone's name as the C library reads it (TZ, else the file /etc/localtime links to);
    // empty when none is known.
    std::string name;
    // The terminal's offset from UTC at this moment, as a POSIX zone ("<+0200>-02:00"), for
    // when no name is known or the server knows none by it.
    std::string offset;
    // The same offset, in seconds east of UTC.
    long offsetSeconds = 0;

    static TerminalTimeZone current();
};

// The zone name for a TZ value (null when the variable is unset) and the /etc/localtime there is.
std::string timeZoneName(const char* tzVariable, const std::filesystem::path& localtime);
// A fixed offset, in seconds east of UTC, as a POSIX zone, whose signs run the other way.
std::string posixOffset(long secondsEast);

}  // namespace velmora::store
