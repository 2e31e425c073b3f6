#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/casa/motive_casa.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// The "Motive casă" tab: the reasons offered when money is put into the drawer or taken out, their
// form (text and position) and each row's activate/deactivate toggle.
class PanouMotiveCasa : public ListaCuFormular<std::vector<RandMotivCasa>> {
  public:
    struct FormularMotiv {
        std::optional<std::int64_t> id;
        std::string text;
        std::string pozitie = "0";
    };

    explicit PanouMotiveCasa(Executor& executor);

    void adauga();
    void editeaza(std::int64_t id);
    void seteazaText(std::string text);
    void seteazaPozitie(std::string pozitie);
    void salveaza();
    void renunta();
    void comuta(std::int64_t id);

    const std::vector<RandMotivCasa>& motive() const { return lista(); }
    const std::optional<FormularMotiv>& formular() const { return motiv_.continut(); }
    std::uint64_t versiuneFormular() const { return motiv_.versiune(); }

  private:
    FormularPanou<FormularMotiv> motiv_;
};

}  // namespace velmora
