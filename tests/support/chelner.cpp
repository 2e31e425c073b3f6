#include "support/chelner.h"

#include <chrono>
#include <thread>

#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/scriere_intrerupta.h"

namespace velmora::testing {

namespace {

// Half a minute of tries, a moment apart: long enough for a server restarting under load, and
// within the time the test waits for a terminal's answer.
constexpr int kIncercari = 150;
constexpr std::chrono::milliseconds kPauza{200};

}  // namespace

template <typename Atingere>
void Chelner::atinge(Atingere atingere) {
    for (int incercare = 1;; ++incercare) {
        ++atingeri_;
        try {
            atingere();
            return;
        } catch (const ScriereIntrerupta& intrerupta) {
            const Confirmare confirmare = intrerupta.confirmare();
            ++(confirmare == Confirmare::Scrisa     ? facute_
               : confirmare == Confirmare::Nescrisa ? nefacute_
                                                    : necunoscute_);
            if (confirmare == Confirmare::Scrisa) {
                return;  // the screen says it was done
            }
            if (incercare >= kIncercari) {
                throw;
            }
        } catch (const HostError&) {
            ++erori_;
            if (incercare >= kIncercari) {
                throw;
            }
        }
        std::this_thread::sleep_for(kPauza);  // reads the message, then taps again
    }
}

void Chelner::adauga(std::int64_t comandaId, std::int64_t produsId) {
    atinge([&] {
        for (const RandProdus& produs : produseActive()) {
            if (produs.id == produsId) {
                adaugaProdus(comandaId, produs);
                return;
            }
        }
        throw HostError("no active product " + std::to_string(produsId));
    });
}

void Chelner::scoate(std::int64_t comandaId, std::int64_t produsId) {
    // The minus of the line as the screen shows it after reading the order again.
    atinge([&] {
        for (const LinieComanda& linie : citesteLinii(comandaId)) {
            if (linie.produs_id == produsId) {
                scadeLinie(linie);
                return;
            }
        }
        throw HostError("no line of product " + std::to_string(produsId));
    });
}

std::string Chelner::serveste(std::int64_t masaId) {
    std::int64_t comandaId = 0;
    atinge([&] { comandaId = deschideComanda(masaId); });
    adauga(comandaId, kPizza);       // a new line
    adauga(comandaId, kPizza);       // a piece more
    adauga(comandaId, kCola);        // a new line
    scoate(comandaId, kPizza);       // a piece fewer
    adauga(comandaId, kProsciutto);  // a new line
    scoate(comandaId, kCola);        // the last piece off
    adauga(comandaId, kPizza);       // a piece more
    return std::to_string(comandaId) + " " + std::to_string(atingeri_) + " " +
           std::to_string(erori_) + " " + std::to_string(facute_) + " " +
           std::to_string(nefacute_) + " " + std::to_string(necunoscute_);
}

}  // namespace velmora::testing
