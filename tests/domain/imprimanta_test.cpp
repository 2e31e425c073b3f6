/*
 * Checks trimiteLaImprimanta from both ends: a refused address must surface as a HostError
 * carrying the host's own text, and a kitchen ticket must arrive at a virtual printer unchanged.
 * The second test sends the ticket, waits for the printer to exit, finds the saved job's path in
 * its output and compares that file with the bytes sent.
 */
#include "domain/imprimanta.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "domain/host_error.h"
#include "printing/bonuri.h"
#include "support/test_host.h"
#include "support/virtual_printer.h"

namespace velmora {
namespace {

// A send that succeeds returns a marker unlike any expected message, so the comparison fails
// instead of passing unnoticed.
std::string mesajDeEroare(const std::string& adresa) {
    try {
        trimiteLaImprimanta(adresa, {0x1B, 0x40});
    } catch (const HostError& eroare) {
        return eroare.what();
    }
    return "(no failure)";
}

TEST(TrimiteLaImprimanta, PassesTheHostMessageOn) {
    testing::TestHost gazda;
    EXPECT_EQ(mesajDeEroare("imprimanta:9100"),
              "Adresă invalidă: imprimanta:9100. Format așteptat: IP:port, ex. 192.168.1.50:9100");
}

#ifdef VELMORA_VIRTUAL_PRINTER
TEST(TrimiteLaImprimanta, AKitchenTicketReachesTheVirtualPrinterByteForByte) {
    testing::TestHost gazda;
    const auto salvate = gazda.scratch("joburi");
    testing::VirtualPrinter imprimanta(VELMORA_VIRTUAL_PRINTER, salvate);

    std::tm moment{};
    moment.tm_mday = 14;
    moment.tm_mon = 11;
    moment.tm_year = 125;
    moment.tm_hour = 21;
    moment.tm_min = 5;
    const auto bon =
        bonBucatarie("Masa 3", "Terasă", {{"Pizza Margherita", 2}, {"Ciorbă de burtă", 1}}, moment);
    trimiteLaImprimanta(imprimanta.address(), bon);
    const std::string iesire = imprimanta.waitForExit();

    const std::string marcaj = "saved ";
    const auto inceput = iesire.find(marcaj);
    ASSERT_NE(inceput, std::string::npos) << iesire;
    // Without a newline, find gives npos and the huge count that follows is clamped by substr to
    // the end of the text.
    const auto sfarsit = iesire.find('\n', inceput);
    const std::string cale =
        iesire.substr(inceput + marcaj.size(), sfarsit - inceput - marcaj.size());
    std::ifstream fisier(cale, std::ios::binary);
    const std::vector<std::uint8_t> primite{std::istreambuf_iterator<char>(fisier),
                                            std::istreambuf_iterator<char>()};
    EXPECT_EQ(primite, bon);

    // The readable form shows centring, bold, double size and the cut.
    EXPECT_NE(iesire.find("|         C O M A N D A          |  bold, double size\n"),
              std::string::npos)
        << iesire;
    EXPECT_NE(iesire.find("|        Masa 3 — Terasa         |\n"), std::string::npos) << iesire;
    // A double-size character takes two of the 32 columns, so a line holds 16: "1x Ciorba de bur".
    EXPECT_NE(iesire.find("|1 x   C i o r b a   d e   b u r |  double size\n"), std::string::npos)
        << iesire;
    EXPECT_NE(iesire.find("partial cut"), std::string::npos) << iesire;
}
#endif

}  // namespace
}  // namespace velmora
