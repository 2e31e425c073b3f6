/*
 * Runs the login state: off, asking for a PIN, checking it, or logged in. incarca and intra do
 * their slow work in a job on the model's lane that touches no members, and their second callback
 * applies the outcome. Input methods act in the states that allow them and end with anunta, so the
 * listener sees each change.
 */
#include "ui/shell/autentificare_model.h"

#include <algorithm>

#include "domain/personal/autentificare.h"
#include "domain/personal/pin.h"
#include "domain/personal/texte_personal.h"

namespace velmora {

namespace {

// Carries the settings and names from the job to the callback; when login is off the list stays
// empty and the default inactivity applies.
struct Citire {
    bool activa = false;
    std::vector<RandPersoana> persoane;
    int inactivitate = kInactivitateImplicita;
};

}  // namespace

AutentificareModel::AutentificareModel(Executor& executor) : lane_(executor.newLane()) {}

AutentificareModel::~AutentificareModel() {
    sterge();
}

void AutentificareModel::incarca() {
    runOn<Citire>(
        *lane_,
        [] {
            Citire citire;
            citire.activa = citesteAutentificare();
            if (citire.activa) {
                citire.persoane = persoaneActive();
                citire.inactivitate = citesteInactivitate();
            }
            return citire;
        },
        [this](Outcome<Citire> citire) {
            // A failed read changes just the message; the state and the names stay as they were.
            if (!citire.ok()) {
                // The root's own load shows why the database cannot be read.
                mesaj_ = citire.error;
                anunta();
                return;
            }
            inactivitate_ = citire.value->inactivitate;
            persoane_ = std::move(citire.value->persoane);
            // The state follows what was read: login off gives Oprita, login on without a current
            // user gives CerePin, and otherwise Autentificat.
            if (!citire.value->activa) {
                stare_ = Stare::Oprita;
                utilizator_.reset();
            } else if (!utilizatorCurent()) {
                stare_ = Stare::CerePin;
                utilizator_.reset();
            } else {
                stare_ = Stare::Autentificat;
            }
            // A chosen person who is no longer in the fresh list is dropped, so a PIN cannot be
            // sent for them.
            if (aleasa_ &&
                std::none_of(persoane_.begin(), persoane_.end(),
                             [this](const RandPersoana& p) { return p.id == *aleasa_; })) {
                aleasa_.reset();
            }
            anunta();
        });
}

void AutentificareModel::alegePersoana(std::int64_t id) {
    if (stare_ != Stare::CerePin) {
        return;
    }
    aleasa_ = id;
    // Digits belong to the person chosen when they were typed, so a new choice starts empty.
    sterge();
    mesaj_.reset();
    anunta();
}

void AutentificareModel::apasaCifra(char cifra) {
    if (stare_ != Stare::CerePin || cifra < '0' || cifra > '9' || pin_.size() >= kCifreMaxime) {
        return;
    }
    pin_.push_back(cifra);
    anunta();
}

void AutentificareModel::stergeCifra() {
    if (stare_ != Stare::CerePin || pin_.empty()) {
        return;
    }
    pin_.back() = '\0';
    pin_.pop_back();
    anunta();
}

bool AutentificareModel::poateIntra() const {
    return stare_ == Stare::CerePin && aleasa_ && pin_.size() >= 4;
}

void AutentificareModel::intra() {
    if (!poateIntra()) {
        return;
    }
    // Leaving CerePin before the job starts makes poateIntra false, so a second tap does not start
    // another check.
    stare_ = Stare::Verifica;
    mesaj_.reset();
    const std::int64_t id = *aleasa_;
    // Copied before sterge() empties the member.
    std::string pin = pin_;
    sterge();
    anunta();
    runOn<Utilizator>(
        *lane_,
        [id, pin]() mutable {
            // The destructor wipes the job's copy on every way out, including when autentifica
            // throws.
            struct Sterge {
                std::string& text;
                ~Sterge() { uitaPin(text); }
            } sterge{pin};
            return autentifica(id, pin);
        },
        [this](Outcome<Utilizator> rezultat) {
            if (rezultat.ok()) {
                stare_ = Stare::Autentificat;
                utilizator_ = rezultat.value->nume;
                aleasa_.reset();
                mesaj_.reset();
            } else {
                // The chosen person is kept after a refusal, so only the PIN has to be typed
                // again.
                stare_ = Stare::CerePin;
                mesaj_ = rezultat.error;
            }
            anunta();
        });
}

void AutentificareModel::schimbaUtilizatorul() {
    if (stare_ != Stare::Autentificat) {
        return;
    }
    // Must come before incarca(), whose callback asks utilizatorCurent() and would otherwise set
    // Autentificat again.
    iesire();
    utilizator_.reset();
    aleasa_.reset();
    sterge();
    mesaj_.reset();
    stare_ = Stare::CerePin;
    anunta();
    incarca();  // the names may have changed in the back office meanwhile
}

void AutentificareModel::sterge() {
    uitaPin(pin_);
}

void AutentificareModel::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
