#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/comenzi/incasare.h"
#include "domain/comenzi/linie_comanda.h"
#include "domain/comenzi/mod_plata.h"
#include "domain/comenzi/parti_nota.h"
#include "ui/service/cote_egale.h"
#include "ui/service/plati_suma.h"
#include "ui/shell/executor.h"

namespace velmora {

// Why a tip typed for a part or a share was not taken.
inline constexpr const char* kBacsisGresit = "Bacșiș invalid. Exemplu: 5,00";

// The button a method is chosen with: "Numerar", "Card".
constexpr const char* etichetaModPlata(ModPlata mod) {
    return mod == ModPlata::Card ? "Card" : "Numerar";
}

// A part of the bill, or a share of it, as the screen names it: "Partea 2".
inline std::string numeParte(std::int64_t numar) {
    return "Partea " + std::to_string(numar);
}

// The split-bill screen of one open order, without any toolkit: the bill divided by pieces into
// parts, each cashed on its own receipt; or cashed on one receipt in equal shares or in amounts.
// Its work runs on the lane it is given (the order screen's serial lane, so it comes after every
// tap made there and a leave waits for it); answers reach it only while it lives. What a tap may
// do follows from its phase and its mode.
class ImpartireNotaModel {
  public:
    // Where the screen is in its life. The division changes and money is cashed only while Activ.
    enum class Faza {
        Incarcare,     // the lines and parts are being read for the first time
        Activ,         // the waiter divides and cashes
        Incasare,      // a part's payment, or the one receipt of the shares, runs
        IntrebareBon,  // that receipt's file is gone: a person says whether the register printed it
        RaspunsBon,    // that answer is being carried out
        Eroare,        // the first read failed: only Renunță
        Inchisa,       // the last payment closed the order; onInapoi was called
    };
    // How the bill is divided.
    enum class Mod {
        PeProduse,  // parts holding pieces of the lines, each with its own receipt
        Egal,       // N equal shares on one receipt of the whole order
        Suma,       // amounts typed one after another, on one receipt of the whole order
    };

    // Starts reading the order's lines and parts at once. `onRenunta` goes back to the order
    // screen, `onInapoi` to the tables once the order closed; the owner may destroy this model
    // from inside either.
    ImpartireNotaModel(Lane& lane, std::int64_t comandaId, std::string numeMasa,
                       std::function<void()> onRenunta, std::function<void()> onInapoi);
    ~ImpartireNotaModel();
    ImpartireNotaModel(const ImpartireNotaModel&) = delete;
    ImpartireNotaModel& operator=(const ImpartireNotaModel&) = delete;

    // Called after every change of the state below.
    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }

    Faza faza() const { return faza_; }
    Mod mod() const { return mod_; }
    const std::string& eroare() const { return eroare_; }
    const std::vector<LinieComanda>& linii() const { return linii_; }
    std::int64_t total() const { return totalComanda(linii_); }
    // A part being cashed or paid: the order can then be paid only part by part.
    bool areParteFixata() const;
    // The question of a receipt stands while it is asked and answered.
    bool intrebareBonVizibila() const {
        return faza_ == Faza::IntrebareBon || faza_ == Faza::RaspunsBon;
    }
    // "Partea 2: Bonul fiscal a fost tipărit de casa de marcat?" (no part for the whole order's).
    std::string intrebareBon() const;

    // Pe produse. The parts by number, at least two (not stored until the first change), and the
    // part the pieces tapped go to (0: none left to change).
    const std::vector<ParteNota>& parti() const { return parti_; }
    const ParteNota* parte(std::int64_t numar) const;
    std::int64_t parteAleasa() const { return parteAleasa_; }
    // The pieces of `linie` in no part, as the screen holds them.
    std::int64_t neimpartite(const LinieComanda& linie) const;
    std::int64_t totalNeimpartit() const;
    // The pieces of a line at `din` (0: the undivided ones) a tap there moves: to the chosen
    // part, or back to the undivided ones from the chosen part itself.
    std::int64_t bucatiLa(std::int64_t din, std::int64_t linieId) const;
    std::int64_t destinatie(std::int64_t din) const {
        return din == parteAleasa_ ? 0 : parteAleasa_;
    }
    // "Plătită — Card", "Se încasează — Numerar"; empty for a part that still changes.
    std::string stareParte(const ParteNota& parte) const;
    // What a tap on a piece at `din` does: "În partea 2", "Înapoi la neîmpărțite".
    std::string ceFaceAtingerea(std::int64_t din) const;

    // Egal and Suma.
    const CoteEgale& cote() const { return cote_; }
    const PlatiSuma& plati() const { return plati_; }
    std::int64_t rest() const { return plati_.rest(total()); }

