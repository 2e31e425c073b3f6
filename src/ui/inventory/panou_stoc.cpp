/*
 * Holds the state behind the stock list and its two forms, one for an ingredient's name and unit
 * and one for correcting its stock. Opening a form for a listed ingredient copies the row as last
 * read, so the form does not depend on the list staying the same. Saving checks the input first,
 * then hands copies of the values to the write. The text methods build the titles and labels from
 * whatever form is open and cope with a closed one.
 */
#include "ui/inventory/panou_stoc.h"

#include <algorithm>

#include "text/formate.h"
#include "text/text_formular.h"

namespace velmora {

namespace {

const std::vector<std::string> kUnitati = {"kg", "l", "buc"};

}  // namespace

PanouStoc::PanouStoc(Executor& executor)
    : ListaCuFormular(executor, [] { return toateIngredientele(); }) {}

void PanouStoc::adauga() {
    seteazaMesaj(std::nullopt);
    ingredient_.deschide(FormularIngredient{});
    anunta();
}

// Looks the row up in the list as last read; an id that is no longer there leaves the forms and
// the message as they were.
void PanouStoc::editeaza(std::int64_t id) {
    const Ingredient* rand = randCuId(ingrediente(), id);
    if (rand == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    ingredient_.deschide(FormularIngredient{rand->id, rand->nume, rand->um});
    anunta();
}

void PanouStoc::seteazaNume(std::string nume) {
    if (ingredient_.deschis()) {
        ingredient_->nume = std::move(nume);
    }
}

void PanouStoc::seteazaUm(std::string um) {
    if (ingredient_.deschis()) {
        ingredient_->um = std::move(um);
    }
}

void PanouStoc::salveaza() {
    if (!ingredient_.poateSalva()) {
        return;
    }
    // The checks and the write both use the trimmed text, so a name of spaces alone counts as
    // empty. When both fields are empty, only the message about the name appears.
    const std::string nume = stripAlb(ingredient_->nume);
    const std::string um = stripAlb(ingredient_->um);
    if (nume.empty()) {
        seteazaMesaj("Numele ingredientului e obligatoriu.");
    } else if (um.empty()) {
        seteazaMesaj("Unitatea de măsură e obligatorie (kg, l, buc).");
    }
    if (nume.empty() || um.empty()) {
        anunta();
        return;
    }
    // The id decides the kind of write: none for a new ingredient, the row's own id for an edited
    // one. The values are captured by copy, so the write does not read the form later.
    salveazaFormular(ingredient_,
                     [nume, um, id = ingredient_->id] { salveazaIngredient(nume, um, id); });
}

void PanouStoc::renuntaIngredient() {
    if (ingredient_.inchide()) {
        anunta();
    }
}

void PanouStoc::ajusteaza(std::int64_t id) {
    const Ingredient* rand = randCuId(ingrediente(), id);
    if (rand == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    // The whole row is copied, so the title, the unit and the stock shown stay as they were at
    // opening even if the list is read again meanwhile.
    ajustare_.deschide(FormularAjustare{*rand, {}});
    anunta();
}

void PanouStoc::seteazaCantitate(std::string cantitate) {
    if (ajustare_.deschis()) {
        ajustare_->cantitate = std::move(cantitate);
    }
}

void PanouStoc::aplica() {
    // Checked before the quantity: a second tap while the difference is being applied would
    // apply it twice.
    if (!ajustare_.poateSalva()) {
        return;
    }
    const std::optional<double> cantitate = citesteCantitate(ajustare_->cantitate);
    // Negative amounts are allowed, as they lower the stock; zero is refused because it would
    // change nothing.
    if (!cantitate || *cantitate == 0) {
        seteazaMesaj("Cantitate invalidă. Folosește + pentru plus de stoc, - pentru scădere.");
        anunta();
        return;
    }
    // The amount is a difference and not the new total: with 5 kg in stock, "-1,2" is meant to
    // leave 3.8 kg.
    salveazaFormular(ajustare_, [id = ajustare_->ingredient.id, diferenta = *cantitate] {
        ajusteazaStoc(id, diferenta, kReferintaAjustare);
    });
}

void PanouStoc::renuntaAjustare() {
    if (ajustare_.inchide()) {
        anunta();
    }
}

void PanouStoc::comuta(std::int64_t id) {
    const Ingredient* rand = randCuId(ingrediente(), id);
    if (rand == nullptr) {
        return;
    }
    // The new state is worked out from the row the user saw and written as a fixed value, so
    // repeating the same write does not flip it back.
    scrie([id, activ = !rand->esteActiv()] { seteazaIngredientActiv(id, activ); });
}

std::string PanouStoc::titluIngredient() const {
    // deschis() is tested first because the id can be read only while the form has contents.
    return ingredient_.deschis() && ingredient_->id ? "Editează ingredient" : "Ingredient nou";
}

std::vector<std::string> PanouStoc::optiuniUm() const {
    std::vector<std::string> optiuni = kUnitati;
    if (ingredient_.deschis() && ingredient_->id) {
        // The extra unit comes from the listed row and not from the form, so it stays on offer
        // after another is picked: an ingredient kept in "g" offers kg, l, buc and g even once
        // "kg" is chosen.
        const Ingredient* rand = randCuId(ingrediente(), *ingredient_->id);
        if (rand != nullptr &&
            std::find(optiuni.begin(), optiuni.end(), rand->um) == optiuni.end()) {
            optiuni.push_back(rand->um);
        }
    }
    return optiuni;
}

std::string PanouStoc::titluAjustare() const {
    return ajustare_.deschis() ? "Ajustare stoc: " + ajustare_->ingredient.nume : std::string();
}

std::string PanouStoc::explicatieAjustare() const {
    if (!ajustare_.deschis()) {
        return {};
    }
    return "Stoc actual: " + textStoc(ajustare_->ingredient) +
           ". Scrie cantitatea de adăugat (ex. 2,5) sau de scăzut (ex. -1,2) după inventar.";
}

std::string PanouStoc::etichetaCantitate() const {
    return ajustare_.deschis() ? "Cantitate (" + ajustare_->ingredient.um + ")" : std::string();
}

std::string PanouStoc::textStoc(const Ingredient& ingredient) {
    return formatCantitate(ingredient.stoc) + " " + ingredient.um;
}

}  // namespace velmora
