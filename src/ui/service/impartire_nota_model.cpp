/*
 * Holds the state of splitting one order's bill, by products, in equal shares or by amounts, and
 * runs the storage and payment work on a lane. An action checks its condition, changes the state,
 * queues its work if it has any, and calls schimbat for a redraw. Changes to parts show at once
 * and are followed by a read whose answer replaces lines and parts. A payment takes faza_ to
 * Incasare; from there dupaPlata leads back to Activ, to the receipt question, or to Inchisa,
 * after which answers to reads are ignored.
 */
#include "ui/service/impartire_nota_model.h"

#include <algorithm>
#include <utility>

#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "text/formate.h"

namespace velmora {

namespace {

// The parts shown before the division is stored: two empty ones.
std::vector<ParteNota> partiGoale(std::size_t numar) {
    std::vector<ParteNota> parti;
    // Parts count from 1, because 0 as a source, destination or target stands for no part.
    for (std::size_t i = 1; i <= numar; ++i) {
        ParteNota parte;
        parte.numar = static_cast<std::int64_t>(i);
        parti.push_back(std::move(parte));
    }
    return parti;
}

// Adds `bucati` (negative: takes them) of line `linieId` to the part, keeping its lines in order.
void adaugaBucati(ParteNota& parte, std::int64_t linieId, std::int64_t bucati) {
    // The search relies on bucati being sorted by linie_id, and inserting at the place found keeps
    // it sorted, with one entry per line.
    auto loc =
        std::lower_bound(parte.bucati.begin(), parte.bucati.end(), linieId,
                         [](const BucatiInParte& b, std::int64_t id) { return b.linie_id < id; });
    if (loc == parte.bucati.end() || loc->linie_id != linieId) {
        loc = parte.bucati.insert(loc, {linieId, 0});
    }
    loc->bucati += bucati;
    // An entry that reaches zero goes away, so a part without pieces has an empty list, which
    // poateIncasaParte tests. Taking 2 from an entry of 2 erases it; taking from a line the part
    // does not have inserts 0, drops below zero and erases it again.
    if (loc->bucati <= 0) {
        parte.bucati.erase(loc);
    }
}

// A tip as typed: nothing is no tip.
std::optional<std::int64_t> citesteBacsis(const std::string& text) {
    // Blank text gives 0 and not nullopt, which the callers report as a mistyped tip.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        return 0;
    }
    return parseazaPret(text);
}

}  // namespace

ImpartireNotaModel::ImpartireNotaModel(Lane& lane, std::int64_t comandaId, std::string numeMasa,
                                       std::function<void()> onRenunta,
                                       std::function<void()> onInapoi)
    : lane_(lane),
      comandaId_(comandaId),
      numeMasa_(std::move(numeMasa)),
      onRenunta_(std::move(onRenunta)),
      onInapoi_(std::move(onInapoi)),
      parti_(partiGoale(kMinParti)) {
    reciteste();
}

ImpartireNotaModel::~ImpartireNotaModel() = default;

// Runs work on the lane and hands its outcome to done, unless the model is gone by then. The
// callback holds just a weak_ptr to viu_, so it notices the end of the model without prolonging
// its life. Nothing protects work in that way: it must not use this or the members, which is why
// the callers copy comandaId_ and whatever else it needs into it.
template <typename T, typename Work, typename Done>
void ImpartireNotaModel::ruleaza(Work work, Done done) {
    runOn<T>(
        lane_, std::move(work),
        [viu = std::weak_ptr<char>(viu_), done = std::move(done)](Outcome<T> rezultat) mutable {
            // Answers arrive on the GUI thread, where the model is destroyed too.
            if (!viu.expired()) {
                done(std::move(rezultat));
            }
        });
}

bool ImpartireNotaModel::areParteFixata() const {
    return std::any_of(parti_.begin(), parti_.end(),
                       [](const ParteNota& parte) { return parte.fixata(); });
}

// Null when no part has this number, which includes 0. The pointer is for immediate use: it goes
// stale once parti_ grows or is replaced by a read.
const ParteNota* ImpartireNotaModel::parte(std::int64_t numar) const {
    for (const ParteNota& parte : parti_) {
        if (parte.numar == numar) {
            return &parte;
        }
    }
    return nullptr;
}

