#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/inventar/ingrediente.h"
#include "domain/inventar/nir.h"
#include "ui/inventory/verificare_nir.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// The "NIR" tab: the active ingredients (read once), the receipt form (always open: the header
// fields and the entry rows) and the message line, which also carries the confirmation. A save
// runs at most once at a time.
class PanouNir : public ListaCuFormular<std::vector<Ingredient>> {
  public:
    explicit PanouNir(Executor& executor);

    void seteazaNumar(std::string numar) { formular_->numar = std::move(numar); }
    void seteazaFurnizor(std::string furnizor) { formular_->furnizor = std::move(furnizor); }
    void alegeIngredient(std::size_t rand, std::optional<std::int64_t> id);
    void seteazaCantitate(std::size_t rand, std::string cantitate);
    void seteazaPret(std::size_t rand, std::string pret);
    void adaugaRand();  // "+ Rând nou"
    void salveaza();    // "Salvează NIR"

    const std::vector<Ingredient>& ingrediente() const { return lista(); }
    const std::string& numar() const { return formular_->numar; }
    const std::string& furnizor() const { return formular_->furnizor; }
    const std::vector<RandNir>& randuri() const { return formular_->randuri; }
    bool salvareInCurs() const { return formular_.salvareInCurs(); }

    // Grows when the panel itself replaces what the fields show (the ingredients arrive, a row is
    // added, a save resets the form), never while the user types.
    std::uint64_t versiune() const { return versiuneLista() + formular_.versiune(); }

  private:
    struct FormularNir {
        std::string numar;
        std::string furnizor;
        std::vector<RandNir> randuri{RandNir{}};
    };

    RandNir* rand(std::size_t index);

    FormularPanou<FormularNir> formular_;
};

}  // namespace velmora
