#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/inventar/ingrediente.h"
#include "domain/inventar/nir.h"
#include "ui/inventory/verificare_nir.h"
#include "ui/shell/executor.h"

namespace velmora {

// The "NIR" tab: the active ingredients (read once), the header fields, the entry rows and the
// message line, which also carries the confirmation. The save runs on the panel's lane, at most
// once at a time.
class PanouNir {
  public:
    explicit PanouNir(Executor& executor);

    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }

    void incarca();  // the tab was shown: read the active ingredients

    void seteazaNumar(std::string numar) { numar_ = std::move(numar); }
    void seteazaFurnizor(std::string furnizor) { furnizor_ = std::move(furnizor); }
    void alegeIngredient(std::size_t rand, std::optional<std::int64_t> id);
    void seteazaCantitate(std::size_t rand, std::string cantitate);
    void seteazaPret(std::size_t rand, std::string pret);
    void adaugaRand();  // "+ Rând nou"
    void salveaza();    // "Salvează NIR"

    const std::vector<Ingredient>& ingrediente() const { return ingrediente_; }
    const std::string& numar() const { return numar_; }
    const std::string& furnizor() const { return furnizor_; }
    const std::vector<RandNir>& randuri() const { return randuri_; }
    const std::optional<std::string>& mesaj() const { return mesaj_; }
    bool salvareInCurs() const { return salvareInCurs_; }

    // Grows when the panel itself replaces what the fields show (the ingredients arrive, a row is
    // added, a save resets the form), never while the user types.
    std::uint64_t versiune() const { return versiune_; }

  private:
    void anunta();

    std::unique_ptr<Lane> lane_;
    std::function<void()> laSchimbare_;

    std::vector<Ingredient> ingrediente_;
    std::string numar_;
    std::string furnizor_;
    std::vector<RandNir> randuri_{RandNir{}};
    std::optional<std::string> mesaj_;
    bool salvareInCurs_ = false;
    std::uint64_t versiune_ = 0;
};

}  // namespace velmora