std::int64_t ImpartireNotaModel::neimpartite(const LinieComanda& linie) const {
    return bucatiNeimpartite(linie, parti_);
}

// The value of the pieces that are in no part: a line of 5 at 1000 each with 3 in parts adds
// valoareLinie(1000, 2).
std::int64_t ImpartireNotaModel::totalNeimpartit() const {
    std::int64_t suma = 0;
    for (const LinieComanda& linie : linii_) {
        suma += valoareLinie(linie.pret_unitar_bani, neimpartite(linie));
    }
    return suma;
}

// din is a part's number, or 0 for the undivided pieces. An unknown part or line counts as 0
// pieces, which makes poateAtingeBucata refuse the tap.
std::int64_t ImpartireNotaModel::bucatiLa(std::int64_t din, std::int64_t linieId) const {
    if (din != 0) {
        const ParteNota* sursa = parte(din);
        return sursa == nullptr ? 0 : sursa->bucatiDin(linieId);
    }
    for (const LinieComanda& linie : linii_) {
        if (linie.id == linieId) {
            return neimpartite(linie);
        }
    }
    return 0;
}

std::string ImpartireNotaModel::stareParte(const ParteNota& parte) const {
    if (!parte.fixata()) {
        return {};
    }
    // A stored method that modPlataDinText does not recognise is shown as it was stored, so the
    // state never loses its second half just because the text is unfamiliar.
    const std::optional<ModPlata> mod = modPlataDinText(parte.mod_plata.value_or(""));
    const std::string cum = mod ? etichetaModPlata(*mod) : parte.mod_plata.value_or("");
    return (parte.platita ? "Plătită — " : "Se încasează — ") + cum;
}

std::string ImpartireNotaModel::intrebareBon() const {
    const std::string intrebare = kIntrebareBonTiparit;
    return tintaIntrebare_ == 0 ? intrebare : numeParte(tintaIntrebare_) + ": " + intrebare;
}

std::string ImpartireNotaModel::ceFaceAtingerea(std::int64_t din) const {
    const std::int64_t in = destinatie(din);
    return in == 0 ? "Înapoi la neîmpărțite" : "În partea " + std::to_string(in);
}

bool ImpartireNotaModel::poateAlegeMod(Mod mod) const {
    // Once a part has its own receipt, the rest can only be paid by parts.
    return faza_ == Faza::Activ && (mod == Mod::PeProduse || !areParteFixata());
}

// Leaving is refused while a payment or a receipt answer is under way, because its outcome would
// be dropped with the model. It is allowed while the question is still waiting for an answer.
bool ImpartireNotaModel::poateRenunta() const {
    return faza_ != Faza::Incasare && faza_ != Faza::RaspunsBon && faza_ != Faza::Inchisa;
}

bool ImpartireNotaModel::poateAlegeParte(std::int64_t numar) const {
    const ParteNota* aleasa = parte(numar);
    return activIn(Mod::PeProduse) && aleasa != nullptr && !aleasa->fixata();
}

bool ImpartireNotaModel::poateAtingeBucata(std::int64_t din, std::int64_t linieId) const {
    if (!activIn(Mod::PeProduse) || parteAleasa_ == 0 || bucatiLa(din, linieId) <= 0) {
        return false;
    }
    // bucatiLa has already refused a part that does not exist, so a null source here means the
    // undivided pieces. Pieces do not leave a fixed part.
    const ParteNota* sursa = din == 0 ? nullptr : parte(din);
    return sursa == nullptr || !sursa->fixata();
}

bool ImpartireNotaModel::poateScadeaParti() const {
    // Parts go from the end, and a fixed one never goes.
    return activIn(Mod::PeProduse) && parti_.size() > static_cast<std::size_t>(kMinParti) &&
           !parti_.back().fixata();
}

bool ImpartireNotaModel::poateCresteParti() const {
    return activIn(Mod::PeProduse) && parti_.size() < static_cast<std::size_t>(kMaxParti);
}

