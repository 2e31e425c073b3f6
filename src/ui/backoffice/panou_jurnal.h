#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/jurnal/citeste_jurnal.h"
#include "domain/personal/personal.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// The "Jurnal" tab: one page of the audit log, newest first, its three filters (a day, a
// person, an action) and the way back and forth between pages. Read only.
class PanouJurnal : public ListaCuFormular<PaginaJurnal> {
  public:
    explicit PanouJurnal(Executor& executor);

    void incarca() override;  // the first page, the people and the actions

    // Each change of a filter reads its first page.
    void seteazaZi(std::string zi);  // "YYYY-MM-DD", empty for every day
    void alegePersoana(std::optional<std::int64_t> id);
    void alegeActiune(std::optional<std::string> actiune);
    void maiVechi();  // "Mai vechi →"
    void maiNoi();    // "← Mai noi"

    const std::vector<RandJurnal>& randuri() const { return lista().randuri; }
    bool areMaiVechi() const { return lista().urmatoareaInainteDe.has_value(); }
    bool areMaiNoi() const { return pagini_.size() > 1; }
    // 1 for the newest page.
    std::size_t pagina() const { return pagini_.size(); }
    const FiltruJurnal& filtru() const { return filtru_; }
    const std::vector<RandPersoana>& persoane() const { return persoane_; }
    const std::vector<std::string>& actiuni() const { return actiuni_; }
    // Grows when the people or the actions arrive.
    std::uint64_t versiuneAlegeri() const { return versiuneAlegeri_; }

    // "autentificare · personal #3": what was done, to what.
    static std::string textCe(const RandJurnal& rand);
    // "Ana (aprobat: Bogdan)", "—" for nobody.
    static std::string textCine(const RandJurnal& rand);

  private:
    void citestePagina();

    FiltruJurnal filtru_;
    // The first event of each page shown so far (none: the newest); the last is the current.
    std::vector<std::optional<std::int64_t>> pagini_{std::nullopt};
    std::vector<RandPersoana> persoane_;
    std::vector<std::string> actiuni_;
    std::uint64_t versiuneAlegeri_ = 0;
};

}  // namespace velmora
