/*
 * Builds the text of a fiscal receipt and has the host write it to a folder or check whether it is
 * still there. The text is put together in file order: header, articles, then total and end mark.
 * Names pass through the cleaning helpers on the way in, because the format is split by line
 * breaks and "|". One textBonFiscal takes a ready payment method, while the BonFiscal one derives
 * it from the payments and adds tips and split payments.
 */
#include "domain/comenzi/bon_fiscal.h"

#include "domain/gazda.h"
#include "host/command_names.h"

namespace velmora {

namespace {

// A line break would end the line early and let the rest pass for a line of its own.
std::string faraRupturi(std::string_view text) {
    // Characters are replaced one for one, so the length stays the same and a "\r\n" becomes two
    // blanks.
    std::string rezultat(text);
    for (char& c : rezultat) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return rezultat;
}

// A "|" would add a field to the "articol=" line.
std::string numeArticol(std::string_view nume) {
    std::string rezultat = faraRupturi(nume);
    for (char& c : rezultat) {
        if (c == '|') {
            c = '/';
        }
    }
    return rezultat;
}

std::string antet(std::int64_t comandaId, std::string_view masa, std::string_view modPlata) {
    return "[BON]\ncomanda=" + std::to_string(comandaId) + "\nmasa=" + faraRupturi(masa) +
           "\nmod_plata=" + faraRupturi(modPlata) + "\n";
}

// Prices are written as whole bani without a decimal point: "Cafea", 2, 850, 11 gives
// "articol=Cafea|2|850|11". The price is per piece, not for the line.
std::string articol(std::string_view nume, std::int64_t cantitate, std::int64_t pret,
                    std::int64_t cotaTva) {
    return "articol=" + numeArticol(nume) + "|" + std::to_string(cantitate) + "|" +
           std::to_string(pret) + "|" + std::to_string(cotaTva) + "\n";
}

std::string articole(const std::vector<LinieComanda>& linii) {
    std::string text;
    for (const LinieComanda& linie : linii) {
        text += articol(linie.nume_produs, linie.cantitate, linie.pret_unitar_bani, linie.cota_tva);
    }
    return text;
}

std::string sfarsit(std::int64_t total) {
    return "total=" + std::to_string(total) + "\n[SFARSIT]\n";
}

}  // namespace

std::string textBonFiscal(std::int64_t comandaId, std::string_view masa,
                          const std::vector<LinieComanda>& linii, std::string_view modPlata) {
    return antet(comandaId, masa, modPlata) + articole(linii) + sfarsit(totalComanda(linii));
}

std::string textBonFiscal(const BonFiscal& bon) {
    // front() must not be called on an empty vector, so a receipt without payments gets an empty
    // method instead.
    const std::string_view primaMetoda =
        bon.plati.empty() ? std::string_view() : textModPlata(bon.plati.front().mod);
    std::string text = antet(bon.comandaId, bon.masa, primaMetoda) + articole(bon.linii);
    std::int64_t total = totalComanda(bon.linii);
    // A tip is no sale: no VAT, and its own article so the register and the reports keep it apart.
    if (const std::int64_t bacsis = totalBacsis(bon.plati); bacsis > 0) {
        // totalComanda covers the order lines only, so the tip is added to the total by hand to
        // match the article just written. With no tip, neither the article nor the addition
        // happens.
        text += articol(kArticolBacsis, 1, bacsis, 0);
        total += bacsis;
    }
    // Each payment's amount includes its own tip, so the lines add up to the total when the
    // payments cover the order. For lines worth 10000, payments of 6000 and of 4000 with a tip of
    // 500 give 6000 and 4500, and the total is 10500.
    if (platiMixte(bon.plati)) {
        for (const PlataBon& plata : bon.plati) {
            text += std::string("plata=") + textModPlata(plata.mod) + "|" +
                    std::to_string(plata.suma_bani + plata.bacsis_bani) + "\n";
        }
    }
    return text + sfarsit(total);
}

std::string numeBonFiscal(std::int64_t comandaId, std::chrono::system_clock::time_point moment) {
    // The order id keeps receipts of different orders apart within one millisecond; the same order
    // and millisecond give the same name.
    const auto milisecunde =
        std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    return "bon_" + std::to_string(milisecunde) + "_" + std::to_string(comandaId) + ".txt";
}

void scrieBonFiscal(const std::string& folder, std::int64_t comandaId, std::string_view masa,
                    const std::vector<LinieComanda>& linii, std::string_view modPlata,
                    std::chrono::system_clock::time_point moment) {
    // The name is made here and not returned, so a caller that wants to ask bonFiscalExista later
    // should choose the name first and use the overload that takes it.
    scrieBonFiscal(folder, numeBonFiscal(comandaId, moment), comandaId, masa, linii, modPlata);
}

void scrieBonFiscal(const std::string& folder, const std::string& nume, std::int64_t comandaId,
                    std::string_view masa, const std::vector<LinieComanda>& linii,
                    std::string_view modPlata) {
    invocaGazda(host::commands::kScrieFisier,
                {{"folder", folder},
                 {"nume", nume},
                 {"continut", textBonFiscal(comandaId, masa, linii, modPlata)}});
}

void scrieBonFiscal(const std::string& folder, const std::string& nume, const BonFiscal& bon) {
    invocaGazda(host::commands::kScrieFisier,
                {{"folder", folder}, {"nume", nume}, {"continut", textBonFiscal(bon)}});
}

bool bonFiscalExista(const std::string& folder, const std::string& nume) {
    return invocaGazda(host::commands::kExistaFisier, {{"folder", folder}, {"nume", nume}})
        .get<bool>();
}

}  // namespace velmora
