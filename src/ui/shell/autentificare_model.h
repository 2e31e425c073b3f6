#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/personal/personal.h"
#include "ui/shell/executor.h"

namespace velmora {

// Who works at this terminal, for the shell: whether login is on, the PIN screen's state (the
// names, the chosen one, how many digits are typed, the message) and who is logged in. The PIN
// itself stays in here and is wiped after each try. Every read and the PIN check (50–250 ms) run
// on the model's lane, off the GUI thread.
class AutentificareModel {
  public:
    enum class Stare {
        Necitita,      // not read yet: nothing is shown over the screens
        Oprita,        // login is off: every screen as before there was staff
        CerePin,       // the PIN screen is shown
        Verifica,      // the PIN is being checked; the keypad waits
        Autentificat,  // someone works here
    };

    static constexpr std::size_t kCifreMaxime = 8;

    explicit AutentificareModel(Executor& executor);
    ~AutentificareModel();
    AutentificareModel(const AutentificareModel&) = delete;
    AutentificareModel& operator=(const AutentificareModel&) = delete;

    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    // Reads whether login is on, the active people and the idle time; with login on and nobody
    // logged in, the PIN screen follows.
    void incarca();

    void alegePersoana(std::int64_t id);
    void apasaCifra(char cifra);  // a digit; more than eight are ignored
    void stergeCifra();
    void intra();  // "Intră": checks the PIN of the chosen person
    // "Schimbă utilizatorul", and the idle time running out: the person leaves, the screen below
    // stays as it is, and the PIN screen asks who continues.
    void schimbaUtilizatorul();

    Stare stare() const { return stare_; }
    bool cerePin() const { return stare_ == Stare::CerePin || stare_ == Stare::Verifica; }
    const std::vector<RandPersoana>& persoane() const { return persoane_; }
    const std::optional<std::int64_t>& persoanaAleasa() const { return aleasa_; }
    std::size_t cifre() const { return pin_.size(); }
    bool poateIntra() const;
    const std::optional<std::string>& mesaj() const { return mesaj_; }
    // The name of who is logged in, for the top bar.
    const std::optional<std::string>& utilizator() const { return utilizator_; }
    // Seconds without a touch before the PIN screen returns; 0 never.
    int inactivitateSecunde() const { return inactivitate_; }

  private:
    void sterge();
    void anunta();

    std::unique_ptr<Lane> lane_;
    std::function<void()> laSchimbare_;
    Stare stare_ = Stare::Necitita;
    std::vector<RandPersoana> persoane_;
    std::optional<std::int64_t> aleasa_;
    std::string pin_;
    std::optional<std::string> mesaj_;
    std::optional<std::string> utilizator_;
    int inactivitate_ = kInactivitateImplicita;
};

}  // namespace velmora
