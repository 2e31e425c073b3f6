#include "ui/service/ecran_comanda_model.h"

#include <utility>

#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/note_predefinite.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/tiparire_comanda.h"
#include "domain/drepturi.h"
#include "domain/sesiune.h"

namespace velmora {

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
    };
    std::int64_t masaId = masa_.id;
    runOn<Deschisa>(
        *serial_,
        [masaId] {
            std::int64_t id = deschideComanda(masaId);
            return Deschisa{id, citesteLinii(id)};
        },
        [this](Outcome<Deschisa> rezultat) {
            if (!rezultat.ok()) {
                eroare_ = rezultat.error;
                schimbat();
                return;
            }
            comandaId_ = rezultat.value->comandaId;
            aratLinii(std::move(rezultat.value->linii));
            recitesteBonuri();
        });
}

EcranComandaModel::~EcranComandaModel() = default;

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

std::vector<RandMasa> EcranComandaModel::meseLibere() const {
    std::vector<RandMasa> libere;
    for (const RandMasa& masa : mese_) {
        if (masa.id != masa_.id && !masa.comanda_deschisa_id) {
            libere.push_back(masa);
        }
    }
    return libere;
}

std::int64_t EcranComandaModel::total() const {
    return totalComanda(linii_);
}

std::int64_t EcranComandaModel::bucatiDeTrimis() const {
    std::int64_t bucati = 0;
    for (const LinieComanda& linie : linii_) {
        bucati += linie.cantitate - linie.laBucatarie();
    }
    return bucati;
}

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

bool EcranComandaModel::primesteAtingeri() const {
    return comandaId_ && !plecat_ && !plataInCurs_ && !iesireInCurs_;
}

void EcranComandaModel::alegeCategorie(std::int64_t categorieId) {
    categorieCurenta_ = categorieId;
    schimbat();
}

void EcranComandaModel::apasaProdus(const RandProdus& produs) {
    if (!primesteAtingeri()) {
        return;
    }
    std::int64_t comandaId = *comandaId_;
    runOn<void>(
        *serial_, [comandaId, produs] { adaugaProdus(comandaId, produs); },
        [this](Outcome<void> rezultat) { arataEroareaScrierii(rezultat); });
    reciteste();
}

void EcranComandaModel::apasaMinus(const LinieComanda& linie) {
    if (!primesteAtingeri()) {
        return;
    }
    // The quantity held is the one shown less the minus taps still on their way.
    LinieComanda tinuta = linie;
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
    anulare_ = std::make_unique<PanouAnulare>(linie, !areDrept(drept::kScoateTrimise));
    const std::uint64_t numar = ++anulariDeschise_;
    const bool cuAprobatori = anulare_->cereAprobare();
    using Liste = std::pair<std::vector<RandMotiv>, std::vector<Aprobator>>;
    runOn<Liste>(
        *serial_,
        [cuAprobatori] {
            return Liste{motiveActive(), cuAprobatori ? aprobatoriPentru(drept::kScoateTrimise)
                                                      : std::vector<Aprobator>{}};
        },
        [this, numar](Outcome<Liste> liste) {
            if (!anulare_ || numar != anulariDeschise_) {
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
    if (!anulare_ || !anulare_->poateScoate() || !primesteAtingeri()) {
        return;
    }
    const std::uint64_t numar = anulariDeschise_;
    anulare_->setInLucru(true);
    runOn<void>(*serial_, anulare_->lucrare(), [this, numar](Outcome<void> rezultat) {
        if (!anulare_ || numar != anulariDeschise_) {
            return;
        }
        if (rezultat.ok()) {
            anulare_.reset();
        } else {
            // A wrong PIN or a refused approval: the panel stays for another try.
            anulare_->setInLucru(false);
            anulare_->setMesaj(rezultat.error);
        }
        schimbat();
    });
    reciteste();
    schimbat();
}

void EcranComandaModel::renuntaAnulare() {
    if (anulare_ && !anulare_->inLucru()) {
        anulare_.reset();
        ++anulariDeschise_;
        schimbat();
    }
}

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
            } else if (!eroareScriere_) {
                eroare_ = rezultat.error;
            }
            eroareScriere_ = false;
            if (dupa) {
                dupa();
            }
            schimbat();
        });
}

void EcranComandaModel::trimiteLaBucatarie() {
    if (!primesteAtingeri() || bucatiDeTrimis() == 0 || ocupat_) {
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
                eroare_ = rezultat.error;
            }
            schimbat();
        });
}

