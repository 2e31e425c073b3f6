#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/inventar/ingrediente.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// The "Stoc" tab: the ingredients as last read, the ingredient form and the adjustment form
// (independent, both may be open) and the one message line above them.
class PanouStoc : public ListaCuFormular<std::vector<Ingredient>> {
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

    const std::vector<Ingredient>& ingrediente() const { return lista(); }

    const std::optional<FormularIngredient>& formularIngredient() const {
        return ingredient_.continut();
    }
    std::string titluIngredient() const;
    // "kg", "l", "buc", and a stored unit outside those as a fourth entry, so editing such an
    // ingredient keeps its unit unless another is chosen.
    std::vector<std::string> optiuniUm() const;
    // Grows whenever the ingredient form opens, is replaced or closes.
    std::uint64_t versiuneIngredient() const { return ingredient_.versiune(); }

    const std::optional<FormularAjustare>& formularAjustare() const { return ajustare_.continut(); }
    std::string titluAjustare() const;
    std::string explicatieAjustare() const;
    std::string etichetaCantitate() const;
    std::uint64_t versiuneAjustare() const { return ajustare_.versiune(); }

    // The stock cell of a row: "2.500 kg".
    static std::string textStoc(const Ingredient& ingredient);

  private:
    FormularPanou<FormularIngredient> ingredient_;
    FormularPanou<FormularAjustare> ajustare_;
};

}  // namespace velmora