    // What a tap may do now.
    bool poateAlegeMod(Mod mod) const;
    bool poateRenunta() const;
    bool poateAlegeParte(std::int64_t numar) const;
    bool poateAtingeBucata(std::int64_t din, std::int64_t linieId) const;
    bool poateScadeaParti() const;
    bool poateCresteParti() const;
    bool poateSchimbaParte(std::int64_t numar) const;  // its tip
    // Numerar and Card of a part: disabled from the first tap until its answer, so a second
    // tap never runs a second payment. A part whose receipt is recorded but which is not paid
    // (its closing failed, or another terminal is cashing it) is cashed again by its method only.
    bool poateIncasaParte(std::int64_t numar, ModPlata mod) const;
    bool poateSchimbaCote() const { return activIn(Mod::Egal); }
    bool poateScadeaCote() const { return activIn(Mod::Egal) && cote_.poateScadea(); }
    bool poateCresteCote() const { return activIn(Mod::Egal) && cote_.poateCreste(); }
    bool poateIncasaEgal() const;
    // The keypad types while something is left to pay.
    bool poateTasta(char tasta) const {
        return activIn(Mod::Suma) && rest() > 0 && plati_.poateTasta(tasta);
    }
    bool poateStergeCifra() const { return activIn(Mod::Suma) && plati_.poateSterge(); }
    bool poateSchimbaPlati() const { return activIn(Mod::Suma); }
    bool poatePuneRestul() const { return activIn(Mod::Suma) && rest() > 0; }
    bool poateAdaugaPlata() const { return activIn(Mod::Suma) && plati_.poateAdauga(total()); }
    bool poateIncasaSumele() const;
    // "Da" and "Nu" of the question of the receipt, until one of them is chosen.
    bool poateRaspundeBon() const { return faza_ == Faza::IntrebareBon; }

    void alegeMod(Mod mod);
    void renunta();

    void alegeParte(std::int64_t numar);
    // One piece of the line at `din`, or `toata` its pieces there, to destinatie(din).
    void atingeBucata(std::int64_t din, std::int64_t linieId, bool toata = false);
    void scadeParti();
    void cresteParti();
    void scrieBacsisParte(std::int64_t numar, const std::string& text);
    void incaseazaPartea(std::int64_t numar, ModPlata mod);

    void scadeCote();
    void cresteCote();
    void alegeModCota(int cota, ModPlata mod);
    void scrieBacsisCota(int cota, const std::string& text);
    void incaseazaEgal();

    void tasteaza(char tasta);
    void stergeCifra();
    void alegeModSuma(ModPlata mod);
    void puneRestul();
    void adaugaPlata();
    void scoatePlata(std::size_t plata);
    void incaseazaSumele();

    // The answer to the question of the receipt (IntrebareBon).
    void raspundeBon(bool tiparit);

  private:
    struct Citire {
        std::vector<LinieComanda> linii;
        std::vector<ParteNota> parti;
    };

    bool activIn(Mod mod) const { return faza_ == Faza::Activ && mod_ == mod; }
    // Runs `work` on the lane; `done` hears its outcome only while this model lives.
    template <typename T, typename Work, typename Done>
    void ruleaza(Work work, Done done);
    void reciteste();
    void primeste(Outcome<Citire> citire, std::uint64_t cerere);
    // A change of the division: the parts shown are stored first if they are not yet.
    void scrie(std::function<void(std::int64_t)> lucrare);
    void mutaLocal(std::int64_t linieId, std::int64_t din, std::int64_t in, std::int64_t bucati);
    void alegePrimaLibera();
    // Whether every piece is in a paid part: the order closed with the last of them.
    bool totulPlatit() const;
    // The whole order on one receipt, paid by `plan`.
    void incaseazaComanda(std::vector<PlataBon> plan);
    // `tinta`: the part paid (0 for the whole order); `revenire`, the phase a fault leaves.
    void dupaPlata(Outcome<Incasare> rezultat, std::int64_t tinta, Faza revenire);
    std::optional<std::string> modBonScris(std::int64_t tinta) const;
    void schimbat();
    void inchide();

    Lane& lane_;
    std::int64_t comandaId_;
    std::string numeMasa_;
    std::function<void()> onRenunta_;
    std::function<void()> onInapoi_;
    std::function<void()> laSchimbare_;

    Faza faza_ = Faza::Incarcare;
    Mod mod_ = Mod::PeProduse;
    std::string eroare_;
    std::vector<LinieComanda> linii_;
    std::vector<ParteNota> parti_;
    bool partiSalvate_ = false;  // the parts shown are rows of the database
    std::int64_t parteAleasa_ = 0;
    CoteEgale cote_;
    PlatiSuma plati_;
    // Which receipt the question is about: a part's number, 0 for the whole order's.
    std::int64_t tintaIntrebare_ = 0;
    // The method of each receipt this screen wrote, by part (0 for the whole order), for the
    // next attempt after a failed closing.
    std::map<std::int64_t, std::string> modBonScris_;
    // Reads asked for: only the latest one's answer is shown, so a read that ran between two
    // quick taps never shows the first without the second.
    std::uint64_t citiri_ = 0;
    // Held by every answer on its way: an answer arriving after the model is gone finds it
    // expired and is dropped.
    std::shared_ptr<char> viu_ = std::make_shared<char>();
};

}  // namespace velmora
