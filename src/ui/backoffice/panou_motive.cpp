/*
 * Runs a tab of reasons over the ListaMotive it is given, with a form that keeps the position as
 * typed text. The position becomes a number only in salveaza, which refuses bad input before any
 * write starts. Saving and toggling pass through the base class, and typing changes the form
 * without announcing.
 */
#include "ui/backoffice/panou_motive.h"

#include <charconv>
#include <utility>

#include "text/text_formular.h"

namespace velmora {

// Both the read and the writes hold the list by reference, so motive must outlive the panel and
// its pending work.
PanouMotive::PanouMotive(Executor& executor, const ListaMotive& motive)
    : ListaCuFormular(executor, [&motive] { return toateMotivele(motive); }), motiveTab_(motive) {}

void PanouMotive::adauga() {
    seteazaMesaj(std::nullopt);
    // Proposes the place after the last row by count: four reasons give "5".
    motiv_.deschide(FormularMotiv{std::nullopt, {}, std::to_string(motive().size() + 1)});
    anunta();
}

void PanouMotive::editeaza(std::int64_t id) {
    const RandMotiv* rand = randCuId(motive(), id);
    if (rand == nullptr) {
        return;
    }
    seteazaMesaj(std::nullopt);
    motiv_.deschide(FormularMotiv{rand->id, rand->text, std::to_string(rand->pozitie)});
    anunta();
}

void PanouMotive::seteazaText(std::string text) {
    if (motiv_.deschis()) {
        motiv_->text = std::move(text);
    }
}

void PanouMotive::seteazaPozitie(std::string pozitie) {
    if (motiv_.deschis()) {
        motiv_->pozitie = std::move(pozitie);
    }
}

void PanouMotive::salveaza() {
    if (!motiv_.poateSalva()) {
        return;
    }
    const std::string pozitieText = stripAlb(motiv_->pozitie);
    std::int64_t pozitie = 0;
    const auto [capat, eroare] =
        std::from_chars(pozitieText.data(), pozitieText.data() + pozitieText.size(), pozitie);
    // from_chars stops at the first character it can't use, so "12a" yields 12 with capat on the
    // "a" and is refused. A leading minus is accepted.
    if (pozitieText.empty() || eroare != std::errc() ||
        capat != pozitieText.data() + pozitieText.size()) {
        seteazaMesaj(kPozitieInvalida);
        anunta();
        return;
    }
    // The domain checks the text and the right itself, so its message is the one shown.
    salveazaFormular(motiv_, [&lista = motiveTab_, text = motiv_->text, pozitie, id = motiv_->id] {
        salveazaMotiv(lista, text, pozitie, id);
    });
}

void PanouMotive::renunta() {
    if (motiv_.inchide()) {
        anunta();
    }
}

void PanouMotive::comuta(std::int64_t id) {
    const RandMotiv* rand = randCuId(motive(), id);
    if (rand == nullptr) {
        return;
    }
    scrie([&lista = motiveTab_, id, activ = !rand->esteActiv()] {
        seteazaMotivActiv(lista, id, activ);
    });
}

}  // namespace velmora
