#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/comenzi/linie_comanda.h"

namespace velmora {

// A bill divided by pieces: parts 1, 2, … each holding some pieces of the order's lines, cashed
// on its own with its own receipt; the pieces in no part are still to be divided. A part can be
// changed until its receipt is recorded; from then on its pieces are fixed (the database refuses
// taking them off their line). The order closes when its last piece is paid. Every call needs the
// right to cash and throws HostError with the database's message or one of the texts below.

// Pieces of one line that a part holds.
struct BucatiInParte {
    std::int64_t linie_id = 0;
    std::int64_t bucati = 0;

    bool operator==(const BucatiInParte&) const = default;
};

struct ParteNota {
    std::int64_t id = 0;
    std::int64_t numar = 0;
    std::vector<BucatiInParte> bucati;  // by line id
    // The method recorded with its receipt, or the one it was paid by.
    std::optional<std::string> mod_plata;
    std::int64_t bacsis_bani = 0;
    bool platita = false;

    // Being cashed or paid: it no longer changes.
    bool fixata() const { return mod_plata.has_value() || platita; }
    // How many pieces of `linieId` it holds.
    std::int64_t bucatiDin(std::int64_t linieId) const;
    // What its pieces cost, by the prices of `linii` (its tip not included).
    std::int64_t total(const std::vector<LinieComanda>& linii) const;
};

inline constexpr int kMinParti = 2;
inline constexpr int kMaxParti = 10;

inline constexpr const char* kParteGoala = "Partea nu are niciun produs.";
inline constexpr const char* kParteFixata = "Partea a fost deja încasată.";

// The order's parts by number; none when the bill is not divided.
std::vector<ParteNota> citesteParti(std::int64_t comandaId);

// The pieces of `linie` in no part.
std::int64_t bucatiNeimpartite(const LinieComanda& linie, const std::vector<ParteNota>& parti);

// Divides the bill into `numar` parts (kMinParti … kMaxParti): parts missing up to it are made,
// empty parts above it that are not fixed are removed with their pieces.
void seteazaParti(std::int64_t comandaId, int numar);

// Moves `bucati` pieces of line `linieId` from part `din` to part `in` (0 for either: the pieces
// in no part). Neither part may be fixed; pieces the source does not hold are refused
// (kLiniaSAschimbat), as are more pieces than the line has left to divide.
void mutaInParte(std::int64_t comandaId, std::int64_t linieId, std::int64_t din, std::int64_t in,
                 std::int64_t bucati);

// The tip ("Bacșiș") a part's receipt carries, in bani; a fixed part keeps its own.
void seteazaBacsisParte(std::int64_t comandaId, std::int64_t numar, std::int64_t bacsisBani);

// Gives up the division: every part not fixed goes, with its pieces.
void renuntaLaParti(std::int64_t comandaId);

}  // namespace velmora
