#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domain/setari.h"
#include "ui/shell/executor.h"

namespace velmora {

// The switch for several payment methods on one fiscal receipt, and the line under it.
inline constexpr const char* kEtichetaPlataMixta = "Plată mixtă pe bonul fiscal";
inline constexpr const char* kExplicatiePlataMixta =
    "Casa de marcat primește mai multe metode de plată pe același bon (linii „plata=” în fișier).";
// The switch for drawer sessions, and the line under it.
inline constexpr const char* kEtichetaSesiuniCasa = "Sesiuni de casă";
inline constexpr const char* kExplicatieSesiuniCasa =
    "Fiecare terminal încasează doar cu casa deschisă: fond inițial, intrări și ieșiri, numărare "
    "la închidere și raport de tură.";

// A setting turned on or off by a switch: its key, its label and the line under it.
struct ComutatorSetare {
    const char* cheie;
    const char* eticheta;
    const char* explicatie;
};

// The settings tab: the three settings as typed, the switches, the message line and
// the busy flag of a test ticket. Reads and saves run on one lane, test tickets on another, so a
// slow printer never holds up a save.
class PanouSetari {
  public:
    enum Camp { ImprimantaBucatarie = 0, ImprimantaNote = 1, FolderBonFiscal = 2 };
    enum Comutator { PlataMixta = 0, SesiuniCasa = 1 };
    static constexpr std::array<ComutatorSetare, 2> kComutatoare = {{
        {kPlataMixtaBon, kEtichetaPlataMixta, kExplicatiePlataMixta},
        {kSesiuniCasa, kEtichetaSesiuniCasa, kExplicatieSesiuniCasa},
    }};

    explicit PanouSetari(Executor& executor);

    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    void incarca();  // the tab was shown: fill the fields from the stored settings
    void seteazaText(Camp camp, std::string text);
    void seteazaComutator(Comutator comutator, bool pornit) { pornite_[comutator] = pornit; }
    void salveaza();
    // Sends a test ticket to the address typed in the printer's own field, saved or not.
    void trimiteBonDeTest(Camp imprimanta);

    const std::string& text(Camp camp) const { return texte_[camp]; }
    // On exactly when the stored value turns it on where it is used too.
    bool pornit(Comutator comutator) const { return pornite_[comutator]; }
    const std::optional<std::string>& mesaj() const { return mesaj_; }
    bool ocupat() const { return ocupat_; }
    // The label of both test buttons, which are disabled while busy.
    std::string textButonTest() const { return ocupat_ ? "Se tipărește…" : "Bon de test"; }
    // Grows when the fields and the switch are filled from the store, so the view copies them
    // only then.
    std::uint64_t versiuneTexte() const { return versiuneTexte_; }

  private:
    void anunta();

    std::unique_ptr<Lane> lane_;
    std::unique_ptr<Lane> laneImprimanta_;
    std::function<void()> laSchimbare_;
    std::array<std::string, 3> texte_;
    std::array<bool, kComutatoare.size()> pornite_{};
    // Whether the store holds a row for each switch. Without one, a save with the switch off
    // writes none, so a restaurant that never turned it on saves exactly what it did before.
    std::array<bool, kComutatoare.size()> randuri_{};
    std::uint64_t versiuneTexte_ = 0;
    std::optional<std::string> mesaj_;
    bool ocupat_ = false;
};

}  // namespace velmora
