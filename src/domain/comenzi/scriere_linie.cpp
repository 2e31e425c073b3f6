/*
 * Runs one line write and, on PostgreSQL, settles what happened when its answer is lost. The
 * constructor first looks for an unconfirmed write left on the same order and throws if there is
 * one, so executa is reached with nothing pending. executa sends the write with a fresh token; a
 * lost answer leads to repeated questions about that token, and one still unknown goes into a
 * process-wide memory that the next constructor reads. On SQLite both steps skip all this.
 */
#include "domain/comenzi/scriere_linie.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "domain/comenzi/jeton_scriere.h"

namespace velmora {

namespace {

using Ceas = std::chrono::steady_clock;

std::atomic<std::chrono::milliseconds::rep> fereastraConfirmarii{
    ScriereLinie::kFereastraImplicita.count()};

// A write whose outcome could not be learnt yet, kept by this terminal for its order.
struct Neconfirmata {
    std::string jeton;
    Fapta fapta;
};

// This terminal's unconfirmed writes, per database and order.
class Memorie {
  public:
    // Taking removes the entry, so a caller that still cannot confirm the write has to hand it
    // back with retine.
    std::optional<Neconfirmata> ia(const std::string& baza, std::int64_t comandaId) {
        std::lock_guard lock(lock_);
        auto gasita = neconfirmate_.find({baza, comandaId});
        if (gasita == neconfirmate_.end()) {
            return std::nullopt;
        }
        Neconfirmata scriere = std::move(gasita->second);
        neconfirmate_.erase(gasita);
        return scriere;
    }
    void retine(const std::string& baza, std::int64_t comandaId, Neconfirmata scriere) {
        std::lock_guard lock(lock_);
        // One entry is kept per database and order; a later one replaces it.
        neconfirmate_.insert_or_assign({baza, comandaId}, std::move(scriere));
    }

  private:
    std::mutex lock_;
    std::map<std::pair<std::string, std::int64_t>, Neconfirmata> neconfirmate_;
};

Memorie& memorie() {
    static Memorie instanta;
    return instanta;
}

// A failed question counts as not known, so callers can ask again instead of handling an
// exception.
Confirmare intreaba(const BazaSql& db, const std::string& jeton) {
    try {
        return confirmaJeton(db, jeton);
    } catch (const HostError&) {
        return Confirmare::Necunoscuta;
    }
}

// Asks until the database answers or the window closes, waiting a little longer each time while
// the server comes back.
Confirmare asteaptaConfirmarea(const BazaSql& db, const std::string& jeton) {
    const Ceas::time_point termen =
        Ceas::now() + std::chrono::milliseconds(fereastraConfirmarii.load());
    std::chrono::milliseconds pauza{100};
    for (;;) {
        const Confirmare confirmare = intreaba(db, jeton);
        const Ceas::time_point acum = Ceas::now();
        if (confirmare != Confirmare::Necunoscuta || acum >= termen) {
            return confirmare;
        }
        // The pauses run 100, 200, 400, 800 and then 1000 ms, cut to the time left so that the
        // last question falls at about the deadline. With a window of zero the loop returns after
        // its first question.
        std::this_thread::sleep_for(std::min<Ceas::duration>(pauza, termen - acum));
        pauza = std::min(pauza * 2, std::chrono::milliseconds(1000));
    }
}

}  // namespace

ScriereLinie::ScriereLinie(BazaSql db, std::int64_t comandaId, Fapta fapta)
    : db_(std::move(db)), comandaId_(comandaId), fapta_(fapta) {
    if (db_.engine() != store::Engine::postgres) {
        return;
    }
    std::optional<Neconfirmata> ramasa = memorie().ia(db_.path(), comandaId_);
    if (!ramasa) {
        return;
    }
    const Confirmare confirmare = intreaba(db_, ramasa->jeton);
    const Fapta faptaRamasa = ramasa->fapta;
    if (confirmare == Confirmare::Necunoscuta) {
        memorie().retine(db_.path(), comandaId_, std::move(*ramasa));
    }
    // Thrown even when the earlier write is now confirmed: the new one is not made, and the
    // message speaks of the earlier Fapta, not of the one passed in.
    throw ScriereIntrerupta(faptaRamasa, confirmare);
}

ExecuteResult ScriereLinie::executa(const InstructiuneSql& scriere, nlohmann::json valori) const {
    if (db_.engine() != store::Engine::postgres) {
        return db_.execute(scriere.sqlite, valori);
    }
    const std::string jeton = jetonNou();
    valori.push_back(jeton);
    try {
        const store::Rows raspuns = db_.select(scriere.postgres, valori);
        // The write runs as a select, so its row count comes back in the column "scrise" of the
        // first row.
        return ExecuteResult{raspuns.at(0).at("scrise").get<std::int64_t>(), 0};
    } catch (const HostError& eroare) {
        // Other failures are passed on unchanged; just an unknown outcome is worth asking about.
        if (eroare.kind() != FailureKind::outcomeUnknown) {
            throw;
        }
    }
    const Confirmare confirmare = asteaptaConfirmarea(db_, jeton);
    if (confirmare == Confirmare::Necunoscuta) {
        memorie().retine(db_.path(), comandaId_, {jeton, fapta_});
    }
    throw ScriereIntrerupta(fapta_, confirmare);
}

void ScriereLinie::setFereastraConfirmarii(std::chrono::milliseconds fereastra) {
    fereastraConfirmarii.store(fereastra.count());
}

}  // namespace velmora
