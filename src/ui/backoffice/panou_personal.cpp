/*
 * Keeps the staff list, the form for one person, the idle time and the login switch, together with
 * the form that turns login off. Lists and settings are read through the base class, and writes go
 * out as closures that own copies of the form's values, so later typing can't alter them. PINs get
 * special care: the form's copy is wiped when it is replaced, sent, cancelled or destroyed, and
 * the closure wipes its own. versiuneSetari_ tells the view to redraw the settings, and
 * laAutentificare_ reports a login change to the shell.
 */
#include "ui/backoffice/panou_personal.h"

#include <algorithm>
#include <utility>

#include "domain/personal/autentificare.h"
#include "domain/personal/pin.h"
#include "domain/personal/texte_personal.h"
#include "text/text_formular.h"

namespace velmora {

namespace {

void sterge(std::string& text) {
    uitaPin(text);
}

// Both settings travel in one result, so they are applied together and the settings version moves
// once.
struct Setari {
    bool autentificare = false;
    int inactivitate = kInactivitateImplicita;
};

}  // namespace

PanouPersonal::PanouPersonal(Executor& executor) : ListaCuFormular(executor, &totPersonalul) {}

// A panel destroyed with a form open still holds typed PINs, so they are wiped before the strings
// release their memory.
PanouPersonal::~PanouPersonal() {
    if (persoana_.deschis()) {
        sterge(persoana_->pin);
    }
    if (oprire_.deschis()) {
        sterge(oprire_->pin);
    }
}

void PanouPersonal::incarca() {
    ListaCuFormular::incarca();
    citesteSetarile();
}

void PanouPersonal::citesteSetarile() {
    citeste<Setari>(
        [] {
            return Setari{citesteAutentificare(), citesteInactivitate()};
        },
        [this](Setari setari) {
            autentificare_ = setari.autentificare;
            inactivitate_ = std::to_string(setari.inactivitate);
            ++versiuneSetari_;
        });
}

void PanouPersonal::adauga() {
    seteazaMesaj(std::nullopt);
    // With no staff listed the role starts as administrator and seteazaRol keeps it so; otherwise
    // it starts as kOspatar.
    persoana_.deschide(FormularPersoana{
        std::nullopt, {}, primaPersoana() ? rol::kAdministrator : rol::kOspatar, {}});
    anunta();
}

void PanouPersonal::editeaza(std::int64_t id) {
    const RandPersoana* rand = randCuId(persoane(), id);
    if (rand == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    // The PIN starts empty, which salveaza takes as "keep the present one".
    persoana_.deschide(FormularPersoana{rand->id, rand->nume, rand->rol, {}});
    anunta();
}

void PanouPersonal::seteazaNume(std::string nume) {
    if (persoana_.deschis()) {
        persoana_->nume = std::move(nume);
    }
}

void PanouPersonal::seteazaRol(std::string rol) {
    // The first person's role is held here as well, whatever the view's role box sends.
    if (persoana_.deschis() && !primaPersoana()) {
        persoana_->rol = std::move(rol);
    }
}

void PanouPersonal::seteazaPin(std::string pin) {
    if (persoana_.deschis()) {
        // Assigning over a string doesn't clear the characters it held before, so the old PIN is
        // wiped first.
        sterge(persoana_->pin);
        persoana_->pin = std::move(pin);
    }
}

void PanouPersonal::salveaza() {
    if (!persoana_.poateSalva()) {
        return;
    }
    const FormularPersoana& f = *persoana_;
    if (stripAlb(f.nume).empty()) {
        seteazaMesaj(kNumeObligatoriu);
    } else if ((!f.id || !f.pin.empty()) && !pinValid(f.pin)) {
        seteazaMesaj(kPinInvalid);
    } else {
        // Read before the save is handed over, because the answer depends on the list still being
        // empty and a saved person ends that.
        const bool prima = primaPersoana();
        salveazaFormular(
            persoana_, [id = f.id, valori = ValoriPersoana{f.nume, f.rol}, pin = f.pin]() mutable {
                // The guard wipes the closure's PIN on every way out: the early return for a new
                // person, the normal end, or an exception from a domain call. The lambda is
                // mutable because the wipe changes the captured string.
                struct Sterge {
                    std::string& text;
                    ~Sterge() { sterge(text); }
                } dupa{pin};
                if (!id) {
                    adaugaPersoana(valori, pin);
                    return;
                }
                modificaPersoana(*id, valori);
                // The name and role are written first, and an empty PIN leaves the existing one
                // untouched. If modificaPersoana throws, the PIN isn't reset either.
                if (!pin.empty()) {
                    reseteazaPin(*id, pin);
                }
            });
        // The closure has its own copy by now, so the form needn't keep the PIN while the write
        // runs.
        sterge(persoana_->pin);
        if (prima) {
            // The first person turns login on: the shell asks for a PIN once it is written.
            citeste<bool>([] { return citesteAutentificare(); },
                          [this](bool activa) {
                              // The value comes from a fresh read, not from assuming the save
                              // worked, so a failed save doesn't send the shell to ask for a PIN.
                              autentificare_ = activa;
                              ++versiuneSetari_;
                              if (activa && laAutentificare_) {
                                  laAutentificare_();
                              }
                          });
        }
        return;
    }
    anunta();
}

void PanouPersonal::renunta() {
    if (persoana_.deschis()) {
        // Wiped before inchide, since the content can't be reached once the form is closed.
        sterge(persoana_->pin);
    }
    if (persoana_.inchide()) {
        anunta();
    }
}

void PanouPersonal::comuta(std::int64_t id) {
    const RandPersoana* rand = randCuId(persoane(), id);
    if (rand == nullptr) {
        return;
    }
    // The new state is fixed from the row as listed and sent as a value, not as a flip. Two quick
    // clicks on an active row, before the list is read again, both ask for inactive.
    scrie([id, activ = !rand->esteActiv()] { seteazaPersoanaActiva(id, activ); });
}

void PanouPersonal::seteazaInactivitate(std::string secunde) {
    // Kept as typed and checked only on saving. The settings version stays put, so the field isn't
    // rebuilt during typing.
    inactivitate_ = std::move(secunde);
}

void PanouPersonal::salveazaInactivitate() {
    const std::string text = stripAlb(inactivitate_);
    // At most five digits means at most 99999, so stoi below can neither throw nor overflow. "0"
    // passes; an empty text, "-5" and "100000" are refused.
    const bool cifre =
        !text.empty() && text.size() <= 5 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!cifre) {
        seteazaMesaj(kInactivitateInvalida);
        anunta();
        return;
    }
    seteazaMesaj(std::nullopt);
    scrieFaraRecitire([secunde = std::stoi(text)] { scrieInactivitate(secunde); },
                      [this](Scriere stare) {
                          if (stare == Scriere::facuta) {
                              seteazaMesaj(kInactivitateSalvata);
                          }
                      });
}

void PanouPersonal::pornire() {
    seteazaMesaj(std::nullopt);
    scrieFaraRecitire([] { pornesteAutentificarea(); },
                      [this](Scriere stare) {
                          if (stare == Scriere::facuta) {
                              // The switch is set only after the write is reported done, and
                              // before the callback, so the shell finds the new state if it asks.
                              autentificare_ = true;
                              ++versiuneSetari_;
                              if (laAutentificare_) {
                                  laAutentificare_();
                              }
                          }
                      });
}

void PanouPersonal::oprire() {
    seteazaMesaj(std::nullopt);
    // This only opens an empty form; login stays on until confirmaOprirea succeeds.
    oprire_.deschide(FormularOprire{});
    anunta();
}

void PanouPersonal::alegeAdministrator(std::int64_t id) {
    if (oprire_.deschis()) {
        oprire_->administrator = id;
        // Unlike typing a PIN, a choice must be drawn, as the view marks the chosen
        // administrator's button when it builds the form.
        oprire_.schimbat();
        anunta();
    }
}

void PanouPersonal::seteazaPinOprire(std::string pin) {
    if (oprire_.deschis()) {
        sterge(oprire_->pin);
        oprire_->pin = std::move(pin);
    }
}

void PanouPersonal::confirmaOprirea() {
    // Without a chosen administrator there is no one to check the PIN against, so nothing is sent.
    if (!oprire_.poateSalva() || !oprire_->administrator) {
        return;
    }
    salveazaFormular(oprire_, [id = *oprire_->administrator, pin = oprire_->pin]() mutable {
        struct Sterge {
            std::string& text;
            ~Sterge() { sterge(text); }
        } dupa{pin};
        opresteAutentificarea(id, pin);
    });
    sterge(oprire_->pin);
    // The switch is read back instead of being set to false, because the write may be refused. The
    // read has to run after the write to see its effect.
    citeste<bool>([] { return citesteAutentificare(); },
                  [this](bool activa) {
                      // After a refusal both values are true and the shell isn't called; after
                      // success false differs from true and it is.
                      const bool schimbata = activa != autentificare_;
                      autentificare_ = activa;
                      ++versiuneSetari_;
                      if (schimbata && laAutentificare_) {
                          laAutentificare_();
                      }
                  });
}

void PanouPersonal::renuntaOprire() {
    if (oprire_.deschis()) {
        sterge(oprire_->pin);
    }
    if (oprire_.inchide()) {
        anunta();
    }
}

std::vector<RandPersoana> PanouPersonal::administratori() const {
    std::vector<RandPersoana> rezultat;
    for (const RandPersoana& persoana : persoane()) {
        // An inactive administrator isn't offered for confirming.
        if (persoana.esteActiv() && persoana.rol == rol::kAdministrator) {
            rezultat.push_back(persoana);
        }
    }
    return rezultat;
}

std::string PanouPersonal::titluFormular() const {
    if (!persoana_.deschis()) {
        return {};
    }
    return persoana_->id ? "Editează: " + persoana_->nume : std::string("Persoană nouă");
}

std::string PanouPersonal::textBlocat(const RandPersoana& persoana, const std::string& acum) {
    // Times written as "YYYY-MM-DD HH:MM:SS" sort as text in time order, so a string comparison is
    // enough. A lock that ends exactly at acum counts as over.
    if (!persoana.blocat_pana || *persoana.blocat_pana <= acum) {
        return {};
    }
    const std::string& pana = *persoana.blocat_pana;
    // The hour starts at index 11 and takes five characters, so "YYYY-MM-DD 14:35:00" gives
    // "14:35". That needs 16 characters; a shorter text is shown whole, which also keeps substr
    // from throwing.
    return "Blocat până la " + (pana.size() >= 16 ? pana.substr(11, 5) : pana);
}

}  // namespace velmora
