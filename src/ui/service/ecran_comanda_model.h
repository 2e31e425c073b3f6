#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/bucatarie/bon_bucatarie.h"
#include "domain/catalog/rand_categorie.h"
#include "domain/catalog/rand_masa.h"
#include "domain/catalog/rand_produs.h"
#include "domain/comenzi/linie_comanda.h"
#include "domain/comenzi/plata.h"
#include "ui/service/panou_anulare.h"
#include "ui/service/panou_nota.h"
#include "ui/shell/executor.h"

namespace velmora {

// The order screen of one table, without any toolkit: its state, the rules that enable its
// controls, and its actions. Order-book work and payments run one after another on the screen's
// serial lane; kitchen tickets and bills print on a lane of their own, so taps go on meanwhile.
class EcranComandaModel {
  public:
    // Starts opening the table's order at once.
    EcranComandaModel(Executor& executor, RandMasa masa, std::vector<RandMasa> mese,
                      std::vector<RandCategorie> categorii, std::vector<RandProdus> produse,
                      std::function<void()> onInapoi);
    ~EcranComandaModel();
    EcranComandaModel(const EcranComandaModel&) = delete;
    EcranComandaModel& operator=(const EcranComandaModel&) = delete;

    // Called after every change of the state below.
    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }

    // Replaces the shared lists with a newer load's, keeping the chosen category when it is
    // still there.
    void setListe(std::vector<RandMasa> mese, std::vector<RandCategorie> categorii,
                  std::vector<RandProdus> produse);

    const RandMasa& masa() const { return masa_; }
    const std::vector<RandCategorie>& categorii() const { return categorii_; }
    std::optional<std::int64_t> categorieCurenta() const { return categorieCurenta_; }
    std::vector<RandProdus> produseAfisate() const;
    std::optional<std::int64_t> comandaId() const { return comandaId_; }
    const std::vector<LinieComanda>& linii() const { return linii_; }
    bool optiuniPlata() const { return optiuniPlata_; }
    // The receipt's file is gone and only a person can say whether the register printed it.
    bool intrebareBon() const { return intrebareBon_; }
    const std::string& eroare() const { return eroare_; }
    bool ocupat() const { return ocupat_; }
    bool panouMutare() const { return panouMutare_; }
    // The reason panel of a piece the kitchen already had, while it is open (login on).
    PanouAnulare* panouAnulare() const { return anulare_.get(); }
    // The note panel of a line, while it is open.
    PanouNota* panouNota() const { return nota_.get(); }
    // The order's kitchen tickets, newest first, as last read.
    const std::vector<BonBucatarie>& bonuri() const { return bonuri_; }
    // One row per ticket still on its way or waiting for a person, else the newest one's:
    // "Bucătărie: Eșuat — <the printer's word>".
    std::vector<std::string> stareBonuri() const;
    // The tables offered by the move panel: free at the last overview load, not this one.
    std::vector<RandMasa> meseLibere() const;

    std::int64_t total() const;
    std::int64_t bucatiDeTrimis() const;
    std::string etichetaBucatarie() const;
    bool poateTipariNota() const { return !linii_.empty() && !ocupat_; }
    bool poateMuta() const { return !linii_.empty(); }
    bool poateTrimite() const { return bucatiDeTrimis() > 0 && !ocupat_; }
    bool poateIncasa() const { return !linii_.empty(); }

    void alegeCategorie(std::int64_t categorieId);
    void apasaProdus(const RandProdus& produs);
    void apasaMinus(const LinieComanda& linie);
    void trimiteLaBucatarie();
    void tiparesteNota();
    void arataMutare();
    void ascundeMutare();
    void mutaLa(const RandMasa& tinta);
    void arataPlata();
    void ascundePlata();
    void incaseaza(const std::string& modPlata);
    // The answer to the question of intrebareBon().
    void raspundeBon(bool tiparit);
    void inapoi();

    // The reason panel: its choices, "Scoate" and "Renunță".
    void alegeMotiv(const std::string& motiv);
    void alegeAprobator(std::int64_t id);
    void apasaCifraAprobare(char cifra);
    void stergeCifraAprobare();
    void confirmaAnularea();
    void renuntaAnulare();

    // The note panel: open it for a line, pick or type, save, remove, close.
    void deschideNota(const LinieComanda& linie);
    void scrieNota(const std::string& text);
    void salveazaNota();
    void stergeNota();
    void renuntaNota();
    // Reads the order's lines and tickets again: a ticket changed state (the print worker).
    void bonuriSchimbate();

  private:
    void deschideAnularea(const LinieComanda& linie);
    // False once a payment or a leave has begun: later taps would change an order on its way
    // out, so they are ignored.
    bool primesteAtingeri() const;
    void schimbat();
    void pleaca();
    void aratLinii(std::vector<LinieComanda> linii);
    void reciteste(std::function<void()> dupa = {});
    void recitesteBonuri();
    void trimiteNota(std::string text);
    void dupaPlata(Outcome<Incasare> rezultat);
    // Shows a failed tap's message; the read back that follows it keeps that message.
    void arataEroareaScrierii(const Outcome<void>& rezultat);

    RandMasa masa_;
    std::vector<RandMasa> mese_;
    std::vector<RandCategorie> categorii_;
    std::vector<RandProdus> produse_;
    std::function<void()> onInapoi_;
    std::function<void()> laSchimbare_;

    std::optional<std::int64_t> categorieCurenta_;
    std::optional<std::int64_t> comandaId_;
    std::vector<LinieComanda> linii_;
    bool optiuniPlata_ = false;
    bool intrebareBon_ = false;
    std::string eroare_;
    bool ocupat_ = false;
    bool panouMutare_ = false;

    // Minus taps posted but not yet shown by a read back, by line id: the quantity the screen
    // holds for a line is the one shown less these, so two fast taps on a line of 2 never leave
    // 0 pieces.
    std::map<std::int64_t, std::int64_t> minusInCurs_;
    bool plataInCurs_ = false;                // a payment runs at most once at a time
    bool iesireInCurs_ = false;               // "← Mese" was pressed and is being carried out
    std::optional<std::string> modBonScris_;  // the method of the receipt already written
    bool plecat_ = false;                     // onInapoi was called; nothing more happens
    // The tap whose read back comes next failed: its message (a lost connection, and whether the
    // piece was added) says more than that read's own failure would.
    bool eroareScriere_ = false;

    std::unique_ptr<PanouAnulare> anulare_;
    std::unique_ptr<PanouNota> nota_;
    std::vector<BonBucatarie> bonuri_;
    std::uint64_t anulariDeschise_ = 0;  // tells the lists read for an older panel

    // Last, so they go first: a destroyed screen hears from no job.
    std::unique_ptr<Lane> serial_;
    std::unique_ptr<Lane> tiparire_;
};

}  // namespace velmora
