/*
 * Holds the state of one table's order screen: the lines, the kitchen tickets, the open panel and
 * the phase. A tap that changes the order checks its guard, queues a job on the lane serial_ and
 * returns; the job's callback changes the state and calls schimbat(). The order of jobs on that
 * lane carries the logic: a write has its reciteste() queued behind it, and the leave from
 * inapoi() runs after everything asked for before it. Two marks sort out late answers: faza_ for
 * payments and leaving, the number in panouriDeschise_ for panels. Every way out ends in pleaca().
 */
#include "ui/service/ecran_comanda_model.h"

#include <utility>

#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/note_predefinite.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/tiparire_comanda.h"
#include "domain/drepturi.h"
#include "domain/sesiune.h"

namespace velmora {

// comandaId_ has a value only once the opening job answers, so whatever dereferences it must come
// after that. If the opening fails, the phase stays Deschidere with the error shown, and inapoi()
// leaves from there at once. The bill prints on a lane of its own, so a slow printer does not hold
// up the jobs on serial_.
EcranComandaModel::EcranComandaModel(Executor& executor, RandMasa masa, std::vector<RandMasa> mese,
                                     std::vector<RandCategorie> categorii,
                                     std::vector<RandProdus> produse,
                                     std::function<void()> onInapoi)
    : masa_(std::move(masa)),
      mese_(std::move(mese)),
      categorii_(std::move(categorii)),
      produse_(std::move(produse)),
      onInapoi_(std::move(onInapoi)),
      serial_(executor.newLane()),
      tiparire_(executor.newLane()) {
    if (!categorii_.empty()) {
        categorieCurenta_ = categorii_.front().id;
    }
    struct Deschisa {
        std::int64_t comandaId;
        std::vector<LinieComanda> linii;
        bool parteFixata;
    };
    std::int64_t masaId = masa_.id;
    runOn<Deschisa>(
        *serial_,
        [masaId] {
            std::int64_t id = deschideComanda(masaId);
            std::vector<LinieComanda> linii = citesteLinii(id);
            return Deschisa{id, std::move(linii), areParteFixata(id)};
        },
        [this](Outcome<Deschisa> rezultat) {
            if (faza_ != Faza::Deschidere) {
                return;  // the screen was left first
            }
            if (!rezultat.ok()) {
                eroare_ = rezultat.error;
                schimbat();
                return;
            }
            comandaId_ = rezultat.value->comandaId;
            parteFixata_ = rezultat.value->parteFixata;
            faza_ = Faza::Activ;
            aratLinii(std::move(rezultat.value->linii));
            recitesteBonuri();
        });
}

EcranComandaModel::~EcranComandaModel() = default;

// False means that no fixed part is known, also when the parts could not be read; a payment then
// meets the real answer, and dupaPlata() sets parteFixata_ if the bill turns out to be split.
bool EcranComandaModel::areParteFixata(std::int64_t comandaId) {
    try {
        for (const ParteNota& parte : citesteParti(comandaId)) {
            if (parte.fixata()) {
                return true;
            }
        }
    } catch (const HostError&) {
        // Someone without the right to cash: the payment refuses them anyway, with its reason.
    }
    return false;
}

std::vector<RandProdus> EcranComandaModel::produseAfisate() const {
    std::vector<RandProdus> afisate;
    if (!categorieCurenta_) {
        return afisate;
    }
    for (const RandProdus& produs : produse_) {
        if (produs.categorie_id == *categorieCurenta_) {
            afisate.push_back(produs);
        }
    }
    return afisate;
}

// The bill may be printed also while a payment runs, but not before the order is open or once it
// is being left. ocupat_ is set by the sending to the kitchen too, so the bill waits for that.
bool EcranComandaModel::poateTipariNota() const {
    const bool ramane = faza_ != Faza::Deschidere && faza_ != Faza::Iesire && faza_ != Faza::Plecat;
    return ramane && !linii_.empty() && !ocupat_;
}

std::int64_t EcranComandaModel::total() const {
    return totalComanda(linii_);
}

// A line of 5 with 3 already at the kitchen counts 2; with another of 2 not yet sent the total is
// 4, and the button says "(4)".
std::int64_t EcranComandaModel::bucatiDeTrimis() const {
    std::int64_t bucati = 0;
    for (const LinieComanda& linie : linii_) {
        bucati += linie.cantitate - linie.laBucatarie();
    }
    return bucati;
}

// The first case that holds wins. Pieces still to send come before any trouble with a ticket: with
// 2 unsent pieces and a ticket that needs a person, the label reads "Trimite la bucătărie (2)".
std::string EcranComandaModel::etichetaBucatarie() const {
    if (ocupat_) {
        return "Se tipărește…";
    }
    if (std::int64_t bucati = bucatiDeTrimis(); bucati > 0) {
        return "Trimite la bucătărie (" + std::to_string(bucati) + ")";
    }
    // Sent only once the kitchen has the paper: a ticket still on its way says so.
    bool laPersoana = false;
    bool peDrum = false;
    for (const BonBucatarie& bon : bonuri_) {
        laPersoana = laPersoana || cerePersoana(bon.stare);
        peDrum = peDrum || bon.stare == StareBon::Asteapta || bon.stare == StareBon::SeTrimite;
    }
    if (laPersoana) {
        return "Bon bucătărie netipărit";
    }
    if (peDrum) {
        return "Se tipărește…";
    }
    if (!linii_.empty()) {
        return "Trimis la bucătărie ✓";
    }
    return "Trimite la bucătărie";
}

void EcranComandaModel::setListe(std::vector<RandMasa> mese, std::vector<RandCategorie> categorii,
                                 std::vector<RandProdus> produse) {
    mese_ = std::move(mese);
    categorii_ = std::move(categorii);
    produse_ = std::move(produse);
    bool categoriaRamane = false;
    for (const RandCategorie& categorie : categorii_) {
        // An empty categorieCurenta_ equals no id, so with none chosen, as with a chosen category
        // that is gone, the first of the new list is taken; an empty list leaves none.
        categoriaRamane = categoriaRamane || categorie.id == categorieCurenta_;
    }
    if (!categoriaRamane) {
        categorieCurenta_.reset();
        if (!categorii_.empty()) {
            categorieCurenta_ = categorii_.front().id;
        }
    }
    schimbat();
}

// Each opening has its number, and a close raises it too because inchidePanou() comes through
// here. A callback compares the number it kept: a panel opened as 4, closed (5) and opened again
// (6) does not receive the lists asked for under 4. The check also keeps such a callback from
// using a panel pointer that was reset here.
std::uint64_t EcranComandaModel::deschidePanou(Panou panou) {
    // Only the open panel holds data; the caller fills in the one it opens.
    anulare_.reset();
    nota_.reset();
    impartire_.reset();
    mutareBucati_.reset();
    panou_ = panou;
    return ++panouriDeschise_;
}

// Closes only the panel named, so a late answer cannot close the one that took its place. It does
// not call schimbat(); the callers see to that.
void EcranComandaModel::inchidePanou(Panou panou) {
    if (panou_ == panou) {
        deschidePanou(Panou::Niciunul);
    }
}

void EcranComandaModel::alegeCategorie(std::int64_t categorieId) {
    categorieCurenta_ = categorieId;
    schimbat();
}

void EcranComandaModel::apasaProdus(const RandProdus& produs) {
    if (!schimbaComanda()) {
        return;
    }
    std::int64_t comandaId = *comandaId_;
    runOn<void>(
        *serial_, [comandaId, produs] { adaugaProdus(comandaId, produs); },
        [this](Outcome<void> rezultat) { arataEroareaScrierii(rezultat); });
    // Queued right behind the write instead of from its callback, so each tap leaves a write and a
    // read in order on the lane and the read already sees the write.
    reciteste();
}

void EcranComandaModel::apasaMinus(const LinieComanda& linie) {
    if (!schimbaComanda()) {
        return;
    }
    // The quantity held is the one shown less the minus taps still on their way.
    LinieComanda tinuta = linie;
    // With 3 shown and two taps on their way, 1 is held: this tap still goes out, and the next one
    // finds 0 and stops. Without the count each quick tap would act on the same shown 3.
    tinuta.cantitate -= minusInCurs_[linie.id];
    if (tinuta.cantitate < 1) {
        return;  // the line is already being deleted
    }
    // While login is on, a piece the kitchen already had comes off only with a reason.
    if (autentificareActiva() && tinuta.cantitate <= tinuta.laBucatarie()) {
        deschideAnularea(tinuta);
        return;
    }
    ++minusInCurs_[linie.id];
    std::int64_t linieId = linie.id;
    runOn<void>(
        *serial_, [tinuta] { scadeLinie(tinuta); },
        [this](Outcome<void> rezultat) { arataEroareaScrierii(rezultat); });
    // The tap counts as held until the lines that show it arrive.
    reciteste([this, linieId] {
        if (--minusInCurs_[linieId] == 0) {
            minusInCurs_.erase(linieId);
        }
    });
}

void EcranComandaModel::deschideAnularea(const LinieComanda& linie) {
    const std::uint64_t numar = deschidePanou(Panou::Anulare);
    anulare_ = std::make_unique<PanouAnulare>(linie, !areDrept(drept::kScoateTrimise));
    // Read now, because the job may run after the panel is closed and cannot look at anulare_.
    const bool cuAprobatori = anulare_->cereAprobare();
    using Liste = std::pair<std::vector<RandMotiv>, std::vector<Aprobator>>;
    runOn<Liste>(
        *serial_,
        [cuAprobatori] {
            return Liste{motiveActive(), cuAprobatori ? aprobatoriPentru(drept::kScoateTrimise)
                                                      : std::vector<Aprobator>{}};
        },
        [this, numar](Outcome<Liste> liste) {
            if (numar != panouriDeschise_) {
                return;
            }
            if (liste.ok()) {
                anulare_->primesteListe(std::move(liste.value->first),
                                        std::move(liste.value->second));
            } else {
                anulare_->setMesaj(liste.error);
            }
            schimbat();
        });
    schimbat();
}

void EcranComandaModel::alegeMotiv(const std::string& motiv) {
    if (anulare_) {
        anulare_->alegeMotiv(motiv);
        schimbat();
    }
}

void EcranComandaModel::alegeAprobator(std::int64_t id) {
    if (anulare_) {
        anulare_->alegeAprobator(id);
        schimbat();
    }
}

void EcranComandaModel::apasaCifraAprobare(char cifra) {
    if (anulare_) {
        anulare_->apasaCifra(cifra);
        schimbat();
    }
}

void EcranComandaModel::stergeCifraAprobare() {
    if (anulare_) {
        anulare_->stergeCifra();
        schimbat();
    }
}

void EcranComandaModel::confirmaAnularea() {
    if (!anulare_ || !anulare_->poateScoate() || !schimbaComanda()) {
        return;
    }
    const std::uint64_t numar = panouriDeschise_;
    // While in work the panel cannot be given up by renuntaAnulare(), so a refusal normally finds
    // it still open to show its reason.
    anulare_->setInLucru(true);
    runOn<void>(*serial_, anulare_->lucrare(), [this, numar](Outcome<void> rezultat) {
        if (numar != panouriDeschise_) {
            // Another panel took its place meanwhile: a refusal still reaches the person.
            if (!rezultat.ok()) {
                eroare_ = rezultat.error;
                schimbat();
            }
            return;
        }
        if (rezultat.ok()) {
            inchidePanou(Panou::Anulare);
        } else {
            // A wrong PIN or a refused approval: the panel stays for another try.
            anulare_->setInLucru(false);
            anulare_->setMesaj(rezultat.error);
        }
        schimbat();
    });
    // Runs after the cancellation on the same lane, whatever its answer, so the lines show what
    // was really kept.
    reciteste();
    schimbat();
}

void EcranComandaModel::renuntaAnulare() {
    if (anulare_ && !anulare_->inLucru()) {
        inchidePanou(Panou::Anulare);
        schimbat();
    }
}

// A read is queued behind the write and may fail for the same cause. The flag keeps that read from
// replacing the write's reason, and reciteste() clears it afterwards.
void EcranComandaModel::arataEroareaScrierii(const Outcome<void>& rezultat) {
    if (!rezultat.ok()) {
        eroare_ = rezultat.error;
        eroareScriere_ = true;
        schimbat();
    }
}

void EcranComandaModel::reciteste(std::function<void()> dupa) {
    std::int64_t comandaId = *comandaId_;
    runOn<std::vector<LinieComanda>>(
        *serial_, [comandaId] { return citesteLinii(comandaId); },
        [this, dupa = std::move(dupa)](Outcome<std::vector<LinieComanda>> rezultat) {
            if (rezultat.ok()) {
                linii_ = std::move(*rezultat.value);
                if (mutareBucati_) {
                    mutareBucati_->potriveste(linii_);
                }
            } else if (!eroareScriere_) {
                eroare_ = rezultat.error;
            }
            eroareScriere_ = false;
            // Called after a failed read too: otherwise a minus tap would count as held for good
            // and ocupat_ would stay set. It runs before schimbat(), so the new lines and the
            // released tap are drawn together.
            if (dupa) {
                dupa();
            }
            schimbat();
        });
}

void EcranComandaModel::trimiteLaBucatarie() {
    if (!poateTrimite()) {
        return;
    }
    ocupat_ = true;
    eroare_.clear();
    // The tickets are kept and the print worker sends them: the screen waits only for the
    // database, and follows each ticket's state afterwards.
    std::int64_t comandaId = *comandaId_;
    runOn<int>(
        *serial_,
        [comandaId, nume = masa_.nume, zona = masa_.zona] {
            return velmora::trimiteLaBucatarie(comandaId, nume, zona);
        },
        [this](Outcome<int> rezultat) {
            if (!rezultat.ok()) {
                eroare_ = rezultat.error;
            }
            // Done after a refusal as well. ocupat_ is let go only when the lines are back, with
            // the tickets read before them; released earlier, the button would offer the old count
            // of pieces again for a moment.
            recitesteBonuri();
            reciteste([this] { ocupat_ = false; });
        });
    schimbat();
}

void EcranComandaModel::recitesteBonuri() {
    if (!comandaId_) {
        return;
    }
    std::int64_t comandaId = *comandaId_;
    runOn<std::vector<BonBucatarie>>(
        *serial_, [comandaId] { return citesteBonuri(comandaId); },
        [this](Outcome<std::vector<BonBucatarie>> rezultat) {
            if (rezultat.ok()) {
                bonuri_ = std::move(*rezultat.value);
            } else if (eroare_.empty()) {
                // Only where no message stands yet, so the reason of a failed send is not covered.
                eroare_ = rezultat.error;
            }
            schimbat();
        });
}

void EcranComandaModel::bonuriSchimbate() {
    // reciteste() dereferences comandaId_, which is empty while the order is being opened; after
    // the leave there is no screen to refresh.
    if (faza_ == Faza::Deschidere || faza_ == Faza::Plecat) {
        return;
    }
    recitesteBonuri();
    reciteste();
}

std::vector<std::string> EcranComandaModel::stareBonuri() const {
    std::vector<std::string> randuri;
    auto rand = [](const BonBucatarie& bon) {
        std::string text = bon.statie_nume + ": " + textStare(bon.stare);
        if (bon.tip != TipBon::Comanda) {
            text = std::string(textTip(bon.tip)) + " " + text;
        }
        if (!bon.mesaj.empty() && bon.stare != StareBon::Tiparit) {
            text += " \u2014 " + bon.mesaj;
        }
        return text;
    };
    // Only tickets still under way get a row; when there are none the first ticket stands in, so
    // an order with tickets gives at least one row.
    for (const BonBucatarie& bon : bonuri_) {
        if (esteInCurs(bon.stare)) {
            randuri.push_back(rand(bon));
        }
    }
    if (randuri.empty() && !bonuri_.empty()) {
        randuri.push_back(rand(bonuri_.front()));
    }
    return randuri;
}

void EcranComandaModel::deschideNota(const LinieComanda& linie) {
    if (!schimbaComanda()) {
        return;
    }
    const std::uint64_t numar = deschidePanou(Panou::Nota);
    nota_ = std::make_unique<PanouNota>(linie);
    // A product no longer in produse_ leaves this empty: the panel then opens without suggestions,
    // and the note can still be typed.
    std::optional<std::int64_t> categorie;
    for (const RandProdus& produs : produse_) {
        if (produs.id == linie.produs_id) {
            categorie = produs.categorie_id;
        }
    }
    if (categorie) {
        runOn<std::vector<std::string>>(
            *serial_, [id = *categorie] { return noteCategoriei(id); },
            [this, numar](Outcome<std::vector<std::string>> alegeri) {
                if (numar != panouriDeschise_) {
                    return;
                }
                if (alegeri.ok()) {
                    nota_->primesteAlegeri(std::move(*alegeri.value));
                } else {
                    nota_->setMesaj(alegeri.error);
                }
                schimbat();
            });
    }
    schimbat();
}

void EcranComandaModel::scrieNota(const std::string& text) {
    if (nota_ && !nota_->inLucru()) {
        nota_->setText(text);
        schimbat();
    }
}

void EcranComandaModel::salveazaNota() {
    if (nota_ && nota_->poateSalva()) {
        trimiteNota(nota_->text());
    }
}

void EcranComandaModel::stergeNota() {
    if (nota_ && nota_->poateSterge()) {
        trimiteNota({});
    }
}

// Saving and deleting both end here, an empty text being the deletion; both have checked that
// nota_ exists. If the order may not change now, the panel stays as it was.
void EcranComandaModel::trimiteNota(std::string text) {
    if (!schimbaComanda()) {
        return;
    }
    nota_->setInLucru(true);
    const std::uint64_t numar = panouriDeschise_;
    runOn<void>(
        *serial_, [linie = nota_->linie(), text = std::move(text)] { seteazaNota(linie, text); },
        [this, numar](Outcome<void> rezultat) {
            if (numar != panouriDeschise_) {
                // Another panel took its place meanwhile: a refusal still reaches the person.
                if (!rezultat.ok()) {
                    eroare_ = rezultat.error;
                }
            } else if (rezultat.ok()) {
                inchidePanou(Panou::Nota);
            } else {
                nota_->setInLucru(false);
                nota_->setMesaj(rezultat.error);
            }
            recitesteBonuri();
            schimbat();
        });
    reciteste();
    schimbat();
}

void EcranComandaModel::renuntaNota() {
    if (nota_ && !nota_->inLucru()) {
        inchidePanou(Panou::Nota);
        schimbat();
    }
}

void EcranComandaModel::tiparesteNota() {
    if (!poateTipariNota()) {
        return;
    }
    ocupat_ = true;
    eroare_.clear();
    // Prints a copy of the lines shown at the tap, so later changes do not touch it. On success
    // and on failure alike the callback clears ocupat_, or no further bill could be printed.
    runOn<void>(
        *tiparire_, [nume = masa_.nume, linii = linii_] { tiparesteNotaDePlata(nume, linii); },
        [this](Outcome<void> rezultat) {
            if (!rezultat.ok()) {
                eroare_ = rezultat.error;
            }
            ocupat_ = false;
            schimbat();
        });
    schimbat();
}

void EcranComandaModel::arataPlata() {
    if (!poateIncasa()) {
        return;
    }
    if (parteFixata_) {
        arataImpartire();  // the rest is paid by parts, each on its own receipt
        return;
    }
    deschidePanou(Panou::OptiuniPlata);
    schimbat();
}

void EcranComandaModel::arataImpartire() {
    if (!poateImparti()) {
        return;
    }
    deschidePanou(Panou::Impartire);
    // On the screen's own lane: the split bill reads the order after every tap made before it,
    // and a leave waits for a payment of it that runs.
    impartire_ = std::make_unique<ImpartireNotaModel>(
        *serial_, *comandaId_, masa_.nume,
        [this] {
            // Taken before inchidePanou(), which destroys impartire_.
            parteFixata_ = impartire_->areParteFixata();
            inchidePanou(Panou::Impartire);
            reciteste();
            schimbat();
        },
        [this] { pleaca(); });
    impartire_->setLaSchimbare([this] { schimbat(); });
    schimbat();
}

void EcranComandaModel::ascundePlata() {
    inchidePanou(Panou::OptiuniPlata);
    schimbat();
}

void EcranComandaModel::incaseaza(ModPlata modPlata) {
    if (!poateAlegePlata()) {
        return;
    }
    // The job stands behind the taps made before it, so the payment sees their lines. modBonScris_
    // carries what an earlier try or receipt answer reported into this one.
    faza_ = Faza::Incasare;
    std::int64_t comandaId = *comandaId_;
    runOn<Incasare>(
        *serial_,
        [comandaId, nume = masa_.nume, mod = std::string(textModPlata(modPlata)),
         modBonScris = modBonScris_] {
            return incaseazaComanda(comandaId, nume, mod, modBonScris);
        },
        [this](Outcome<Incasare> rezultat) { dupaPlata(std::move(rezultat), Faza::Activ); });
    schimbat();
}

void EcranComandaModel::raspundeBon(bool tiparit) {
    if (!poateRaspundeBon()) {
        return;
    }
    // If this job itself fails, dupaPlata() brings back IntrebareBon, so the question is asked
    // again and the receipt is not forgotten.
    faza_ = Faza::RaspunsBon;
    std::int64_t comandaId = *comandaId_;
    runOn<Incasare>(
        *serial_,
        [comandaId, nume = masa_.nume, tiparit] {
            return confirmaBonFiscal(comandaId, nume, tiparit);
        },
        [this](Outcome<Incasare> rezultat) { dupaPlata(std::move(rezultat), Faza::IntrebareBon); });
    schimbat();
}

// Takes the answer of both a payment and a receipt question. `revenire` serves only when the job
// itself broke; a payment that ran and was refused reports it in incasare.eroare, and then
// bonNeconfirmat decides the phase.
void EcranComandaModel::dupaPlata(Outcome<Incasare> rezultat, Faza revenire) {
    // "← Mese" tapped while the payment ran: the leave queued behind it goes on whatever the
    // payment answers, unless the payment closed the order and left first.
    const bool seIese = faza_ == Faza::Iesire;
    if (!rezultat.ok()) {  // the payment reports its own failures; this is a fault
        eroare_ = rezultat.error;
        if (!seIese) {
            faza_ = revenire;
        }
        inchidePanou(Panou::OptiuniPlata);
        schimbat();
        return;
    }
    const Incasare& incasare = rezultat.value.value();
    if (incasare.modBonScris) {
        modBonScris_ = incasare.modBonScris;
    }
    if (incasare.incasata) {
        // Returns at once, since pleaca() may end with this object destroyed.
        pleaca();  // the screen is left; nothing more is cashed from it
        return;
    }
    if (!seIese) {
        faza_ = incasare.bonNeconfirmat ? Faza::IntrebareBon : Faza::Activ;
    }
    if (incasare.eroare == kNotaImpartita) {
        parteFixata_ = true;  // by another terminal: the next "Încasează" opens the split bill
    }
    if (incasare.bonNeconfirmat || !incasare.eroare.empty()) {
        eroare_ = incasare.eroare;
        inchidePanou(Panou::OptiuniPlata);
    }
    // Nothing was cashed: the lines as they stand now (another terminal may have removed the
    // last piece) decide what the screen offers.
    reciteste();
}

void EcranComandaModel::inapoi() {
    if (faza_ == Faza::Iesire || faza_ == Faza::Plecat) {
        return;
    }
    if (faza_ == Faza::Deschidere) {
        // There is no order id to cancel yet; the opening's answer will find the phase changed and
        // do nothing.
        pleaca();
        return;
    }
    // From here dupaPlata() leaves the phase alone unless the order was cashed.
    faza_ = Faza::Iesire;
    // The split bill closes; its writes and a payment of it already asked for still run first.
    inchidePanou(Panou::Impartire);
    // Behind every action already asked for; the statement itself cancels only an open order
    // that has no lines, so an order with lines is left as it is.
    std::int64_t comandaId = *comandaId_;
    runOn<void>(
        *serial_, [comandaId] { anuleazaComandaGoala(comandaId); },
        [this](Outcome<void> rezultat) {
            // A payment queued earlier cashed the order and has already left; leaving again would
            // call onInapoi_ a second time.
            if (faza_ == Faza::Plecat) {
                return;
            }
            if (!rezultat.ok()) {
                // The screen stays. A question of the receipt that was open comes back with
                // the next payment, which finds the receipt still gone.
                faza_ = Faza::Activ;
                eroare_ = rezultat.error;
                schimbat();
                return;
            }
            pleaca();
        });
    schimbat();
}

void EcranComandaModel::aratLinii(std::vector<LinieComanda> linii) {
    linii_ = std::move(linii);
    schimbat();
}

void EcranComandaModel::schimbat() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

void EcranComandaModel::pleaca() {
    // Set first, because callbacks still to come and a second inapoi() look at it to know the
    // screen was left.
    faza_ = Faza::Plecat;
    schimbat();
    // Last: the owner may destroy this screen from inside the callback.
    if (onInapoi_) {
        onInapoi_();
    }
}

}  // namespace velmora
