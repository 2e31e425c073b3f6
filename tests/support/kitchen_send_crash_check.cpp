/*
 * Compares the kitchen tickets in the database with the bytes two test printers received, after
 * the sending process was killed. Each check rebuilds the picture from all tickets and all jobs so
 * far, then holds the order lines against the pieces on printed tickets. afterKill() must run
 * before finish(), which settles doubtful tickets from the picture it kept, sends what was left
 * unsent and sets the printers for the next run. settle() comes at the end: it lets a worker empty
 * the queue and then demands that every piece is on paper exactly once.
 */
#include "support/kitchen_send_crash_check.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <thread>

#include "domain/baza_sql.h"
#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/bucatarie/statii.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/host_error.h"
#include "domain/json_rand.h"
#include "domain/setari.h"
#include "support/crash_scenario.h"

namespace velmora::testing {

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Jobs starting with this are taken for probes and dropped, so no ticket may start with it.
constexpr char kProbe[] = "SONDA ";

// A connection that writes `marker` and closes: the printer serves its connections in the order
// they came, so once it has read the marker it has read every connection made before.
void sendProbe(const std::string& adresa, const std::string& marker) {
    const int port = std::stoi(adresa.substr(adresa.rfind(':') + 1));
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in tinta{};
    tinta.sin_family = AF_INET;
    tinta.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    tinta.sin_port = htons(static_cast<std::uint16_t>(port));
    // A partly sent marker counts as a failure, since jobs() looks for the whole text. The result
    // is kept so that the socket is closed before the throw.
    const bool trimis = ::connect(fd, reinterpret_cast<sockaddr*>(&tinta), sizeof tinta) == 0 &&
                        ::send(fd, marker.data(), marker.size(), MSG_NOSIGNAL) ==
                            static_cast<ssize_t>(marker.size());
    ::close(fd);
    if (!trimis) {
        throw std::runtime_error("the printer at " + adresa + " took no probe");
    }
}

// Its sender stopped without knowing: the paper may or may not have come out.
bool unknown(const std::string& stare) {
    return stare == "se_trimite" || stare == "neconfirmat" || stare == "anulat";
}

// Pieces by line name, as the ticket prints them ("2x Bucatarie pas 17").
std::map<std::string, std::int64_t> piecesOn(const std::string& octeti) {
    static const std::regex kArticol(R"((\d+)x ((Bucatarie|Bar) pas \d+))");
    std::map<std::string, std::int64_t> pieces;
    for (auto it = std::sregex_iterator(octeti.begin(), octeti.end(), kArticol);
         it != std::sregex_iterator(); ++it) {
        // Adds up repeated names: "2x Bar pas 4" and "1x Bar pas 4" make 3.
        pieces[(*it)[2].str()] += std::stoll((*it)[1].str());
    }
    return pieces;
}

}  // namespace

// Routes one category to a second printer, so that both take part. The printers are held by
// reference and must outlive the check.
KitchenSendCrashCheck::KitchenSendCrashCheck(ImprimantaCuDefect& bucatarie, ImprimantaCuDefect& bar)
    : bucatarie_(bucatarie), bar_(bar) {
    scrieSetare(kImprimantaBucatarieAdresa, bucatarie_.adresa());
    salveazaStatie({0, "Bar", bar_.adresa(), "", 1}, std::nullopt);
    const BazaSql db = bazaDeDate();
    const store::Rows produs = db.select("SELECT categorie_id FROM produse WHERE id = $1",
                                         json::array({kCrashBarProduct}));
    // The highest id is taken to be the station just saved. The whole category moves to it, not
    // just the one product.
    db.execute("UPDATE categorii SET statie_id = (SELECT MAX(id) FROM statii) WHERE id = $1",
               json::array({json_rand::intreg(produs.at(0), "categorie_id")}));
}

// Returns all the printer's jobs since it started, not just the new ones, without probes and empty
// jobs. The number in the marker keeps an earlier probe from being taken for this one.
std::vector<std::string> KitchenSendCrashCheck::jobs(ImprimantaCuDefect& imprimanta) {
    const std::string marker = kProbe + std::to_string(++probes_);
    // Every connection these printers serve is kept as a job, the probes included.
    const std::size_t inainte = imprimanta.lucrari(0).size();
    sendProbe(imprimanta.adresa(), marker);
    const auto termen = std::chrono::steady_clock::now() + 30s;
    // Waits for one more ended connection each round. With 7 jobs kept and one ticket queued ahead
    // of the probe, 8 brings the ticket and 9 the probe.
    for (std::size_t n = inainte + 1;; ++n) {
        std::vector<std::string> citite;
        bool sonda = false;
        for (const std::vector<std::uint8_t>& lucrare : imprimanta.lucrari(n)) {
            std::string text(lucrare.begin(), lucrare.end());
            sonda = sonda || text == marker;
            if (text.rfind(kProbe, 0) != 0 && !text.empty()) {
                citite.push_back(std::move(text));
            }
        }
        if (sonda) {
            return citite;
        }
        if (std::chrono::steady_clock::now() > termen) {
            throw std::runtime_error("the printer at " + imprimanta.adresa() +
                                     " never read the probe");
        }
    }
}

