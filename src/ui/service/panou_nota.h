#pragma once

#include <string>
#include <vector>

#include "domain/comenzi/linie_comanda.h"

namespace velmora {

// The panel that gives a line its note for the kitchen: the notes offered for the product's
// category and a text of one's own. The order screen runs the save on its serial lane.
class PanouNota {
  public:
    explicit PanouNota(LinieComanda linie) : linie_(std::move(linie)), text_(linie_.nota) {}

    void primesteAlegeri(std::vector<std::string> alegeri) { alegeri_ = std::move(alegeri); }
    // A choice offered, or what was typed: the note to save.
    void setText(std::string text) { text_ = std::move(text); }
    void setInLucru(bool inLucru) { inLucru_ = inLucru; }
    void setMesaj(std::string mesaj) { mesaj_ = std::move(mesaj); }

    const LinieComanda& linie() const { return linie_; }
    const std::vector<std::string>& alegeri() const { return alegeri_; }
    const std::string& text() const { return text_; }
    bool inLucru() const { return inLucru_; }
    const std::string& mesaj() const { return mesaj_; }
    bool poateSalva() const { return !inLucru_ && text_ != linie_.nota; }
    bool poateSterge() const { return !inLucru_ && !linie_.nota.empty(); }
    // "Notă pentru Pizza Margherita".
    std::string titlu() const { return "Notă pentru " + linie_.nume_produs; }

  private:
    LinieComanda linie_;
    std::vector<std::string> alegeri_;
    std::string text_;
    bool inLucru_ = false;
    std::string mesaj_;
};

}  // namespace velmora
