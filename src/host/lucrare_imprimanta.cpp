// tipareste_lucrare: one job to a network receipt printer, answered with what became of it.
//
// The system acknowledging bytes proves nothing: a printer's board takes them into its buffer
// and may still reset, and a slow printer may print long after the sender gave up. Proof comes
// from the printer itself: a status answer to a request sent after the job (the printer reads
// its input in order), or, from a printer without status, an orderly close after it read up to
// our end of the stream.
#include "host/lucrare_imprimanta.h"

#include <sys/socket.h>

#include <cerrno>
#include <iterator>

#include "host/deadline_read.h"
#include "host/delivery_wait.h"
#include "host/os_error.h"
#include "host/printer_messages.h"
#include "host/printer_socket.h"
#include "host/printer_status.h"
#include "host/socket_address.h"

namespace velmora::host {

namespace {

// What became of one job, as far as the printer lets anyone know.
enum class JobResult {
    printed,      // the printer read every byte
    notSent,      // no byte of the job reached the printer: safe to send again
    unconfirmed,  // some or all went out, with no proof the ticket came out: a person decides
};

struct JobOutcome {
    JobResult result = JobResult::notSent;
    PrinterState state = PrinterState::unknown;  // as the deciding answer said, if any
    std::string message;                         // empty when printed
};

const std::vector<std::uint8_t> kStatusRequestBytes(std::begin(kStatusRequests),
                                                    std::end(kStatusRequests));

std::string seconds(std::chrono::milliseconds wait) {
    const auto tenths = (wait.count() + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += "," + std::to_string(tenths % 10);
    }
    return text + " s";
}

std::string broken(const std::string& error) {
    return "Conexiunea s-a întrerupt: " + error + ".";
}

// Why a wait for the printer's proof ended without it, as one sentence.
std::string missingProof(const ReadOutcome& read, std::chrono::milliseconds wait) {
    if (!read.error.empty()) {
        return broken(read.error);
    }
    if (read.ended) {
        return "Imprimanta a închis conexiunea fără să confirme.";
    }
    return "Niciun răspuns în " + seconds(wait) + ".";
}

class Job {
  public:
    Job(const std::string& adresa, const std::vector<std::uint8_t>& date, const JobWaits& waits)
        : adresa_(adresa), date_(date), waits_(waits) {}

    JobOutcome run(const SocketAddress& address) {
        PrinterConnection connection = connectWithTimeout(address);
        if (!connection.error.empty()) {
            return notSent(cannotConnect(adresa_, connection.error));
        }
        fd_ = connection.socket.get();
        if (std::string error = limitSendTime(fd_); !error.empty()) {
            return notSent(sendFailed(error));
        }
        // Before the job: a printer in a fault keeps the job in its buffer or drops it, and
        // nobody could tell which, so a faulty printer gets no job at all.
        if (std::string error = sendAll(fd_, kStatusRequestBytes).error; !error.empty()) {
            return notSent(sendFailed(error));
        }
        ReadOutcome before = readWithin(fd_, kStatusAnswers, waits_.status);
        if (!before.error.empty()) {
            return notSent(sendFailed(before.error));
        }
        if (before.ended) {
            return notSent(sendFailed("connection closed by the printer"));
        }
        answered_ = before.bytes.size();
        if (answered_ > 0) {
            PrinterState state = decodeStatus(before.bytes.data(), answered_);
            if (state != PrinterState::ok) {
                return {JobResult::notSent, state, faultMessage(state)};
            }
        }

        SendOutcome sent = sendAll(fd_, date_);
        if (!sent.error.empty()) {
            if (sent.accepted == 0) {
                return notSent(sendFailed(sent.error));
            }
            return unconfirmed(PrinterState::unknown, "Trimiterea s-a oprit după " +
                                                          std::to_string(sent.accepted) + " din " +
                                                          std::to_string(date_.size()) +
                                                          " octeți: " + sent.error + ".");
        }
        return answered_ > 0 ? proofFromStatus() : proofFromClose();
    }

  private:
    // The printer answers the requests after the job only once it has read the job.
    JobOutcome proofFromStatus() {
        if (std::string error = sendAll(fd_, kStatusRequestBytes).error; !error.empty()) {
            return unconfirmed(PrinterState::unknown, broken(error));
        }
        // Answers to the first requests that came late arrive first.
        const std::size_t late = kStatusAnswers - answered_;
        ReadOutcome after = readWithin(fd_, late + kStatusAnswers, waits_.proof);
        if (after.bytes.size() < late + kStatusAnswers) {
            return unconfirmed(PrinterState::unknown, missingProof(after, waits_.proof));
        }
        PrinterState state = decodeStatus(after.bytes.data() + late, kStatusAnswers);
        if (state != PrinterState::ok) {
            return unconfirmed(state, faultMessage(state));
        }
        return {JobResult::printed, PrinterState::ok, {}};
    }

    // A printer without status closes its side once it has read up to our end of the stream;
    // closing with bytes still unread would have reset the connection instead.
    JobOutcome proofFromClose() {
        const auto start = std::chrono::steady_clock::now();
        if (shutdown(fd_, SHUT_WR) != 0) {
            return unconfirmed(PrinterState::unknown, broken(osErrorText(errno)));
        }
        ReadOutcome end = drainWithin(fd_, waits_.plainProof);
        if (!end.ended) {
            return unconfirmed(PrinterState::unknown, missingProof(end, waits_.plainProof));
        }
        // An early close by the printer (before our bytes arrived) shows as bytes never
        // acknowledged, or as the reset that answers them.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            waits_.plainProof - (std::chrono::steady_clock::now() - start));
        if (std::string error = awaitDelivered(fd_, std::max(left, std::chrono::milliseconds(0)));
            !error.empty()) {
            return unconfirmed(PrinterState::unknown, broken(error));
        }
        return {JobResult::printed, PrinterState::unknown, {}};
    }

    JobOutcome notSent(std::string message) const {
        return {JobResult::notSent, PrinterState::unknown, std::move(message)};
    }

    JobOutcome unconfirmed(PrinterState state, const std::string& reason) const {
        return {JobResult::unconfirmed, state, notConfirmed(adresa_, reason)};
    }

    const std::string& adresa_;
    const std::vector<std::uint8_t>& date_;
    const JobWaits& waits_;
    int fd_ = -1;
    std::size_t answered_ = 0;  // status answers read before the job
};

const char* resultName(JobResult result) {
    switch (result) {
        case JobResult::printed:
            return "tiparit";
        case JobResult::notSent:
            return "netrimis";
        case JobResult::unconfirmed:
            break;
    }
    return "neconfirmat";
}

}  // namespace

CommandResult tiparesteLucrare(const std::string& adresa, const std::vector<std::uint8_t>& date,
                               const JobWaits& waits) {
    auto address = parseSocketAddress(adresa);
    if (!address) {
        return CommandResult::failure(invalidPrinterAddress(adresa));
    }
    JobOutcome outcome = Job(adresa, date, waits).run(*address);
    return CommandResult::success(nlohmann::json{{"rezultat", resultName(outcome.result)},
                                                 {"mesaj", outcome.message},
                                                 {"stare", stateName(outcome.state)}});
}

}  // namespace velmora::host
