/*
 * Checks the fiscal receipt in three layers: the text built from an order's lines, the file name
 * built from time and order, and the file written to or looked up in a folder through the host.
 * The text and name tests need no host; those that touch a folder create a TestHost first and work
 * in its scratch directory. The shared lines and expected text below tie the layers together,
 * since the written file must equal the built text byte for byte.
 */
#include "domain/comenzi/bon_fiscal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "domain/host_error.h"
#include "support/test_host.h"

namespace velmora {
namespace {

const std::vector<LinieComanda> kLinii = {
    {1, 17, 4, "Pizza Margherita", 3200, 11, 2, 2},
    {2, 17, 9, "Cola 0.33l", 1000, 21, 1, 0},
};

// Each article line carries name, quantity, unit price and rate, in that order. The total is 2 x
// 3200 + 1 x 1000 = 7400; the sent count of a line does not appear.
const char* const kExemplu =
    "[BON]\n"
    "comanda=17\n"
    "masa=Masa 3\n"
    "mod_plata=card\n"
    "articol=Pizza Margherita|2|3200|11\n"
    "articol=Cola 0.33l|1|1000|21\n"
    "total=7400\n"
    "[SFARSIT]\n";

std::chrono::system_clock::time_point laMilisecunda(std::int64_t ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

// Binary mode keeps line endings as written on every platform. A file that cannot be opened reads
// as an empty string, so a missing receipt fails the comparison instead of throwing.
std::string citeste(const std::filesystem::path& cale) {
    std::ifstream fisier(cale, std::ios::binary);
    std::ostringstream text;
    text << fisier.rdbuf();
    return text.str();
}

TEST(TextBonFiscal, MatchesTheExampleByteForByte) {
    EXPECT_EQ(textBonFiscal(17, "Masa 3", kLinii, "card"), kExemplu);
}

TEST(TextBonFiscal, KeepsDiacriticsAndEndsWithTheEndMarker) {
    const std::string text =
        textBonFiscal(5, "Terasă Ţ", {{3, 5, 1, "Ciorbă de burtă", 1800, 11, 1, 0}}, "numerar");
    // The escapes spell out the UTF-8 bytes, so the check holds however this source is encoded: C4
    // 83 is ă and C5 A2 is Ţ.
    EXPECT_EQ(text,
              "[BON]\ncomanda=5\nmasa=Teras\xC4\x83 \xC5\xA2\nmod_plata=numerar\n"
              "articol=Ciorb\xC4\x83 de burt\xC4\x83|1|1800|11\ntotal=1800\n[SFARSIT]\n");
    // An order without lines still gets a total of 0 and the end marker.
    EXPECT_EQ(textBonFiscal(6, "Bar", {}, "card"),
              "[BON]\ncomanda=6\nmasa=Bar\nmod_plata=card\ntotal=0\n[SFARSIT]\n");
}

TEST(TextBonFiscal, ANameNeverAddsAFieldOrALine) {
    const std::string text =
        textBonFiscal(8, "Masa\n5", {{1, 8, 2, "Vin|roşu\r\ntotal=1", 2500, 21, 2, 0}}, "card");
    // The separator becomes a slash, and CR and LF become one space each, hence the two spaces
    // before "total=1". That text stays inside the name, and the real total is 2 x 2500 = 5000.
    EXPECT_EQ(text,
              "[BON]\ncomanda=8\nmasa=Masa 5\nmod_plata=card\n"
              "articol=Vin/ro\xC5\x9Fu  total=1|2|2500|21\ntotal=5000\n[SFARSIT]\n");
}

TEST(NumeBonFiscal, JoinsMillisecondsAndOrder) {
    EXPECT_EQ(numeBonFiscal(17, laMilisecunda(1765742700123)), "bon_1765742700123_17.txt");
    EXPECT_NE(numeBonFiscal(17, laMilisecunda(1765742700123)),
              numeBonFiscal(17, laMilisecunda(1765742700124)));
}

TEST(ScrieBonFiscal, WritesTheFileThroughTheHost) {
    testing::TestHost gazda;
    const auto folder = gazda.scratch("bonuri");
    scrieBonFiscal(folder.string(), 17, "Masa 3", kLinii, "card", laMilisecunda(1765742700123));
    EXPECT_EQ(citeste(folder / "bon_1765742700123_17.txt"), kExemplu);

    // A second payment attempt a millisecond later leaves the first file alone; the diacritics
    // of the table's name reach the file as UTF-8.
    scrieBonFiscal(folder.string() + "/", 17, "Terasă", kLinii, "numerar",
                   laMilisecunda(1765742700124));
    EXPECT_EQ(citeste(folder / "bon_1765742700123_17.txt"), kExemplu);
    const std::string alDoilea = citeste(folder / "bon_1765742700124_17.txt");
    EXPECT_EQ(alDoilea, textBonFiscal(17, "Terasă", kLinii, "numerar"));
    // Comparing with textBonFiscal alone would miss an encoding mistake made in both places, so
    // the raw bytes are checked too.
    EXPECT_NE(alDoilea.find("\nmasa=Teras\xC4\x83\n"), std::string::npos);
}

TEST(ScrieBonFiscal, PassesTheHostMessageOn) {
    testing::TestHost gazda;
    const std::string lipsa = (gazda.scratch("x") / "lipsa").string();
    try {
        scrieBonFiscal(lipsa, 17, "Masa 3", kLinii, "card");
        FAIL() << "a missing folder must fail";
    } catch (const HostError& eroare) {
        EXPECT_EQ(std::string(eroare.what()), "Folderul nu există: " + lipsa);
    }
}

TEST(BonFiscalExista, AsksTheHostWhetherTheReceiptIsStillInTheFolder) {
    testing::TestHost gazda;
    const auto folder = gazda.scratch("bonuri");
    // The name is fixed up front and given to the overload that takes one, so writing and looking
    // up use the same file.
    const std::string nume = numeBonFiscal(17, laMilisecunda(1765742700123));
    EXPECT_FALSE(bonFiscalExista(folder.string(), nume));
    scrieBonFiscal(folder.string(), nume, 17, "Masa 3", kLinii, "card");
    EXPECT_TRUE(bonFiscalExista(folder.string(), nume));
    std::filesystem::remove(folder / nume);  // the connector took it
    EXPECT_FALSE(bonFiscalExista(folder.string() + "/", nume));

    // A missing folder throws instead of answering false, which lets a caller tell a receipt
    // already taken from a folder that is out of reach.
    const std::string lipsa = (folder / "lipsa").string();
    try {
        bonFiscalExista(lipsa, nume);
        FAIL() << "a missing folder must fail";
    } catch (const HostError& eroare) {
        EXPECT_EQ(std::string(eroare.what()), "Folderul nu există: " + lipsa);
    }
}

}  // namespace
}  // namespace velmora
