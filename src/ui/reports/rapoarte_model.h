#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/rapoarte/vanzari.h"
#include "domain/rapoarte/vanzari_pe_ospatar.h"
#include "ui/shell/executor.h"

namespace velmora {

// The reports screen without its widgets: the chosen range of days and the last figures shown.
// Each change of a date loads both queries at once, each on its own lane, and applies them only
// when both have answered; an answer for a range no longer chosen is set aside.
class RapoarteModel {
  public:
    // Both dates start at `azi`; the first load is sent at once.
    RapoarteModel(Executor& executor, const std::string& azi);
    ~RapoarteModel();
    RapoarteModel(const RapoarteModel&) = delete;
    RapoarteModel& operator=(const RapoarteModel&) = delete;

    // An empty text clears the date, which suspends loading and leaves the figures as they are.
    void setDeLa(const std::string& data);
    void setPanaLa(const std::string& data);

    const std::string& deLa() const { return deLa_; }
    const std::string& panaLa() const { return panaLa_; }
    // None until the first load has succeeded.
    const std::optional<SumarVanzari>& sumar() const { return sumar_; }
    const std::vector<VanzareProdus>& produse() const { return produse_; }
    // Per person, once staff has worked in the range; empty otherwise.
    const std::vector<VanzareOspatar>& ospatari() const { return ospatari_; }
    const std::optional<std::string>& eroare() const { return eroare_; }

    // Called after every change of what the screen shows.
    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }

  private:
    // The answers of one load, gathered until both are in.
    // The second lane's answer: the products and the people of the range.
    struct Detalii {
        std::vector<VanzareProdus> produse;
        std::vector<VanzareOspatar> ospatari;
    };
    struct Incarcare {
        std::uint64_t numar = 0;
        std::optional<Outcome<SumarVanzari>> sumar;
        std::optional<Outcome<Detalii>> produse;
        std::optional<std::string> primaEroare;
    };

    void incarca();
    void laRaspuns();
    void anunta();

    std::string deLa_;
    std::string panaLa_;
    std::optional<SumarVanzari> sumar_;
    std::vector<VanzareProdus> produse_;
    std::vector<VanzareOspatar> ospatari_;
    std::optional<std::string> eroare_;
    std::function<void()> laSchimbare_;

    // Bumped on every change of a date, so that answers for an earlier range are recognised.
    std::uint64_t numarCerut_ = 0;
    Incarcare curenta_;

    std::unique_ptr<Lane> laneSumar_;
    std::unique_ptr<Lane> laneProduse_;
};

}  // namespace velmora
