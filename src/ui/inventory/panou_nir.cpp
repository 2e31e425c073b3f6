#include "ui/inventory/panou_nir.h"

#include "text/text_formular.h"

namespace velmora {

PanouNir::PanouNir(Executor& executor) : lane_(executor.newLane()) {}

void PanouNir::incarca() {
    runOn<std::vector<Ingredient>>(*lane_, ingredienteActive,
                                   [this](Outcome<std::vector<Ingredient>> outcome) {
                                       if (outcome.ok()) {
                                           ingrediente_ = std::move(*outcome.value);
                                           ++versiune_;
                                       } else {
                                           mesaj_ = outcome.error;
                                       }
                                       anunta();
                                   });
}

void PanouNir::alegeIngredient(std::size_t rand, std::optional<std::int64_t> id) {
    if (rand < randuri_.size()) {
        randuri_[rand].ingredient_id = id;
    }
}

void PanouNir::seteazaCantitate(std::size_t rand, std::string cantitate) {
    if (rand < randuri_.size()) {
        randuri_[rand].cantitate = std::move(cantitate);
    }
}

void PanouNir::seteazaPret(std::size_t rand, std::string pret) {
    if (rand < randuri_.size()) {
        randuri_[rand].pret = std::move(pret);
    }
}

void PanouNir::adaugaRand() {
    randuri_.push_back({});
    ++versiune_;
    anunta();
}

void PanouNir::salveaza() {
    // Like a payment: a second press while the receipt is being written writes nothing more.
    if (salvareInCurs_) {
        return;
    }
    VerificareNir verificare = verificaNir(numar_, furnizor_, randuri_);
    if (auto* regula = std::get_if<std::string>(&verificare)) {
        mesaj_ = std::move(*regula);
        anunta();
        return;
    }
    salvareInCurs_ = true;
    anunta();
    runOn<void>(
        *lane_,
        [numar = stripAlb(numar_), furnizor = stripAlb(furnizor_),
         linii = std::get<std::vector<LinieNir>>(std::move(verificare))] {
            salveazaNir(numar, furnizor, linii);
        },
        [this](Outcome<void> outcome) {
            salvareInCurs_ = false;
            if (outcome.ok()) {
                numar_.clear();
                furnizor_.clear();
                randuri_.assign(1, RandNir{});
                mesaj_ = "NIR salvat — stocurile au fost actualizate.";
                ++versiune_;
            } else {
                mesaj_ = outcome.error;
            }
            anunta();
        });
}

void PanouNir::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