bool ImpartireNotaModel::poateSchimbaParte(std::int64_t numar) const {
    return poateAlegeParte(numar);
}

bool ImpartireNotaModel::poateIncasaParte(std::int64_t numar, ModPlata mod) const {
    // A part with a stored method can be cashed only by that method: stored as Card, it refuses
    // Numerar. Without one, value_or makes the comparison true for either.
    const ParteNota* deIncasat = parte(numar);
    return activIn(Mod::PeProduse) && deIncasat != nullptr && !deIncasat->platita &&
           !deIncasat->bucati.empty() &&
           deIncasat->mod_plata.value_or(textModPlata(mod)) == textModPlata(mod);
}

bool ImpartireNotaModel::poateIncasaEgal() const {
    // A read can bring a fixed part after this mode was chosen, so it is tested here again and not
    // just in poateAlegeMod.
    return activIn(Mod::Egal) && total() > 0 && !areParteFixata();
}

bool ImpartireNotaModel::poateIncasaSumele() const {
    return activIn(Mod::Suma) && total() > 0 && !plati_.plati().empty() && rest() == 0 &&
           !areParteFixata();
}

void ImpartireNotaModel::alegeMod(Mod mod) {
    if (poateAlegeMod(mod)) {
        mod_ = mod;
        eroare_.clear();
        schimbat();
    }
}

void ImpartireNotaModel::renunta() {
    if (!poateRenunta()) {
        return;
    }
    // The owner destroys this model from inside the call: nothing of it is touched after.
    std::function<void()> laRenuntare = onRenunta_;
    // Called through the local copy, since the member onRenunta_ is destroyed with the model while
    // the call still runs.
    if (laRenuntare) {
        laRenuntare();
    }
}

void ImpartireNotaModel::alegeParte(std::int64_t numar) {
    if (poateAlegeParte(numar)) {
        parteAleasa_ = numar;
        schimbat();
    }
}

void ImpartireNotaModel::atingeBucata(std::int64_t din, std::int64_t linieId, bool toata) {
    if (!poateAtingeBucata(din, linieId)) {
        return;
    }
    const std::int64_t in = destinatie(din);
    // Counted before mutaLocal changes the parts. From 3 undivided pieces, toata moves 3, a plain
    // tap 1.
    const std::int64_t bucati = toata ? bucatiLa(din, linieId) : 1;
    // Shown at once; the read after the write shows what was stored.
    mutaLocal(linieId, din, in, bucati);
    scrie([linieId, din, in, bucati](std::int64_t comandaId) {
        mutaInParte(comandaId, linieId, din, in, bucati);
    });
}

void ImpartireNotaModel::scadeParti() {
    if (!poateScadeaParti()) {
        return;
    }
    parti_.pop_back();  // its pieces go back to the undivided ones
    const int numar = static_cast<int>(parti_.size());
    // The chosen part may be the one just removed: with 3 parts and part 3 chosen, numar is now 2
    // and the first free part is chosen instead.
    if (parteAleasa_ > numar) {
        alegePrimaLibera();
    }
    scrie([numar](std::int64_t comandaId) { seteazaParti(comandaId, numar); });
}

void ImpartireNotaModel::cresteParti() {
    if (!poateCresteParti()) {
        return;
    }
    ParteNota noua;
    // Relies on the parts being numbered 1 to n without gaps, which removing them only from the
    // end preserves.
    noua.numar = static_cast<std::int64_t>(parti_.size()) + 1;
    parti_.push_back(noua);
    const int numar = static_cast<int>(parti_.size());
    scrie([numar](std::int64_t comandaId) { seteazaParti(comandaId, numar); });
}

void ImpartireNotaModel::scrieBacsisParte(std::int64_t numar, const std::string& text) {
    if (!poateSchimbaParte(numar)) {
        return;
    }
    const std::optional<std::int64_t> bacsis = citesteBacsis(text);
    if (!bacsis) {
        eroare_ = kBacsisGresit;
        schimbat();
        return;
    }
    // Dereferenced without a test, because poateSchimbaParte has already found this part.
    auto& deSchimbat = *std::find_if(parti_.begin(), parti_.end(),
                                     [numar](const ParteNota& p) { return p.numar == numar; });
    if (deSchimbat.bacsis_bani == *bacsis) {
        return;
    }
    deSchimbat.bacsis_bani = *bacsis;
    scrie([numar, bani = *bacsis](std::int64_t comandaId) {
        seteazaBacsisParte(comandaId, numar, bani);
    });
}

