#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/bucatarie/note_predefinite.h"
#include "domain/catalog/rand_categorie.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// What the notes tab reads: every offered note and every category they belong to.
struct DateNote {
    std::vector<RandNotaPredefinita> note;
    std::vector<RandCategorie> categorii;
};

// The "Note bucătărie" tab: the notes offered per category on the order screen, grouped by
// category and narrowed to one when the filter says so, their form (category, text, position)
// and the removal of the note being edited.
class PanouNote : public ListaCuFormular<DateNote> {
  public:
    struct FormularNota {
        std::optional<std::int64_t> id;         // none for a new note
        std::optional<std::int64_t> categorie;  // none until one is chosen
        std::string text;
        std::string pozitie;
    };
    // One category's notes as the list shows them, by position.
    struct Grup {
        RandCategorie categorie;
        std::vector<RandNotaPredefinita> note;
    };

    explicit PanouNote(Executor& executor);

    // Narrows the list to one category (none: all of them); a new note starts in it.
    void filtreaza(std::optional<std::int64_t> categorie);
    std::optional<std::int64_t> filtru() const { return filtru_; }

    void adauga();
    void editeaza(std::int64_t id);
    void seteazaCategorie(std::optional<std::int64_t> categorie);
    void seteazaText(std::string text);
    void seteazaPozitie(std::string pozitie);
    void salveaza();
    void sterge();  // removes the note being edited
    void renunta();

    // The categories with notes, in the catalogue's order, under the filter.
    std::vector<Grup> grupuri() const;
    // What the filter and the form offer: the active categories and those that still have notes
    // (or, in the form, the note's own).
    std::vector<RandCategorie> categoriiDeAles() const;
    const std::optional<FormularNota>& formular() const { return nota_.continut(); }
    std::uint64_t versiuneFormular() const { return nota_.versiune(); }
    std::string titluFormular() const;

  private:
    FormularPanou<FormularNota> nota_;
    std::optional<std::int64_t> filtru_;
};

inline constexpr char kTitluNotaNoua[] = "Notă nouă";
inline constexpr char kTitluNotaEditata[] = "Editează nota";
inline constexpr char kToateCategoriile[] = "Toate categoriile";
inline constexpr char kFaraNote[] =
    "Nicio notă încă. Notele unei categorii se aleg pe ecranul comenzii, la produsele ei.";

}  // namespace velmora
