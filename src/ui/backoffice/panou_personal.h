#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/personal/personal.h"
#include "ui/shell/lista_cu_formular.h"

namespace velmora {

// The "Personal" tab: the staff as last read, the person form (a new person with a PIN, or a
// name and role with an optional new PIN), the idle time and the form that turns login off with
// an administrator's PIN. A PIN stays in the form only until it is written, and is wiped then.
class PanouPersonal : public ListaCuFormular<std::vector<RandPersoana>> {
  public:
    struct FormularPersoana {
        std::optional<std::int64_t> id;  // none for a new person
        std::string nume;
        std::string rol;
        std::string pin;  // required for a new person; empty keeps an existing one's
    };
    struct FormularOprire {
        std::optional<std::int64_t> administrator;
        std::string pin;
    };

    explicit PanouPersonal(Executor& executor);
    ~PanouPersonal() override;

    void incarca() override;  // the staff, the idle time and whether login is on

    void adauga();
    void editeaza(std::int64_t id);
    void seteazaNume(std::string nume);
    void seteazaRol(std::string rol);
    void seteazaPin(std::string pin);
    void salveaza();
    void renunta();
    void comuta(std::int64_t id);  // the row's activate/deactivate toggle

    void seteazaInactivitate(std::string secunde);
    void salveazaInactivitate();

    void pornire();  // "Pornește autentificarea", while login is off and there is staff
    void oprire();   // "Oprește autentificarea": opens its form
    void alegeAdministrator(std::int64_t id);
    void seteazaPinOprire(std::string pin);
    void confirmaOprirea();
    void renuntaOprire();

    const std::vector<RandPersoana>& persoane() const { return lista(); }
    const std::optional<FormularPersoana>& formular() const { return persoana_.continut(); }
    std::uint64_t versiuneFormular() const { return persoana_.versiune(); }
    std::string titluFormular() const;
    // The first person of the restaurant: the role is fixed to administrator.
    bool primaPersoana() const { return lista().empty(); }
    const std::optional<FormularOprire>& formularOprire() const { return oprire_.continut(); }
    std::uint64_t versiuneOprire() const { return oprire_.versiune(); }
    std::vector<RandPersoana> administratori() const;
    bool autentificareActiva() const { return autentificare_; }
    const std::string& inactivitate() const { return inactivitate_; }
    std::uint64_t versiuneSetari() const { return versiuneSetari_; }

    // "Blocat până la 14:35" while a lock holds at `acum` ("YYYY-MM-DD HH:MM:SS"); empty
    // otherwise.
    static std::string textBlocat(const RandPersoana& persoana, const std::string& acum);

    // Called on the GUI thread when login turned on or off here, so the shell asks again.
    void setLaAutentificare(std::function<void()> callback) {
        laAutentificare_ = std::move(callback);
    }

  private:
    void citesteSetarile();

    FormularPanou<FormularPersoana> persoana_;
    FormularPanou<FormularOprire> oprire_;
    bool autentificare_ = false;
    std::string inactivitate_;
    std::uint64_t versiuneSetari_ = 0;
    std::function<void()> laAutentificare_;
};

}  // namespace velmora
