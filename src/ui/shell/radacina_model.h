#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/catalog/rand_categorie.h"
#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"
#include "ui/shell/executor.h"

namespace velmora {

// The root of the interface: which screen is shown, the chosen table, the three shared lists
// (tables overview, active categories, active products) and the text of the last failed load.
// Toolkit-free; the view listens through setLaSchimbare.
class RadacinaModel {
  public:
    enum class Ecran { Mese, Admin, Gestiune, Rapoarte };

    // The three queries of a load; the application uses citesteMese, categoriiActive and
    // produseActive. Apart from them, whether the drawer is kept in sessions, read each time the
    // back office opens (sesiuniCasaPornite; without it, never read and off).
    struct Surse {
        std::function<std::vector<RandMasa>()> mese;
        std::function<std::vector<RandCategorie>()> categorii;
        std::function<std::vector<RandProdus>()> produse;
        std::function<bool()> sesiuniCasa = {};
    };
    static Surse surseBazaDeDate();

    explicit RadacinaModel(Executor& executor, Surse surse = surseBazaDeDate());
    ~RadacinaModel();
    RadacinaModel(const RadacinaModel&) = delete;
    RadacinaModel& operator=(const RadacinaModel&) = delete;

    // Called after every change of what the model holds.
    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }

    Ecran ecran() const { return ecran_; }
    const std::optional<RandMasa>& masaAleasa() const { return masaAleasa_; }
    const std::vector<RandMasa>& mese() const { return mese_; }
    const std::vector<RandCategorie>& categorii() const { return categorii_; }
    const std::vector<RandProdus>& produse() const { return produse_; }
    const std::optional<std::string>& eroare() const { return eroare_; }
    // How many loads have replaced the lists so far: tells a screen built on older lists.
    std::uint64_t listeAplicate() const { return listeAplicate_; }
    // Whether the drawer is kept in sessions, as read when the back office last opened; off
    // until read, and when it could not be read.
    bool sesiuniCasa() const { return sesiuniCasa_; }

    // Sends the three queries at once. When all three answered the lists are replaced and the
    // error cleared; at the first failure the error text becomes its message and no list is
    // replaced; answers after that failure, and answers of a load superseded by a newer one,
    // are ignored.
    void incarcaListe();
    // Reads the tables overview again, for changes other terminals made: when it differs from
    // the one held, it replaces it. Nothing happens while a load or another refresh is on its
    // way. A failed refresh sets the error text as a failed load does (the lists stay as they
    // were), so a server's loss shows on the tables screen.
    void reimprospateazaMese();

    void onSelect(const RandMasa& masa);
    void onAdmin();
    void onGestiune();
    void onRapoarte();
    // Back to the tables: no chosen table, and the lists are loaded again.
    void onInapoi();

  private:
    struct Incarcare;
    template <typename T>
    void primeste(std::uint64_t numar, Outcome<T> outcome, std::optional<T> Incarcare::*loc);
    void aplicaDacaGata();
    void anunta();

    Surse surse_;
    std::unique_ptr<Lane> laneMese_;
    std::unique_ptr<Lane> laneCategorii_;
    std::unique_ptr<Lane> laneProduse_;
    std::unique_ptr<Lane> laneSetari_;

    Ecran ecran_ = Ecran::Mese;
    std::optional<RandMasa> masaAleasa_;
    std::vector<RandMasa> mese_;
    std::vector<RandCategorie> categorii_;
    std::vector<RandProdus> produse_;
    std::optional<std::string> eroare_;

    std::uint64_t ultimaIncarcare_ = 0;
    std::uint64_t listeAplicate_ = 0;
    std::unique_ptr<Incarcare> incarcare_;
    bool reimprospatarePeDrum_ = false;
    bool sesiuniCasa_ = false;
    std::function<void()> laSchimbare_;
};

}  // namespace velmora
