/*
 * Sends a kitchen ticket to simulated printers, each with its own behaviour, and checks both what
 * the command reports and which bytes the printer kept. A job that ends badly is still a
 * successful CommandResult: its value carries `rezultat`, `stare` and `mesaj`, and the tests read
 * the outcome from there. A malformed address is the case that fails the call itself. The same
 * ticket goes through the direct call, the host's registry and the domain's typed wrapper, so the
 * three layers have to agree on names and texts.
 */
#include "host/lucrare_imprimanta.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "domain/host_error.h"
#include "domain/imprimanta.h"
#include "host/host.h"
#include "host/unique_fd.h"
#include "support/imprimanta_cu_defect.h"
#include "support/imprimanta_locala.h"
#include "support/port_inchis.h"
#include "support/test_host.h"
#include "support/virtual_printer.h"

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
    // The opening commands and the heading take 8 + 24 = 32 bytes. Lines of 21 bytes follow until
    // the size reaches 165: six give 158, so a seventh makes it 179, and the last 6 bytes bring
    // the ticket to 185.
    std::vector<std::uint8_t> bon = {0x1B, 0x40, 0x1B, 0x61, 1, 0x1D, 0x21, 0x11};
    const std::string antet = "COMANDA\nMasa 3 - Terasa\n";
    bon.insert(bon.end(), antet.begin(), antet.end());
    for (const std::string rand = "2 x Pizza Margherita\n"; bon.size() < 165;) {
        bon.insert(bon.end(), rand.begin(), rand.end());
    }
    bon.insert(bon.end(), {0x1B, 0x64, 3, 0x1D, 0x56, 1});
    return bon;
}

// Used in three ways: with "{adresa}" as a template for the table, with a real address, and with
// an empty motiv as the fixed beginning of a message whose reason is left open.
std::string neconfirmat(const std::string& adresa, const std::string& motiv) {
    return "Imprimanta " + adresa + " nu a confirmat bonul; poate a ieșit, poate nu. " + motiv;
}

