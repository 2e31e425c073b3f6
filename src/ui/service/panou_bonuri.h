#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/bon_bucatarie.h"
#include "domain/bucatarie/statii.h"
#include "ui/shell/executor.h"

namespace velmora {

// The "Bonuri bucătărie" panel without any toolkit: the tickets that wait for a person and the
// newest others, the actions each offers, and, while one is being sent elsewhere, the stations to
// choose from. Reads and actions run one after another on the panel's lane.
class PanouBonuri {
  public:
    explicit PanouBonuri(Executor& executor);
    ~PanouBonuri();
    PanouBonuri(const PanouBonuri&) = delete;
    PanouBonuri& operator=(const PanouBonuri&) = delete;

    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }

    const std::vector<BonBucatarie>& bonuri() const { return bonuri_; }
    // The stations offered to "Altă stație": the settings' kitchen printer (no id), then the
    // active stations.
    const std::vector<Destinatie>& statii() const { return statii_; }
    // The ticket whose station is being chosen.
    std::optional<std::int64_t> alegeStatiaPentru() const { return alegeStatiaPentru_; }
    const std::string& mesaj() const { return mesaj_; }
    bool ocupat() const { return ocupat_; }

    void incarca();
    void actioneaza(std::int64_t bonId, ActiuneBon actiune);
    void trimiteLa(const Destinatie& statie);
    void renuntaStatie();

  private:
    void ruleaza(std::function<void()> lucrare);
    void schimbat();

    std::vector<BonBucatarie> bonuri_;
    std::vector<Destinatie> statii_;
    std::optional<std::int64_t> alegeStatiaPentru_;
    std::string mesaj_;
    bool ocupat_ = false;
    std::function<void()> laSchimbare_;
    std::unique_ptr<Lane> lane_;  // last, so it goes first
};

}  // namespace velmora
