#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/inventar/miscari.h"
#include "ui/shell/executor.h"

namespace velmora {

// The "Mișcări" tab: the newest journal rows, read once when the tab is shown. A failed read
// leaves the list empty and keeps the host's message to show beside the empty text.
class PanouMiscari {
  public:
    explicit PanouMiscari(Executor& executor);

    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    void incarca();

    const std::vector<MiscareStoc>& miscari() const { return miscari_; }
    const std::optional<std::string>& mesaj() const { return mesaj_; }

    // "Intrare", "Consum", "Ajustare" (an unknown kind as stored).
    static std::string eticheta(const MiscareStoc& miscare);
    // "+2.500 kg", "-0.450 kg", "0.000 kg".
    static std::string textCantitate(const MiscareStoc& miscare);
    static bool negativa(const MiscareStoc& miscare) { return miscare.cantitate < 0; }

  private:
    std::unique_ptr<Lane> lane_;
    std::function<void()> laSchimbare_;
    std::vector<MiscareStoc> miscari_;
    std::optional<std::string> mesaj_;
};

}  // namespace velmora
