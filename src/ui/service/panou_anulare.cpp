/*
 * Collects the choices for removing one piece and packs them into a job that can run apart from
 * the panel. The choosing and typing methods ignore input while inLucru_ is set, which the caller
 * does through setInLucru. poateScoate tells when the choices are complete, and lucrare then takes
 * the PIN out.
 */
#include "ui/service/panou_anulare.h"

#include <algorithm>

#include "domain/comenzi/carte_comenzi.h"
#include "domain/drepturi.h"
#include "domain/personal/aprobare.h"
#include "domain/personal/pin.h"

namespace velmora {

PanouAnulare::PanouAnulare(LinieComanda linie, bool cereAprobare)
    : linie_(std::move(linie)), cereAprobare_(cereAprobare) {}

PanouAnulare::~PanouAnulare() {
    stergePin();
}

void PanouAnulare::primesteListe(std::vector<RandMotiv> motive, std::vector<Aprobator> aprobatori) {
    motive_ = std::move(motive);
    aprobatori_ = std::move(aprobatori);
}

void PanouAnulare::alegeMotiv(const std::string& motiv) {
    if (!inLucru_) {
        motiv_ = motiv;
        mesaj_.clear();
    }
}

void PanouAnulare::alegeAprobator(std::int64_t id) {
    if (!inLucru_ && cereAprobare_) {
        aprobator_ = id;
        // Digits typed for one approver must not count for the next one chosen.
        stergePin();
        mesaj_.clear();
    }
}

void PanouAnulare::apasaCifra(char cifra) {
    if (!inLucru_ && aprobator_ && cifra >= '0' && cifra <= '9' && pin_.size() < kCifreMaxime) {
        pin_.push_back(cifra);
    }
}

void PanouAnulare::stergeCifra() {
    if (!inLucru_ && !pin_.empty()) {
        pin_.back() = '\0';
        pin_.pop_back();
    }
}

// With approval needed, a reason, an approver and 3 digits give false; the fourth digit gives
// true.
bool PanouAnulare::poateScoate() const {
    if (inLucru_ || motiv_.empty()) {
        return false;
    }
    return !cereAprobare_ || (aprobator_ && pin_.size() >= 4);
}

std::function<void()> PanouAnulare::lucrare() {
    std::optional<std::int64_t> aprobator = cereAprobare_ ? aprobator_ : std::nullopt;
    std::string pin = pin_;
    stergePin();
    // Everything is captured by value, so the job does not depend on the panel staying open. It is
    // mutable because uitaPin changes the captured PIN.
    return [linie = linie_, motiv = motiv_, aprobator, pin]() mutable {
        struct Sterge {
            std::string& text;
            ~Sterge() { uitaPin(text); }
        } sterge{pin};
        if (!aprobator) {
            scoateBucataTrimisa(linie, motiv, std::nullopt);
            return;
        }
        // The approval is an argument, so it is evaluated first; if it throws, the removal is not
        // called.
        scoateBucataTrimisa(linie, motiv, aproba(*aprobator, pin, drept::kScoateTrimise));
    };
}

std::string PanouAnulare::titlu() const {
    return "Scoate 1 × " + linie_.nume_produs;
}

void PanouAnulare::stergePin() {
    uitaPin(pin_);
}

}  // namespace velmora
