#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/copii/copii_siguranta.h"
#include "ui/shell/executor.h"

namespace velmora {

// The copies tab: the database copies as last listed, the one chosen for a restore, the message
// line and one phase from which every button's state follows. Listing and restoring run on the
// panel's one lane, so a restore never overlaps a listing.
class PanouCopii {
  public:
    enum class Faza {
        seIncarca,      // a listing is on its way
        lista,          // the copies are shown; each can be restored
        listaEsuata,    // the folder could not be read: its reason instead of a list
        postgresql,     // the shared database: the server's dumps, no list
        confirmare,     // a copy was chosen: restore it or give up
        seRestaureaza,  // the restore runs: every button waits
    };

    explicit PanouCopii(Executor& executor);

    void setLaSchimbare(std::function<void()> callback) { laSchimbare_ = std::move(callback); }
    // Called after a copy was put in place of the database, for the screens that keep its data.
    void setLaRestaurare(std::function<void()> callback) { laRestaurare_ = std::move(callback); }

    void incarca();  // the tab was shown: list the copies
    // The row's "Restaurează": chooses that copy and asks for confirmation.
    void cereRestaurarea(const std::string& cale);
    void confirma();
    void renunta();

    Faza faza() const { return faza_; }
    const std::vector<CopieSiguranta>& copii() const { return copii_; }
    // Grows whenever the list is replaced, so the view redraws it only then.
    std::uint64_t versiuneLista() const { return versiuneLista_; }
    const CopieSiguranta* aleasa() const;
    const std::optional<std::string>& mesaj() const { return mesaj_; }

    // What each button may do in the phase.
    bool randuriActive() const { return faza_ == Faza::lista; }
    bool confirmareVizibila() const {
        return faza_ == Faza::confirmare || faza_ == Faza::seRestaureaza;
    }
    bool confirmareActiva() const { return faza_ == Faza::confirmare; }

    // The texts of the panel, each in one place.
    // Above the list: what the copies are, or on PostgreSQL where they are; none while the
    // first listing is on its way.
    std::optional<std::string> explicatie() const;
    // In place of the list: that there is none yet, or why it could not be read.
    std::optional<std::string> inLoculListei() const;
    std::string titluConfirmare() const;
    std::string textConfirmare() const;
    std::string textButonConfirma() const;

    // A row's cells and what a screen reader says for it.
    static std::string textData(const std::string& luataLa);  // "18.12.2026 07:30"
    static std::string textFel(CopieSiguranta::Fel fel);
    static std::string textSchema(const CopieSiguranta& copie);
    static std::string textProgram(const CopieSiguranta& copie);
    static std::string textVerificare(const CopieSiguranta& copie);
    static std::string descriere(const CopieSiguranta& copie);

  private:
    struct Listare;
    void listeaza();
    void anunta();

    std::unique_ptr<Lane> lane_;
    std::function<void()> laSchimbare_;
    std::function<void()> laRestaurare_;

    Faza faza_ = Faza::seIncarca;
    bool listataOdata_ = false;  // a listing has answered: the explanation can be shown
    std::vector<CopieSiguranta> copii_;
    std::uint64_t versiuneLista_ = 0;
    std::string aleasa_;
    std::optional<std::string> eroareLista_;
    std::optional<std::string> mesaj_;
};

}  // namespace velmora
