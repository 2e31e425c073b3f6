/*
 * Builds the Romanian texts for failed or unconfirmed print jobs by placing the caller's address,
 * error or reason unchanged into fixed wording.
 */
#include "host/printer_messages.h"

namespace velmora::host {

// The rejected address is echoed exactly as received, so a missing port stays visible.
std::string invalidPrinterAddress(const std::string& adresa) {
    return "Adresă invalidă: " + adresa + ". Format așteptat: IP:port, ex. 192.168.1.50:9100";
}

std::string cannotConnect(const std::string& adresa, const std::string& error) {
    return "Nu mă pot conecta la imprimanta " + adresa + ": " + error;
}

std::string sendFailed(const std::string& error) {
    return "Eroare la trimiterea către imprimantă: " + error;
}

std::string notConfirmed(const std::string& adresa, const std::string& reason) {
    return "Imprimanta " + adresa + " nu a confirmat bonul; poate a ieșit, poate nu. " + reason;
}

}  // namespace velmora::host
