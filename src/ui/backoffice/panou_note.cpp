/*
 * Holds the state behind the kitchen notes: the notes and categories as last read, an optional
 * category filter and one form, open or closed. Opening the form copies a row into it as plain
 * text, the setters change that copy, and salveaza() parses it and hands a finished row to the
 * domain. Changes that need a redraw end in anunta(), while the form's setters stay silent. What
 * is shown is worked out anew from the list, the filter and the form at each call, so no second
 * copy has to be kept in step.
 */
#include "ui/backoffice/panou_note.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "domain/catalog/operatii_catalog.h"
#include "text/text_formular.h"
#include "ui/backoffice/formular_catalog.h"
#include "ui/backoffice/panou_motive.h"

namespace velmora {

namespace {

// Notes and categories are read in one go, because grupuri() matches them by category id and needs
// both from the same reading.
DateNote citesteNotele() {
    return {toateNotelePredefinite(), toateCategoriile()};
}

bool areNote(const DateNote& date, std::int64_t categorie) {
    return std::any_of(date.note.begin(), date.note.end(),
                       [categorie](const auto& nota) { return nota.categorie_id == categorie; });
}

}  // namespace

PanouNote::PanouNote(Executor& executor) : ListaCuFormular(executor, &citesteNotele) {}

// Nothing is read again: the filter only changes what grupuri() picks from the loaded list, and an
// open form is left as it is.
void PanouNote::filtreaza(std::optional<std::int64_t> categorie) {
    filtru_ = categorie;
    anunta();
}

void PanouNote::adauga() {
    // A new note goes last in its category.
    std::int64_t pozitie = 1;
    // One past the highest position in the category: positions 1, 2 and 5 give 6. With no filter,
    // or no notes in the category, it stays 1.
    if (filtru_) {
        for (const RandNotaPredefinita& nota : lista().note) {
            if (nota.categorie_id == *filtru_) {
                pozitie = std::max(pozitie, nota.pozitie + 1);
            }
        }
    }
    seteazaMesaj(std::nullopt);
    nota_.deschide(FormularNota{std::nullopt, filtru_, {}, std::to_string(pozitie)});
    anunta();
}

void PanouNote::editeaza(std::int64_t id) {
    const RandNotaPredefinita* rand = randCuId(lista().note, id);
    // The id comes from a drawn row; if the list no longer holds it, nothing opens and the current
    // form stays.
    if (rand == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    nota_.deschide(
        FormularNota{rand->id, rand->categorie_id, rand->text, std::to_string(rand->pozitie)});
    anunta();
}

// The three setters do not call anunta(), as the widget already shows what was typed. Without an
// open form they do nothing.
void PanouNote::seteazaCategorie(std::optional<std::int64_t> categorie) {
    if (nota_.deschis()) {
        nota_->categorie = categorie;
    }
}

void PanouNote::seteazaText(std::string text) {
    if (nota_.deschis()) {
        nota_->text = std::move(text);
    }
}

void PanouNote::seteazaPozitie(std::string pozitie) {
    if (nota_.deschis()) {
        nota_->pozitie = std::move(pozitie);
    }
}

void PanouNote::salveaza() {
    if (!nota_.poateSalva()) {
        return;
    }
    // from_chars accepts no leading spaces and stops at the first character that does not fit,
    // hence the trimming and the check on where it stopped: " 3 " gives 3, while "12a" stops at
    // the "a" and is refused. A number too large for 64 bits is refused through the error code.
    const std::string pozitieText = stripAlb(nota_->pozitie);
    std::int64_t pozitie = 0;
    const auto [capat, eroare] =
        std::from_chars(pozitieText.data(), pozitieText.data() + pozitieText.size(), pozitie);
    if (!nota_->categorie) {
        seteazaMesaj(kAlegeCategorie);
    } else if (pozitieText.empty() || eroare != std::errc() ||
               capat != pozitieText.data() + pozitieText.size()) {
        seteazaMesaj(kPozitieInvalida);
    } else {
        // The domain checks the text itself, so its message is the one shown.
        salveazaFormular(nota_,
                         [nota = RandNotaPredefinita{0, *nota_->categorie, nota_->text, pozitie},
                          id = nota_->id] { salveazaNotaPredefinita(nota, id); });
        // Only the two refusals above go on to the anunta() below, which brings their message to
        // the screen.
        return;
    }
    anunta();
}

// A new note has no id and so nothing to remove. The id is copied into the task, which then does
// not depend on the form.
void PanouNote::sterge() {
    if (!nota_.deschis() || !nota_->id) {
        return;
    }
    salveazaFormular(nota_, [id = *nota_->id] { stergeNotaPredefinita(id); });
}

void PanouNote::renunta() {
    if (nota_.inchide()) {
        anunta();
    }
}

// The outer loop runs over the categories, so groups follow their order and notes keep the order
// they were read in. A category without notes gives no group, and a note whose category is not in
// the list does not appear.
std::vector<PanouNote::Grup> PanouNote::grupuri() const {
    std::vector<Grup> grupuri;
    for (const RandCategorie& categorie : lista().categorii) {
        if (filtru_ && categorie.id != *filtru_) {
            continue;
        }
        Grup grup{categorie, {}};
        for (const RandNotaPredefinita& nota : lista().note) {
            if (nota.categorie_id == categorie.id) {
                grup.note.push_back(nota);
            }
        }
        if (!grup.note.empty()) {
            grupuri.push_back(std::move(grup));
        }
    }
    return grupuri;
}

std::vector<RandCategorie> PanouNote::categoriiDeAles() const {
    // Ids start at 1, so 0 matches no category.
    const std::int64_t aFormularului = nota_.deschis() ? nota_->categorie.value_or(0) : 0;
    const std::int64_t aFiltrului = filtru_.value_or(0);
    std::vector<RandCategorie> categorii;
    for (const RandCategorie& categorie : lista().categorii) {
        // An inactive category is still offered when something refers to it, or the choice lists
        // could not show the current value. Inactive category 4 without notes is left out, but
        // comes back while the filter or the open form is set to 4.
        if (categorie.activ != 0 || areNote(lista(), categorie.id) ||
            categorie.id == aFormularului || categorie.id == aFiltrului) {
            categorii.push_back(categorie);
        }
    }
    return categorii;
}

std::string PanouNote::titluFormular() const {
    return nota_.deschis() && nota_->id ? kTitluNotaEditata : kTitluNotaNoua;
}

}  // namespace velmora
