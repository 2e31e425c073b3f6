/*
 * Keeps the state of the stations tab on top of a shared list-with-form base: the rows as last
 * read, the open form and the limit for late tickets. A form opens blank or as a copy of a row,
 * takes edits field by field and is handed to the domain when saved. The limit lives apart from
 * all this, with its own read, version, check and save.
 */
#include "ui/backoffice/panou_statii.h"

#include <charconv>
#include <map>
#include <utility>

#include "domain/bucatarie/lucrari_bucatarie.h"
#include "domain/setari.h"
#include "text/text_formular.h"

namespace velmora {

PanouStatii::PanouStatii(Executor& executor) : ListaCuFormular(executor, &toateStatiile) {}

void PanouStatii::incarca() {
    ListaCuFormular::incarca();
    // The first function captures nothing of the panel and returns the text; only the second,
    // which receives it, writes to the members.
    citeste<std::string>(
        [] {
            const std::map<std::string, std::string> setari = citesteSetari();
            const auto gasita = setari.find(kTermenBonuriMinute);
            // Shown as stored, even when it is not a number: the person sees what is there.
            return gasita == setari.end() ? std::to_string(kTermenBonuriImplicit) : gasita->second;
        },
        [this](std::string minute) {
            termen_ = std::move(minute);
            ++versiuneTermen_;
        });
}

void PanouStatii::adauga() {
    seteazaMesaj(std::nullopt);
    statie_.deschide(FormularStatie{});
    anunta();
}

// An id no longer among the rows last read is ignored. The form takes copies, so edits leave the
// list as it was until a new read.
void PanouStatii::editeaza(std::int64_t id) {
    const RandStatie* rand = randCuId(statii(), id);
    if (rand == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    statie_.deschide(FormularStatie{rand->id, rand->nume, rand->adresa, rand->adresa_rezerva});
    anunta();
}

// Without the check, an edit arriving after the form closed would reach into an empty form. No
// notice is sent, as the field already shows what was typed.
void PanouStatii::seteaza(Camp camp, std::string text) {
    if (!statie_.deschis()) {
        return;
    }
    switch (camp) {
        case Camp::Nume:
            statie_->nume = std::move(text);
            break;
        case Camp::Adresa:
            statie_->adresa = std::move(text);
            break;
        case Camp::AdresaRezerva:
            statie_->adresaRezerva = std::move(text);
            break;
    }
}

void PanouStatii::salveaza() {
    if (!statie_.poateSalva()) {
        return;
    }
    // The domain checks the name and both addresses, so its messages are the ones shown.
    const FormularStatie& f = *statie_;
    // The job owns copies of the values, so it does not depend on the form staying open. The id
    // travels beside the row because an empty optional marks a new station; the row's own id is 0.
    salveazaFormular(statie_, [id = f.id, statie = RandStatie{0, f.nume, f.adresa, f.adresaRezerva,
                                                              1}] { salveazaStatie(statie, id); });
}

void PanouStatii::renunta() {
    if (statie_.inchide()) {
        anunta();
    }
}

void PanouStatii::comuta(std::int64_t id) {
    const RandStatie* rand = randCuId(statii(), id);
    if (rand == nullptr) {
        return;
    }
    // The wanted state is fixed here, from the row as shown. Two quick clicks before the list is
    // read again both ask for the same state instead of cancelling out.
    scrie([id, activ = !rand->esteActiva()] { seteazaStatieActiva(id, activ); });
}

void PanouStatii::seteazaTermen(std::string minute) {
    termen_ = std::move(minute);
}

void PanouStatii::salveazaTermen() {
    const std::string text = stripAlb(termen_);
    int minute = 0;
    // The number has to use up the whole trimmed text: " 30 " passes, while "30 min" stops at the
    // space and is refused, as are "0", "241" and a number too large for an int.
    const auto [capat, eroare] = std::from_chars(text.data(), text.data() + text.size(), minute);
    if (text.empty() || eroare != std::errc() || capat != text.data() + text.size() || minute < 1 ||
        minute > kTermenMaxim) {
        seteazaMesaj(kTermenInvalid);
        anunta();
        return;
    }
    seteazaMesaj(std::nullopt);
    // What is stored is the parsed number, so "007" is saved as "7". The version stays put, so the
    // field keeps the text as typed.
    scrieFaraRecitire([minute] { scrieSetare(kTermenBonuriMinute, std::to_string(minute)); },
                      [this](Scriere stare) {
                          if (stare == Scriere::facuta) {
                              seteazaMesaj(kTermenSalvat);
                          }
                      });
}

std::string PanouStatii::titluFormular() const {
    return statie_.deschis() && statie_->id ? kTitluStatieEditata : kTitluStatieNoua;
}

}  // namespace velmora
