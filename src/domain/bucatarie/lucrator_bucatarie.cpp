/*
 * Runs the sending side of the kitchen queue on background threads. The supervisor cleans the
 * queue each round and starts a thread for a station the first time it has work; each station
 * thread then claims jobs, sends them to the printer or its backup, records the outcome and
 * repeats until nothing is due. Between rounds they all sleep in asteapta, woken by a counter
 * shared by the whole process or by the kPauza timeout. A database error ends just the current
 * round.
 */
#include "domain/bucatarie/lucrator_bucatarie.h"

#include <optional>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/lucrari_bucatarie.h"
#include "domain/bucatarie/statii.h"
#include "domain/host_error.h"
#include "domain/imprimanta.h"
#include "printing/bonuri.h"

namespace velmora {

namespace {

// What wakes the workers: a counter that moves on each announcement.
struct Semnal {
    std::mutex lock;
    std::condition_variable cv;
    std::uint64_t generatie = 0;
};

Semnal& semnal() {
    static Semnal instanta;
    return instanta;
}

// One try at one printer; an address the host refuses is a send that reached nothing.
TiparireLucrare incearca(const std::string& adresa, const std::vector<std::uint8_t>& octeti) {
    if (adresa.empty()) {
        return {RezultatTiparire::Netrimis, StareImprimanta::Necunoscuta, kImprimantaNeconfigurata};
    }
    // A refusal becomes a result so that the job is recorded as failed and retried; if it escaped,
    // the job would stay held until its lease ended and then be unconfirmed.
    try {
        return trimiteLucrare(adresa, octeti);
    } catch (const HostError& eroare) {
        return {RezultatTiparire::Netrimis, StareImprimanta::Necunoscuta, eroare.what()};
    }
}

}  // namespace

LucratorBucatarie::LucratorBucatarie(std::string terminal) : terminal_(std::move(terminal)) {}

LucratorBucatarie::~LucratorBucatarie() {
    opreste_ = true;
    {
        // The counter moves under the lock so that a thread between testing its condition and
        // falling asleep cannot miss the wake-up. A worker in the middle of a send finishes and
        // records it first, so destruction can take as long as that send.
        std::lock_guard lock(semnal().lock);
        ++semnal().generatie;
    }
    semnal().cv.notify_all();
    if (supraveghetor_.joinable()) {
        supraveghetor_.join();
    }
    // The supervisor, the only one to add threads, has stopped.
    for (auto& [statie, fir] : statii_) {
        fir.join();
    }
}

void LucratorBucatarie::porneste() {
    // Call once: assigning over a thread that is still joinable ends the program.
    supraveghetor_ = std::thread([this] { supravegheaza(); });
}

// Call it after the ticket is committed; workers woken earlier find nothing and may sleep a full
// kPauza before looking again.
void LucratorBucatarie::anuntaBonNou() {
    {
        std::lock_guard lock(semnal().lock);
        ++semnal().generatie;
    }
    semnal().cv.notify_all();
}

bool LucratorBucatarie::asteapta(std::uint64_t& vazut) {
    std::unique_lock lock(semnal().lock);
    // An announcement made while the caller was busy ends the wait at once: if it last saw 4 and
    // the counter is now 6, it returns immediately, and one round covers both.
    semnal().cv.wait_for(lock, kPauza,
                         [&] { return opreste_.load() || semnal().generatie != vazut; });
    vazut = semnal().generatie;
    return !opreste_.load();
}

void LucratorBucatarie::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

void LucratorBucatarie::supravegheaza() {
    bool pornire = true;
    std::uint64_t vazut = 0;
    do {
        try {
            BazaSql db = bazaDeDate();
            curataCoada(db, terminal_, pornire);
            // Cleared only after a cleanup succeeded, and before any station thread exists. Left
            // true, the next round would mark as unconfirmed the jobs this run's own threads are
            // sending.
            pornire = false;
            for (std::int64_t statie : statiiCuLucrari(db)) {
                std::lock_guard lock(lock_);
                if (!statii_.count(statie) && !opreste_.load()) {
                    statii_.emplace(statie, std::thread([this, statie] { lucreaza(statie); }));
                }
            }
        } catch (const std::exception&) {
            // The database is away for now: the next round tries again.
        }
    } while (asteapta(vazut));
}

void LucratorBucatarie::lucreaza(std::int64_t statie) {
    std::uint64_t vazut = 0;
    do {
        try {
            BazaSql db = bazaDeDate();
            while (!opreste_.load()) {
                std::optional<LucrareBucatarie> lucrare = revendicaLucrare(db, statie, terminal_);
                if (!lucrare) {
                    break;
                }
                anunta();
                // Read anew for each job, so a changed printer address applies from the next send,
                // retries included.
                const Destinatie destinatie = destinatia(db, lucrare->statieId);
                // The stored bytes stay without the redirect header, which is added at each send,
                // so repeated tries do not stack headers.
                const std::vector<std::uint8_t> octeti =
                    lucrare->redirectionatDeLa.empty()
                        ? lucrare->octeti
                        : bonCuAntet(antetRedirectionat(lucrare->redirectionatDeLa),
                                     lucrare->octeti);
                TiparireLucrare tiparire = incearca(destinatie.adresa, octeti);
                bool catreRezerva = false;
                // The backup is tried only when nothing reached the first printer; after an
                // unconfirmed send it could print the ticket twice.
                if (tiparire.rezultat == RezultatTiparire::Netrimis &&
                    !destinatie.adresaRezerva.empty()) {
                    const std::string deLa = lucrare->redirectionatDeLa.empty()
                                                 ? destinatie.nume
                                                 : lucrare->redirectionatDeLa;
                    TiparireLucrare rezerva =
                        incearca(destinatie.adresaRezerva,
                                 bonCuAntet(antetRedirectionat(deLa), lucrare->octeti));
                    // When the backup fails too, the first printer's result and message are the
                    // ones recorded.
                    if (rezerva.rezultat != RezultatTiparire::Netrimis) {
                        tiparire = std::move(rezerva);
                        catreRezerva = true;
                    }
                }
                incheieLucrare(db, *lucrare, terminal_, tiparire, catreRezerva);
                anunta();
            }
        } catch (const std::exception&) {
            // The database is away for now: a job held stays held until its lease ends, then it
            // is unconfirmed, never sent twice.
        }
    } while (asteapta(vazut));
}

}  // namespace velmora
