/*
 * Describes products, categories and tables to one generic catalogue panel. Each record becomes a
 * row that carries it twice: as cells to show and as texts keyed by form field. Each configuration
 * adds the labels, the fields and the functions that read, check, save and switch records on or
 * off, and products and categories also supply choices. The field keys tie it all together, so a
 * key changed in one place must change in the row, the field list and the functions that look it
 * up.
 */
#include "ui/backoffice/panouri_catalog.h"

#include <string>

#include "domain/bucatarie/statii.h"
#include "domain/catalog/operatii_catalog.h"
#include "text/formate.h"
#include "text/text_formular.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

namespace {

// Each tab's read: its rows as the list shows them.
template <typename Rand, typename Transforma>
std::vector<RandCatalog> randuriCatalog(const std::vector<Rand>& randuri, Transforma transforma) {
    // One row per record, in the order they were read.
    std::vector<RandCatalog> catalog;
    catalog.reserve(randuri.size());
    for (const Rand& rand : randuri) {
        catalog.push_back(transforma(rand));
    }
    return catalog;
}

// These two are added to the labels of the station choices in the category form; the list's cells
// go without them.
const char* const kImprimantaDinSetari = " (imprimanta din setări)";
const char* const kStatieInactiva = " (inactivă)";

// A product's name ends up as one field of a line in the fiscal receipt file, where "|" separates
// the fields; such a name is refused here rather than sent to the cash register mangled.
const char* const kMesajBaraInNume = "Denumirea nu poate conține caracterul „|”.";

}  // namespace

// Builds a product's row. The category's name is looked up by id, and "?" stands in when no
// category has it. The caller passes inactive categories too, so a product filed under one still
// shows its name.
RandCatalog randProdus(const RandProdus& p, const std::vector<RandCategorie>& categorii) {
    std::string categorie = "?";
    for (const RandCategorie& cat : categorii) {
        if (cat.id == p.categorie_id) {
            categorie = cat.nume;
            break;
        }
    }
    // The price is written in two ways: `formatLei` for the cell, and `formatSuma` for the form,
    // whose text `parseazaPret` has to read back on saving.
    return {p.id,
            p.nume,
            p.activ != 0,
            {
                {p.nume, "rand-nume", ""},
                {categorie, "rand-detaliu", ""},
                {"TVA " + std::to_string(p.cota_tva) + "%", "rand-detaliu", ""},
                {formatLei(p.pret_bani), "rand-suma", ""},
            },
            {
                {"nume", p.nume},
                {"categorie_id", std::to_string(p.categorie_id)},
                {"pret", formatSuma(p.pret_bani)},
                {"cota_tva", std::to_string(p.cota_tva)},
                {"pozitie", std::to_string(p.pozitie)},
            }};
}

RandCatalog randCategorie(const RandCategorie& c, const std::vector<RandStatie>& statii) {
    // The first cell has no text, only a colour. In the form's values an empty `statie_id` means
    // no station was chosen, the same empty value that the first choice in the form carries.
    RandCatalog rand{c.id,
                     c.nume,
                     c.activ != 0,
                     {
                         {"", "pastila-culoare", c.culoare},
                         {c.nume, "rand-nume", ""},
                         {"poziția " + std::to_string(c.pozitie), "rand-detaliu", ""},
                     },
                     {
                         {"nume", c.nume},
                         {"culoare", c.culoare},
                         {"pozitie", std::to_string(c.pozitie)},
                         {"statie_id", c.statie_id ? std::to_string(*c.statie_id) : ""},
                     }};
    // Once there are stations, each row says where its tickets go.
    if (!statii.empty()) {
        // Three outcomes: no station chosen shows the default text, a known id shows the station's
        // name, and an id matching no station shows "?". Without any stations the cell is left
        // out, so rows have three cells or four.
        std::string statie = kStatieImplicita;
        if (c.statie_id) {
            const RandStatie* aleasa = randCuId(statii, *c.statie_id);
            statie = aleasa != nullptr ? aleasa->nume : "?";
        }
        rand.celule.push_back({statie, "rand-detaliu", ""});
    }
    return rand;
}

RandCatalog randMasa(const RandMasa& m) {
    RandCatalog rand{m.id,
                     m.nume,
                     m.activ != 0,
                     {
                         {m.nume, "rand-nume", ""},
                         {m.zona, "rand-detaliu", ""},
                     },
                     {
                         {"nume", m.nume},
                         {"zona", m.zona},
                         {"pozitie", std::to_string(m.pozitie)},
                     }};
    // The extra cell is there only for an occupied table, so the number of cells differs from row
    // to row.
    if (m.ocupata()) {
        rand.celule.push_back({"comandă deschisă", "rand-detaliu", ""});
    }
    return rand;
}

