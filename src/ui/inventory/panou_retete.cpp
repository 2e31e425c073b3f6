#include "ui/inventory/panou_retete.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "domain/catalog/liste_active.h"
#include "text/formate.h"

namespace velmora {

namespace {

// What a write followed by a read of the lines gave.
struct RezultatScriere {
    bool scris = false;
    std::optional<std::vector<LinieReteta>> linii;
    std::optional<std::string> eroare;
};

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

std::string cantitateScurta(double cantitate) {
    char text[64];
    const auto [sfarsit, eroare] =
        std::to_chars(text, text + sizeof text, cantitate, std::chars_format::fixed);
    if (eroare != std::errc()) {
        return formatCantitate(cantitate);
    }
    return std::string(text, sfarsit);
}

PanouRetete::PanouRetete(Executor& executor) : lane_(executor.newLane()) {}

void PanouRetete::incarca() {
    runOn<std::vector<RandProdus>>(*lane_, produseInOrdine,
                                   [this](Outcome<std::vector<RandProdus>> outcome) {
                                       if (outcome.ok()) {
                                           produse_ = std::move(*outcome.value);
                                           ++versiuneListe_;
                                       } else {
                                           mesaj_ = outcome.error;
                                       }
                                       anunta();
                                   });
    runOn<std::vector<Ingredient>>(*lane_, ingredienteActive,
                                   [this](Outcome<std::vector<Ingredient>> outcome) {
                                       if (outcome.ok()) {
                                           ingrediente_ = std::move(*outcome.value);
                                           ++versiuneListe_;
                                       } else {
                                           mesaj_ = outcome.error;
                                       }
                                       anunta();
                                   });
}

void PanouRetete::alegeProdus(std::optional<std::int64_t> id) {
    if (id == produsAles_) {
        return;
    }
    produsAles_ = id;
    linii_.clear();
    ++versiune_;
    anunta();
    if (id) {
        citesteLinii(*id);
    }
}

void PanouRetete::alegeIngredient(std::optional<std::int64_t> id) {
    ingredientAles_ = id;
}

void PanouRetete::seteazaCantitate(std::string cantitate) {
    cantitate_ = std::move(cantitate);
}

void PanouRetete::adauga() {
    if (!produsAles_ || !ingredientAles_) {
        return;
    }
    const std::optional<double> cantitate = citesteCantitate(cantitate_);
    if (!cantitate || *cantitate <= 0) {
        mesaj_ = "Cantitate invalidă (ex. 0,250 pentru 250 de grame).";
        anunta();
        return;
    }
    const std::int64_t produs = *produsAles_;
    const std::int64_t ingredient = *ingredientAles_;
    const double valoare = *cantitate;
    lane_->post([this, produs, ingredient, valoare] {
        RezultatScriere rezultat;
        try {
            seteazaLinieReteta(produs, ingredient, valoare);
            rezultat.scris = true;
            rezultat.linii = retetaProdusului(produs);
        } catch (const std::exception& failure) {
            rezultat.eroare = failure.what();
        }
        return std::function<void()>([this, produs, rezultat]() mutable {
            if (rezultat.scris) {
                ingredientAles_.reset();
                cantitate_.clear();
                mesaj_.reset();
            }
            if (rezultat.linii && produsAles_ == produs) {
                linii_ = std::move(*rezultat.linii);
            }
            if (rezultat.eroare) {
                mesaj_ = std::move(rezultat.eroare);
            }
            ++versiune_;
            anunta();
        });
    });
}

void PanouRetete::scoate(std::int64_t ingredientId) {
    if (!produsAles_) {
        return;
    }
    const std::int64_t produs = *produsAles_;
    lane_->post([this, produs, ingredientId] {
        RezultatScriere rezultat;
        try {
            seteazaLinieReteta(produs, ingredientId, 0);
            rezultat.linii = retetaProdusului(produs);
        } catch (const std::exception& failure) {
            rezultat.eroare = failure.what();
        }
        return std::function<void()>([this, produs, rezultat]() mutable {
            if (rezultat.linii && produsAles_ == produs) {
                linii_ = std::move(*rezultat.linii);
                ++versiune_;
            }
            if (rezultat.eroare) {
                mesaj_ = std::move(rezultat.eroare);
            }
            anunta();
        });
    });
}

void PanouRetete::citesteLinii(std::int64_t produsId) {
    runOn<std::vector<LinieReteta>>(
        *lane_, [produsId] { return retetaProdusului(produsId); },
        [this, produsId](Outcome<std::vector<LinieReteta>> outcome) {
            if (produsAles_ != produsId) {
                return;  // another product was chosen meanwhile; its own read follows
            }
            if (outcome.ok()) {
                linii_ = std::move(*outcome.value);
                ++versiune_;
            } else {
                mesaj_ = outcome.error;
            }
            anunta();
        });
}

std::string PanouRetete::textCantitate(const LinieReteta& linie) {
    return cantitateScurta(linie.cantitate) + " " + linie.um + " / buc";
}

std::string PanouRetete::textIngredient(const Ingredient& ingredient) {
    return ingredient.nume + " (" + ingredient.um + ")";
}

void PanouRetete::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
