#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/inventar/ingrediente.h"
#include "ui/shell/executor.h"

namespace velmora {

// The "Stoc" tab: the ingredients as last read, the ingredient form and the adjustment form
// (independent, both may be open) and the one message line above them. Reads and writes run on
// the panel's own serial lane; completions change the state and tell the view.
class PanouStoc {
  public:
    struct FormularIngredient {
        std::optional<std::int64_t> id;  // none for a new ingredient
        std::string nume;
        std::string um = "kg";
    };
    struct FormularAjustare {
        Ingredient ingredient;  // the row as it was listed when the form opened
        std::string cantitate;
    };

    explicit PanouStoc(Executor& executor);

    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    void incarca();  // the tab was shown: read the list

    // The ingredient form.
    void adauga();
    void editeaza(std::int64_t id);
    void seteazaNume(std::string nume);
    void seteazaUm(std::string um);
    void salveaza();
    void renuntaIngredient();

    // The adjustment form.
    void ajusteaza(std::int64_t id);
    void seteazaCantitate(std::string cantitate);
    void aplica();
    void renuntaAjustare();

    void comuta(std::int64_t id);  // the row's activate/deactivate toggle

    const std::vector<Ingredient>& ingrediente() const { return ingrediente_; }
    // Grows whenever the list is replaced, so the view redraws it only then.
    std::uint64_t versiuneLista() const { return versiuneLista_; }

    const std::optional<FormularIngredient>& formularIngredient() const { return ingredient_; }
    std::string titluIngredient() const;
    // "kg", "l", "buc", and a stored unit outside those as a fourth entry, so editing such an
    // ingredient keeps its unit unless another is chosen.
    std::vector<std::string> optiuniUm() const;
    // Grows whenever the ingredient form opens, is replaced or closes.
    std::uint64_t versiuneIngredient() const { return versiuneIngredient_; }

    const std::optional<FormularAjustare>& formularAjustare() const { return ajustare_; }
    std::string titluAjustare() const;
    std::string explicatieAjustare() const;
    std::string etichetaCantitate() const;
    std::uint64_t versiuneAjustare() const { return versiuneAjustare_; }

    const std::optional<std::string>& mesaj() const { return mesaj_; }

    // The stock cell of a row: "2.500 kg".
    static std::string textStoc(const Ingredient& ingredient);

  private:
    const Ingredient* gaseste(std::int64_t id) const;
    // Runs a write and, when it went through, a fresh read; `incheie` then runs on the GUI thread
    // with whether the write went through, before the list and any failure are shown.
    void scrie(std::function<void()> scriere, std::function<void(bool scris)> incheie);
    void inlocuiesteLista(std::vector<Ingredient> ingrediente);
    void anunta();

    std::unique_ptr<Lane> lane_;
    std::function<void()> laSchimbare_;

    std::vector<Ingredient> ingrediente_;
    std::uint64_t versiuneLista_ = 0;
    std::optional<FormularIngredient> ingredient_;
    std::uint64_t versiuneIngredient_ = 0;
    std::optional<std::uint64_t> salvareInCurs_;  // the ingredient form version being written
    std::optional<FormularAjustare> ajustare_;
    std::uint64_t versiuneAjustare_ = 0;
    std::optional<std::uint64_t> ajustareInCurs_;  // the adjustment form version being applied
    std::optional<std::string> mesaj_;
};

}  // namespace velmora