// For each distinct ticket text, the copies on paper must be at least the tickets recorded printed
// and at most those plus the unknown ones. With one of each, 1 or 2 copies pass, while 0 or 3 are
// reported.
KitchenSendCrashCheck::Paper KitchenSendCrashCheck::read(CrashReport& report) {
    Paper paper;
    for (const store::Row rand :
         bazaDeDate().select("SELECT id, stare, octeti FROM bonuri_bucatarie ORDER BY id")) {
        const std::vector<std::uint8_t> octeti = octetiDinHex(json_rand::text(rand, "octeti"));
        paper.tickets.push_back({json_rand::intreg(rand, "id"), json_rand::text(rand, "stare"),
                                 std::string(octeti.begin(), octeti.end())});
    }
    // Tickets with the same bytes (a reprint of a reprint) are told apart only by how many.
    std::map<std::string, std::int64_t> unknowns;
    for (const Ticket& bon : paper.tickets) {
        if (bon.stare == "tiparit") {
            ++paper.printed[bon.octeti];
            for (const auto& [nume, bucati] : piecesOn(bon.octeti)) {
                paper.pieces[nume] += bucati;
            }
        } else if (unknown(bon.stare)) {
            ++unknowns[bon.octeti];
        }
    }
    std::int64_t partiale = 0;
    for (ImprimantaCuDefect* imprimanta : {&bucatarie_, &bar_}) {
        for (std::string& lucrare : jobs(*imprimanta)) {
            bool intreg = false;
            bool inceput = false;
            for (const Ticket& bon : paper.tickets) {
                // A whole ticket matches in any state; if it should not have been printed, the
                // count of copies below reports it. A partial one must be the beginning of an
                // unknown ticket.
                intreg = intreg || bon.octeti == lucrare;
                inceput = inceput || (unknown(bon.stare) && bon.octeti.rfind(lucrare, 0) == 0);
            }
            if (intreg) {
                ++paper.copies[lucrare];
            } else if (inceput) {
                ++partiale;  // cut short by the kill, on a ticket nobody vouches for
            } else {
                flag(report, "a printer got bytes of no ticket it may have: " + lucrare);
            }
        }
    }
    // Set rather than added to, because the jobs are read from the beginning each time.
    partialJobs_ = partiale;
    for (const auto& [octeti, copii] : paper.copies) {
        const std::int64_t tiparite = paper.printed[octeti];
        if (copii > tiparite + unknowns[octeti]) {
            // The counter follows flag(), so an excess found again after a later kill is not
            // counted twice.
            if (flag(report, std::to_string(copii) + " copies of a ticket kept " +
                                 std::to_string(tiparite + unknowns[octeti]) +
                                 " times (printed or unknown): " + octeti)) {
                ++report.ticketsPrintedTwice;
            }
        }
    }
    for (const auto& [octeti, tiparite] : paper.printed) {
        if (paper.copies[octeti] < tiparite) {
            flag(report, "a ticket recorded printed never came out: " + octeti);
        }
    }
    return paper;
}

// Pieces are matched by product name, so each line needs a name of its own. Before the end only
// the limits count: sent no more than printed, printed no more than ordered. A line of 3 pieces
// with 2 sent and 2 printed passes then, but is reported once `settled` is true.
void KitchenSendCrashCheck::checkLines(const Paper& paper, bool settled, CrashReport& report) {
    for (const store::Row rand : bazaDeDate().select(
             "SELECT id, nume_produs, cantitate, cantitate_trimisa FROM comenzi_linii ORDER BY "
             "id")) {
        const std::string nume = json_rand::text(rand, "nume_produs");
        const std::int64_t cantitate = json_rand::intreg(rand, "cantitate");
        const std::int64_t trimisa = json_rand::intreg(rand, "cantitate_trimisa");
        const auto gasit = paper.pieces.find(nume);
        const std::int64_t peHartie = gasit == paper.pieces.end() ? 0 : gasit->second;
        const std::string linie = "line " + nume + " (" + std::to_string(cantitate) + " pieces, " +
                                  std::to_string(trimisa) + " counted sent, " +
                                  std::to_string(peHartie) + " on printed tickets)";
        if (peHartie > cantitate) {
            flag(report, linie + ": pieces on paper twice");
        }
        if (trimisa > peHartie) {
            flag(report, linie + ": counted sent beyond the printed tickets");
        }
        if (settled && (peHartie != cantitate || trimisa != cantitate)) {
            flag(report, linie + ": not every piece on paper once after the last worker");
        }
    }
    if (settled) {
        for (const Ticket& bon : paper.tickets) {
            if (bon.stare != "tiparit" && bon.stare != "anulat") {
                flag(report, "ticket " + std::to_string(bon.id) + " still " + bon.stare);
            }
        }
    }
}

