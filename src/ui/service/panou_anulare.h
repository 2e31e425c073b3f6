#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/comenzi/linie_comanda.h"
#include "domain/personal/motive.h"

namespace velmora {

// The panel that takes off a piece the kitchen already had, while login is on: the piece, the
// reasons to choose from and, for someone without the right, who approves and their PIN (kept
// here only, wiped when used or closed). The order screen runs its work on its serial lane.
class PanouAnulare {
  public:
    static constexpr std::size_t kCifreMaxime = 8;

    PanouAnulare(LinieComanda linie, bool cereAprobare);
    ~PanouAnulare();
    PanouAnulare(const PanouAnulare&) = delete;
    PanouAnulare& operator=(const PanouAnulare&) = delete;

    // The reasons and the possible approvers, once read.
    void primesteListe(std::vector<RandMotiv> motive, std::vector<Aprobator> aprobatori);
    void alegeMotiv(const std::string& motiv);
    void alegeAprobator(std::int64_t id);
    void apasaCifra(char cifra);
    void stergeCifra();

    // The removal to run, with the approval first when one is needed; the PIN leaves the panel
    // with it. Only while poateScoate().
    std::function<void()> lucrare();
    void setInLucru(bool inLucru) { inLucru_ = inLucru; }
    void setMesaj(std::string mesaj) { mesaj_ = std::move(mesaj); }

    const LinieComanda& linie() const { return linie_; }
    bool cereAprobare() const { return cereAprobare_; }
    const std::vector<RandMotiv>& motive() const { return motive_; }
    const std::vector<Aprobator>& aprobatori() const { return aprobatori_; }
    const std::string& motiv() const { return motiv_; }
    const std::optional<std::int64_t>& aprobator() const { return aprobator_; }
    std::size_t cifre() const { return pin_.size(); }
    bool inLucru() const { return inLucru_; }
    const std::string& mesaj() const { return mesaj_; }
    bool poateScoate() const;
    // "Scoate 1 × Pizza Margherita".
    std::string titlu() const;

  private:
    void stergePin();

    LinieComanda linie_;
    bool cereAprobare_;
    std::vector<RandMotiv> motive_;
    std::vector<Aprobator> aprobatori_;
    std::string motiv_;
    std::optional<std::int64_t> aprobator_;
    std::string pin_;
    bool inLucru_ = false;
    std::string mesaj_;
};

}  // namespace velmora
