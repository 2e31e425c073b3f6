#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/bucatarie/statii.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// The "Stații" tab: the kitchen stations as last read, their form (name, printer, backup printer),
// each row's activate/deactivate toggle, and the limit past which a ticket that has not come out
// waits for a person, saved on its own.
class PanouStatii : public ListaCuFormular<std::vector<RandStatie>> {
  public:
    struct FormularStatie {
        std::optional<std::int64_t> id;  // none for a new station
        std::string nume;
        std::string adresa;
        std::string adresaRezerva;
    };
    enum class Camp { Nume, Adresa, AdresaRezerva };

    explicit PanouStatii(Executor& executor);

    void incarca() override;  // the stations and the limit

    void adauga();
    void editeaza(std::int64_t id);
    void seteaza(Camp camp, std::string text);
    void salveaza();
    void renunta();
    void comuta(std::int64_t id);

    void seteazaTermen(std::string minute);
    void salveazaTermen();

    const std::vector<RandStatie>& statii() const { return lista(); }
    const std::optional<FormularStatie>& formular() const { return statie_.continut(); }
    std::uint64_t versiuneFormular() const { return statie_.versiune(); }
    std::string titluFormular() const;
    // The limit as typed; the stored one (or the default) once read.
    const std::string& termen() const { return termen_; }
    // Grows when the limit is read from the store, so the view copies it only then.
    std::uint64_t versiuneTermen() const { return versiuneTermen_; }

  private:
    FormularPanou<FormularStatie> statie_;
    std::string termen_;
    std::uint64_t versiuneTermen_ = 0;
};

// The tab's own texts.
inline constexpr char kTitluStatieNoua[] = "Stație nouă";
inline constexpr char kTitluStatieEditata[] = "Editează stația";
inline constexpr char kFaraStatii[] =
    "Fără stații, toate bonurile merg la imprimanta de bucătărie din Setări.";
inline constexpr char kTitluTermen[] = "Bonuri întârziate";
inline constexpr char kEtichetaTermen[] = "Bonuri netipărite după (minute)";
inline constexpr char kExplicatieTermen[] =
    "Un bon care așteaptă mai mult nu mai pleacă singur: îl trimite cineva din nou.";
inline constexpr char kTermenInvalid[] = "Limita e un număr întreg de minute, între 1 și 240.";
inline constexpr char kTermenSalvat[] = "Limita bonurilor a fost salvată.";
inline constexpr int kTermenMaxim = 240;

}  // namespace velmora
