/*
 * Holds the state behind the tab where database copies are listed and restored, as a small state
 * machine driven by one phase. A listing runs on the lane, and its outcome moves the phase to the
 * list, to the server's explanation or to a failure with its reason. From the list a copy is
 * chosen by its path, then confirmed or given up; a confirmed restore ends, whether it worked or
 * not, with a message and a fresh listing. Each change of phase fires the change callback, after
 * which a view can pull the texts and button states from here.
 */
#include "ui/backoffice/panou_copii.h"

#include <filesystem>

#include "text/formate.h"

namespace velmora {

namespace {

constexpr char kExplicatie[] =
    "Programul face singur o copie verificată a bazei de date în fiecare zi și înainte de "
    "fiecare actualizare.";
constexpr char kPostgresql[] =
    "Baza de date comună (PostgreSQL) se copiază în fiecare noapte pe server, cu pg_dump, și se "
    "restaurează tot acolo: vezi README, „Several terminals”.";
constexpr char kNicioCopie[] =
    "Nu există încă nicio copie. Prima copie zilnică se face la scurt timp după pornirea "
    "programului.";
constexpr char kListaEsuata[] = "Lista copiilor nu a putut fi citită: ";
constexpr char kRestaurareEsuata[] = "Restaurarea nu a reușit: ";

std::string numeFisier(const std::string& cale) {
    return std::filesystem::path(cale).filename().string();
}

// The reason names the copy by its whole path; its file name says as much in a line that fits.
std::string cuNumeScurt(std::string text, const std::string& cale) {
    const std::string nume = numeFisier(cale);
    // An empty path is ruled out because find("") matches at every position. The search resumes
    // after the inserted name, so a replacement is not scanned again: with the path "/c/a.db",
    // "/c/a.db: gol" becomes "a.db: gol" and the search goes on from position 4.
    for (std::size_t loc = text.find(cale); !cale.empty() && loc != std::string::npos;
         loc = text.find(cale, loc + nume.size())) {
        text.replace(loc, cale.size(), nume);
    }
    return text;
}

}  // namespace

// What a listing found: where the copies come from and, for the file, the copies.
struct PanouCopii::Listare {
    SursaCopii sursa = SursaCopii::proprii;
    std::vector<CopieSiguranta> copii;
};

PanouCopii::PanouCopii(Executor& executor) : lane_(executor.newLane()) {}

void PanouCopii::incarca() {
    listeaza();
}

void PanouCopii::listeaza() {
    // The phase changes and is announced before the work is queued, so the row buttons are already
    // off while the folder is being read. The old copies stay in copii_ until the answer comes.
    faza_ = Faza::seIncarca;
    anunta();
    runOn<Listare>(
        *lane_,
        [] {
            // The work fills a local Listare and touches no member; the panel's fields change in
            // the outcome handler below. On the server source the vector stays empty, since the
            // copies there are not listed.
            Listare listare;
            listare.sursa = sursaCopii();
            if (listare.sursa == SursaCopii::proprii) {
                listare.copii = copiiSiguranta();
            }
            return listare;
        },
        [this](Outcome<Listare> outcome) {
            // Set for a failure too: it means that a listing has answered, not that it succeeded.
            listataOdata_ = true;
            copii_.clear();
            eroareLista_.reset();
            if (!outcome.ok()) {
                // Never an empty list: it would say there are no copies.
                faza_ = Faza::listaEsuata;
                eroareLista_ = outcome.error;
            } else if (outcome.value->sursa == SursaCopii::server) {
                faza_ = Faza::postgresql;
            } else {
                faza_ = Faza::lista;
                copii_ = std::move(outcome.value->copii);
            }
            // Grows on every outcome, failures included, because copii_ was cleared above and rows
            // drawn from it no longer match.
            ++versiuneLista_;
            anunta();
        });
}

void PanouCopii::cereRestaurarea(const std::string& cale) {
    if (faza_ != Faza::lista) {
        return;
    }
    // Stored first because aleasa() searches by this field. A path that is not in the current list
    // is cleared again and the phase stays as it was, so the confirmation phase starts only with a
    // copy that exists in copii_.
    aleasa_ = cale;
    if (aleasa() == nullptr) {
        aleasa_.clear();
        return;
    }
    faza_ = Faza::confirmare;
    // The outcome of an earlier restore goes away once a new one is being considered.
    mesaj_.reset();
    anunta();
}

void PanouCopii::renunta() {
    if (faza_ != Faza::confirmare) {
        return;
    }
    // Giving up returns to the list already in memory, with no new reading.
    aleasa_.clear();
    faza_ = Faza::lista;
    anunta();
}

void PanouCopii::confirma() {
    if (faza_ != Faza::confirmare) {
        return;
    }
    faza_ = Faza::seRestaureaza;
    anunta();
    // Taken by value: the pointer from aleasa() leads into copii_, which a listing replaces, while
    // the handler still needs the date and the path. The dereference relies on the confirmation
    // phase having been entered with a copy found in the list.
    const CopieSiguranta copie = *aleasa();
    runOn<RestaurareFacuta>(
        *lane_, [cale = copie.cale] { return restaureazaCopia(cale); },
        [this, copie](Outcome<RestaurareFacuta> outcome) {
            if (outcome.ok()) {
                std::string text = "Copia din " + textData(copie.luataLa) +
                                   " a fost restaurată; programul lucrează acum cu ea.";
                // The sentence about the copy kept aside is added only when the restore reports a
                // path for it.
                if (!outcome.value->copiaDinainte.empty()) {
                    text += " Baza de date de dinainte a fost păstrată în copia " +
                            numeFisier(outcome.value->copiaDinainte) + ".";
                }
                mesaj_ = std::move(text);
            } else {
                mesaj_ = kRestaurareEsuata + cuNumeScurt(outcome.error, copie.cale);
            }
            // Message and choice are settled before the listing starts, because listeaza()
            // announces at once and that first redraw must already show the result without a
            // chosen copy.
            aleasa_.clear();
            // The copy kept aside joins the list; a refused copy may have gone meanwhile.
            listeaza();
            // Runs after the new listing has been queued, without waiting for its answer, and is
            // skipped after a failed restore.
            if (outcome.ok() && laRestaurare_) {
                laRestaurare_();
            }
        });
}

// Finds the chosen copy again by path on each call, so no pointer is kept across listings. The
// result is null when nothing is chosen or the path has left the list; otherwise it is valid until
// copii_ is next replaced.
const CopieSiguranta* PanouCopii::aleasa() const {
    for (const CopieSiguranta& copie : copii_) {
        if (!aleasa_.empty() && copie.cale == aleasa_) {
            return &copie;
        }
    }
    return nullptr;
}

std::optional<std::string> PanouCopii::explicatie() const {
    // Tested before listataOdata_, so the server's text appears as soon as the phase says so.
    // Later listings keep the general explanation in view while they run.
    if (faza_ == Faza::postgresql) {
        return kPostgresql;
    }
    if (!listataOdata_) {
        return std::nullopt;
    }
    return kExplicatie;
}

std::optional<std::string> PanouCopii::inLoculListei() const {
    if (faza_ == Faza::listaEsuata) {
        return kListaEsuata + eroareLista_.value_or("");
    }
    // Nothing is said before the first answer, as an empty copii_ would not yet mean that there
    // are no copies.
    if (faza_ == Faza::postgresql || !listataOdata_ || !copii_.empty()) {
        return std::nullopt;
    }
    return kNicioCopie;
}

std::string PanouCopii::titluConfirmare() const {
    // With no copy chosen the title is empty rather than an error, and textConfirmare() follows
    // the same rule.
    const CopieSiguranta* copie = aleasa();
    if (copie == nullptr) {
        return {};
    }
    // The kind tells apart two copies taken within the same minute.
    return "Restaurezi copia din " + textData(copie->luataLa) + " (" + textFel(copie->fel) + ")?";
}

std::string PanouCopii::textConfirmare() const {
    const CopieSiguranta* copie = aleasa();
    if (copie == nullptr) {
        return {};
    }
    return "Baza de date de acum se păstrează întâi ca o copie („înainte de restaurare”), apoi "
           "programul lucrează cu copia aleasă. Ce s-a scris după " +
           textData(copie->luataLa) + " rămâne doar în copia păstrată.";
}

std::string PanouCopii::textButonConfirma() const {
    return faza_ == Faza::seRestaureaza ? "Se restaurează…" : "Da, restaurează";
}

std::string PanouCopii::textData(const std::string& luataLa) {
    // "2026-12-18 07:30:05", as every listed copy's name holds it.
    if (luataLa.size() < 16) {
        return luataLa;
    }
    // Cuts by fixed positions: day at 8, month at 5, year at 0 and hour with minutes at 11, which
    // drops the seconds. The last piece ends at character 16, hence the length check above; a
    // shorter text is returned unchanged, as substr throws when its start lies past the end.
    return luataLa.substr(8, 2) + "." + luataLa.substr(5, 2) + "." + luataLa.substr(0, 4) + " " +
           luataLa.substr(11, 5);
}

std::string PanouCopii::textFel(CopieSiguranta::Fel fel) {
    switch (fel) {
        case CopieSiguranta::Fel::inainteDeMigrare:
            return "înainte de migrare";
        case CopieSiguranta::Fel::inainteDeRestaurare:
            return "înainte de restaurare";
        // Leaves the switch for the shared return below, which also gives a result for a value
        // outside the enumerators.
        case CopieSiguranta::Fel::zilnica:
            break;
    }
    return "zilnică";
}

std::string PanouCopii::textSchema(const CopieSiguranta& copie) {
    return "schema " + std::to_string(copie.schema);
}

std::string PanouCopii::textProgram(const CopieSiguranta& copie) {
    return "versiunea " + copie.versiuneProgram;
}

std::string PanouCopii::textVerificare(const CopieSiguranta& copie) {
    return copie.verificata ? "verificată" : "neverificată";
}

std::string PanouCopii::descriere(const CopieSiguranta& copie) {
    return "Copia din " + textData(copie.luataLa) + ", " + textFel(copie.fel) + ", " +
           formatOcteti(copie.octeti) + ", " + textSchema(copie) + ", " + textProgram(copie) +
           ", " + textVerificare(copie);
}

void PanouCopii::anunta() {
    // Calling an empty std::function throws, so the panel also works before a callback is set.
    if (laSchimbare_) {
        laSchimbare_();
    }
}

}  // namespace velmora