// The configuration of the products tab. `verifica` must pass before `salveaza` is called, because
// saving relies on what was checked there.
ConfiguratieCatalog configuratieProduse() {
    ConfiguratieCatalog c;
    c.textAdauga = "+ Adaugă produs";
    c.titluNou = "Produs nou";
    c.titluEditare = "Editează produs";
    c.campuri = {
        {"nume", "Denumire", TipCamp::Text, "", ""},
        {"categorie_id", "Categorie", TipCamp::Alegere, "", ""},
        {"pret", "Preț (lei, cu TVA)", TipCamp::Pret, "32,50", ""},
        {"cota_tva", "Cotă TVA", TipCamp::Alegere, "", "11"},
        {"pozitie", "Poziție", TipCamp::Pozitie, "", "0"},
    };
    c.citeste = [] {
        DateCatalog date;
        // The categories are read before the products, since each row looks its category up in
        // them. They stay in `date` afterwards, where `optiuni` finds them for the form.
        date.categorii = toateCategoriile();
        date.randuri = randuriCatalog(toateProdusele(), [&date](const RandProdus& p) {
            return randProdus(p, date.categorii);
        });
        return date;
    };
    c.verifica = [](const Formular& f) -> std::optional<std::string> {
        // The checks run from top to bottom and the first that fails gives the message, so the
        // person sees one at a time. The name is trimmed first, so one made of spaces counts as
        // empty.
        const std::string nume = stripAlb(f.at("nume"));
        if (nume.empty()) {
            return "Numele produsului e obligatoriu.";
        }
        if (nume.find('|') != std::string::npos) {
            return kMesajBaraInNume;
        }
        if (f.at("categorie_id").empty()) {
            return kAlegeCategorie;
        }
        const std::optional<std::int64_t> pret = parseazaPret(f.at("pret"));
        // Covers both a text that is not a price and a price of zero or less.
        if (!pret || *pret <= 0) {
            return "Preț invalid. Exemplu: 32,50";
        }
        return std::nullopt;
    };
    // An empty `id` means a new product.
    c.salveaza = [](const Formular& f, std::optional<std::int64_t> id) {
        ValoriProdus v;
        // `citestePozitie` turns text into a whole number here for the category's id and the VAT
        // rate as well, not just for the position.
        v.categorie_id = citestePozitie(f.at("categorie_id"));
        v.nume = stripAlb(f.at("nume"));
        // Dereferenced without a test: a price that does not parse has already been refused by
        // `verifica`.
        v.pret_bani = *parseazaPret(f.at("pret"));
        v.cota_tva = citestePozitie(f.at("cota_tva"));
        v.pozitie = citestePozitie(f.at("pozitie"));
        salveazaProdus(v, id);
    };
    // Returns true whatever happens, as there is no case in which a product's switch is refused;
    // compare the tables below.
    c.seteazaActiv = [](std::int64_t id, bool activ) {
        seteazaProdusActiv(id, activ);
        return true;
    };
    // Called for one field at a time and told apart by its key; a field that is neither of the two
    // gets an empty list.
    c.optiuni = [](const Camp& camp, const DateCatalog& date, const Formular&) {
        std::vector<Optiune> optiuni;
        if (camp.cheie == "cota_tva") {
            // The values are the same texts that `randProdus` writes for the form, so a stored
            // rate of 11 finds the choice "11".
            optiuni = {{"11", "11% — alimente", true}, {"21", "21% — băuturi", true}};
        } else if (camp.cheie == "categorie_id") {
            // An inactive category is not offered; a product filed under one keeps it unless
            // another is chosen, because the form holds the stored id until then.
            optiuni.push_back({"", kAlege, false});
            for (const RandCategorie& cat : date.categorii) {
                if (cat.activ != 0) {
                    optiuni.push_back({std::to_string(cat.id), cat.nume, true});
                }
            }
        }
        return optiuni;
    };
    return c;
}

