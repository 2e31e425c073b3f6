// The fiscal receipt file with table names, payment methods and product names as anyone may have
// typed them. The cash register's connector reads it line by line, so whatever the names: the
// file has exactly its lines, each ended by LF with no CR; every "articol=" line has exactly four
// fields, the name (its separators and line breaks replaced) and the three numbers as stored; the
// total is the sum of the lines; and the file name is a plain name the host accepts.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/comenzi/bon_fiscal.h"
#include "support/check.h"
#include "support/fuzz_input.h"

namespace velmora::fuzz {
namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The name as the file must carry it: one field on one line.
std::string asField(std::string name, bool isArticle) {
    for (char& c : name) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        } else if (isArticle && c == '|') {
            c = '/';
        }
    }
    return name;
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    using namespace velmora::fuzz;
    FuzzInput input(data, size);
    const std::int64_t comandaId = input.integer(1, INT64_MAX);
    const std::string masa = input.text();
    const std::string modPlata = input.text();
    std::vector<LinieComanda> linii;
    const int count = input.byte() % 9;
    std::int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        LinieComanda linie;
        linie.nume_produs = input.text();
        linie.cantitate = input.integer(1, 100'000);
        linie.pret_unitar_bani = input.integer(0, 1'000'000'000);
        linie.cota_tva = input.integer(0, 100);
        total += linie.valoare();
        linii.push_back(linie);
    }

    const std::string text = textBonFiscal(comandaId, masa, linii, modPlata);
    FUZZ_CHECK(text.find('\r') == std::string::npos, "no CR in the file", text);
    FUZZ_CHECK(text.ends_with("\n"), "the last line is ended too", text);
    const std::vector<std::string> lines = split(text.substr(0, text.size() - 1), '\n');
    FUZZ_CHECK(lines.size() == 6 + linii.size(), "names add no line to the file", text);
    FUZZ_CHECK(lines[0] == "[BON]" && lines.back() == "[SFARSIT]", "the file has its markers",
               text);
    FUZZ_CHECK(lines[1] == "comanda=" + std::to_string(comandaId), "the order line", lines[1]);
    FUZZ_CHECK(lines[2] == "masa=" + asField(masa, false), "the table line", lines[2]);
    FUZZ_CHECK(lines[3] == "mod_plata=" + asField(modPlata, false), "the payment line", lines[3]);
    for (std::size_t i = 0; i < linii.size(); ++i) {
        const std::string& line = lines[4 + i];
        FUZZ_CHECK(line.starts_with("articol="), "an article line per order line", line);
        const std::vector<std::string> fields = split(line.substr(8), '|');
        FUZZ_CHECK(fields.size() == 4, "exactly four fields on an article line", line);
        FUZZ_CHECK(fields[0] == asField(linii[i].nume_produs, true) &&
                       fields[1] == std::to_string(linii[i].cantitate) &&
                       fields[2] == std::to_string(linii[i].pret_unitar_bani) &&
                       fields[3] == std::to_string(linii[i].cota_tva),
                   "the fields are the line's values", line);
    }
    FUZZ_CHECK(lines[lines.size() - 2] == "total=" + std::to_string(total),
               "the total is the sum of the lines", lines[lines.size() - 2]);

    // The same sale paid by several payments, some with a tip: the plain file when they share one
    // method and carry no tip; otherwise the tip is one article more, "plata=" lines appear only
    // for mixed methods and add up to the total, which counts the tip.
    std::vector<PlataBon> plati;
    const int nrPlati = 1 + input.byte() % 4;
    std::int64_t bacsis = 0;
    for (int i = 0; i < nrPlati; ++i) {
        PlataBon plata{input.byte() % 2 ? ModPlata::Card : ModPlata::Numerar,
                       input.integer(0, 1'000'000'000), input.integer(0, 100'000)};
        bacsis += plata.bacsis_bani;
        plati.push_back(plata);
    }
    const std::string cuPlati = textBonFiscal(BonFiscal{comandaId, masa, linii, plati});
    const bool mixte = platiMixte(plati);
    if (!mixte && bacsis == 0) {
        FUZZ_CHECK(cuPlati == textBonFiscal(comandaId, masa, linii, textModPlata(plati[0].mod)),
                   "one method and no tip is the plain file", cuPlati);
    }
    const std::vector<std::string> randuri = split(cuPlati.substr(0, cuPlati.size() - 1), '\n');
    FUZZ_CHECK(
        randuri.size() == 6 + linii.size() + (bacsis > 0 ? 1 : 0) + (mixte ? plati.size() : 0),
        "a line per article, the tip and each mixed payment", cuPlati);
    FUZZ_CHECK(randuri[randuri.size() - 2] == "total=" + std::to_string(total + bacsis),
               "the total counts the tip", cuPlati);
    if (mixte) {
        std::int64_t platit = 0;
        std::int64_t dat = 0;
        for (std::size_t i = 0; i < plati.size(); ++i) {
            const std::string& rand = randuri[randuri.size() - 2 - plati.size() + i];
            FUZZ_CHECK(rand.starts_with("plata="), "the payments stand before the total", rand);
            platit += std::stoll(split(rand, '|').at(1));
            dat += plati[i].suma_bani + plati[i].bacsis_bani;
        }
        FUZZ_CHECK(platit == dat, "each payment line is what was paid, tip included", cuPlati);
    }

    const auto moment = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(input.integer(0, 9'000'000'000'000)));  // to 2255
    const std::string nume = numeBonFiscal(comandaId, moment);
    FUZZ_CHECK(nume.find('/') == std::string::npos && nume.find("..") == std::string::npos &&
                   nume.starts_with("bon_") &&
                   nume.ends_with("_" + std::to_string(comandaId) + ".txt"),
               "the file name is a plain name", nume);
    return 0;
}