// Queues one change to the stored division, followed by a read. As long as no division is stored,
// the parts themselves are stored first, since lucrare refers to them by number. Callers change
// parti_ before calling, so numar already includes a part just added or removed.
void ImpartireNotaModel::scrie(std::function<void(std::int64_t)> lucrare) {
    eroare_.clear();
    const bool deSalvat = !partiSalvate_;
    const int numar = static_cast<int>(parti_.size());
    // Set before the write has run, so that a quick second tap does not store the parts again. If
    // the write fails, the read sets the flag anew from what is stored.
    partiSalvate_ = true;
    ruleaza<void>(
        [comandaId = comandaId_, deSalvat, numar, lucrare = std::move(lucrare)] {
            if (deSalvat) {
                seteazaParti(comandaId, numar);
            }
            lucrare(comandaId);
        },
        [this](Outcome<void> rezultat) {
            if (!rezultat.ok()) {
                eroare_ = rezultat.error;
                schimbat();
            }
        });
    // Queued after the write. When the write failed, this read takes the screen back to the stored
    // state, while the message stays, because a successful read does not clear eroare_.
    reciteste();
    schimbat();
}

void ImpartireNotaModel::mutaLocal(std::int64_t linieId, std::int64_t din, std::int64_t in,
                                   std::int64_t bucati) {
    // No part is numbered 0, so a move from or to the undivided pieces touches one part; their
    // count follows from the lines and parts in neimpartite. Moving 2 pieces from 0 to part 1 only
    // adds 2 to part 1.
    for (ParteNota& parte : parti_) {
        if (parte.numar == din) {
            adaugaBucati(parte, linieId, -bucati);
        }
        if (parte.numar == in) {
            adaugaBucati(parte, linieId, bucati);
        }
    }
}

void ImpartireNotaModel::alegePrimaLibera() {
    // Stays 0 when every part is fixed, and poateAtingeBucata then refuses all taps.
    parteAleasa_ = 0;
    for (const ParteNota& parte : parti_) {
        if (!parte.fixata()) {
            parteAleasa_ = parte.numar;
            return;
        }
    }
}

void ImpartireNotaModel::incaseazaPartea(std::int64_t numar, ModPlata mod) {
    if (!poateIncasaParte(numar, mod)) {
        return;
    }
    eroare_.clear();
    // Set before the work is queued: until dupaPlata runs, poateRenunta and poateAlegeMod refuse.
    faza_ = Faza::Incasare;
    ruleaza<Incasare>(
        [comandaId = comandaId_, nume = numeMasa_, numar, mod, scris = modBonScris(numar)] {
            return velmora::incaseazaParte(comandaId, nume, numar, textModPlata(mod), scris);
        },
        [this, numar](Outcome<Incasare> rezultat) {
            dupaPlata(std::move(rezultat), numar, Faza::Activ);
        });
    schimbat();
}

void ImpartireNotaModel::scadeCote() {
    if (poateScadeaCote()) {
        cote_.scade();
        schimbat();
    }
}

void ImpartireNotaModel::cresteCote() {
    if (poateCresteCote()) {
        cote_.creste();
        schimbat();
    }
}

void ImpartireNotaModel::alegeModCota(int cota, ModPlata mod) {
    if (poateSchimbaCote() && cota >= 0 && cota < cote_.numar()) {
        cote_.setMod(cota, mod);
        schimbat();
    }
}

void ImpartireNotaModel::scrieBacsisCota(int cota, const std::string& text) {
    // The number of shares can drop while a row's handlers remain, so the index is tested here:
    // with 3 shares, index 3 is refused.
    if (!poateSchimbaCote() || cota < 0 || cota >= cote_.numar()) {
        return;
    }
    const std::optional<std::int64_t> bacsis = citesteBacsis(text);
    if (bacsis) {
        cote_.setBacsis(cota, *bacsis);
        eroare_.clear();
    } else {
        // A mistyped tip leaves the share's earlier tip in place and only sets the message.
        eroare_ = kBacsisGresit;
    }
    schimbat();
}