ConfiguratieCatalog configuratieCategorii() {
    ConfiguratieCatalog c;
    c.textAdauga = "+ Adaugă categorie";
    c.titluNou = "Categorie nouă";
    c.titluEditare = "Editează categorie";
    c.campuri = {
        {"nume", "Denumire", TipCamp::Text, "", ""},
        {"culoare", "Culoare", TipCamp::Culoare, "", "#2B6CB0"},
        {"pozitie", "Poziție", TipCamp::Pozitie, "", "0"},
        {"statie_id", "Stație", TipCamp::Alegere, "", "", true},
    };
    c.citeste = [] {
        DateCatalog date;
        // Read first, because each category's row names its station; `optiuni` uses the same list
        // later. Inactive stations have to be in it too, or a category still sent to one could not
        // show its name.
        date.statii = toateStatiile();
        date.randuri = randuriCatalog(toateCategoriile(), [&date](const RandCategorie& categorie) {
            return randCategorie(categorie, date.statii);
        });
        return date;
    };
    // Only the name is required. An empty station is a valid choice, so it is not checked.
    c.verifica = [](const Formular& f) -> std::optional<std::string> {
        if (stripAlb(f.at("nume")).empty()) {
            return "Numele categoriei e obligatoriu.";
        }
        return std::nullopt;
    };
    c.salveaza = [](const Formular& f, std::optional<std::int64_t> id) {
        // The empty text becomes no station at all, while "7" becomes the id 7. Without the test,
        // the empty text would be read as a number.
        const std::string& statie = f.at("statie_id");
        salveazaCategorie({stripAlb(f.at("nume")), f.at("culoare"), citestePozitie(f.at("pozitie")),
                           statie.empty() ? std::nullopt : std::optional(citestePozitie(statie))},
                          id);
    };
    c.seteazaActiv = [](std::int64_t id, bool activ) {
        seteazaCategorieActiva(id, activ);
        return true;
    };
    c.optiuni = [](const Camp&, const DateCatalog& date, const Formular& formular) {
        // The active stations; a category sent to one since deactivated keeps it until another
        // is chosen, and the choice says so rather than show a station it does not use.
        std::vector<Optiune> optiuni{{"", std::string(kStatieImplicita) + kImprimantaDinSetari}};
        // Looked up with `find`, so a form without this key simply has no chosen station.
        const auto aleasa = formular.find("statie_id");
        for (const RandStatie& statie : date.statii) {
            const std::string valoare = std::to_string(statie.id);
            if (statie.esteActiva()) {
                optiuni.push_back({valoare, statie.nume});
            } else if (aleasa != formular.end() && aleasa->second == valoare) {
                // For example, with station 7 inactive and the form holding "7", the choice
                // appears with the suffix. Once the form holds another value, the comparison fails
                // and 7 is left out of the next list.
                optiuni.push_back({valoare, statie.nume + kStatieInactiva});
            }
        }
        return optiuni;
    };
    return c;
}

// The configuration of the tables tab. None of its fields is a choice, so it sets no `optiuni`,
// but it is the one that sets `mesajRefuz`.
ConfiguratieCatalog configuratieMese() {
    ConfiguratieCatalog c;
    c.textAdauga = "+ Adaugă masă";
    c.titluNou = "Masă nouă";
    c.titluEditare = "Editează masă";
    c.campuri = {
        {"nume", "Denumire", TipCamp::Text, "", ""},
        {"zona", "Zonă", TipCamp::Text, "Salon / Terasă / Bar", "Salon"},
        {"pozitie", "Poziție", TipCamp::Pozitie, "", "0"},
    };
    c.mesajulTabuluiMese = true;
    // A table's row needs nothing besides its own record, so `randMasa` is passed as it is and the
    // categories stay empty.
    c.citeste = [] { return DateCatalog{randuriCatalog(toateMesele(), randMasa), {}}; };
    c.verifica = [](const Formular& f) -> std::optional<std::string> {
        if (stripAlb(f.at("nume")).empty()) {
            return "Numele mesei e obligatoriu.";
        }
        if (stripAlb(f.at("zona")).empty()) {
            return "Zona e obligatorie (ex. Salon, Terasă).";
        }
        return std::nullopt;
    };
    // Trimmed in the same way as in `verifica`, so the texts stored are the ones that were
    // checked.
    c.salveaza = [](const Formular& f, std::optional<std::int64_t> id) {
        salveazaMasa(
            {stripAlb(f.at("nume")), stripAlb(f.at("zona")), citestePozitie(f.at("pozitie"))}, id);
    };
    // Passes the domain's answer on, unlike products and categories, which return a fixed true. A
    // refusal is explained by the message below, which names the table and its open order.
    c.seteazaActiv = [](std::int64_t id, bool activ) { return seteazaMasaActiva(id, activ); };
    c.mesajRefuz = [](const RandCatalog& r) {
        return "„" + r.nume + "\" are o comandă deschisă — încaseaz-o înainte s-o dezactivezi.";
    };
    return c;
}

}  // namespace velmora
