/*
 * Turns a shift report into titled sections of label and value rows, with amounts already
 * formatted as text. sectiuniRaport sets the order of the sections and uses the helpers above it
 * for repeated shapes; the other functions give the title, the period and the pairs of expected
 * and counted money. Nothing is stored between calls.
 */
#include "ui/service/raport_casa.h"

#include "text/formate.h"
#include "ui/service/texte_casa.h"

namespace velmora {

namespace {

std::string lista(const std::vector<std::string>& nume) {
    std::string text;
    for (const std::string& n : nume) {
        // The separator depends on the text so far, so it comes only between names. An empty list
        // ends up as a dash.
        text += (text.empty() ? "" : ", ") + n;
    }
    return text.empty() ? "—" : text;
}

std::string sauLinie(const std::string& text) {
    return text.empty() ? "—" : text;
}

// The total comes from the caller and is not added up here. It makes the first row, and each
// movement follows with its reason and the flag set to true.
void miscari(std::vector<RandRaport>& randuri, const char* titlu, std::int64_t total,
             const std::vector<RaportTura::Miscare>& lista) {
    randuri.push_back({titlu, formatLei(total)});
    for (const RaportTura::Miscare& m : lista) {
        randuri.push_back({m.motiv, formatLei(m.suma_bani), true});
    }
}

SectiuneRaport numaratoare(const char* titlu, std::int64_t asteptat,
                           const std::optional<std::int64_t>& numarat) {
    SectiuneRaport sectiune{titlu, {{casa::kAsteptat, formatLei(asteptat)}}};
    // Before the money is counted the section has only the expected row, as there is nothing to
    // compare it with.
    if (numarat) {
        sectiune.randuri.push_back({casa::kNumarat, formatLei(*numarat)});
        // Counted minus expected: 9500 bani found where 10000 were due gives -500, so a shortage
        // is negative and a surplus positive.
        sectiune.randuri.push_back({casa::kDiferenta, textDiferenta(*numarat - asteptat)});
    }
    return sectiune;
}

}  // namespace

// Rearranges by fixed positions: "YYYY-MM-DD HH:MM:SS" becomes "DD.MM.YYYY HH:MM". The character
// between date and time is skipped, whatever it is.
std::string textMoment(const std::string& moment) {
    // The pieces below reach up to character 16. A shorter text is returned unchanged, since
    // substr throws when it starts past the end.
    if (moment.size() < 16) {
        return moment;
    }
    return moment.substr(8, 2) + "." + moment.substr(5, 2) + "." + moment.substr(0, 4) + " " +
           moment.substr(11, 5);
}

std::string textDiferenta(std::int64_t bani) {
    // Only a surplus gets a sign added here; zero goes without one.
    return (bani > 0 ? "+" : "") + formatLei(bani);
}

std::string titluRaport(const RaportTura& raport) {
    return std::string("Raport ") + raport.tip + " nr. " + std::to_string(raport.numar);
}

std::string perioadaRaport(const RaportTura& raport) {
    return textMoment(raport.de_la) + " – " + textMoment(raport.pana_la);
}

std::vector<SectiuneRaport> sectiuniRaport(const RaportTura& r) {
    std::vector<SectiuneRaport> sectiuni;
    SectiuneRaport persoane{"Persoane", {{"Deschisă de", sauLinie(r.deschisa_de)}}};
    // A shift still open has no one who closed it, so the row is left out, not shown as a dash.
    if (r.inchisa) {
        persoane.randuri.push_back({"Închisă de", sauLinie(r.inchisa_de)});
    }
    persoane.randuri.push_back({"Au încasat", lista(r.au_incasat)});
    sectiuni.push_back(std::move(persoane));

    sectiuni.push_back({"Vânzări",
                        {{casa::kNumerar, formatLei(r.vanzari_numerar_bani)},
                         {casa::kCard, formatLei(r.vanzari_card_bani)},
                         {"Total", formatLei(r.totalVanzari())},
                         {"Note", std::to_string(r.nr_note)},
                         {"Medie pe notă", formatLei(r.medieNota())},
                         {"Bacșiș numerar", formatLei(r.bacsis_numerar_bani)},
                         {"Bacșiș card", formatLei(r.bacsis_card_bani)}}});

    SectiuneRaport bani{"Bani în sertar", {{casa::kFondInitial, formatLei(r.fond_bani)}}};
    miscari(bani.randuri, "Intrări", r.totalIntrari(), r.intrari);
    miscari(bani.randuri, "Ieșiri", r.totalIesiri(), r.iesiri);
    sectiuni.push_back(std::move(bani));

    sectiuni.push_back(numaratoare(casa::kNumerar, r.asteptatNumerar(), r.numarat_numerar_bani));
    sectiuni.push_back(numaratoare(casa::kCard, r.asteptatCard(), r.numarat_card_bani));

    SectiuneRaport tva{"TVA", {}};
    for (const RaportTura::Tva& t : r.tva) {
        const std::string cota = std::to_string(t.cota) + "%";
        tva.randuri.push_back({cota + " vânzări", formatLei(t.vanzari_bani)});
        // The tax is worked out from the sales at this rate, so each rate gives two rows, the
        // second flagged as the movements are.
        tva.randuri.push_back({cota + " TVA", formatLei(tvaDin(t.vanzari_bani, t.cota)), true});
    }
    // This section stays even without sales, with a single placeholder row, unlike the two below,
    // which are left out when empty.
    if (tva.randuri.empty()) {
        tva.randuri.push_back({"Fără vânzări", "—"});
    }
    sectiuni.push_back(std::move(tva));

    if (!r.anulari.empty()) {
        SectiuneRaport anulari{"Anulate după trimitere", {}};
        for (const RaportTura::Anulare& a : r.anulari) {
            anulari.randuri.push_back({std::to_string(a.bucati) + " × " + a.produs, a.motiv});
        }
        sectiuni.push_back(std::move(anulari));
    }
    if (!r.comenzi_deschise.empty()) {
        SectiuneRaport deschise{"Comenzi deschise", {}};
        for (const RaportTura::ComandaDeschisa& c : r.comenzi_deschise) {
            deschise.randuri.push_back({c.masa, formatLei(c.total_bani)});
        }
        sectiuni.push_back(std::move(deschise));
    }
    return sectiuni;
}

std::vector<ComparatieCasa> comparatii(const RaportTura& raport) {
    // Both counts are needed: if only cash or only card was counted, the result is empty, not half
    // a comparison.
    if (!raport.numarat_numerar_bani || !raport.numarat_card_bani) {
        return {};
    }
    return {{casa::kNumerar, raport.asteptatNumerar(), *raport.numarat_numerar_bani},
            {casa::kCard, raport.asteptatCard(), *raport.numarat_card_bani}};
}

}  // namespace velmora
