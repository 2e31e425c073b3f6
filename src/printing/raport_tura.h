#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// A shift report of one drawer session, as printed and kept: who, when, the money by method, the
// float and the money put in or taken out, what the drawer should hold and, at close, what was
// counted, the orders, the VAT per rate, the pieces taken back after the kitchen had them and the
// orders still open. Amounts in bani; times as the database writes them ("YYYY-MM-DD HH:MM:SS").
struct RaportTura {
    struct Miscare {
        std::string motiv;
        std::int64_t suma_bani = 0;
        bool operator==(const Miscare&) const = default;
    };
    struct Tva {
        std::int64_t cota = 0;
        std::int64_t vanzari_bani = 0;  // what was sold at this rate, VAT included
        bool operator==(const Tva&) const = default;
    };
    struct Anulare {
        std::string produs;
        std::int64_t bucati = 0;
        std::string motiv;
        bool operator==(const Anulare&) const = default;
    };
    struct ComandaDeschisa {
        std::string masa;
        std::int64_t total_bani = 0;
        bool operator==(const ComandaDeschisa&) const = default;
    };

    char tip = 'X';  // 'X' while the session stays open, 'Z' when it closes it
    std::int64_t numar = 0;
    std::string terminal;
    std::string de_la;
    std::string pana_la;
    bool inchisa = false;
    std::string deschisa_de;
    std::string inchisa_de;
    std::vector<std::string> au_incasat;
    std::int64_t fond_bani = 0;
    std::int64_t vanzari_numerar_bani = 0;
    std::int64_t vanzari_card_bani = 0;
    std::int64_t bacsis_numerar_bani = 0;
    std::int64_t bacsis_card_bani = 0;
    std::vector<Miscare> intrari;
    std::vector<Miscare> iesiri;
    std::optional<std::int64_t> numarat_numerar_bani;
    std::optional<std::int64_t> numarat_card_bani;
    std::int64_t nr_note = 0;
    std::vector<Tva> tva;
    std::vector<Anulare> anulari;
    std::vector<ComandaDeschisa> comenzi_deschise;

    std::int64_t totalIntrari() const;
    std::int64_t totalIesiri() const;
    // The cash the drawer should hold: the float, cash sales and tips, money put in, less money
    // taken out.
    std::int64_t asteptatNumerar() const;
    // What the card terminal's batch should show: card sales and tips.
    std::int64_t asteptatCard() const;
    std::int64_t totalVanzari() const { return vanzari_numerar_bani + vanzari_card_bani; }
    // The average order, rounded to the nearest ban; 0 without orders.
    std::int64_t medieNota() const;

    bool operator==(const RaportTura&) const = default;
};

// The VAT inside `vanzari` sold at `cota` percent (prices include it), rounded to the nearest
// ban.
std::int64_t tvaDin(std::int64_t vanzariBani, std::int64_t cota);

// The report as the bill printer prints it, 32 columns, in the layout of the other tickets.
std::vector<std::uint8_t> bonRaportTura(const RaportTura& raport);

}  // namespace velmora
