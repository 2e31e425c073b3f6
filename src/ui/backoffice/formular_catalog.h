#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/bucatarie/statii.h"
#include "domain/catalog/rand_categorie.h"

namespace velmora {

// What a catalogue form holds: each field's text as typed, or a choice's value as text ("" for no
// choice), keyed by the field's column name.
using Formular = std::map<std::string, std::string>;

enum class TipCamp {
    Text,     // plain text
    Pret,     // text typed on a decimal keypad
    Pozitie,  // text typed on a digit keypad
    Alegere,  // a choice list
    Culoare,  // a colour picker holding #rrggbb
};

struct Optiune {
    std::string valoare;
    std::string text;
    bool selectabila = true;  // "alege…" is shown but cannot be chosen
};

struct Camp {
    std::string cheie;
    std::string eticheta;
    TipCamp tip = TipCamp::Text;
    std::string placeholder;
    std::string implicit;  // the value of a new entity's form
    // A choice left out of the form while it offers a single entry: nothing to choose, and the
    // form keeps the value it holds.
    bool doarCuAlegere = false;
};

// The first entry of a choice that has no value yet, and the message when it is left so.
inline constexpr char kAlege[] = "alege…";
inline constexpr char kAlegeCategorie[] = "Alege o categorie.";

// One cell of a list row, as drawn: its text, its style, and for a swatch its colour.
struct Celula {
    std::string text;
    std::string stil;
    std::string culoare;
};

// One entry of a tab's list, made from the domain's row when the list is read: what the row
// shows, and the form that editing it opens with.
struct RandCatalog {
    std::int64_t id = 0;
    std::string nume;
    bool activ = true;
    std::vector<Celula> celule;
    Formular formular;
};

// What a tab reads when it is shown and after each write: its rows and, for the products tab,
// every category, for the categories tab every kitchen station (for the choice lists).
struct DateCatalog {
    std::vector<RandCatalog> randuri;
    std::vector<RandCategorie> categorii;
    std::vector<RandStatie> statii = {};
};

// The differences between the products, categories and tables tabs; everything else lives in
// PanouCatalog and the list-and-form base under it. The functions named "run off the GUI thread"
// talk to the host and throw HostError.
struct ConfiguratieCatalog {
    std::string textAdauga;
    std::string titluNou;
    std::string titluEditare;
    std::vector<Camp> campuri;  // the first is "Denumire", which takes the focus

    // Only the tables tab: the message shows above the list while no form is open, a toggle
    // clears it, and a toggle can be refused.
    bool mesajulTabuluiMese = false;

    std::function<DateCatalog()> citeste;  // off the GUI thread
    // The first broken rule's message, or none when the form may be written.
    std::function<std::optional<std::string>(const Formular&)> verifica;
    std::function<void(const Formular&, std::optional<std::int64_t> id)> salveaza;  // off
    // Writes the flag; false when the write was refused. Off the GUI thread.
    std::function<bool(std::int64_t id, bool activ)> seteazaActiv;
    // The message of a refused toggle, built from the row.
    std::function<std::string(const RandCatalog& rand)> mesajRefuz;
    // The entries of a choice field; the form may hold a value no longer offered to others.
    std::function<std::vector<Optiune>(const Camp&, const DateCatalog&, const Formular&)> optiuni;
};

}  // namespace velmora
