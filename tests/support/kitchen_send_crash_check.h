#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/crash_check.h"
#include "support/imprimanta_cu_defect.h"

namespace velmora::testing {

// Kitchen tickets sent by a print worker that is killed: the two printers (the kitchen's and the
// bar's, owned by the test so that they outlive every worker) got each ticket's bytes at most
// once. A ticket the worker recorded printed came out, one still waiting never did, and one whose
// sender died becomes unconfirmed and is never sent again by itself. A line counts as sent no
// further than the pieces on paper, and no piece is on paper twice. A person then resolves each
// unconfirmed ticket by what the paper shows (whole: marked printed; otherwise reprinted) and
// the waiter sends what is left; once a worker runs to the end every piece is on paper once.
class KitchenSendCrashCheck : public CrashCheck {
  public:
    // Points the kitchen printer of the settings at `bucatarie` and the drinks' category at a
    // station printing at `bar`.
    KitchenSendCrashCheck(ImprimantaCuDefect& bucatarie, ImprimantaCuDefect& bar);

    void afterKill(std::optional<std::int64_t> lastStep, CrashReport& report) override;
    void finish(std::optional<std::int64_t> lastStep, CrashReport& report) override;
    // Runs a print worker of the same terminal here until every ticket is printed or replaced
    // by its reprint, then checks that every piece of every line is on paper exactly once.
    void settle(CrashReport& report);

    std::int64_t markedPrinted() const { return markedPrinted_; }
    std::int64_t reprinted() const { return reprinted_; }
    std::int64_t partialJobs() const { return partialJobs_; }
    std::int64_t tickets() const { return tickets_; }

  private:
    struct Ticket {
        std::int64_t id = 0;
        std::string stare;
        std::string octeti;
    };
    // What the printers hold and how it matches the kept tickets.
    struct Paper {
        std::vector<Ticket> tickets;
        std::map<std::string, std::int64_t> copies;   // whole copies by the bytes printed
        std::map<std::string, std::int64_t> printed;  // printed tickets by their bytes
        std::map<std::string, std::int64_t> pieces;   // pieces on printed tickets by line name
    };

    Paper read(CrashReport& report);
    // The jobs each printer has finished reading, once it has read everything sent before now.
    std::vector<std::string> jobs(ImprimantaCuDefect& imprimanta);
    void checkLines(const Paper& paper, bool settled, CrashReport& report);
    // The person's choice for every unconfirmed ticket; how many there were.
    std::int64_t resolve(const Paper& paper);
    // Reports a broken rule the first time it is found; false when it was found before.
    bool flag(CrashReport& report, const std::string& what);

    ImprimantaCuDefect& bucatarie_;
    ImprimantaCuDefect& bar_;
    Paper last_;  // as read after the last kill
    std::set<std::string> reported_;
    std::int64_t probes_ = 0;
    std::int64_t runs_ = 0;
    std::int64_t markedPrinted_ = 0;
    std::int64_t reprinted_ = 0;
    std::int64_t partialJobs_ = 0;
    std::int64_t tickets_ = 0;
};

}  // namespace velmora::testing
