#include "ui/inventory/panou_nir.h"

#include "text/text_formular.h"

namespace velmora {

PanouNir::PanouNir(Executor& executor) : ListaCuFormular(executor, ingredienteActive) {
    formular_.deschide(FormularNir{});
}

void PanouNir::alegeIngredient(std::size_t index, std::optional<std::int64_t> id) {
    if (RandNir* r = rand(index)) {
        r->ingredient_id = id;
    }
}

void PanouNir::seteazaCantitate(std::size_t index, std::string cantitate) {
    if (RandNir* r = rand(index)) {
        r->cantitate = std::move(cantitate);
    }
}

void PanouNir::seteazaPret(std::size_t index, std::string pret) {
    if (RandNir* r = rand(index)) {
        r->pret = std::move(pret);
    }
}

void PanouNir::adaugaRand() {
    formular_->randuri.push_back({});
    formular_.schimbat();
    anunta();
}

void PanouNir::salveaza() {
    // Like a payment: a second press while the receipt is being written writes nothing more,
    // even after a row was added meanwhile.
    if (formular_.salvareInCurs()) {
        return;
    }
    VerificareNir verificare = verificaNir(numar(), furnizor(), randuri());
    if (auto* regula = std::get_if<std::string>(&verificare)) {
        seteazaMesaj(std::move(*regula));
        anunta();
        return;
    }
    const std::uint64_t versiune = formular_.incepeSalvarea();
    // The ingredients' names and units are all the form shows of them: nothing to read again.
    scrieFaraRecitire([numar = stripAlb(numar()), furnizor = stripAlb(furnizor()),
                       linii = std::get<std::vector<LinieNir>>(
                           std::move(verificare))] { salveazaNir(numar, furnizor, linii); },
                      [this, versiune](Scriere stare) {
                          formular_.incheieSalvarea(versiune);
                          if (stare == Scriere::facuta) {
                              formular_.deschide(FormularNir{});
                              seteazaMesaj("NIR salvat — stocurile au fost actualizate.");
                          }
                      });
    anunta();
}

RandNir* PanouNir::rand(std::size_t index) {
    return index < formular_->randuri.size() ? &formular_->randuri[index] : nullptr;
}

}  // namespace velmora
