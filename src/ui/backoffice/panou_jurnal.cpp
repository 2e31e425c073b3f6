/*
 * Pages through the audit log with filters, remembering where each visited page began. The pages
 * form a stack of cursors: going older pushes one, going newer pops one, and a changed filter
 * starts the stack again. Each of these steps then reads the page on top with the current filter.
 */
#include "ui/backoffice/panou_jurnal.h"

#include <utility>

#include "text/text_formular.h"

namespace velmora {

PanouJurnal::PanouJurnal(Executor& executor) : ListaCuFormular(executor, nullptr) {}

void PanouJurnal::incarca() {
    citestePagina();
    citeste<std::vector<RandPersoana>>(&totPersonalul, [this](std::vector<RandPersoana> p) {
        persoane_ = std::move(p);
        // People and actions arrive separately, and either one raises the version, so the choices
        // may be redrawn once for each.
        ++versiuneAlegeri_;
    });
    citeste<std::vector<std::string>>(&actiuniJurnal, [this](std::vector<std::string> a) {
        actiuni_ = std::move(a);
        ++versiuneAlegeri_;
    });
}

void PanouJurnal::citestePagina() {
    seteazaMesaj(std::nullopt);
    // The filter and the cursor are copied into the reading, so later changes to the panel do not
    // alter a request already made.
    schimbaCitirea([filtru = filtru_, inainteDe = pagini_.back()] {
        return citesteJurnal(filtru, inainteDe);
    });
}

void PanouJurnal::seteazaZi(std::string zi) {
    zi = stripAlb(zi);
    filtru_.zi = zi.empty() ? std::nullopt : std::optional(zi);
    // Cursors belong to the filter they were read with, so a new filter goes back to the single
    // entry for the newest page.
    pagini_ = {std::nullopt};
    citestePagina();
}

void PanouJurnal::alegePersoana(std::optional<std::int64_t> id) {
    filtru_.persoanaId = id;
    pagini_ = {std::nullopt};
    citestePagina();
}

void PanouJurnal::alegeActiune(std::optional<std::string> actiune) {
    filtru_.actiune = std::move(actiune);
    pagini_ = {std::nullopt};
    citestePagina();
}

void PanouJurnal::maiVechi() {
    if (!areMaiVechi()) {
        return;
    }
    // If the current page hands over 120 as its next cursor, {none} becomes {none, 120} and
    // pagina() gives 2; maiNoi() pops back to {none}.
    pagini_.push_back(lista().urmatoareaInainteDe);
    citestePagina();
}

void PanouJurnal::maiNoi() {
    if (!areMaiNoi()) {
        return;
    }
    pagini_.pop_back();
    citestePagina();
}

std::string PanouJurnal::textCe(const RandJurnal& rand) {
    std::string text = rand.actiune + " · " + rand.entitate;
    if (rand.entitate_id) {
        text += " #" + *rand.entitate_id;
    }
    return text;
}

std::string PanouJurnal::textCine(const RandJurnal& rand) {
    // Falls back from the name to "#" with the id, then to a dash: id 7 without a name gives "#7".
    std::string text = rand.actor_nume.value_or(rand.actor_id ? "#" + std::to_string(*rand.actor_id)
                                                              : std::string("—"));
    if (rand.aprobator_id) {
        text +=
            " (aprobat: " + rand.aprobator_nume.value_or("#" + std::to_string(*rand.aprobator_id)) +
            ")";
    }
    return text;
}

}  // namespace velmora
