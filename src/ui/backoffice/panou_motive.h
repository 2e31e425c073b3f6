#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/personal/motive.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// A tab of reasons ("Motive": for taking back a piece the kitchen had; "Motive casă": for money
// put into the drawer or taken out), their form (text and position) and each row's
// activate/deactivate toggle.
class PanouMotive : public ListaCuFormular<std::vector<RandMotiv>> {
  public:
    struct FormularMotiv {
        std::optional<std::int64_t> id;
        std::string text;
        std::string pozitie = "0";
    };

    PanouMotive(Executor& executor, const ListaMotive& motive);

    void adauga();
    void editeaza(std::int64_t id);
    void seteazaText(std::string text);
    void seteazaPozitie(std::string pozitie);
    void salveaza();
    void renunta();
    void comuta(std::int64_t id);

    const std::vector<RandMotiv>& motive() const { return lista(); }
    const std::optional<FormularMotiv>& formular() const { return motiv_.continut(); }
    std::uint64_t versiuneFormular() const { return motiv_.versiune(); }

  private:
    const ListaMotive& motiveTab_;
    FormularPanou<FormularMotiv> motiv_;
};

inline constexpr char kPozitieInvalida[] = "Poziția e un număr întreg.";

}  // namespace velmora
