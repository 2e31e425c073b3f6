// The program's exit statuses, run as a separate process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_host.h"

namespace velmora {
namespace {

struct Rulare {
    int status = -1;
    std::string stderrText;
};

// Runs the program with the given environment settings in front; stderr is kept.
Rulare ruleaza(const std::string& mediu, const std::string& argumente,
               const std::filesystem::path& dosar) {
    const auto erori = dosar / "stderr.txt";
    const std::string comanda = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + mediu +
                                " '" VELMORA_BINARY "' " + argumente + " 2>'" + erori.string() +
                                "' >/dev/null";
    Rulare rulare;
    const int rezultat = std::system(comanda.c_str());
    rulare.status = WIFEXITED(rezultat) ? WEXITSTATUS(rezultat) : -1;
    std::ifstream fisier(erori);
    std::stringstream text;
    text << fisier.rdbuf();
    rulare.stderrText = text.str();
    return rulare;
}

TEST(Pornire, NoDisplayEndsWithStatus101AndAMessage) {
    testing::TestHost host;
    const auto dosar = host.scratch("rulare");
    const std::string config = "XDG_CONFIG_HOME='" + host.configHome().string() + "'";
    for (const std::string& afisaj :
         {std::string("QT_QPA_PLATFORM=xcb"), std::string("QT_QPA_PLATFORM=xcb DISPLAY=:97")}) {
        const Rulare rulare = ruleaza(config + " " + afisaj, "", dosar);
        EXPECT_EQ(rulare.status, 101) << afisaj;
        EXPECT_NE(rulare.stderrText.find("display"), std::string::npos) << rulare.stderrText;
    }
    // No window came up, so no database was opened either.
    EXPECT_FALSE(std::filesystem::exists(host.configHome() / "ro.velmora.pos" / "velmora.db"));
}

TEST(Pornire, ClosingTheWindowClosesTheDatabaseAndEndsWithStatus0) {
    testing::TestHost host;
    const auto dosar = host.scratch("rulare");
    const auto imagine = dosar / "mese.png";
    // The screenshot mode draws the tables screen once loaded, then closes its window.
    const Rulare rulare = ruleaza("XDG_CONFIG_HOME='" + host.configHome().string() + "'",
                                  "--screenshot '" + imagine.string() + "' --size 1024x700", dosar);
    EXPECT_EQ(rulare.status, 0) << rulare.stderrText;
    EXPECT_TRUE(std::filesystem::exists(imagine));
    const auto baza = host.configHome() / "ro.velmora.pos" / "velmora.db";
    EXPECT_TRUE(std::filesystem::exists(baza));
    // The last connection's close removes the write-ahead log.
    EXPECT_FALSE(std::filesystem::exists(baza.string() + "-wal"));
}

}  // namespace
}  // namespace velmora
