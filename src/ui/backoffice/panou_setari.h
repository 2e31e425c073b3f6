#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/shell/executor.h"

namespace velmora {

// The switch for several payment methods on one fiscal receipt, and the line under it.
inline constexpr const char* kEtichetaPlataMixta = "Plată mixtă pe bonul fiscal";
inline constexpr const char* kExplicatiePlataMixta =
    "Casa de marcat primește mai multe metode de plată pe același bon (linii „plata=” în fișier).";

// The settings tab: the three settings as typed, the mixed-payment switch, the message line and
// the busy flag of a test ticket. Reads and saves run on one lane, test tickets on another, so a
// slow printer never holds up a save.
class PanouSetari {
  public:
    enum Camp { ImprimantaBucatarie = 0, ImprimantaNote = 1, FolderBonFiscal = 2 };

    explicit PanouSetari(Executor& executor);

    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    void incarca();  // the tab was shown: fill the fields from the stored settings
    void seteazaText(Camp camp, std::string text);
    void seteazaPlataMixta(bool pornita) { plataMixta_ = pornita; }
    void salveaza();
    // Sends a test ticket to the address typed in the printer's own field, saved or not.
    void trimiteBonDeTest(Camp imprimanta);

    const std::string& text(Camp camp) const { return texte_[camp]; }
    // On exactly when the stored value turns it on for the payment too.
    bool plataMixta() const { return plataMixta_; }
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
    bool plataMixta_ = false;
    // Whether the store holds a row for the switch. Without one, a save with the switch off
    // writes none, so a restaurant that never turned it on saves exactly what it did before.
    bool randPlataMixta_ = false;
    std::uint64_t versiuneTexte_ = 0;
    std::optional<std::string> mesaj_;
    bool ocupat_ = false;
};

}  // namespace velmora
