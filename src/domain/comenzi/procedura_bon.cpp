#include "domain/comenzi/procedura_bon.h"

#include <map>
#include <thread>

#include "domain/casa/sesiune_casa.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/drepturi.h"
#include "domain/host_error.h"
#include "domain/setari.h"

namespace velmora {

namespace {

std::optional<std::string> folderBonFiscal() {
    std::map<std::string, std::string> setari = citesteSetari();
    auto folder = setari.find(kFolderBonFiscal);
    if (folder == setari.end() || folder->second.empty()) {
        return std::nullopt;
    }
    return folder->second;
}

// Whether the receipt is in the folder; a folder that cannot be looked at holds none.
bool existaInFolder(const std::string& folder, const std::string& numeBon) {
    try {
        return bonFiscalExista(folder, numeBon);
    } catch (const HostError&) {
        return false;
    }
}

Incasare incasata(std::optional<std::string> modBon) {
    Incasare rezultat;
    rezultat.incasata = true;
    rezultat.modBonScris = std::move(modBon);
    return rezultat;
}

Incasare eroare(std::string mesaj, std::optional<std::string> modBon = std::nullopt) {
    Incasare rezultat;
    rezultat.eroare = std::move(mesaj);
    rezultat.modBonScris = std::move(modBon);
    return rezultat;
}

// The answer for what no longer takes a payment: paid (by another attempt or terminal) or its
// order cancelled; nothing while it is open.
std::optional<Incasare> dacaNuEDeschisa(const TintaBon& tinta, const StareBon& stare) {
    if (stare.status == "inchisa") {
        Incasare rezultat;
        rezultat.dejaIncasata = true;
        rezultat.eroare = tinta.textDejaIncasata();
        return rezultat;
    }
    if (stare.status != "deschisa") {
        return eroare(kComandaNuEDeschisa);
    }
    return std::nullopt;
}

// Closes and tells how it ended: closed by this call, closed already by someone else, or left
// open with nothing to cash.
Incasare inchideSi(const TintaBon& tinta, const std::string& metoda,
                   const std::optional<std::string>& modBon,
                   const std::optional<std::string>& confirmare = std::nullopt) {
    if (tinta.inchide(metoda, confirmare)) {
        return incasata(modBon);
    }
    if (std::optional<Incasare> incheiata = dacaNuEDeschisa(tinta, tinta.stare())) {
        return *incheiata;
    }
    // The drawer closed beside the payment: its receipt, if written, closes it once reopened.
    if (std::optional<std::string> refuz = refuzFaraCasa()) {
        return eroare(*refuz, modBon);
    }
    return tinta.faraPlata();
}

// Takes back the record this attempt made; when even that fails the record stays, and the next
// attempt finds no file and asks the person.
void retrageInregistrarea(const TintaBon& tinta, const std::string& metoda) {
    try {
        tinta.retrage(metoda);
    } catch (const HostError&) {
    }
}

// Writes the receipt this attempt recorded, under the name recorded with it (read again when not
// given), then closes. A write that fails leaves no receipt under its name (the host writes
// beside it and renames), so the record is taken back.
Incasare scrieSiInchide(const TintaBon& tinta, const std::string& folder,
                        std::optional<std::string> numeBon, const std::string& metoda,
                        const std::optional<std::string>& confirmare = std::nullopt) {
    BonFiscal bon;
    try {
        if (!numeBon) {
            numeBon = tinta.stare().numeBon;
        }
        bon = tinta.bon(metoda);
    } catch (const HostError& esec) {
        retrageInregistrarea(tinta, metoda);
        return eroare(esec.what());
    }
    try {
        scrieBonFiscal(folder, numeBon.value_or(""), bon);
    } catch (const HostError& esec) {
        // Renamed into place but reported failed (the folder could not be synced): it is there
        // for the connector, so it is the receipt.
        if (!existaInFolder(folder, numeBon.value_or(""))) {
            retrageInregistrarea(tinta, metoda);
            return eroare(std::string(kPrefixBonFiscal) + esec.what());
        }
    }
    try {
        return inchideSi(tinta, metoda, metoda, confirmare);
    } catch (const HostError& esec) {
        return eroare(esec.what(), metoda);
    }
}

// The receipt was recorded by an attempt that is not this one: another terminal's still under
// way, or one that ended early. The other attempt is given time to write and close; after that a
// file in the folder is its receipt and it closes with it, and without one only a person can
// tell whether the register already took and printed it.
Incasare dupaAltaIncercare(const TintaBon& tinta, const std::string& folder,
                           std::chrono::milliseconds asteptare) {
    const auto termen = std::chrono::steady_clock::now() + asteptare;
    for (;;) {
        StareBon stare = tinta.stare();
        if (std::optional<Incasare> incheiata = dacaNuEDeschisa(tinta, stare)) {
            return *incheiata;
        }
        if (!stare.modBon || !stare.numeBon) {
            return {};  // taken back after a failed write: it takes changes again
        }
        if (std::chrono::steady_clock::now() >= termen) {
            if (existaInFolder(folder, *stare.numeBon)) {
                return inchideSi(tinta, *stare.modBon, stare.modBon);
            }
            Incasare rezultat;
            rezultat.bonNeconfirmat = true;
            return rezultat;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace

Incasare incaseazaTinta(const TintaBon& tinta, const std::string& metoda,
                        const std::optional<std::string>& modBonScris,
                        std::chrono::milliseconds asteptare) {
    if (std::optional<std::string> refuz = refuzFaraCasa()) {
        return eroare(*refuz, modBonScris);
    }
    std::optional<std::string> folder;
    StareBon stare;
    try {
        stare = tinta.stare();
        if (std::optional<Incasare> incheiata = dacaNuEDeschisa(tinta, stare)) {
            return *incheiata;
        }
        // This screen wrote the receipt and then failed to close: it closes with it.
        if (modBonScris && stare.modBon == modBonScris) {
            return inchideSi(tinta, *modBonScris, modBonScris);
        }
    } catch (const HostError& esec) {
        return eroare(esec.what(), modBonScris);
    }
    try {
        folder = folderBonFiscal();
    } catch (const HostError& esec) {
        return eroare(std::string(kPrefixBonFiscal) + esec.what());
    }
    try {
        if (!folder) {
            return inchideSi(tinta, metoda, std::nullopt);
        }
        if (stare.modBon) {
            return dupaAltaIncercare(tinta, *folder, asteptare);
        }
        std::string numeBon = stare.numeBon.value_or(tinta.numeNou());
        if (!tinta.rezerva(metoda, numeBon)) {
            StareBon acum = tinta.stare();
            if (acum.status == "deschisa" && !acum.modBon) {
                return tinta.faraPlata();
            }
            return dupaAltaIncercare(tinta, *folder, asteptare);
        }
        // The name recorded may be one an earlier attempt chose: the file goes under that one.
        return scrieSiInchide(tinta, *folder, std::nullopt, metoda);
    } catch (const HostError& esec) {
        return eroare(esec.what());
    }
}

std::optional<Incasare> refuzFaraDreptDeIncasare() {
    try {
        cereDrept(drept::kIncaseaza);
        return std::nullopt;
    } catch (const HostError& esec) {
        return eroare(esec.what());
    }
}

Incasare confirmaBonTinta(const TintaBon& tinta, bool tiparit) {
    if (std::optional<std::string> refuz = refuzFaraCasa()) {
        return eroare(*refuz);
    }
    try {
        StareBon stare = tinta.stare();
        if (std::optional<Incasare> incheiata = dacaNuEDeschisa(tinta, stare)) {
            return *incheiata;
        }
        if (!stare.modBon || !stare.numeBon) {
            return {};
        }
        if (tiparit) {
            return inchideSi(tinta, *stare.modBon, stare.modBon, kBonTiparit);
        }
        std::optional<std::string> folder;
        try {
            folder = folderBonFiscal();
        } catch (const HostError& esec) {
            return eroare(std::string(kPrefixBonFiscal) + esec.what());
        }
        if (!folder) {
            return eroare(std::string(kPrefixBonFiscal) + kFaraFolderBonFiscal);
        }
        // It may have come back meanwhile: then it is the receipt, and nothing is written.
        if (existaInFolder(*folder, *stare.numeBon)) {
            return inchideSi(tinta, *stare.modBon, stare.modBon);
        }
        return scrieSiInchide(tinta, *folder, *stare.numeBon, *stare.modBon, kBonNetiparit);
    } catch (const HostError& esec) {
        return eroare(esec.what());
    }
}

}  // namespace velmora
