/*
 * Builds the text of a receipt, derives its file name and has the host write it into a folder or
 * tell whether it is there. The text is a run of key=value lines between [BON] and [SFARSIT], with
 * characters that would break this layout replaced in the names and the payment method. Both
 * scrieBonFiscal overloads end in the same write; the one taking a moment only works out the name
 * first.
 */
#include "domain/comenzi/bon_fiscal.h"

#include "domain/gazda.h"
#include "host/command_names.h"

namespace velmora {

namespace {

// A line break would end the line early and let the rest pass for a line of its own.
std::string faraRupturi(std::string_view text) {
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

}  // namespace

std::string textBonFiscal(std::int64_t comandaId, std::string_view masa,
                          const std::vector<LinieComanda>& linii, std::string_view modPlata) {
    std::string text = "[BON]\n";
    text += "comanda=" + std::to_string(comandaId) + "\n";
    text += "masa=" + faraRupturi(masa) + "\n";
    text += "mod_plata=" + faraRupturi(modPlata) + "\n";
    for (const LinieComanda& linie : linii) {
        // The name is the only free text on the line, so after the replacement exactly three "|"
        // remain: "Suc 1|2" is written as "Suc 1/2".
        text += "articol=" + numeArticol(linie.nume_produs) + "|" +
                std::to_string(linie.cantitate) + "|" + std::to_string(linie.pret_unitar_bani) +
                "|" + std::to_string(linie.cota_tva) + "\n";
    }
    // Computed from the same lines that were just listed; an empty order still gets its header,
    // total and end mark.
    text += "total=" + std::to_string(totalComanda(linii)) + "\n";
    text += "[SFARSIT]\n";
    return text;
}

// Order 7 at 1700000000000 ms gives "bon_1700000000000_7.txt". The same order within the same
// millisecond gets the same name again.
std::string numeBonFiscal(std::int64_t comandaId, std::chrono::system_clock::time_point moment) {
    const auto milisecunde =
        std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    return "bon_" + std::to_string(milisecunde) + "_" + std::to_string(comandaId) + ".txt";
}

void scrieBonFiscal(const std::string& folder, std::int64_t comandaId, std::string_view masa,
                    const std::vector<LinieComanda>& linii, std::string_view modPlata,
                    std::chrono::system_clock::time_point moment) {
    scrieBonFiscal(folder, numeBonFiscal(comandaId, moment), comandaId, masa, linii, modPlata);
}

// For a caller that must know the name, for instance to ask bonFiscalExista about it later: take
// it once from numeBonFiscal and keep it, since a later moment gives another.
void scrieBonFiscal(const std::string& folder, const std::string& nume, std::int64_t comandaId,
                    std::string_view masa, const std::vector<LinieComanda>& linii,
                    std::string_view modPlata) {
    invocaGazda(host::commands::kScrieFisier,
                {{"folder", folder},
                 {"nume", nume},
                 {"continut", textBonFiscal(comandaId, masa, linii, modPlata)}});
}

// Looks for the name only; the content is not compared with the order.
bool bonFiscalExista(const std::string& folder, const std::string& nume) {
    return invocaGazda(host::commands::kExistaFisier, {{"folder", folder}, {"nume", nume}})
        .get<bool>();
}

}  // namespace velmora
