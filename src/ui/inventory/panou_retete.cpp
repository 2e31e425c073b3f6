/*
 * Holds the state behind the recipe editor: the product and ingredient choices, the chosen product
 * and the row for adding a line. Choosing a product swaps the read that supplies the recipe lines,
 * so the list follows the choice. Adding and removing both go through seteazaLinieReteta, where a
 * quantity of 0 stands for removal. Two counters tell the view what to redraw, one for the choice
 * lists and one for the lines and the add row.
 */
#include "ui/inventory/panou_retete.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "domain/catalog/liste_active.h"
#include "text/formate.h"

namespace velmora {

namespace {

std::vector<RandProdus> produseInOrdine() {
    std::vector<RandProdus> produse = produseActive();
    // The query orders by position alone; equal positions come in whatever order the database
    // gives, so they are settled here.
    std::stable_sort(produse.begin(), produse.end(), [](const RandProdus& a, const RandProdus& b) {
        if (a.pozitie != b.pozitie) {
            return a.pozitie < b.pozitie;
        }
        if (a.nume != b.nume) {
            return a.nume < b.nume;
        }
        return a.id < b.id;
    });
    return produse;
}

}  // namespace

// Without a precision, to_chars writes the fewest digits that still read back as the same value,
// and the fixed format rules out an exponent: 0.25 gives "0.25" and 1.0 gives "1".
std::string cantitateScurta(double cantitate) {
    char text[64];
    const auto [sfarsit, eroare] =
        std::to_chars(text, text + sizeof text, cantitate, std::chars_format::fixed);
    // Fixed notation can outgrow the 64 characters (1e100 alone has 101 digits); to_chars then
    // reports an error and the general formatter takes over.
    if (eroare != std::errc()) {
        return formatCantitate(cantitate);
    }
    return std::string(text, sfarsit);
}

// There is no list read to start with, since no product is chosen yet. The add row is opened right
// away because the setters and getters reach into it without checking.
PanouRetete::PanouRetete(Executor& executor) : ListaCuFormular(executor, nullptr) {
    adaugare_.deschide(RandAdaugare{});
}

void PanouRetete::incarca() {
    citeste<std::vector<RandProdus>>(produseInOrdine, [this](std::vector<RandProdus> produse) {
        produse_ = std::move(produse);
        // Each list raises the counter by itself, so the view can show one before the other has
        // arrived.
        ++versiuneListe_;
    });
    citeste<std::vector<Ingredient>>(ingredienteActive,
                                     [this](std::vector<Ingredient> ingrediente) {
                                         ingrediente_ = std::move(ingrediente);
                                         ++versiuneListe_;
                                     });
}

void PanouRetete::alegeProdus(std::optional<std::int64_t> id) {
    // Picking the product already shown does not read its recipe again.
    if (id == produsAles_) {
        return;
    }
    produsAles_ = id;
    std::function<std::vector<LinieReteta>()> citire;
    if (id) {
        // The id is copied into the read, so a later choice cannot change which product this one
        // asks for. With no product the function stays empty.
        citire = [produs = *id] { return retetaProdusului(produs); };
    }
    schimbaCitirea(std::move(citire));
}

void PanouRetete::adauga() {
    if (!produsAles_ || !adaugare_->ingredient) {
        return;
    }
    const std::optional<double> cantitate = citesteCantitate(adaugare_->cantitate);
    // Zero is refused here because writing it would remove the ingredient's line instead of adding
    // one.
    if (!cantitate || *cantitate <= 0) {
        seteazaMesaj("Cantitate invalidă (ex. 0,250 pentru 250 de grame).");
        anunta();
        return;
    }
    scrie([produs = *produsAles_, ingredient = *adaugare_->ingredient,
           valoare = *cantitate] { seteazaLinieReteta(produs, ingredient, valoare); },
          [this](Scriere stare) {
              // The add row is cleared only once the line is written; otherwise the choice and the
              // typed quantity stay for another try.
              if (stare == Scriere::facuta) {
                  adaugare_.deschide(RandAdaugare{});
                  seteazaMesaj(std::nullopt);
              } else {
                  adaugare_.schimbat();  // the row is drawn again as it stands
              }
          });
}

void PanouRetete::scoate(std::int64_t ingredientId) {
    if (!produsAles_) {
        return;
    }
    scrie([produs = *produsAles_, ingredientId] { seteazaLinieReteta(produs, ingredientId, 0); });
}

std::string PanouRetete::textCantitate(const LinieReteta& linie) {
    return cantitateScurta(linie.cantitate) + " " + linie.um + " / buc";
}

std::string PanouRetete::textIngredient(const Ingredient& ingredient) {
    return ingredient.nume + " (" + ingredient.um + ")";
}

}  // namespace velmora