TEST(TiparesteLucrare, EachPrinterBehaviourGivesItsOutcome) {
    // What the printer kept: nothing, the ticket's first bytes (all it read before it reset, less
    // the status requests) or the whole ticket.
    enum class Primit { nimic, inceputul, totul };
    // What was kept and what is reported are separate things. A blocked printer keeps nothing but
    // gives `neconfirmat`, since the sender can't tell; a printer without paper keeps nothing and
    // gives `netrimis`, since the fault is known. A silent printer that takes the whole ticket
    // gives `tiparit` with the state `necunoscuta`.
    struct Caz {
        const char* nume;
        std::optional<ImprimantaCuDefect::Mod> mod;  // none: nobody listens
        const char* rezultat;
        const char* stare;
        std::string motiv;  // the message with {adresa} in place of the address
        Primit primit;
        int repetari = 1;
    };
    // The texts with "0,3 s" quote the 300 ms waits in kScurte, so a change to those waits has to
    // be made here too.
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
    // The ticket has to be well over 64 bytes, so that the reset after 64 falls inside it and the
    // prefix compared below stays within its bounds.
    ASSERT_GT(bon.size(), 160u);
    for (const Caz& caz : cazuri) {
        for (int runda = 0; runda < caz.repetari; ++runda) {
            SCOPED_TRACE(std::string(caz.nume) + ", run " + std::to_string(runda + 1));
            // Made anew in each run, and its address is used when the case has no printer to
            // start.
            velmora::testing::PortInchis inchis;
            std::optional<ImprimantaCuDefect> imprimanta;
            if (caz.mod) {
                imprimanta.emplace(*caz.mod);
            }
            const std::string adresa = imprimanta ? imprimanta->adresa() : inchis.text;

            CommandResult raspuns = tiparesteLucrare(adresa, bon, kScurte);

            // Holds for every row, the refused connection included: a print that didn't happen is
            // reported in the value, not as an error.
            ASSERT_TRUE(raspuns.ok()) << raspuns.message();
            const nlohmann::json valoare = raspuns.value();
            EXPECT_EQ(valoare.at("rezultat"), caz.rezultat);
            EXPECT_EQ(valoare.at("stare"), caz.stare);
            const std::string mesaj = valoare.at("mesaj");
            // An empty motiv means two things. With `neconfirmat` the reason isn't fixed, so just
            // the beginning with the address is compared; with `tiparit` the message must really
            // be empty.
            if (caz.motiv.empty() && std::string(caz.rezultat) == "neconfirmat") {
                EXPECT_TRUE(mesaj.starts_with(neconfirmat(adresa, ""))) << mesaj;
            } else {
                std::string asteptat = caz.motiv;
                if (auto loc = asteptat.find("{adresa}"); loc != std::string::npos) {
                    // 8 is the length of "{adresa}". The port differs from run to run, so the
                    // address can be filled in only now.
                    asteptat.replace(loc, 8, adresa);
                }
                EXPECT_EQ(mesaj, asteptat);
            }
            // The refused case has no printer to ask and skips both branches.
            if (imprimanta && caz.primit == Primit::nimic) {
                EXPECT_TRUE(imprimanta->lucrari(1).empty());
            } else if (imprimanta) {
                const auto lucrari = imprimanta->lucrari(1);
                ASSERT_EQ(lucrari.size(), 1u);
                // Of the 64 bytes read before the reset, 9 belong to status requests, which the
                // printer doesn't keep, so 64 - 9 = 55 bytes of the ticket remain. More or fewer
                // request bytes ahead of that point would change this number.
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
    // The whole object is compared, so an added field fails here as well as a changed one.
    EXPECT_EQ(raspuns.value(),
              (nlohmann::json{{"rezultat", "tiparit"}, {"mesaj", ""}, {"stare", "necunoscuta"}}));
    const auto bonuri = imprimanta.bonuri(1);
    ASSERT_EQ(bonuri.size(), 1u);
    EXPECT_EQ(bonuri[0], std::string(bon.begin(), bon.end()));
}

// The arguments are built once and reused: the printer keeps its address while its mode changes,
// so the second job shows that nothing of the first refusal stays behind in the host.
TEST(TiparesteLucrare, ModeChangesBetweenJobsAndAnInvalidAddressFailsAsForTiparesteRaw) {
    ImprimantaCuDefect imprimanta(ImprimantaCuDefect::Mod{Defect::faraHartie});
    Host gazda;
    const nlohmann::json argumente = {{"adresa", imprimanta.adresa()}, {"date", bonDeBucatarie()}};
    // Through the registry, with the default waits: a printer that answers at once takes none.
    EXPECT_EQ(gazda.invoke("tipareste_lucrare", argumente).value().at("rezultat"), "netrimis");
    imprimanta.schimbaMod({Defect::niciunul});
    EXPECT_EQ(gazda.invoke("tipareste_lucrare", argumente).value().at("rezultat"), "tiparit");
    // Two jobs were sent but one ticket is expected, the second; the job refused for lack of paper
    // must leave no entry, not even an empty one.
    EXPECT_EQ(imprimanta.lucrari(2), std::vector<std::vector<std::uint8_t>>{bonDeBucatarie()});

    for (const char* comanda : {"tipareste_lucrare", "tipareste_raw"}) {
        CommandResult raspuns =
            gazda.invoke(comanda, {{"adresa", "imprimanta:9100"}, {"date", {27, 64}}});
        // Here the call fails, unlike the `netrimis` above, and both commands must give the same
        // text.
        ASSERT_FALSE(raspuns.ok());
        EXPECT_EQ(raspuns.message(),
                  "Adresă invalidă: imprimanta:9100. Format așteptat: IP:port, ex. "
                  "192.168.1.50:9100");
    }
}

#ifdef VELMORA_VIRTUAL_PRINTER
TEST(TiparesteLucrare, TheVirtualPrinterAnswersInTheStreamAndKeepsTheTicketWithoutTheRequests) {
    testing::TestHost gazda;
    const auto salvate = gazda.scratch("joburi");
    testing::VirtualPrinter imprimanta(VELMORA_VIRTUAL_PRINTER, salvate);
    const std::vector<std::uint8_t> bon = bonDeBucatarie();

    // No waits are given, so the command's default ones apply.
    CommandResult raspuns = tiparesteLucrare(imprimanta.address(), bon);

    ASSERT_TRUE(raspuns.ok()) << raspuns.message();
    EXPECT_EQ(raspuns.value(),
              (nlohmann::json{{"rezultat", "tiparit"}, {"mesaj", ""}, {"stare", "ok"}}));
    // Waiting for the printer to end comes before reading the folder, so that the saved job is
    // complete when it is compared.
    const std::string iesire = imprimanta.waitForExit();
    EXPECT_NE(iesire.find(", 6 status requests ==="), std::string::npos) << iesire;
    EXPECT_EQ(iesire.find("<10>"), std::string::npos) << iesire;
    // Stays empty if the printer saved nothing, and the comparison with the ticket then fails.
    std::vector<std::uint8_t> salvat;
    for (const auto& fisier : std::filesystem::directory_iterator(salvate)) {
        std::ifstream in(fisier.path(), std::ios::binary);
        salvat.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(salvat, bon);
}
#endif

// The domain's typed wrapper (kept here, beside the command it wraps): each name it reads.
TEST(TrimiteLucrare, ReadsEveryOutcomeAndStateTheCommandNames) {
    // Same idea as the table above, but with the domain's enums: a name the wrapper reads wrongly
    // shows up as a wrong enum value.
    struct Caz {
        ImprimantaCuDefect::Mod mod;
        RezultatTiparire rezultat;
        StareImprimanta stare;
        std::string mesaj;
    };
    const Caz cazuri[] = {
        {{Defect::niciunul}, RezultatTiparire::Tiparit, StareImprimanta::Ok, ""},
        {{Defect::faraHartie},
         RezultatTiparire::Netrimis,
         StareImprimanta::FaraHartie,
         "Imprimanta nu are hârtie."},
        {{Defect::capacDeschis},
         RezultatTiparire::Netrimis,
         StareImprimanta::CapacDeschis,
         "Capacul imprimantei e deschis."},
        {{Defect::offline},
         RezultatTiparire::Netrimis,
         StareImprimanta::Offline,
         "Imprimanta e offline."},
        {{Defect::reseteaza, 64}, RezultatTiparire::Neconfirmat, StareImprimanta::Necunoscuta, ""},
    };
    testing::TestHost gazda;
    ImprimantaCuDefect imprimanta;
    for (const Caz& caz : cazuri) {
        // The mode must be set before the job is sent; one printer serves all the rows in turn.
        imprimanta.schimbaMod(caz.mod);
        const TiparireLucrare tiparire = trimiteLucrare(imprimanta.adresa(), bonDeBucatarie());
        EXPECT_EQ(tiparire.rezultat, caz.rezultat) << tiparire.mesaj;
        EXPECT_EQ(tiparire.stare, caz.stare) << tiparire.mesaj;
        // An empty mesaj is checked for a printed ticket alone. For the reset it means that the
        // text is left open.
        if (!caz.mesaj.empty() || caz.rezultat == RezultatTiparire::Tiparit) {
            EXPECT_EQ(tiparire.mesaj, caz.mesaj);
        }
    }
    // What the command returns as a failed result reaches the wrapper's caller as an exception.
    EXPECT_THROW(trimiteLucrare("imprimanta:9100", {27, 64}), HostError);
}

}  // namespace
}  // namespace velmora::host
