/*
 * Turns an order's lines into a kitchen ticket or a bill and sends it to a printer. Both paths
 * check the right first, then find an address in the settings, and stop with HostError before
 * building anything when there is none.
 */
#include "domain/comenzi/tiparire_comanda.h"

#include <map>

#include "domain/drepturi.h"
#include "domain/host_error.h"
#include "domain/imprimanta.h"
#include "domain/setari.h"
#include "printing/bonuri.h"

namespace velmora {

namespace {

// The value of `cheie`, or empty when it is missing: an empty setting counts as not set.
std::string valoare(const std::map<std::string, std::string>& setari, const char* cheie) {
    auto gasita = setari.find(cheie);
    return gasita == setari.end() ? std::string() : gasita->second;
}

}  // namespace

void tiparesteBonBucatarie(const std::string& numeMasa, const std::string& zona,
                           const std::vector<LinieComanda>& linii) {
    cereDrept(drept::kTrimiteBucatarie);
    std::string adresa = valoare(citesteSetari(), kImprimantaBucatarieAdresa);
    if (adresa.empty()) {
        throw HostError(kImprimantaNeconfigurata);
    }
    std::vector<ArticolBucatarie> articole;
    for (const LinieComanda& linie : linii) {
        // A line with 5 pieces of which 3 were sent gives an article of 2; one with 3 of 3 gives
        // none.
        if (linie.cantitate > linie.cantitate_trimisa) {
            articole.push_back({linie.nume_produs, linie.cantitate - linie.cantitate_trimisa});
        }
    }
    // Nothing here records the pieces as sent, so a second call with the same lines prints them
    // again. The ticket goes out even when articole is empty.
    trimiteLaImprimanta(adresa, bonBucatarie(numeMasa, zona, articole));
}

void tiparesteNotaDePlata(const std::string& numeMasa, const std::vector<LinieComanda>& linii) {
    cereDrept(drept::kTiparesteNota);
    std::map<std::string, std::string> setari = citesteSetari();
    std::string adresa = valoare(setari, kImprimantaNoteAdresa);
    // A missing setting and an empty one both lead to the kitchen printer.
    if (adresa.empty()) {
        adresa = valoare(setari, kImprimantaBucatarieAdresa);
    }
    if (adresa.empty()) {
        throw HostError(kImprimantaNeconfigurata);
    }
    std::vector<ArticolNota> articole;
    articole.reserve(linii.size());
    for (const LinieComanda& linie : linii) {
        articole.push_back({linie.nume_produs, linie.cantitate, linie.pret_unitar_bani});
    }
    // The total is computed from the same lines as the articles, so both describe one state of the
    // order.
    trimiteLaImprimanta(adresa, notaDePlata(numeMasa, articole, totalComanda(linii)));
}

}  // namespace velmora
