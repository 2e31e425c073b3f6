#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/casa/sesiune_casa.h"
#include "domain/rapoarte/vanzari.h"
#include "domain/rapoarte/vanzari_pe_ospatar.h"
#include "ui/shell/executor.h"

namespace velmora {

// The reports screen without its widgets: the chosen range of days or drawer session, and the
// last figures shown. Each change of either loads both queries at once, each on its own lane, and
// applies them only when both have answered; an answer for a choice no longer current is set
// aside.
class RapoarteModel {
  public:
    // Where the figures come from.
    enum class Sursa { Interval, Sesiune };

    // Both dates start at `azi`; the first load is sent at once.
    RapoarteModel(Executor& executor, const std::string& azi);
    ~RapoarteModel();
    RapoarteModel(const RapoarteModel&) = delete;
    RapoarteModel& operator=(const RapoarteModel&) = delete;

    // A date set goes back to the range, even to the date it held. An empty text clears the date,
    // which suspends loading and leaves the figures as they are.
    void setDeLa(const std::string& data);
    void setPanaLa(const std::string& data);

    // Reads the drawer sessions to choose from, on a lane of its own: none until then, nor for a
    // restaurant that never opened one.
    void incarcaSesiuni();
    // The figures of session `id`. Chosen again it loads anew, as an open session still grows.
    void alegeSesiune(std::int64_t id);
    // Back to the range, its dates as they were left.
    void alegeInterval();

    Sursa sursa() const { return sursa_; }
    // The session shown, while the figures are a session's.
    std::optional<std::int64_t> sesiuneAleasa() const {
        return sursa_ == Sursa::Sesiune ? std::optional(sesiuneId_) : std::nullopt;
    }
    // Newest first.
    const std::vector<SesiuneInLista>& sesiuni() const { return sesiuni_; }
    const std::string& deLa() const { return deLa_; }
    const std::string& panaLa() const { return panaLa_; }
    // None until the first load has succeeded.
    const std::optional<SumarVanzari>& sumar() const { return sumar_; }
    const std::vector<VanzareProdus>& produse() const { return produse_; }
    // Per person, once staff has worked in the range; empty otherwise, and for a session.
    const std::vector<VanzareOspatar>& ospatari() const { return ospatari_; }
    const std::optional<std::string>& eroare() const { return eroare_; }

    // Called after every change of what the screen shows.
    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }

  private:
    // The answers of one load, gathered until both are in.
    // The second lane's answer: the products, and the people of a range.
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
    void trimite(std::uint64_t numar, std::function<SumarVanzari()> sumar,
                 std::function<Detalii()> detalii);
    void laRaspuns();
    void anunta();

    Sursa sursa_ = Sursa::Interval;
    std::int64_t sesiuneId_ = 0;  // meaningful while sursa_ is Sesiune
    std::vector<SesiuneInLista> sesiuni_;
    std::string deLa_;
    std::string panaLa_;
    std::optional<SumarVanzari> sumar_;
    std::vector<VanzareProdus> produse_;
    std::vector<VanzareOspatar> ospatari_;
    std::optional<std::string> eroare_;
    std::function<void()> laSchimbare_;

    // Bumped on every change of what is chosen, so that answers for an earlier choice are
    // recognised.
    std::uint64_t numarCerut_ = 0;
    Incarcare curenta_;

    std::unique_ptr<Lane> laneSumar_;
    std::unique_ptr<Lane> laneProduse_;
    std::unique_ptr<Lane> laneSesiuni_;
};

}  // namespace velmora
