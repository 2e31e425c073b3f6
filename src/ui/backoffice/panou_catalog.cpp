/*
 * Keeps a catalogue tab's form as strings by field key and sends its writes through callbacks
 * taken from the configuration. adauga and editeaza replace the form's content, seteazaCamp edits
 * it without announcing, and salveaza checks it before passing copies on to the base class. Ids
 * are looked up in the list as last read, so an id no longer there is ignored.
 */
#include "ui/backoffice/panou_catalog.h"

namespace velmora {

// The base is built before config_, so it gets its copy of citeste before the parameter is moved
// from.
PanouCatalog::PanouCatalog(ConfiguratieCatalog configuratie, Executor& executor)
    : ListaCuFormular(executor, configuratie.citeste), config_(std::move(configuratie)) {}

void PanouCatalog::adauga() {
    Formular nou;
    for (const Camp& camp : config_.campuri) {
        nou[camp.cheie] = camp.implicit;
    }
    seteazaMesaj(std::nullopt);
    formular_.deschide({std::move(nou), std::nullopt});
    anunta();
}

void PanouCatalog::editeaza(std::int64_t id) {
    const RandCatalog* gasit = randCuId(randuri(), id);
    if (gasit == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    formular_.deschide({gasit->formular, id});
    anunta();
}

void PanouCatalog::seteazaCamp(const std::string& cheie, std::string valoare) {
    if (formular_.deschis()) {
        formular_->valori[cheie] = std::move(valoare);
    }
}

void PanouCatalog::salveaza() {
    if (!formular_.poateSalva()) {
        return;
    }
    if (std::optional<std::string> regula = config_.verifica(formular_->valori)) {
        seteazaMesaj(std::move(regula));
        anunta();
        return;
    }
    salveazaFormular(formular_, [salveaza = config_.salveaza, valori = formular_->valori,
                                 id = formular_->id] { salveaza(valori, id); });
}

void PanouCatalog::renunta() {
    if (formular_.inchide()) {
        anunta();
    }
}

void PanouCatalog::comuta(std::int64_t id) {
    const RandCatalog* gasit = randCuId(randuri(), id);
    if (gasit == nullptr) {
        return;
    }
    // The new state is the opposite of the row as last read: an active row sends false. The reply
    // handler holds its own copy of the row, since gasit points into a list that may be replaced
    // before the answer comes.
    scrie([seteazaActiv = config_.seteazaActiv, id,
           activ = !gasit->activ] { return seteazaActiv(id, activ); },
          [this, rand = *gasit](Scriere stare) {
              if (stare == Scriere::refuzata && config_.mesajRefuz) {
                  seteazaMesaj(config_.mesajRefuz(rand));
              } else if (stare == Scriere::facuta && config_.mesajulTabuluiMese) {
                  seteazaMesaj(std::nullopt);
              }
          });
}

const Formular& PanouCatalog::formular() const {
    // Static, so that a reference can be returned while no form is open.
    static const Formular gol;
    return formular_.deschis() ? formular_->valori : gol;
}

std::string PanouCatalog::titluFormular() const {
    return idEditat() ? config_.titluEditare : config_.titluNou;
}

std::vector<Optiune> PanouCatalog::optiuni(const Camp& camp) const {
    return config_.optiuni ? config_.optiuni(camp, lista(), formular()) : std::vector<Optiune>{};
}

bool PanouCatalog::campVizibil(const Camp& camp) const {
    return !camp.doarCuAlegere || optiuni(camp).size() > 1;
}

}  // namespace velmora
