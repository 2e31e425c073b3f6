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
#include "domain/comenzi/mod_plata.h"
#include "domain/comenzi/plata.h"
#include "ui/service/impartire_nota_model.h"
#include "ui/service/panou_anulare.h"
#include "ui/service/panou_mutare_bucati.h"
#include "ui/service/panou_nota.h"
#include "ui/shell/executor.h"

namespace velmora {

// The order screen of one table, without any toolkit: its state, the rules that enable its
// controls, and its actions. Order-book work and payments run one after another on the screen's
// serial lane; kitchen tickets and bills print on a lane of their own, so taps go on meanwhile.
// What a tap may do follows from the screen's phase and its open panel (and, for the two print
// buttons, whether a print is on its way).
class EcranComandaModel {
  public:
    // Where the screen is in its life. Taps change the order only while Activ or IntrebareBon.
    enum class Faza {
        Deschidere,    // the order id has not arrived (or its opening failed)
        Activ,         // the order is taken
        Incasare,      // a payment chosen with Numerar or Card runs
        IntrebareBon,  // the receipt's file is gone: a person says whether the register printed it
        RaspunsBon,    // that answer is being carried out
        Iesire,        // "← Mese" is being carried out
        Plecat,        // onInapoi was called; nothing more happens
    };
    // The one panel open over the screen. Opening one closes the one open before.
    enum class Panou {
        Niciunul,
        OptiuniPlata,  // Numerar, Card and Renunță in place of "Încasează"
        Mutare,        // the free tables in place of the secondary actions
        Anulare,       // the reason for a piece the kitchen had, in place of the products
        Nota,          // a line's note for the kitchen, in place of the products
        Impartire,     // the split bill, in place of the products and the bill
        MutareBucati,  // pieces chosen for another table, or its order brought here, in place of
                       // the products
    };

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
    Faza faza() const { return faza_; }
    Panou panouDeschis() const { return panou_; }
    // The question of the receipt stands in place of "Încasează" while it is asked and answered.
    bool intrebareBonVizibila() const {
        return faza_ == Faza::IntrebareBon || faza_ == Faza::RaspunsBon;
    }
    const std::string& eroare() const { return eroare_; }
    // A kitchen ticket or a bill is on its way.
    bool ocupat() const { return ocupat_; }
    // The reason panel of a piece the kitchen already had, while it is open (login on).
    PanouAnulare* panouAnulare() const { return anulare_.get(); }
    // The note panel of a line, while it is open.
    PanouNota* panouNota() const { return nota_.get(); }
    // The split bill, while it is open.
    ImpartireNotaModel* impartire() const { return impartire_.get(); }
    // The pieces chosen to move, while "Mută produse" is open.
    const PanouMutareBucati* mutareBucati() const { return mutareBucati_.get(); }
    // The order's kitchen tickets, newest first, as last read.
    const std::vector<BonBucatarie>& bonuri() const { return bonuri_; }
    // One row per ticket still on its way or waiting for a person, else the newest one's:
    // "Bucătărie: Eșuat — <the printer's word>".
    std::vector<std::string> stareBonuri() const;
    // The tables offered by the move panel: free at the last overview load, not this one.
    std::vector<RandMasa> meseLibere() const;
    // The tables "Mută produse" offers, free or taken: every one but this, as last read.
    std::vector<RandMasa> alteMese() const;

    std::int64_t total() const;
    std::int64_t bucatiDeTrimis() const;
    std::string etichetaBucatarie() const;
    // A bill changes nothing, so it may print while a payment runs or the question is asked.
    bool poateTipariNota() const;
    bool poateMuta() const { return schimbaComanda() && !linii_.empty(); }
    // "Mută produse" opens its panel on the same terms as "Mută masa".
    bool poateMutaBucati() const { return poateMuta(); }
    // In that panel: a table takes the chosen pieces, or brings its order here ("Unește"), while
    // the order may change and no move or merge asked before is still on its way.
    bool poateAlegeBucati() const {
        return schimbaComanda() && mutareBucati_ && !mutareBucati_->inLucru();
    }
    bool poateAlegeMasaTinta() const {
        return poateAlegeBucati() && mutareBucati_->totalAlese() > 0;
    }
    bool poateUni() const { return poateAlegeBucati(); }
    // "Împarte nota": the order has lines and nothing is being cashed, asked or left.
    bool poateImparti() const { return faza_ == Faza::Activ && !linii_.empty(); }
    bool poateTrimite() const { return schimbaComanda() && bucatiDeTrimis() > 0 && !ocupat_; }
    // "Încasează": the order has lines and nothing is being cashed, asked or left. Once a part
    // of the bill has its own receipt it opens the split bill, where the rest is paid by parts.
    bool poateIncasa() const { return faza_ == Faza::Activ && !linii_.empty(); }
    // Numerar and Card follow the same rule: disabled from the first choice until its answer,
    // so a second choice never runs a second payment.
    bool poateAlegePlata() const { return poateIncasa(); }
    // "Da" and "Nu" of the question of the receipt, until one of them is chosen.
    bool poateRaspundeBon() const { return faza_ == Faza::IntrebareBon; }

