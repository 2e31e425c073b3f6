#include "ui/inventory/panou_stoc.h"

#include <algorithm>
#include <exception>

#include "text/formate.h"
#include "text/text_formular.h"

namespace velmora {

namespace {

const std::vector<std::string> kUnitati = {"kg", "l", "buc"};

// A write followed by a fresh read: whether the write went through, the list read after it, and
// the message of the step that failed.
struct RezultatScriere {
    bool scris = false;
    std::optional<std::vector<Ingredient>> lista;
    std::optional<std::string> eroare;
};

}  // namespace

PanouStoc::PanouStoc(Executor& executor) : lane_(executor.newLane()) {}

void PanouStoc::incarca() {
    runOn<std::vector<Ingredient>>(
        *lane_, [] { return toateIngredientele(); },
        [this](Outcome<std::vector<Ingredient>> outcome) {
            if (outcome.ok()) {
                inlocuiesteLista(std::move(*outcome.value));
            } else {
                mesaj_ = outcome.error;
            }
            anunta();
        });
}

void PanouStoc::adauga() {
    mesaj_.reset();
    ingredient_ = FormularIngredient{};
    ++versiuneIngredient_;
    anunta();
}

void PanouStoc::editeaza(std::int64_t id) {
    const Ingredient* rand = gaseste(id);
    if (rand == nullptr) {
        return;
    }
    mesaj_.reset();
    ingredient_ = FormularIngredient{rand->id, rand->nume, rand->um};
    ++versiuneIngredient_;
    anunta();
}

void PanouStoc::seteazaNume(std::string nume) {
    if (ingredient_) {
        ingredient_->nume = std::move(nume);
    }
}

void PanouStoc::seteazaUm(std::string um) {
    if (ingredient_) {
        ingredient_->um = std::move(um);
    }
}

void PanouStoc::salveaza() {
    // A second tap while this very form is being written would insert the ingredient twice.
    if (!ingredient_ || salvareInCurs_ == versiuneIngredient_) {
        return;
    }
    const std::string nume = stripAlb(ingredient_->nume);
    const std::string um = stripAlb(ingredient_->um);
    if (nume.empty()) {
        mesaj_ = "Numele ingredientului e obligatoriu.";
    } else if (um.empty()) {
        mesaj_ = "Unitatea de măsură e obligatorie (kg, l, buc).";
    }
    if (nume.empty() || um.empty()) {
        anunta();
        return;
    }
    const std::uint64_t versiune = versiuneIngredient_;
    salvareInCurs_ = versiune;
    scrie([nume, um, id = ingredient_->id] { salveazaIngredient(nume, um, id); },
          [this, versiune](bool scris) {
              if (salvareInCurs_ == versiune) {
                  salvareInCurs_.reset();
              }
              if (!scris) {
                  return;
              }
              if (versiuneIngredient_ == versiune) {
                  ingredient_.reset();
                  ++versiuneIngredient_;
              }
              mesaj_.reset();
          });
}

void PanouStoc::renuntaIngredient() {
    if (ingredient_) {
        ingredient_.reset();
        ++versiuneIngredient_;
        anunta();
    }
}

void PanouStoc::ajusteaza(std::int64_t id) {
    const Ingredient* rand = gaseste(id);
    if (rand == nullptr) {
        return;
    }
    mesaj_.reset();
    ajustare_ = FormularAjustare{*rand, {}};
    ++versiuneAjustare_;
    anunta();
}

void PanouStoc::seteazaCantitate(std::string cantitate) {
    if (ajustare_) {
        ajustare_->cantitate = std::move(cantitate);
    }
}

void PanouStoc::aplica() {
    // A second tap while the difference is being applied would apply it twice.
    if (!ajustare_ || ajustareInCurs_ == versiuneAjustare_) {
        return;
    }
    const std::optional<double> cantitate = citesteCantitate(ajustare_->cantitate);
    if (!cantitate || *cantitate == 0) {
        mesaj_ = "Cantitate invalidă. Folosește + pentru plus de stoc, - pentru scădere.";
        anunta();
        return;
    }
    const std::uint64_t versiune = versiuneAjustare_;
    ajustareInCurs_ = versiune;
    scrie([id = ajustare_->ingredient.id,
           diferenta = *cantitate] { ajusteazaStoc(id, diferenta, kReferintaAjustare); },
          [this, versiune](bool scris) {
              if (ajustareInCurs_ == versiune) {
                  ajustareInCurs_.reset();
              }
              if (!scris) {
                  return;
              }
              if (versiuneAjustare_ == versiune) {
                  ajustare_.reset();
                  ++versiuneAjustare_;
              }
              mesaj_.reset();
          });
}

void PanouStoc::renuntaAjustare() {
    if (ajustare_) {
        ajustare_.reset();
        ++versiuneAjustare_;
        anunta();
    }
}

void PanouStoc::comuta(std::int64_t id) {
    const Ingredient* rand = gaseste(id);
    if (rand == nullptr) {
        return;
    }
    scrie([id, activ = !rand->esteActiv()] { seteazaIngredientActiv(id, activ); }, [](bool) {});
}

void PanouStoc::scrie(std::function<void()> scriere, std::function<void(bool scris)> incheie) {
    lane_->post([scriere = std::move(scriere), incheie = std::move(incheie), this] {
        RezultatScriere rezultat;
        try {
            scriere();
            rezultat.scris = true;
            rezultat.lista = toateIngredientele();
        } catch (const std::exception& failure) {
            // HostError carries the host's message; anything else (a row of an unexpected shape)
            // must still reach the message line rather than end the program.
            rezultat.eroare = failure.what();
        }
        return std::function<void()>([this, incheie, rezultat]() mutable {
            incheie(rezultat.scris);
            if (rezultat.lista) {
                inlocuiesteLista(std::move(*rezultat.lista));
            }
            if (rezultat.eroare) {
                mesaj_ = std::move(rezultat.eroare);
            }
            anunta();
        });
    });
}

std::string PanouStoc::titluIngredient() const {
    return ingredient_ && ingredient_->id ? "Editează ingredient" : "Ingredient nou";
}

std::vector<std::string> PanouStoc::optiuniUm() const {
    std::vector<std::string> optiuni = kUnitati;
    if (ingredient_ && ingredient_->id) {
        const Ingredient* rand = gaseste(*ingredient_->id);
        if (rand != nullptr &&
            std::find(optiuni.begin(), optiuni.end(), rand->um) == optiuni.end()) {
            optiuni.push_back(rand->um);
        }
    }
    return optiuni;
}

std::string PanouStoc::titluAjustare() const {
    return ajustare_ ? "Ajustare stoc: " + ajustare_->ingredient.nume : std::string();
}

std::string PanouStoc::explicatieAjustare() const {
    if (!ajustare_) {
        return {};
    }
    return "Stoc actual: " + textStoc(ajustare_->ingredient) +
           ". Scrie cantitatea de adăugat (ex. 2,5) sau de scăzut (ex. -1,2) după inventar.";
}

std::string PanouStoc::etichetaCantitate() const {
    return ajustare_ ? "Cantitate (" + ajustare_->ingredient.um + ")" : std::string();
}

std::string PanouStoc::textStoc(const Ingredient& ingredient) {
    return formatCantitate(ingredient.stoc) + " " + ingredient.um;
}

const Ingredient* PanouStoc::gaseste(std::int64_t id) const {
    for (const Ingredient& ingredient : ingrediente_) {
        if (ingredient.id == id) {
            return &ingredient;
        }
    }
    return nullptr;
}

void PanouStoc::inlocuiesteLista(std::vector<Ingredient> ingrediente) {
    ingrediente_ = std::move(ingrediente);
    ++versiuneLista_;
}

void PanouStoc::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