void ImpartireNotaModel::incaseazaEgal() {
    if (poateIncasaEgal()) {
        incaseazaComanda(cote_.plan(total()));
    }
}

void ImpartireNotaModel::tasteaza(char tasta) {
    if (poateTasta(tasta)) {
        plati_.tasteaza(tasta);
        schimbat();
    }
}

void ImpartireNotaModel::stergeCifra() {
    if (poateStergeCifra()) {
        plati_.sterge();
        schimbat();
    }
}

void ImpartireNotaModel::alegeModSuma(ModPlata mod) {
    if (poateSchimbaPlati()) {
        plati_.setMod(mod);
        schimbat();
    }
}

void ImpartireNotaModel::puneRestul() {
    if (poatePuneRestul()) {
        plati_.puneRestul(total());
        schimbat();
    }
}

void ImpartireNotaModel::adaugaPlata() {
    if (poateAdaugaPlata()) {
        plati_.adauga(total());
        eroare_.clear();
        schimbat();
    }
}

void ImpartireNotaModel::scoatePlata(std::size_t plata) {
    if (poateSchimbaPlati()) {
        plati_.scoate(plata);
        schimbat();
    }
}

void ImpartireNotaModel::incaseazaSumele() {
    if (poateIncasaSumele()) {
        incaseazaComanda(plati_.plati());
    }
}

// The common way to cash the whole order, for equal shares and for amounts, under target 0. It
// makes no check of its own: the callers have tested their condition, which also requires a total
// above 0.
void ImpartireNotaModel::incaseazaComanda(std::vector<PlataBon> plan) {
    eroare_.clear();
    faza_ = Faza::Incasare;
    // velmora:: selects the free function; without it the name would find this member.
    ruleaza<Incasare>(
        [comandaId = comandaId_, nume = numeMasa_, plan = std::move(plan), scris = modBonScris(0)] {
            return velmora::incaseazaComanda(comandaId, nume, plan, scris);
        },
        [this](Outcome<Incasare> rezultat) { dupaPlata(std::move(rezultat), 0, Faza::Activ); });
    schimbat();
}

void ImpartireNotaModel::raspundeBon(bool tiparit) {
    if (!poateRaspundeBon()) {
        return;
    }
    faza_ = Faza::RaspunsBon;
    const std::int64_t tinta = tintaIntrebare_;
    // After a fault the phase goes back to IntrebareBon, not to Activ as for a payment, so the
    // question can be answered again. tinta is the copy taken above, so the work does not read the
    // member.
    ruleaza<Incasare>(
        [comandaId = comandaId_, nume = numeMasa_, tinta, tiparit] {
            return tinta == 0 ? confirmaBonFiscal(comandaId, nume, tiparit)
                              : confirmaBonParte(comandaId, nume, tinta, tiparit);
        },
        [this, tinta](Outcome<Incasare> rezultat) {
            dupaPlata(std::move(rezultat), tinta, Faza::IntrebareBon);
        });
    schimbat();
}

// The common end of payments and receipt answers. tinta is 0 for the whole order or the number of
// a part, and revenire is the phase to go back to after a fault.
void ImpartireNotaModel::dupaPlata(Outcome<Incasare> rezultat, std::int64_t tinta, Faza revenire) {
    if (!rezultat.ok()) {  // the payment reports its own failures; this is a fault
        eroare_ = rezultat.error;
        faza_ = revenire;
        reciteste();
        schimbat();
        return;
    }
    const Incasare& incasare = *rezultat.value;
    // Kept per target, so that a later payment of the same part, or of the whole order, passes on
    // its own value and not that of another.
    if (incasare.modBonScris) {
        modBonScris_[tinta] = *incasare.modBonScris;
    }
    if (incasare.incasata && tinta == 0) {
        inchide();  // the whole order is closed
        return;
    }
    // A payment that was refused comes here too, with its message in incasare.eroare. An
    // unconfirmed receipt leads to the question, and tintaIntrebare_ remembers whose receipt it is
    // about.
    faza_ = incasare.bonNeconfirmat ? Faza::IntrebareBon : Faza::Activ;
    tintaIntrebare_ = tinta;
    eroare_ = incasare.eroare;
    // A part paid shows so once read; the read that shows its last piece paid closes the screen.
    reciteste();
    schimbat();
}

