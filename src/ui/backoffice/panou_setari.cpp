/*
 * Loads, edits and saves the settings texts and on/off switches, and can send a test receipt to a
 * printer. Work runs on lanes from the executor, and its outcome comes back to a callback that
 * updates the members and calls anunta(). The arrays run parallel to kCheiSetari and kComutatoare,
 * so an index means the same setting in the key table and in the state.
 */
#include "ui/backoffice/panou_setari.h"

#include <map>

#include "domain/imprimanta.h"
#include "domain/setari.h"
#include "printing/bonuri.h"
#include "text/text_formular.h"

namespace velmora {

// Test receipts get a lane of their own, so that waiting for a printer does not hold up reading or
// saving the settings.
PanouSetari::PanouSetari(Executor& executor)
    : lane_(executor.newLane()), laneImprimanta_(executor.newLane()) {}

void PanouSetari::incarca() {
    runOn<std::map<std::string, std::string>>(
        *lane_, [] { return citesteSetari(); },
        [this](Outcome<std::map<std::string, std::string>> outcome) {
            if (outcome.ok()) {
                for (std::size_t i = 0; i < kCheiSetari.size(); ++i) {
                    const auto gasit = outcome.value->find(kCheiSetari[i]);
                    // A key that was never stored reads as an empty text, the same as a field left
                    // blank.
                    texte_[i] = gasit == outcome.value->end() ? std::string() : gasit->second;
                }
                for (std::size_t i = 0; i < kComutatoare.size(); ++i) {
                    const auto gasit = outcome.value->find(kComutatoare[i].cheie);
                    // Two facts are kept per switch: whether it has a stored row and whether it is
                    // on. A row with any other value counts as present but off, a difference
                    // salveaza() relies on.
                    randuri_[i] = gasit != outcome.value->end();
                    pornite_[i] = randuri_[i] && gasit->second == kSetarePornita;
                }
                // Raised only when a load succeeds, since only then are the texts replaced from
                // storage; typing and saving leave it alone.
                ++versiuneTexte_;
            } else {
                // The fields stay empty; saved like that they would wipe the real settings
                // without a word, so the reason is shown.
                mesaj_ = outcome.error;
            }
            anunta();
        });
}

void PanouSetari::seteazaText(Camp camp, std::string text) {
    texte_[camp] = std::move(text);
}

void PanouSetari::salveaza() {
    // All of them or none: a save that fails part-way must not leave a mix of old and new.
    std::vector<std::pair<std::string, std::string>> setari;
    for (std::size_t i = 0; i < kCheiSetari.size(); ++i) {
        setari.emplace_back(kCheiSetari[i], stripAlb(texte_[i]));
    }
    // Off is stored as empty, like a field left blank: any value but the one that turns it on.
    std::array<bool, kComutatoare.size()> scrise{};
    for (std::size_t i = 0; i < kComutatoare.size(); ++i) {
        // A switch is written when it is on or already has a row. Off with a row stores "" over
        // the old value; off without a row is skipped, so saving does not create rows for switches
        // never turned on.
        scrise[i] = pornite_[i] || randuri_[i];
        if (scrise[i]) {
            setari.emplace_back(kComutatoare[i].cheie, pornite_[i] ? kSetarePornita : "");
        }
    }
    runOn<void>(
        *lane_, [setari = std::move(setari)] { scrieSetari(setari); },
        [this, scrise](Outcome<void> outcome) {
            if (outcome.ok()) {
                // After a successful save the written switches have rows, so turning one off later
                // is stored too. `scrise` is the snapshot taken when the save began, as the
                // switches may have changed since; a failed save leaves the flags alone.
                for (std::size_t i = 0; i < kComutatoare.size(); ++i) {
                    randuri_[i] = randuri_[i] || scrise[i];
                }
            }
            mesaj_ = outcome.ok() ? std::string("Setările au fost salvate.") : outcome.error;
            anunta();
        });
}

void PanouSetari::trimiteBonDeTest(Camp imprimanta) {
    // One test at a time: further requests are dropped until the outcome of the first has arrived.
    if (ocupat_) {
        return;
    }
    // The address is taken from the field as it stands, so it can be tried before it is saved. It
    // is copied into the task, and later typing does not change where the receipt goes.
    const std::string adresa = stripAlb(texte_[imprimanta]);
    if (adresa.empty()) {
        mesaj_ = "Completează adresa imprimantei întâi.";
        anunta();
        return;
    }
    // Set before the task starts and announced together with the cleared message, so the old
    // result is gone while the new one is awaited.
    ocupat_ = true;
    mesaj_.reset();
    anunta();
    runOn<void>(
        *laneImprimanta_, [adresa] { trimiteLaImprimanta(adresa, bonDeTest()); },
        [this](Outcome<void> outcome) {
            mesaj_ = outcome.ok()
                         ? std::string("Bonul de test a fost trimis — verifică imprimanta.")
                         : outcome.error;
            // Cleared on success and failure alike, and before anunta(), so that the redraw
            // already sees the panel free for another test.
            ocupat_ = false;
            anunta();
        });
}

void PanouSetari::anunta() {
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
