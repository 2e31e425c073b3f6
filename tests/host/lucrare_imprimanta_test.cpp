#include "host/lucrare_imprimanta.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/unique_fd.h"
#include "support/imprimanta_cu_defect.h"
#include "support/imprimanta_locala.h"

namespace velmora::host {
namespace {

using namespace std::chrono_literals;
using testing::ImprimantaCuDefect;
using Defect = ImprimantaCuDefect::Defect;

// Short waits so the whole table runs in a few seconds; the lengths only have to keep apart a
// printer that answers at once from one that does not answer within the wait.
const JobWaits kScurte{200ms, 300ms, 300ms};

// A kitchen ticket's size and shape: commands, text, feeds and a cut, no status request.
std::vector<std::uint8_t> bonDeBucatarie() {
    std::vector<std::uint8_t> bon = {0x1B, 0x40, 0x1B, 0x61, 1, 0x1D, 0x21, 0x11};
    const std::string antet = "COMANDA\nMasa 3 - Terasa\n";
    bon.insert(bon.end(), antet.begin(), antet.end());
    for (const std::string rand = "2 x Pizza Margherita\n"; bon.size() < 165;) {
        bon.insert(bon.end(), rand.begin(), rand.end());
    }
    bon.insert(bon.end(), {0x1B, 0x64, 3, 0x1D, 0x56, 1});
    return bon;
}

// A port that is bound but not listening: connecting to it is refused.
struct PortInchis {
    PortInchis() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in adresa{};
        adresa.sin_family = AF_INET;
        adresa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lungime = sizeof adresa;
        ::bind(socket.get(), reinterpret_cast<sockaddr*>(&adresa), lungime);
        ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&adresa), &lungime);
        text = "127.0.0.1:" + std::to_string(ntohs(adresa.sin_port));
    }
    UniqueFd socket;
    std::string text;
};

std::string neconfirmat(const std::string& adresa, const std::string& motiv) {
    return "Imprimanta " + adresa + " nu a confirmat bonul; poate a ieșit, poate nu. " + motiv;
}

TEST(TiparesteLucrare, EachPrinterBehaviourGivesItsOutcome) {
    // What the printer kept: nothing, the ticket's first bytes (all it read before it reset, less
    // the status requests) or the whole ticket.
    enum class Primit { nimic, inceputul, totul };
    struct Caz {
        const char* nume;
        std::optional<ImprimantaCuDefect::Mod> mod;  // none: nobody listens
        const char* rezultat;
        const char* stare;
        std::string motiv;  // the message with {adresa} in place of the address
        Primit primit;
        int repetari = 1;
    };
    const Caz cazuri[] = {
        {"refused", std::nullopt, "netrimis", "necunoscuta",
         "Nu mă pot conecta la imprimanta {adresa}: Connection refused (os error 111)",
         Primit::nimic},
        {"blocked", ImprimantaCuDefect::Mod{Defect::blocat}, "neconfirmat", "necunoscuta",
         neconfirmat("{adresa}", "Niciun răspuns în 0,3 s."), Primit::nimic},
        {"out of paper", ImprimantaCuDefect::Mod{Defect::faraHartie}, "netrimis", "fara_hartie",
         "Imprimanta nu are hârtie.", Primit::nimic},
        {"cover open", ImprimantaCuDefect::Mod{Defect::capacDeschis}, "netrimis", "capac_deschis",
         "Capacul imprimantei e deschis.", Primit::nimic},
        {"offline", ImprimantaCuDefect::Mod{Defect::offline}, "netrimis", "offline",
         "Imprimanta e offline.", Primit::nimic},
        // The system acknowledges the whole ticket before the printer resets: the old command
        // took that as printed most of the time, so the case runs several times.
        {"reset after 64 bytes", ImprimantaCuDefect::Mod{Defect::reseteaza, 64}, "neconfirmat",
         "necunoscuta", "", Primit::inceputul, 5},
        {"slower than the proof wait", ImprimantaCuDefect::Mod{Defect::lent, 40}, "neconfirmat",
         "necunoscuta", neconfirmat("{adresa}", "Niciun răspuns în 0,3 s."), Primit::totul},
        {"no status", ImprimantaCuDefect::Mod{Defect::tacut}, "tiparit", "necunoscuta", "",
         Primit::totul},
        {"all fine", ImprimantaCuDefect::Mod{Defect::niciunul}, "tiparit", "ok", "", Primit::totul},
    };
    const std::vector<std::uint8_t> bon = bonDeBucatarie();
    ASSERT_GT(bon.size(), 160u);
    for (const Caz& caz : cazuri) {
        for (int runda = 0; runda < caz.repetari; ++runda) {
            SCOPED_TRACE(std::string(caz.nume) + ", run " + std::to_string(runda + 1));
            PortInchis inchis;
            std::optional<ImprimantaCuDefect> imprimanta;
            if (caz.mod) {
                imprimanta.emplace(*caz.mod);
            }
            const std::string adresa = imprimanta ? imprimanta->adresa() : inchis.text;

            CommandResult raspuns = tiparesteLucrare(adresa, bon, kScurte);

            ASSERT_TRUE(raspuns.ok()) << raspuns.message();
            const nlohmann::json valoare = raspuns.value();
            EXPECT_EQ(valoare.at("rezultat"), caz.rezultat);
            EXPECT_EQ(valoare.at("stare"), caz.stare);
            const std::string mesaj = valoare.at("mesaj");
            if (caz.motiv.empty() && std::string(caz.rezultat) == "neconfirmat") {
                EXPECT_TRUE(mesaj.starts_with(neconfirmat(adresa, ""))) << mesaj;
            } else {
                std::string asteptat = caz.motiv;
                if (auto loc = asteptat.find("{adresa}"); loc != std::string::npos) {
                    asteptat.replace(loc, 8, adresa);
                }
                EXPECT_EQ(mesaj, asteptat);
            }
            if (imprimanta && caz.primit == Primit::nimic) {
                EXPECT_TRUE(imprimanta->lucrari(1).empty());
            } else if (imprimanta) {
                const auto lucrari = imprimanta->lucrari(1);
                ASSERT_EQ(lucrari.size(), 1u);
                const std::size_t cati = caz.primit == Primit::totul ? bon.size() : 64 - 9;
                EXPECT_EQ(lucrari[0], std::vector(bon.begin(), bon.begin() + cati));
            }
        }
    }
}

