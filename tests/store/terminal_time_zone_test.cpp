/*
 * Checks how a zone name is derived from a TZ value and a localtime path, and how an offset in
 * seconds becomes a POSIX TZ string.
 */
#include "store/terminal_time_zone.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_host.h"

namespace velmora::store {
namespace {

namespace fs = std::filesystem;

TEST(TerminalTimeZone, NamesTheZoneTheCLibraryReads) {
    testing::TestHost host;
    const fs::path folder = host.scratch("zone");
    const fs::path linked = folder / "localtime-link";
    fs::create_symlink("../usr/share/zoneinfo/Europe/Bucharest", linked);
    const fs::path copied = folder / "localtime-copy";
    // A regular file, unlike a link, has no target path to take a name from, so the name is empty.
    std::ofstream(copied) << "TZif";
    struct Case {
        const char* tz;  // null: not set
        fs::path localtime;
        const char* name;
    };
    const Case cases[] = {
        {"Europe/Bucharest", linked, "Europe/Bucharest"},
        {":Europe/Paris", linked, "Europe/Paris"},
        {":/usr/share/zoneinfo/America/New_York", linked, "America/New_York"},
        {"", linked, "UTC"},
        {nullptr, linked, "Europe/Bucharest"},
        {nullptr, copied, ""},
        {nullptr, folder / "none", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz != nullptr ? c.tz : "(unset)");
        EXPECT_EQ(timeZoneName(c.tz, c.localtime), c.name);
    }
    // POSIX counts offsets westwards, so the sign flips: 2 * 3600 gives +0200 in the name and
    // -02:00 after it.
    EXPECT_EQ(posixOffset(2 * 3600), "<+0200>-02:00");
    EXPECT_EQ(posixOffset(5 * 3600 + 45 * 60), "<+0545>-05:45");
    EXPECT_EQ(posixOffset(-(3 * 3600 + 30 * 60)), "<-0330>+03:30");
    EXPECT_EQ(posixOffset(0), "<+0000>-00:00");
}

}  // namespace
}  // namespace velmora::store