void EcranComandaModel::bonuriSchimbate() {
    if (!comandaId_ || plecat_) {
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
    if (!primesteAtingeri() || anulare_) {
        return;
    }
    nota_ = std::make_unique<PanouNota>(linie);
    std::optional<std::int64_t> categorie;
    for (const RandProdus& produs : produse_) {
        if (produs.id == linie.produs_id) {
            categorie = produs.categorie_id;
        }
    }
    if (categorie) {
        PanouNota* deschis = nota_.get();
        runOn<std::vector<std::string>>(
            *serial_, [id = *categorie] { return noteCategoriei(id); },
            [this, deschis](Outcome<std::vector<std::string>> alegeri) {
                if (nota_.get() != deschis) {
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

void EcranComandaModel::trimiteNota(std::string text) {
    if (!primesteAtingeri()) {
        return;
    }
    nota_->setInLucru(true);
    PanouNota* deschis = nota_.get();
    runOn<void>(
        *serial_, [linie = nota_->linie(), text = std::move(text)] { seteazaNota(linie, text); },
        [this, deschis](Outcome<void> rezultat) {
            if (nota_.get() != deschis) {
                return;
            }
            if (rezultat.ok()) {
                nota_.reset();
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
        nota_.reset();
        schimbat();
    }
}

void EcranComandaModel::tiparesteNota() {
    if (!comandaId_ || linii_.empty() || ocupat_ || plecat_) {
        return;
    }
    ocupat_ = true;
    eroare_.clear();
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

void EcranComandaModel::arataMutare() {
    panouMutare_ = true;
    schimbat();
}

void EcranComandaModel::ascundeMutare() {
    panouMutare_ = false;
    schimbat();
}

void EcranComandaModel::mutaLa(const RandMasa& tinta) {
    if (!primesteAtingeri()) {
        return;
    }
    std::int64_t comandaId = *comandaId_;
    runOn<bool>(
        *serial_, [comandaId, tintaId = tinta.id] { return mutaComanda(comandaId, tintaId); },
        [this, nume = tinta.nume](Outcome<bool> rezultat) {
            if (plecat_) {
                return;
            }
            if (!rezultat.ok()) {
                eroare_ = rezultat.error;
            } else if (*rezultat.value) {
                pleaca();
                return;
            } else {
                eroare_ = nume + " e ocupată.";
                panouMutare_ = false;
            }
            schimbat();
        });
}

void EcranComandaModel::arataPlata() {
    optiuniPlata_ = true;
    schimbat();
}

void EcranComandaModel::ascundePlata() {
    optiuniPlata_ = false;
    schimbat();
}

void EcranComandaModel::incaseaza(const std::string& modPlata) {
    if (!primesteAtingeri() || linii_.empty() || intrebareBon_) {
        return;
    }
    plataInCurs_ = true;
    std::int64_t comandaId = *comandaId_;
    runOn<Incasare>(
        *serial_,
        [comandaId, nume = masa_.nume, modPlata, modBonScris = modBonScris_] {
            return incaseazaComanda(comandaId, nume, modPlata, modBonScris);
        },
        [this](Outcome<Incasare> rezultat) { dupaPlata(std::move(rezultat)); });
}

void EcranComandaModel::raspundeBon(bool tiparit) {
    if (!intrebareBon_ || plataInCurs_ || plecat_) {
        return;
    }
    plataInCurs_ = true;
    std::int64_t comandaId = *comandaId_;
    runOn<Incasare>(
        *serial_,
        [comandaId, nume = masa_.nume, tiparit] {
            return confirmaBonFiscal(comandaId, nume, tiparit);
        },
        [this](Outcome<Incasare> rezultat) { dupaPlata(std::move(rezultat)); });
    schimbat();
}

void EcranComandaModel::dupaPlata(Outcome<Incasare> rezultat) {
    plataInCurs_ = false;
    if (!rezultat.ok()) {  // the payment reports its own failures; this is a fault
        eroare_ = rezultat.error;
        optiuniPlata_ = false;
        schimbat();
        return;
    }
    const Incasare& incasare = rezultat.value.value();
    if (incasare.modBonScris) {
        modBonScris_ = incasare.modBonScris;
    }
    if (incasare.incasata) {
        plataInCurs_ = true;  // the screen is left; nothing more is cashed from it
        pleaca();
        return;
    }
    intrebareBon_ = incasare.bonNeconfirmat;
    if (intrebareBon_ || !incasare.eroare.empty()) {
        eroare_ = incasare.eroare;
        optiuniPlata_ = false;
    }
    // Nothing was cashed: the lines as they stand now (another terminal may have removed the
    // last piece) decide what the screen offers.
    reciteste();
}

void EcranComandaModel::inapoi() {
    if (plecat_ || iesireInCurs_) {
        return;
    }
    if (!comandaId_) {
        pleaca();
        return;
    }
    iesireInCurs_ = true;
    // Behind every action already asked for; the statement itself cancels only an open order
    // that has no lines, so an order with lines is left as it is.
    std::int64_t comandaId = *comandaId_;
    runOn<void>(
        *serial_, [comandaId] { anuleazaComandaGoala(comandaId); },
        [this](Outcome<void> rezultat) {
            if (plecat_) {
                return;
            }
            if (!rezultat.ok()) {
                iesireInCurs_ = false;
                eroare_ = rezultat.error;
                schimbat();
                return;
            }
            pleaca();
        });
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
    plecat_ = true;
    schimbat();
    // Last: the owner may destroy this screen from inside the callback.
    if (onInapoi_) {
        onInapoi_();
    }
}

}  // namespace velmora
