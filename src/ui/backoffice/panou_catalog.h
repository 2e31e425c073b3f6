#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/backoffice/formular_catalog.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// One catalogue tab (products, categories or tables): its list as last read, its form and its
// message line; the configuration says which of the three tabs it is.
class PanouCatalog : public ListaCuFormular<DateCatalog> {
  public:
    PanouCatalog(ConfiguratieCatalog configuratie, Executor& executor);

    const ConfiguratieCatalog& configuratie() const { return config_; }

    void adauga();
    void editeaza(std::int64_t id);
    void seteazaCamp(const std::string& cheie, std::string valoare);
    void salveaza();
    void renunta();
    void comuta(std::int64_t id);  // the row's activate/deactivate button

    // The list.
    const std::vector<RandCatalog>& randuri() const { return lista().randuri; }

    // The form.
    bool formularDeschis() const { return formular_.deschis(); }
    std::optional<std::int64_t> idEditat() const {
        return formular_.deschis() ? formular_->id : std::nullopt;
    }
    const Formular& formular() const;
    std::string titluFormular() const;
    std::vector<Optiune> optiuni(const Camp& camp) const;
    // Whether the form shows the field: a choice marked doarCuAlegere only when it offers more
    // than one entry.
    bool campVizibil(const Camp& camp) const;
    // Grows whenever a form opens, is replaced or closes, so the view rebuilds it (and gives
    // "Denumire" the focus) only then, never while the user types.
    std::uint64_t versiuneFormular() const { return formular_.versiune(); }

    // Where the message line shows.
    bool mesajInFormular() const { return mesaj().has_value() && formular_.deschis(); }
    // The tables tab shows its message above the list while no form is open; the other tabs do
    // so only for a host failure, which would otherwise go unseen.
    bool mesajDeasupraListei() const {
        return mesaj().has_value() && !formular_.deschis() &&
               (config_.mesajulTabuluiMese || mesajDeEroare());
    }

  private:
    struct FormularDeschis {
        Formular valori;
        std::optional<std::int64_t> id;  // none for a new entity
    };

    ConfiguratieCatalog config_;
    FormularPanou<FormularDeschis> formular_;
};

}  // namespace velmora
