/*
 * Runs the form and toggles for the drawer's reasons, reading and writing through free functions,
 * so no list object has to be kept alive. Edits stay as text in the open form until salveaza
 * parses the position and hands the values on. kPozitieInvalida comes from the header of the other
 * reasons panel.
 */
#include "ui/backoffice/panou_motive_casa.h"

#include <charconv>
#include <utility>

#include "text/text_formular.h"
#include "ui/backoffice/panou_motive.h"

namespace velmora {

PanouMotiveCasa::PanouMotiveCasa(Executor& executor)
    : ListaCuFormular(executor, &toateMotiveleCasa) {}

void PanouMotiveCasa::adauga() {
    seteazaMesaj(std::nullopt);
    // The proposed position is the row count plus one, so an empty list gives "1".
    motiv_.deschide(FormularMotiv{std::nullopt, {}, std::to_string(motive().size() + 1)});
    anunta();
}

void PanouMotiveCasa::editeaza(std::int64_t id) {
    const RandMotivCasa* rand = randCuId(motive(), id);
    if (rand == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    motiv_.deschide(FormularMotiv{rand->id, rand->text, std::to_string(rand->pozitie)});
    anunta();
}

void PanouMotiveCasa::seteazaText(std::string text) {
    // Without an open form there is no content to write into, so the text is dropped.
    if (motiv_.deschis()) {
        motiv_->text = std::move(text);
    }
}

void PanouMotiveCasa::seteazaPozitie(std::string pozitie) {
    if (motiv_.deschis()) {
        motiv_->pozitie = std::move(pozitie);
    }
}

void PanouMotiveCasa::salveaza() {
    if (!motiv_.poateSalva()) {
        return;
    }
    const std::string pozitieText = stripAlb(motiv_->pozitie);
    std::int64_t pozitie = 0;
    const auto [capat, eroare] =
        std::from_chars(pozitieText.data(), pozitieText.data() + pozitieText.size(), pozitie);
    // The whole text must be one integer: "7.5" stops at the point and fails the capat test, while
    // a number too large for 64 bits fails through eroare.
    if (pozitieText.empty() || eroare != std::errc() ||
        capat != pozitieText.data() + pozitieText.size()) {
        seteazaMesaj(kPozitieInvalida);
        anunta();
        return;
    }
    // The domain checks the text and the right itself, so its message is the one shown.
    salveazaFormular(motiv_, [text = motiv_->text, pozitie, id = motiv_->id] {
        salveazaMotivCasa(text, pozitie, id);
    });
}

void PanouMotiveCasa::renunta() {
    if (motiv_.inchide()) {
        anunta();
    }
}

void PanouMotiveCasa::comuta(std::int64_t id) {
    const RandMotivCasa* rand = randCuId(motive(), id);
    if (rand == nullptr) {
        return;
    }
    // The target state is fixed at the click, from the row as last read; only values are captured,
    // because rand points into a replaceable list.
    scrie([id, activ = !rand->esteActiv()] { seteazaMotivCasaActiv(id, activ); });
}

}  // namespace velmora