    void alegeCategorie(std::int64_t categorieId);
    void apasaProdus(const RandProdus& produs);
    void apasaMinus(const LinieComanda& linie);
    void trimiteLaBucatarie();
    void tiparesteNota();
    void arataMutare();
    void ascundeMutare();
    void mutaLa(const RandMasa& tinta);
    // The "Mută produse" panel: its choices by line, then a table for them, or one to merge.
    void arataMutareBucati();
    void ascundeMutareBucati();
    void alegeBucata(const LinieComanda& linie);
    void alegeLinia(const LinieComanda& linie);
    void scoateBucata(const LinieComanda& linie);
    void mutaBucatiLa(const RandMasa& tinta);
    void unesteCu(const RandMasa& sursa);
    void arataPlata();
    void ascundePlata();
    void arataImpartire();
    void incaseaza(ModPlata modPlata);
    // The answer to the question of the receipt (IntrebareBon).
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
    // Whether a part of the order's bill has its own receipt (run on the lane).
    static bool areParteFixata(std::int64_t comandaId);
    // Whether taps may change the order: not before it is known, nor once a payment or a leave
    // has begun, when they would change an order on its way out.
    bool schimbaComanda() const { return faza_ == Faza::Activ || faza_ == Faza::IntrebareBon; }
    // Runs a move or a merge of the pieces panel, then reads back what it changed.
    void lucreazaInMutare(std::function<void()> lucrare);
    // The overview's tables once more, so a table just filled shows as taken (a failed read
    // keeps the old ones: the move itself checks the table).
    void recitesteMese();
    // Opens `panou` in place of the one open (Niciunul closes it), dropping the data of a reason
    // or note panel that closes; returns the number of the opening, which tells the answers
    // meant for a panel closed since.
    std::uint64_t deschidePanou(Panou panou);
    void inchidePanou(Panou panou);
    void schimbat();
    void pleaca();
    void aratLinii(std::vector<LinieComanda> linii);
    void reciteste(std::function<void()> dupa = {});
    void recitesteBonuri();
    void trimiteNota(std::string text);
    // `revenire`: the phase a failure of the attempt leaves the screen in.
    void dupaPlata(Outcome<Incasare> rezultat, Faza revenire);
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
    Faza faza_ = Faza::Deschidere;
    Panou panou_ = Panou::Niciunul;
    std::string eroare_;
    // Not part of the phase: a print runs beside whatever the screen does (a bill may print
    // while a payment runs), so it is a fact of its own that only the two print buttons follow.
    bool ocupat_ = false;

    // Minus taps posted but not yet shown by a read back, by line id: the quantity the screen
    // holds for a line is the one shown less these, so two fast taps on a line of 2 never leave
    // 0 pieces.
    std::map<std::int64_t, std::int64_t> minusInCurs_;
    std::optional<std::string> modBonScris_;  // the method of the receipt already written
    // The tap whose read back comes next failed: its message (a lost connection, and whether the
    // piece was added) says more than that read's own failure would.
    bool eroareScriere_ = false;

    std::unique_ptr<PanouAnulare> anulare_;
    std::unique_ptr<PanouNota> nota_;
    std::unique_ptr<ImpartireNotaModel> impartire_;
    std::unique_ptr<PanouMutareBucati> mutareBucati_;
    // A part of the bill is being cashed or is paid on its own receipt, as last known: the whole
    // order can no longer be paid at once.
    bool parteFixata_ = false;
    std::vector<BonBucatarie> bonuri_;
    std::uint64_t panouriDeschise_ = 0;  // counts the openings of panels: see deschidePanou

    // Last, so they go first: a destroyed screen hears from no job.
    std::unique_ptr<Lane> serial_;
    std::unique_ptr<Lane> tiparire_;
};

}  // namespace velmora
