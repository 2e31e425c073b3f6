#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/casa/motive_casa.h"
#include "domain/casa/sesiune_casa.h"
#include "ui/service/numarare_casa.h"
#include "ui/shell/executor.h"

namespace velmora {

// The drawer's screen of this terminal, without any toolkit: its session, the float typed to open
// one, money put in or taken out, the X report, the blind count that closes it with its Z, and
// the reports kept. Reads and writes run one after another on the screen's serial lane; prints
// run on a lane of their own, so the screen goes on while the printer answers. What a tap may do
// follows from the phase and the open panel (and, for the print buttons, whether a print runs).
class EcranCasaModel {
  public:
    enum class Faza {
        Citire,      // what this terminal's drawer holds is being read
        Necitita,    // that read failed: its message and "Reîncearcă"
        Inchisa,     // no session open: the float is typed
        Deschidere,  // the opening is on its way
        Deschisa,    // a session is open: its actions
        Lucru,       // money put in or taken out, or an X report, is on its way
        Numarare,    // the blind count is typed; nothing the drawer should hold is known here
        Inchidere,   // "Confirmă" was tapped: the close is on its way
        Incheiata,   // closed: expected, counted and the difference, with the Z
    };
    // The one panel open beside the drawer's state. Opening one closes the one open before.
    enum class Panou {
        Niciunul,  // what the phase shows: the float, the session's hint, the count or the Z
        Intrare,   // money put in: an amount and a reason
        Iesire,    // money taken out: an amount and a reason
        Raport,    // a report on screen: the X just made or one of those kept
        Rapoarte,  // the reports kept on this terminal
    };

    // Starts reading the drawer at once.
    explicit EcranCasaModel(Executor& executor);
    ~EcranCasaModel();
    EcranCasaModel(const EcranCasaModel&) = delete;
    EcranCasaModel& operator=(const EcranCasaModel&) = delete;

    // Called after every change of the state below.
    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }

    Faza faza() const { return faza_; }
    Panou panou() const { return panou_; }
    const std::string& terminal() const { return terminal_; }
    // The open session, and the name of whoever opened it (empty while login is off).
    const std::optional<SesiuneCasa>& sesiune() const { return sesiune_; }
    const std::string& deschisaDe() const { return deschisaDe_; }
    const std::vector<RandMotiv>& motive() const { return motive_; }
    // The amount typed: the float, or the money put in or taken out.
    const std::string& suma() const { return suma_; }
    const std::string& motiv() const { return motiv_; }
    const NumarareCasa& numarare() const { return numarare_; }
    // Grows whenever the fields of a form start afresh, so the view refills them only then.
    std::uint64_t versiuneFormular() const { return versiuneFormular_; }
    // The report of the Raport panel.
    const std::optional<RaportPastrat>& raport() const { return raport_; }
    // The Z of the close just made.
    const std::optional<RaportPastrat>& inchidere() const { return inchidere_; }
    const std::vector<RaportPastrat>& rapoarte() const { return rapoarte_; }
    bool rapoarteCitite() const { return rapoarteCitite_; }
    const std::optional<std::string>& mesaj() const { return mesaj_; }
    bool mesajDeEroare() const { return mesajDeEroare_; }
    bool seTipareste() const { return seTipareste_; }

    // What the person logged in may do here; the domain refuses the rest all the same.
    bool areDreptCasa() const;
    bool areDreptMiscari() const;

    // The actions each phase offers.
    bool poateDeschide() const { return faza_ == Faza::Inchisa && panou_ == Panou::Niciunul; }
    bool poateAlegeDeschiderea() const {
        return faza_ == Faza::Inchisa || faza_ == Faza::Incheiata;
    }
    bool poateMisca() const { return faza_ == Faza::Deschisa && areDreptMiscari(); }
    bool poateInregistra() const {
        return faza_ == Faza::Deschisa && (panou_ == Panou::Intrare || panou_ == Panou::Iesire);
    }
    bool poateFaceX() const { return faza_ == Faza::Deschisa; }
    bool poateInchide() const { return faza_ == Faza::Deschisa; }
    bool poateConfirma() const { return faza_ == Faza::Numarare; }
    bool poateVedeaRapoarte() const {
        return faza_ == Faza::Inchisa || faza_ == Faza::Deschisa || faza_ == Faza::Incheiata;
    }
    // The keypad types while its amount is open for typing.
    bool tasteaza() const { return poateDeschide() || poateInregistra(); }
    bool poateTipari() const { return !seTipareste_ && raportDeTiparit() != nullptr; }

    void incarca();
    // "Deschide casa" in the menu: the float's form again (after a close, a new session).
    void alegeDeschiderea();
    void alegeIntrare();
    void alegeIesire();
    void alegeRapoarte();
    // A kept report on screen, from the list.
    void arataRaport(std::int64_t id);
    // Closes the panel open.
    void inchidePanoul();

    void apasaCifra(char cifra);
    void stergeCifra();
    void seteazaSuma(std::string text);
    void alegeMotiv(const std::string& motiv);

    void deschide();
    void inregistreaza();
    void raportX();

    void incepeInchiderea();
    void renuntaInchiderea();
    void seteazaPeBancnote(bool peBancnote);
    void seteazaNumerar(std::string text);
    void seteazaBucati(std::int64_t valoareBani, std::string text);
    void seteazaCard(std::string text);
    void confirmaInchiderea();

    // Prints the report on screen (the Raport panel's, or the Z of the close), or a kept one
    // again: the bytes kept with it.
    void tipareste();
    void tiparesteDinNou(std::int64_t id);

  private:
    struct Stare {
        std::optional<SesiuneCasa> sesiune;
        std::string deschisaDe;
        std::vector<RandMotiv> motive;
    };
    static Stare citesteStarea();

    const RaportPastrat* raportDeTiparit() const;
    // Reads the drawer again; the message shown stays (it tells why the read was needed).
    void citeste();
    void aplica(Stare stare);
    void cautaZ(std::int64_t sesiuneId);
    void arataInchiderea(RaportPastrat z);
    void deschidePanou(Panou panou);
    void arataEroarea(std::string eroare);
    void arataInformatia(std::string text);
    void tipareste(RaportPastrat raport);
    void schimbat();

    std::string terminal_;
    std::function<void()> laSchimbare_;
    Faza faza_ = Faza::Citire;
    Panou panou_ = Panou::Niciunul;
    std::optional<SesiuneCasa> sesiune_;
    std::string deschisaDe_;
    std::vector<RandMotiv> motive_;
    std::string suma_;
    std::string motiv_;
    NumarareCasa numarare_;
    std::uint64_t versiuneFormular_ = 0;
    std::optional<RaportPastrat> raport_;
    std::optional<RaportPastrat> inchidere_;
    std::vector<RaportPastrat> rapoarte_;
    bool rapoarteCitite_ = false;
    std::optional<std::string> mesaj_;
    bool mesajDeEroare_ = false;
    // Not part of the phase: a report prints beside whatever the screen does, so it is a fact
    // of its own that only the print buttons follow.
    bool seTipareste_ = false;

    // Last, so they go first: a destroyed screen hears from no job.
    std::unique_ptr<Lane> serial_;
    std::unique_ptr<Lane> tiparire_;
};

}  // namespace velmora
