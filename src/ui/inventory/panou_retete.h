#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/catalog/rand_produs.h"
#include "domain/inventar/ingrediente.h"
#include "domain/inventar/retete.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// The "Rețete" tab: the active products and ingredients (read once), the chosen product and its
// recipe lines as last read, the add row's choice and quantity, and the message line. Every
// addition or removal is written at once, then the lines are read again.
class PanouRetete : public ListaCuFormular<std::vector<LinieReteta>> {
  public:
    explicit PanouRetete(Executor& executor);

    void incarca() override;  // the tab was shown: read the products and the ingredients

    void alegeProdus(std::optional<std::int64_t> id);  // none is "alege…"
    void alegeIngredient(std::optional<std::int64_t> id) { adaugare_->ingredient = id; }
    void seteazaCantitate(std::string cantitate) { adaugare_->cantitate = std::move(cantitate); }
    void adauga();                           // "Adaugă în rețetă"
    void scoate(std::int64_t ingredientId);  // "Scoate" on a line

    // By position; products of equal position by name, then id, so the list never reshuffles.
    const std::vector<RandProdus>& produse() const { return produse_; }
    const std::vector<Ingredient>& ingrediente() const { return ingrediente_; }
    const std::optional<std::int64_t>& produsAles() const { return produsAles_; }
    const std::vector<LinieReteta>& linii() const { return lista(); }
    const std::optional<std::int64_t>& ingredientAles() const { return adaugare_->ingredient; }
    const std::string& cantitate() const { return adaugare_->cantitate; }

    // Grows when the product or ingredient list arrives, so the view refills its choice lists
    // only then.
    std::uint64_t versiuneListe() const { return versiuneListe_; }
    // Grows whenever the chosen product, its lines or the add row's contents are replaced by the
    // panel (not by typing), so the view redraws only then.
    std::uint64_t versiune() const { return versiuneLista() + adaugare_.versiune(); }

    // "0.25 kg / buc": the stored quantity in its shortest decimal form.
    static std::string textCantitate(const LinieReteta& linie);
    // "Făină (kg)".
    static std::string textIngredient(const Ingredient& ingredient);

  private:
    // The add row: always there, kept across product changes.
    struct RandAdaugare {
        std::optional<std::int64_t> ingredient;
        std::string cantitate;
    };

    std::vector<RandProdus> produse_;
    std::vector<Ingredient> ingrediente_;
    std::uint64_t versiuneListe_ = 0;
    std::optional<std::int64_t> produsAles_;
    FormularPanou<RandAdaugare> adaugare_;
};

// The shortest decimal text that reads back as the same number, with a point: 0.25, 1, 0.125.
std::string cantitateScurta(double cantitate);

}  // namespace velmora