std::optional<std::string> ImpartireNotaModel::modBonScris(std::int64_t tinta) const {
    const auto scris = modBonScris_.find(tinta);
    return scris == modBonScris_.end() ? std::nullopt : std::optional(scris->second);
}

void ImpartireNotaModel::reciteste() {
    // Numbers the read so that primeste can drop outdated answers. If two quick taps start reads 5
    // and 6, answer 5 finds citiri_ at 6 and is ignored; otherwise the piece moved by the second
    // tap would jump back for a moment.
    const std::uint64_t cerere = ++citiri_;
    ruleaza<Citire>(
        [comandaId = comandaId_] {
            Citire citire;
            citire.linii = citesteLinii(comandaId);
            citire.parti = citesteParti(comandaId);
            return citire;
        },
        [this, cerere](Outcome<Citire> citire) { primeste(std::move(citire), cerere); });
}

void ImpartireNotaModel::primeste(Outcome<Citire> citire, std::uint64_t cerere) {
    // An answer can still arrive between closing and the destruction of the model; it must not
    // change the state or call onInapoi_ a second time.
    if (faza_ == Faza::Inchisa) {
        return;
    }
    if (!citire.ok()) {
        // Without a first read there is nothing to show, hence Faza::Eroare. A later failure keeps
        // the phase and the last state, and does not replace a message already shown. This comes
        // before the number is compared, so the failure of an older read is reported as well.
        if (faza_ == Faza::Incarcare) {
            faza_ = Faza::Eroare;
            eroare_ = citire.error;
        } else if (eroare_.empty()) {
            eroare_ = citire.error;
        }
        schimbat();
        return;
    }
    if (cerere != citiri_) {
        return;  // a later tap's read follows; its answer shows both
    }
    linii_ = std::move(citire.value->linii);
    // Tested before the next line moves the list away. An empty list means that no division is
    // stored, so the starting parts are shown and the next write stores them first.
    partiSalvate_ = !citire.value->parti.empty();
    parti_ = partiSalvate_ ? std::move(citire.value->parti) : partiGoale(kMinParti);
    if (faza_ == Faza::Incarcare) {
        faza_ = Faza::Activ;
    }
    // Tested at every accepted read, so the screen also closes when the last piece was paid from
    // somewhere else.
    if (totulPlatit()) {
        inchide();
        return;
    }
    // The chosen part stays chosen while it can still change.
    const ParteNota* aleasa = parte(parteAleasa_);
    if (aleasa == nullptr || aleasa->fixata()) {
        alegePrimaLibera();
    }
    schimbat();
}

// Compares, line by line, the pieces in paid parts with the quantity ordered. A line of 3 with 2
// pieces in a paid part and 1 elsewhere gives 2 < 3, so not all is paid. An order without lines
// does not count as paid; otherwise an empty read would close the screen.
bool ImpartireNotaModel::totulPlatit() const {
    if (linii_.empty()) {
        return false;
    }
    for (const LinieComanda& linie : linii_) {
        std::int64_t platite = 0;
        for (const ParteNota& parte : parti_) {
            if (parte.platita) {
                platite += parte.bucatiDin(linie.id);
            }
        }
        if (platite < linie.cantitate) {
            return false;
        }
    }
    return true;
}

void ImpartireNotaModel::schimbat() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

// Callers return right after this call, because the model may no longer exist. The phase is set
// before the callbacks run, so they already see the model closed.
void ImpartireNotaModel::inchide() {
    faza_ = Faza::Inchisa;
    schimbat();
    // Last: the owner may destroy this model from inside the call.
    std::function<void()> inapoi = onInapoi_;
    if (inapoi) {
        inapoi();
    }
}

}  // namespace velmora
