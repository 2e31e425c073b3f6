#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/backoffice/formular_catalog.h"
#include "ui/shell/executor.h"

namespace velmora {

// One catalogue tab (products, categories or tables): its list as last read, its form and its
// message line. Reads and writes run as jobs on the model's own serial lane; their completions
// change the state and tell the view through the change callback.
class PanouCatalog {
  public:
    PanouCatalog(ConfiguratieCatalog configuratie, Executor& executor);

    const ConfiguratieCatalog& configuratie() const { return config_; }

    // Called by the view on every change of state.
    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    void incarca();  // the tab was shown: read the list
    void adauga();
    void editeaza(std::int64_t id);
    void seteazaCamp(const std::string& cheie, std::string valoare);
    void salveaza();
    void renunta();
    void comuta(std::int64_t id);  // the row's activate/deactivate button

    // The list.
    const std::vector<RandCatalog>& randuri() const { return date_.randuri; }
    // Grows whenever the list is replaced, so the view redraws it only then.
    std::uint64_t versiuneLista() const { return versiuneLista_; }

    // The form.
    bool formularDeschis() const { return formular_.has_value(); }
    std::optional<std::int64_t> idEditat() const { return idEditat_; }
    const Formular& formular() const;
    std::string titluFormular() const;
    std::vector<Optiune> optiuni(const Camp& camp) const;
    // Grows whenever a form opens, is replaced or closes, so the view rebuilds it (and gives
    // "Denumire" the focus) only then, never while the user types.
    std::uint64_t versiuneFormular() const { return versiuneFormular_; }

    // The message line and where it shows.
    const std::optional<std::string>& mesaj() const { return mesaj_; }
    bool mesajInFormular() const { return mesaj_.has_value() && formular_.has_value(); }
    // The tables tab shows its message above the list while no form is open; the other tabs do
    // so only for a host failure, which would otherwise go unseen.
    bool mesajDeasupraListei() const {
        return mesaj_.has_value() && !formular_.has_value() &&
               (config_.mesajulTabuluiMese || mesajDeEroare_);
    }

  private:
    struct RezultatScriere;

    const RandCatalog* rand(std::int64_t id) const;
    void deschideFormular(Formular formular, std::optional<std::int64_t> id);
    void inchideFormular();
    void inlocuiesteLista(DateCatalog date);
    // Shows the list read after a write and any failure, then tells the view.
    void incheieScriere(RezultatScriere& rezultat);
    void seteazaMesaj(std::optional<std::string> mesaj, bool deEroare = false);
    void anunta();

    ConfiguratieCatalog config_;
    std::unique_ptr<Lane> lane_;
    std::function<void()> laSchimbare_;

    DateCatalog date_;
    std::uint64_t versiuneLista_ = 0;
    std::optional<Formular> formular_;
    std::optional<std::int64_t> idEditat_;
    std::uint64_t versiuneFormular_ = 0;
    std::optional<std::uint64_t> salvareInCurs_;  // the form version whose save is running
    std::optional<std::string> mesaj_;
    bool mesajDeEroare_ = false;  // the message is a host's failure text
};

}  // namespace velmora
