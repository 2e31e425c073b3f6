/*
 * Runs the drawer's screen as a state machine: an action checks its guard, moves to a busy phase,
 * queues a job on a lane and calls schimbat; the job's answer then sets the next phase and calls
 * schimbat again. Jobs work on copies or on the domain and leave the members to the answers. The
 * busy phases fail the guards of the other actions, which keeps a second tap from queueing the
 * same write twice. Failures end as a message, and when the session shown may no longer be the
 * real one, the drawer is read again.
 */
#include "ui/service/ecran_casa_model.h"

#include <utility>

#include "domain/baza_sql.h"
#include "domain/casa/raport_tura_calcul.h"
#include "domain/drepturi.h"
#include "domain/sesiune.h"
#include "text/formate.h"
#include "text/text_formular.h"
#include "ui/service/texte_casa.h"

namespace velmora {

namespace {

// As many digits as an amount field takes: nine of lei, two of bani after the separator.
constexpr std::size_t kCifreLei = 9;
constexpr std::size_t kCifreBani = 2;

// Whether one more digit keeps the amount one that can be read.
bool incapeCifra(const std::string& suma) {
    // With "123,4" the separator is at 3, so 5 - 3 - 1 = 1 digit follows it and one more fits;
    // "123,45" is full. Without a separator the tenth digit is refused.
    const std::size_t separator = suma.find_first_of(",.");
    return separator == std::string::npos ? suma.size() < kCifreLei
                                          : suma.size() - separator - 1 < kCifreBani;
}

// The amount as typed: blank is nothing typed, which the domain weighs as zero.
std::optional<std::int64_t> citesteSuma(const std::string& text) {
    // An empty result, unlike zero, means text that cannot be read: deschide and inregistreaza
    // then stop before queueing anything.
    const std::string curat = stripAlb(text);
    return curat.empty() ? std::optional<std::int64_t>(0) : parseazaPret(curat);
}

}  // namespace

EcranCasaModel::EcranCasaModel(Executor& executor)
    : terminal_(terminalCasa()), serial_(executor.newLane()), tiparire_(executor.newLane()) {
    // No listener can be set yet, which is why schimbat has to cope with an empty laSchimbare_.
    incarca();
}

EcranCasaModel::~EcranCasaModel() = default;

bool EcranCasaModel::areDreptCasa() const {
    return areDrept(drept::kSesiuneCasa);
}

bool EcranCasaModel::areDreptMiscari() const {
    return areDrept(drept::kMiscariCasa);
}

EcranCasaModel::Stare EcranCasaModel::citesteStarea() {
    Stare stare;
    stare.sesiune = sesiuneDeschisa();
    if (stare.sesiune) {
        // The figures stay here: only who opened the drawer is shown before it is counted.
        stare.deschisaDe =
            calculeazaRaportTura(bazaDeDate(), stare.sesiune->id, 'X', 0).deschisa_de;
    }
    // Read with the drawer closed too, since deschide passes this list on to the session it opens
    // instead of reading it again.
    stare.motive = motiveActive(kMotiveCasa);
    return stare;
}

void EcranCasaModel::incarca() {
    mesaj_.reset();
    citeste();
}

// Leaves suma_ and versiuneFormular_ alone, so after a failed opening the float typed is still
// there if the drawer turns out to be closed.
void EcranCasaModel::citeste() {
    faza_ = Faza::Citire;
    panou_ = Panou::Niciunul;
    raport_.reset();
    runOn<Stare>(*serial_, &EcranCasaModel::citesteStarea, [this](Outcome<Stare> citit) {
        if (citit.ok()) {
            aplica(std::move(*citit.value));
        } else {
            faza_ = Faza::Necitita;
            arataEroarea(std::move(citit.error));
        }
        schimbat();
    });
    schimbat();
}

void EcranCasaModel::aplica(Stare stare) {
    sesiune_ = std::move(stare.sesiune);
    deschisaDe_ = std::move(stare.deschisaDe);
    motive_ = std::move(stare.motive);
    faza_ = sesiune_ ? Faza::Deschisa : Faza::Inchisa;
    // Set directly: deschidePanou would also clear the message that citeste keeps.
    panou_ = Panou::Niciunul;
}

// Also closes a panel, when given Niciunul. It wipes the message and the form, so callers that
// want to show a message set it afterwards.
void EcranCasaModel::deschidePanou(Panou panou) {
    panou_ = panou;
    // arataRaport fills raport_ before calling this, so it must survive when the Raport panel is
    // the one opening.
    if (panou != Panou::Raport) {
        raport_.reset();
    }
    mesaj_.reset();
    suma_.clear();
    motiv_.clear();
    ++versiuneFormular_;
}

void EcranCasaModel::alegeDeschiderea() {
    if (!poateAlegeDeschiderea()) {
        return;
    }
    // No read is needed: the close has already emptied sesiune_, so only the phase and the Z on
    // screen are left to drop.
    if (faza_ == Faza::Incheiata) {
        faza_ = Faza::Inchisa;
        inchidere_.reset();
    }
    deschidePanou(Panou::Niciunul);
    schimbat();
}

void EcranCasaModel::alegeIntrare() {
    if (poateMisca()) {
        deschidePanou(Panou::Intrare);
        schimbat();
    }
}

void EcranCasaModel::alegeIesire() {
    if (poateMisca()) {
        deschidePanou(Panou::Iesire);
        schimbat();
    }
}

void EcranCasaModel::alegeRapoarte() {
    if (!poateVedeaRapoarte()) {
        return;
    }
    deschidePanou(Panou::Rapoarte);
    // The phase does not change for this read, so the panel can be left before the answer comes; a
    // successful answer then just fills rapoarte_ and does not bring the panel back.
    rapoarteCitite_ = false;
    runOn<std::vector<RaportPastrat>>(*serial_, &rapoarteTura,
                                      [this](Outcome<std::vector<RaportPastrat>> citite) {
                                          if (citite.ok()) {
                                              rapoarte_ = std::move(*citite.value);
                                              rapoarteCitite_ = true;
                                          } else {
                                              arataEroarea(std::move(citite.error));
                                          }
                                          schimbat();
                                      });
    schimbat();
}

void EcranCasaModel::arataRaport(std::int64_t id) {
    if (panou_ != Panou::Rapoarte) {
        return;
    }
    for (const RaportPastrat& raport : rapoarte_) {
        if (raport.id == id) {
            raport_ = raport;
            deschidePanou(Panou::Raport);
            schimbat();
            return;
        }
    }
}

void EcranCasaModel::inchidePanoul() {
    // A movement being written keeps its panel: if it fails, the amount and reason must still be
    // there for another try, and closing would clear them.
    if (panou_ != Panou::Niciunul && faza_ != Faza::Lucru) {
        deschidePanou(Panou::Niciunul);
        schimbat();
    }
}

void EcranCasaModel::apasaCifra(char cifra) {
    // A separator is refused here and comes in only through seteazaSuma, which applies no digit
    // limit; citesteSuma judges that text later.
    if (tasteaza() && incapeCifra(suma_) && cifra >= '0' && cifra <= '9') {
        suma_ += cifra;
        schimbat();
    }
}

void EcranCasaModel::stergeCifra() {
    if (tasteaza() && !suma_.empty()) {
        suma_.pop_back();
        schimbat();
    }
}

void EcranCasaModel::seteazaSuma(std::string text) {
    if (tasteaza()) {
        suma_ = std::move(text);
        schimbat();
    }
}

void EcranCasaModel::alegeMotiv(const std::string& motiv) {
    if (poateInregistra()) {
        motiv_ = motiv;
        schimbat();
    }
}

void EcranCasaModel::deschide() {
    if (!poateDeschide()) {
        return;
    }
    const std::optional<std::int64_t> fond = citesteSuma(suma_);
    if (!fond) {
        arataEroarea(casa::kSumaNecitita);
        schimbat();
        return;
    }
    // Set before the job is queued, so that poateDeschide is already false for a second tap.
    faza_ = Faza::Deschidere;
    mesaj_.reset();
    runOn<Stare>(
        *serial_,
        [fond = *fond, motive = motive_] {
            // Whoever opens it is who is logged in now.
            const std::optional<Utilizator> cine = utilizatorCurent();
            // Builds the same Stare a read would give, so aplica can take it without another trip
            // to the database.
            return Stare{deschideSesiune(fond), cine ? cine->nume : std::string(), motive};
        },
        [this](Outcome<Stare> deschisa) {
            if (deschisa.ok()) {
                aplica(std::move(*deschisa.value));
                // aplica leaves the form alone, so the float is cleared here and the view told to
                // refill its field.
                suma_.clear();
                ++versiuneFormular_;
            } else {
                // Read again what the drawer holds: the opening may have gone through before
                // what followed it failed, or another run on this terminal opened it meanwhile.
                arataEroarea(std::move(deschisa.error));
                // Comes after arataEroarea, as citeste keeps the message: the reason for the
                // failure stays up unless this read fails too and puts its own in place.
                citeste();
            }
            schimbat();
        });
    schimbat();
}

void EcranCasaModel::inregistreaza() {
    if (!poateInregistra()) {
        return;
    }
    const std::optional<std::int64_t> suma = citesteSuma(suma_);
    if (!suma) {
        arataEroarea(casa::kSumaNecitita);
        schimbat();
        return;
    }
    // Taken now, because the answer closes the panel that tells the direction.
    const SensMiscare sens = panou_ == Panou::Intrare ? SensMiscare::Intrare : SensMiscare::Iesire;
    faza_ = Faza::Lucru;
    mesaj_.reset();
    runOn<void>(
        *serial_, [sens, suma = *suma, motiv = motiv_] { miscareCasa(sens, suma, motiv); },
        [this, sens, suma = *suma](Outcome<void> scris) {
            faza_ = Faza::Deschisa;
            if (scris.ok()) {
                // Must precede arataInformatia, since opening or closing a panel clears the
                // message.
                deschidePanou(Panou::Niciunul);
                arataInformatia(
                    (sens == SensMiscare::Intrare ? casa::kIntrareFacuta : casa::kIesireFacuta) +
                    formatLei(suma) + ".");
            } else {
                // Compared before the error is moved into the message. This one error means the
                // session shown is out of date, so the drawer is read again; after others the form
                // stays open as typed.
                const bool inchisa = scris.error == kCasaInchisa;
                arataEroarea(std::move(scris.error));
                if (inchisa) {
                    citeste();
                }
            }
            schimbat();
        });
    schimbat();
}

void EcranCasaModel::raportX() {
    if (!poateFaceX()) {
        return;
    }
    deschidePanou(Panou::Niciunul);
    faza_ = Faza::Lucru;
    // Qualified because the plain name would find this member function instead of the domain's.
    runOn<RaportPastrat>(*serial_, &::velmora::raportX, [this](Outcome<RaportPastrat> facut) {
        faza_ = Faza::Deschisa;
        if (facut.ok()) {
            raport_ = std::move(*facut.value);
            // Set directly, so a message from a print that ended meanwhile is not cleared.
            panou_ = Panou::Raport;
        } else {
            const bool inchisa = facut.error == kCasaInchisa;
            arataEroarea(std::move(facut.error));
            if (inchisa) {
                citeste();
            }
        }
        schimbat();
    });
    schimbat();
}

void EcranCasaModel::incepeInchiderea() {
    if (!poateInchide()) {
        return;
    }
    deschidePanou(Panou::Niciunul);
    faza_ = Faza::Numarare;
    numarare_ = NumarareCasa{};
    schimbat();
}

void EcranCasaModel::renuntaInchiderea() {
    if (faza_ == Faza::Numarare) {
        // Nothing was written when the count began, so giving it up only changes the phase and the
        // session stays open.
        faza_ = Faza::Deschisa;
        numarare_ = NumarareCasa{};
        deschidePanou(Panou::Niciunul);
        schimbat();
    }
}

void EcranCasaModel::seteazaPeBancnote(bool peBancnote) {
    // The same check in each setter of the count freezes it once confirmaInchiderea has sent its
    // copy.
    if (faza_ == Faza::Numarare) {
        numarare_.seteazaPeBancnote(peBancnote);
        schimbat();
    }
}

void EcranCasaModel::seteazaNumerar(std::string text) {
    if (faza_ == Faza::Numarare) {
        numarare_.seteazaNumerar(std::move(text));
        schimbat();
    }
}

void EcranCasaModel::seteazaBucati(std::int64_t valoareBani, std::string text) {
    if (faza_ == Faza::Numarare) {
        numarare_.seteazaBucati(valoareBani, std::move(text));
        schimbat();
    }
}

void EcranCasaModel::seteazaCard(std::string text) {
    if (faza_ == Faza::Numarare) {
        numarare_.seteazaCard(std::move(text));
        schimbat();
    }
}

void EcranCasaModel::confirmaInchiderea() {
    if (!poateConfirma()) {
        return;
    }
    // Holds either the finished count or the text saying why there is none; in the second case the
    // phase stays Numarare and nothing is sent.
    std::variant<Numaratoare, std::string> numarat = numarare_.numaratoare();
    if (auto* lipsa = std::get_if<std::string>(&numarat)) {
        arataEroarea(std::move(*lipsa));
        schimbat();
        return;
    }
    faza_ = Faza::Inchidere;
    mesaj_.reset();
    runOn<RaportPastrat>(
        *serial_,
        [numaratoare = std::get<Numaratoare>(std::move(numarat))] {
            return inchideSesiune(numaratoare);
        },
        [this](Outcome<RaportPastrat> inchisa) {
            if (inchisa.ok()) {
                arataInchiderea(std::move(*inchisa.value));
            } else {
                // The count typed is kept, so a failed close can be confirmed again without
                // counting anew.
                faza_ = Faza::Numarare;
                const bool dejaInchisa = inchisa.error == kCasaInchisa;
                arataEroarea(std::move(inchisa.error));
                if (dejaInchisa && sesiune_) {
                    // Moves the phase on from Numarare to Inchidere, so the count cannot be
                    // confirmed again during the search.
                    cautaZ(sesiune_->id);
                }
            }
            schimbat();
        });
    schimbat();
}

// The session closed with an attempt whose answer this screen did not get (its Z may not have
// been kept then): the kept reports complete it, and it is shown as the close's own.
void EcranCasaModel::cautaZ(std::int64_t sesiuneId) {
    faza_ = Faza::Inchidere;
    runOn<std::vector<RaportPastrat>>(
        *serial_, &rapoarteTura, [this, sesiuneId](Outcome<std::vector<RaportPastrat>> citite) {
            if (citite.ok()) {
                for (RaportPastrat& raport : *citite.value) {
                    // Both conditions matter: a session can have X reports kept under the same id,
                    // and the list holds other sessions' Z reports.
                    if (raport.sesiune_id == sesiuneId && raport.raport.tip == 'Z') {
                        arataInchiderea(std::move(raport));
                        schimbat();
                        return;
                    }
                }
            }
            // Reached when the list could not be read or holds no such Z. The list's own error is
            // not shown; the message from the failed close stays.
            citeste();
            schimbat();
        });
}

void EcranCasaModel::arataInchiderea(RaportPastrat z) {
    faza_ = Faza::Incheiata;
    inchidere_ = std::move(z);
    // Cleared without a read, as the Z shows that the session is over.
    sesiune_.reset();
    deschisaDe_.clear();
    numarare_ = NumarareCasa{};
    // Also removes the error that sent confirmaInchiderea looking for the Z.
    deschidePanou(Panou::Niciunul);
}

// Points into a member, so it holds only until the state changes; tipareste copies the report at
// once.
const RaportPastrat* EcranCasaModel::raportDeTiparit() const {
    if (panou_ == Panou::Raport && raport_) {
        return &*raport_;
    }
    // With another panel open over the finished close the Z is not on screen, so there is nothing
    // to print.
    if (faza_ == Faza::Incheiata && panou_ == Panou::Niciunul && inchidere_) {
        return &*inchidere_;
    }
    return nullptr;
}

void EcranCasaModel::tipareste() {
    if (poateTipari()) {
        tipareste(*raportDeTiparit());
    }
}

void EcranCasaModel::tiparesteDinNou(std::int64_t id) {
    // Checks seTipareste_ itself, because poateTipari needs a report on screen and the list has
    // none.
    if (seTipareste_ || panou_ != Panou::Rapoarte) {
        return;
    }
    for (const RaportPastrat& raport : rapoarte_) {
        if (raport.id == id) {
            tipareste(raport);
            return;
        }
    }
}

// Takes its own copy, so the print does not depend on the panel staying open or the list staying
// as it was.
void EcranCasaModel::tipareste(RaportPastrat raport) {
    // Allows one print at a time while leaving the phase alone, so the drawer can be used
    // meanwhile.
    seTipareste_ = true;
    mesaj_.reset();
    runOn<void>(
        *tiparire_, [raport = std::move(raport)] { tiparesteRaportTura(raport); },
        [this](Outcome<void> tiparit) {
            seTipareste_ = false;
            if (tiparit.ok()) {
                arataInformatia(casa::kRaportTrimis);
            } else {
                arataEroarea(std::move(tiparit.error));
            }
            schimbat();
        });
    schimbat();
}

void EcranCasaModel::arataEroarea(std::string eroare) {
    mesaj_ = std::move(eroare);
    // Set with the text each time, so an information message never inherits the mark of an earlier
    // error.
    mesajDeEroare_ = true;
}

void EcranCasaModel::arataInformatia(std::string text) {
    mesaj_ = std::move(text);
    mesajDeEroare_ = false;
}

void EcranCasaModel::schimbat() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