TEST(TiparesteLucrare, APrinterThatReadsToTheEndIsPrintedEvenWithoutStatus) {
    // The test printer the kitchen tests compare tickets on: no status, closes when we do.
    testing::ImprimantaLocala imprimanta;
    const std::vector<std::uint8_t> bon = bonDeBucatarie();
    CommandResult raspuns = tiparesteLucrare(imprimanta.adresa(), bon, kScurte);
    ASSERT_TRUE(raspuns.ok()) << raspuns.message();
    EXPECT_EQ(raspuns.value(),
              (nlohmann::json{{"rezultat", "tiparit"}, {"mesaj", ""}, {"stare", "necunoscuta"}}));
    const auto bonuri = imprimanta.bonuri(1);
    ASSERT_EQ(bonuri.size(), 1u);
    EXPECT_EQ(bonuri[0], std::string(bon.begin(), bon.end()));
}

TEST(TiparesteLucrare, ModeChangesBetweenJobsAndAnInvalidAddressFailsAsTipaResteRaw) {
    ImprimantaCuDefect imprimanta(ImprimantaCuDefect::Mod{Defect::faraHartie});
    Host gazda;
    const nlohmann::json argumente = {{"adresa", imprimanta.adresa()}, {"date", bonDeBucatarie()}};
    // Through the registry, with the default waits: a printer that answers at once takes none.
    EXPECT_EQ(gazda.invoke("tipareste_lucrare", argumente).value().at("rezultat"), "netrimis");
    imprimanta.schimbaMod({Defect::niciunul});
    EXPECT_EQ(gazda.invoke("tipareste_lucrare", argumente).value().at("rezultat"), "tiparit");
    EXPECT_EQ(imprimanta.lucrari(2), std::vector<std::vector<std::uint8_t>>{bonDeBucatarie()});

    for (const char* comanda : {"tipareste_lucrare", "tipareste_raw"}) {
        CommandResult raspuns =
            gazda.invoke(comanda, {{"adresa", "imprimanta:9100"}, {"date", {27, 64}}});
        ASSERT_FALSE(raspuns.ok());
        EXPECT_EQ(raspuns.message(),
                  "Adresă invalidă: imprimanta:9100. Format așteptat: IP:port, ex. "
                  "192.168.1.50:9100");
    }
}

}  // namespace
}  // namespace velmora::host
