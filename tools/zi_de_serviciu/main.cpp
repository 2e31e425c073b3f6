// A day of service through the screen models, to see whether memory stays flat: every order opens
// a table, takes a few products, goes to the kitchen printer, is cashed by cash or card (a fiscal
// receipt file each) and frees its table; the tables overview is read again after each, as the
// root does. Prints the resident memory after a warm-up and at the end, and the growth per
// thousand orders.
//
//   velmora_zi_de_serviciu --orders 5000 --printer 127.0.0.1:9100

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "domain/catalog/liste_active.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/setari.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_model.h"

namespace {

struct Optiuni {
    long comenzi = 5000;
    long incalzire = 200;
    std::string imprimanta;
};

Optiuni citesteOptiuni(int argc, char** argv) {
    Optiuni optiuni;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view nume = argv[i];
        const std::string_view valoare = argv[i + 1];
        if (nume == "--printer") {
            optiuni.imprimanta = valoare;
            continue;
        }
        long* numar = nume == "--orders"    ? &optiuni.comenzi
                      : nume == "--warm-up" ? &optiuni.incalzire
                                            : nullptr;
        if (numar == nullptr ||
            std::from_chars(valoare.data(), valoare.data() + valoare.size(), *numar).ec !=
                std::errc() ||
            *numar <= 0) {
            throw std::invalid_argument(
                "usage: velmora_zi_de_serviciu [--orders N] [--warm-up N] --printer IP:PORT");
        }
    }
    if (optiuni.imprimanta.empty()) {
        throw std::invalid_argument("--printer IP:PORT is needed (a virtual printer will do)");
    }
    return optiuni;
}

// Resident memory in KiB, from the kernel's own count.
long memorieRezidentaKib() {
    std::ifstream status("/proc/self/status");
    std::string linie;
    while (std::getline(status, linie)) {
        if (linie.rfind("VmRSS:", 0) == 0) {
            return std::stol(linie.substr(6));
        }
    }
    return -1;
}

// One order from the first tap to the free table; fails loudly on any message of the screen.
void oComanda(velmora::testing::ManualExecutor& executor, long numar) {
    const std::vector<velmora::RandMasa> mese = velmora::citesteMese();
    const std::vector<velmora::RandProdus> produse = velmora::produseActive();
    const velmora::RandMasa& masa = mese.at(static_cast<std::size_t>(numar) % mese.size());
    bool plecat = false;
    velmora::EcranComandaModel ecran(executor, masa, mese, velmora::categoriiActive(), produse,
                                     [&plecat] { plecat = true; });
    executor.runAll();
    for (long i = 0; i < 3 + numar % 4; ++i) {
        ecran.apasaProdus(produse.at(static_cast<std::size_t>(numar * 7 + i) % produse.size()));
        executor.runAll();
    }
    ecran.trimiteLaBucatarie();
    executor.runAll();
    ecran.arataPlata();
    ecran.incaseaza(numar % 3 == 0 ? velmora::ModPlata::Card : velmora::ModPlata::Numerar);
    executor.runAll();
    if (!plecat || !ecran.eroare().empty()) {
        throw std::runtime_error("order " + std::to_string(numar) +
                                 " did not finish: " + ecran.eroare());
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Optiuni optiuni = citesteOptiuni(argc, argv);
        velmora::testing::TestHost gazda;
        velmora::testing::ManualExecutor executor;
        const std::filesystem::path fiscal = gazda.scratch("fiscal");
        velmora::scrieSetare(velmora::kImprimantaBucatarieAdresa, optiuni.imprimanta);
        velmora::scrieSetare(velmora::kFolderBonFiscal, fiscal.string());

        for (long i = 0; i < optiuni.incalzire; ++i) {
            oComanda(executor, i);
        }
        const long inceput = memorieRezidentaKib();
        for (long i = 0; i < optiuni.comenzi; ++i) {
            oComanda(executor, optiuni.incalzire + i);
        }
        const long sfarsit = memorieRezidentaKib();
        const auto bonuri = std::distance(std::filesystem::directory_iterator(fiscal),
                                          std::filesystem::directory_iterator());
        std::printf("orders after warm-up: %ld (warm-up %ld)\n", optiuni.comenzi,
                    optiuni.incalzire);
        std::printf("fiscal receipts written: %ld\n", static_cast<long>(bonuri));
        std::printf("resident memory: %ld KiB after warm-up, %ld KiB at the end\n", inceput,
                    sfarsit);
        std::printf(
            "growth: %.1f KiB per 1000 orders\n",
            static_cast<double>(sfarsit - inceput) * 1000.0 / static_cast<double>(optiuni.comenzi));
        return 0;
    } catch (const std::exception& eroare) {
        std::fprintf(stderr, "velmora_zi_de_serviciu: %s\n", eroare.what());
        return 1;
    }
}
