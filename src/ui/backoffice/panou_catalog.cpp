#include "ui/backoffice/panou_catalog.h"

#include <exception>

namespace velmora {

// What a write followed by a fresh read gave: whether the write went through (or was refused),
// the list read after it, and the host's message of the step that failed.
struct PanouCatalog::RezultatScriere {
    bool scris = false;
    bool refuzat = false;
    std::optional<DateCatalog> date;
    std::optional<std::string> eroare;
};

PanouCatalog::PanouCatalog(ConfiguratieCatalog configuratie, Executor& executor)
    : config_(std::move(configuratie)), lane_(executor.newLane()) {}

void PanouCatalog::incarca() {
    runOn<DateCatalog>(*lane_, config_.citeste, [this](Outcome<DateCatalog> outcome) {
        if (outcome.ok()) {
            inlocuiesteLista(std::move(*outcome.value));
        } else {
            seteazaMesaj(outcome.error, true);
        }
        anunta();
    });
}

void PanouCatalog::adauga() {
    Formular nou;
    for (const Camp& camp : config_.campuri) {
        nou[camp.cheie] = camp.implicit;
    }
    seteazaMesaj(std::nullopt);
    deschideFormular(std::move(nou), std::nullopt);
    anunta();
}

void PanouCatalog::editeaza(std::int64_t id) {
    const RandCatalog* gasit = rand(id);
    if (gasit == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    deschideFormular(gasit->formular, id);
    anunta();
}

void PanouCatalog::seteazaCamp(const std::string& cheie, std::string valoare) {
    if (formular_) {
        (*formular_)[cheie] = std::move(valoare);
    }
}

void PanouCatalog::salveaza() {
    // A second tap while this very form is being written would write it twice.
    if (!formular_ || salvareInCurs_ == versiuneFormular_) {
        return;
    }
    if (std::optional<std::string> regula = config_.verifica(*formular_)) {
        seteazaMesaj(std::move(regula));
        anunta();
        return;
    }
    salvareInCurs_ = versiuneFormular_;
    lane_->post([config = config_, formular = *formular_, id = idEditat_,
                 versiune = versiuneFormular_, this]() {
        RezultatScriere rezultat;
        try {
            config.salveaza(formular, id);
            rezultat.scris = true;
            rezultat.date = config.citeste();
        } catch (const std::exception& failure) {
            // HostError carries the host's message; anything else (a row of an unexpected
            // shape) must still reach the message line rather than end the program.
            rezultat.eroare = failure.what();
        }
        return std::function<void()>([this, rezultat = std::move(rezultat), versiune]() mutable {
            if (salvareInCurs_ == versiune) {
                salvareInCurs_.reset();
            }
            if (rezultat.scris) {
                if (versiuneFormular_ == versiune) {
                    inchideFormular();
                }
                seteazaMesaj(std::nullopt);
            }
            incheieScriere(rezultat);
        });
    });
}

void PanouCatalog::incheieScriere(RezultatScriere& rezultat) {
    if (rezultat.date) {
        inlocuiesteLista(std::move(*rezultat.date));
    }
    if (rezultat.eroare) {
        seteazaMesaj(std::move(rezultat.eroare), true);
    }
    anunta();
}

void PanouCatalog::renunta() {
    if (formular_) {
        inchideFormular();
        anunta();
    }
}

void PanouCatalog::comuta(std::int64_t id) {
    const RandCatalog* gasit = rand(id);
    if (gasit == nullptr) {
        return;
    }
    const bool activ = !gasit->activ;
    lane_->post([config = config_, rand = *gasit, id, activ, this]() {
        RezultatScriere rezultat;
        try {
            rezultat.refuzat = !config.seteazaActiv(id, activ);
            if (!rezultat.refuzat) {
                rezultat.scris = true;
                rezultat.date = config.citeste();
            }
        } catch (const std::exception& failure) {
            rezultat.eroare = failure.what();
        }
        return std::function<void()>([this, rand, rezultat = std::move(rezultat)]() mutable {
            if (rezultat.refuzat && config_.mesajRefuz) {
                seteazaMesaj(config_.mesajRefuz(rand));
            } else if (rezultat.scris && config_.mesajulTabuluiMese) {
                seteazaMesaj(std::nullopt);
            }
            incheieScriere(rezultat);
        });
    });
}

const Formular& PanouCatalog::formular() const {
    static const Formular gol;
    return formular_ ? *formular_ : gol;
}

std::string PanouCatalog::titluFormular() const {
    return idEditat_ ? config_.titluEditare : config_.titluNou;
}

std::vector<Optiune> PanouCatalog::optiuni(const Camp& camp) const {
    return config_.optiuni ? config_.optiuni(camp, date_) : std::vector<Optiune>{};
}

const RandCatalog* PanouCatalog::rand(std::int64_t id) const {
    for (const RandCatalog& r : date_.randuri) {
        if (r.id == id) {
            return &r;
        }
    }
    return nullptr;
}

void PanouCatalog::deschideFormular(Formular formular, std::optional<std::int64_t> id) {
    formular_ = std::move(formular);
    idEditat_ = id;
    ++versiuneFormular_;
}

void PanouCatalog::inchideFormular() {
    formular_.reset();
    idEditat_.reset();
    ++versiuneFormular_;
}

void PanouCatalog::inlocuiesteLista(DateCatalog date) {
    date_ = std::move(date);
    ++versiuneLista_;
}

void PanouCatalog::seteazaMesaj(std::optional<std::string> mesaj, bool deEroare) {
    mesaj_ = std::move(mesaj);
    mesajDeEroare_ = mesaj_.has_value() && deEroare;
}

void PanouCatalog::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