// Decides each doubtful ticket by the paper and returns how many it decided. Tickets already
// recorded printed use up their copies first; only a copy left over lets a doubtful one be marked
// printed. With 1 printed, 2 copies and two doubtful tickets of the same text, the first is marked
// and the second reprinted.
std::int64_t KitchenSendCrashCheck::resolve(const Paper& paper) {
    std::map<std::string, std::int64_t> socotite = paper.printed;  // copies accounted for
    std::int64_t alese = 0;
    for (const Ticket& bon : paper.tickets) {
        if (bon.stare != "neconfirmat" && bon.stare != "intarziat") {
            continue;
        }
        ++alese;
        const auto copii = paper.copies.find(bon.octeti);
        if (copii != paper.copies.end() && copii->second > socotite[bon.octeti]) {
            marcheazaBonTiparit(bon.id);  // the whole ticket is in the kitchen's hands
            ++socotite[bon.octeti];
            ++markedPrinted_;
        } else {
            retiparesteBon(bon.id);
            ++reprinted_;
        }
    }
    return alese;
}

// Reports each distinct text once. The texts for lines contain their numbers, so a line whose
// numbers changed is reported again.
bool KitchenSendCrashCheck::flag(CrashReport& report, const std::string& what) {
    if (!reported_.insert(what).second) {
        return false;  // found after an earlier kill already
    }
    report.inconsistency(what);
    return true;
}

void KitchenSendCrashCheck::afterKill(std::optional<std::int64_t>, CrashReport& report) {
    // Kept for finish(), which decides from this picture without reading the printers again.
    last_ = read(report);
    checkLines(last_, false, report);
}

void KitchenSendCrashCheck::finish(std::optional<std::int64_t>, CrashReport& report) {
    resolve(last_);
    // The waiter sends what the cut step left unsent.
    for (const store::Row rand :
         bazaDeDate().select("SELECT c.id, m.nume, m.zona FROM comenzi c JOIN mese m ON m.id = "
                             "c.masa_id WHERE c.status = 'deschisa' ORDER BY c.id")) {
        if (trimiteLaBucatarie(json_rand::intreg(rand, "id"), json_rand::text(rand, "nume"),
                               json_rand::text(rand, "zona")) > 0) {
            ++report.stepsFinishedAfterKill;
        }
    }
    // The next run's printers: a well one, or one slow enough that a kill often falls within
    // the bytes of a ticket.
    ++runs_;
    // Remainder 1 pauses 4 ms before each read of up to 16 bytes, remainder 2 pauses 8 ms, and 0
    // has no fault. At 4 ms a ticket of 400 bytes takes at least 100 ms.
    const ModImprimanta mod =
        runs_ % 3 == 0 ? ModImprimanta{} : ModImprimanta{Defect::lent, int(4 * (runs_ % 3))};
    bucatarie_.schimbaMod(mod);
    bar_.schimbaMod(mod);
}

// Both printers lose their fault first, so that the remaining tickets can come out whole.
void KitchenSendCrashCheck::settle(CrashReport& report) {
    bucatarie_.schimbaMod({});
    bar_.schimbaMod({});
    {
        // Lives in its own block, so that it is destroyed before the final reading.
        LucratorBucatarie lucrator(kCrashKitchenTerminal);
        lucrator.porneste();
        const auto termen = std::chrono::steady_clock::now() + 60s;
        for (;;) {
            const store::Rows peDrum = bazaDeDate().select(
                "SELECT COUNT(*) AS n FROM bonuri_bucatarie WHERE stare IN ('asteapta', "
                "'se_trimite', 'esuat')");
            if (json_rand::intreg(peDrum.at(0), "n") > 0) {
                // One deadline covers all rounds. Passing it only ends the waiting; the final
                // check still runs and names the tickets left over.
                if (std::chrono::steady_clock::now() > termen) {
                    flag(report, "tickets still on their way a minute after the end");
                    break;
                }
                std::this_thread::sleep_for(20ms);
                continue;
            }
            // A decision may put a ticket back in the queue, so the loop ends only after a round
            // with nothing left to decide.
            if (resolve(read(report)) == 0) {
                break;
            }
        }
    }
    const Paper paper = read(report);
    tickets_ = static_cast<std::int64_t>(paper.tickets.size());
    checkLines(paper, true, report);
}

}  // namespace velmora::testing
