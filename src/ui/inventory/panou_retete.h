#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/catalog/rand_produs.h"
#include "domain/inventar/ingrediente.h"
#include "domain/inventar/retete.h"
#include "ui/shell/executor.h"

namespace velmora {

// The "Rețete" tab: the active products and ingredients (read once), the chosen product and its
// recipe lines as last read, the add row's choice and quantity, and the message line. Every
// addition or removal is written at once, on the panel's serial lane.
class PanouRetete {
  public:
    explicit PanouRetete(Executor& executor);

    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    void incarca();  // the tab was shown: read the products and the ingredients

    void alegeProdus(std::optional<std::int64_t> id);  // none is "alege…"
    void alegeIngredient(std::optional<std::int64_t> id);
    void seteazaCantitate(std::string cantitate);
    void adauga();                           // "Adaugă în rețetă"
    void scoate(std::int64_t ingredientId);  // "Scoate" on a line

    // By position; products of equal position by name, then id, so the list never reshuffles.
    const std::vector<RandProdus>& produse() const { return produse_; }
    const std::vector<Ingredient>& ingrediente() const { return ingrediente_; }
    const std::optional<std::int64_t>& produsAles() const { return produsAles_; }
    const std::vector<LinieReteta>& linii() const { return linii_; }
    const std::optional<std::int64_t>& ingredientAles() const { return ingredientAles_; }
    const std::string& cantitate() const { return cantitate_; }
    const std::optional<std::string>& mesaj() const { return mesaj_; }

    // Grows when the product or ingredient list arrives, so the view refills its choice lists
    // only then.
    std::uint64_t versiuneListe() const { return versiuneListe_; }
    // Grows whenever the chosen product, its lines or the add row's contents are replaced by the
    // panel (not by typing), so the view redraws only then.
    std::uint64_t versiune() const { return versiune_; }

    // "0.25 kg / buc": the stored quantity in its shortest decimal form.
    static std::string textCantitate(const LinieReteta& linie);
    // "Făină (kg)".
    static std::string textIngredient(const Ingredient& ingredient);

  private:
    void citesteLinii(std::int64_t produsId);
    void anunta();

    std::unique_ptr<Lane> lane_;
    std::function<void()> laSchimbare_;

    std::vector<RandProdus> produse_;
    std::vector<Ingredient> ingrediente_;
    std::optional<std::int64_t> produsAles_;
    std::vector<LinieReteta> linii_;
    std::optional<std::int64_t> ingredientAles_;
    std::string cantitate_;
    std::optional<std::string> mesaj_;
    std::uint64_t versiuneListe_ = 0;
    std::uint64_t versiune_ = 0;
};

// The shortest decimal text that reads back as the same number, with a point: 0.25, 1, 0.125.
std::string cantitateScurta(double cantitate);

}  // namespace velmora
