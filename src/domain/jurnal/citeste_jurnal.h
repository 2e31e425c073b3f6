#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// The audit log as the back office reads it: newest first, a page at a time, narrowed by day,
// person and action.

struct FiltruJurnal {
    std::optional<std::string> zi = std::nullopt;           // "YYYY-MM-DD": that local day's events
    std::optional<std::int64_t> persoanaId = std::nullopt;  // what this person did
    std::optional<std::string> actiune = std::nullopt;      // "produs_salvat", "setare", …
};

// One event with the names of who did and who approved it (none for nobody, or for a person
// no longer on the staff list). Fields keep the query's column names.
struct RandJurnal {
    std::int64_t secventa = 0;
    std::string moment;
    std::string terminal;
    std::optional<std::int64_t> actor_id;
    std::optional<std::string> actor_nume;
    std::optional<std::int64_t> aprobator_id;
    std::optional<std::string> aprobator_nume;
    std::string actiune;
    std::string entitate;
    std::optional<std::string> entitate_id;
    std::optional<std::string> inainte;  // JSON text
    std::optional<std::string> dupa;     // JSON text
    std::optional<std::string> motiv;

    bool operator==(const RandJurnal&) const = default;
};

struct PaginaJurnal {
    std::vector<RandJurnal> randuri;  // newest first
    // What to pass for the page after this one; none when this is the last.
    std::optional<std::int64_t> urmatoareaInainteDe;
};

inline constexpr std::size_t kEvenimentePePagina = 50;

// The `marime` newest events that match `filtru` and come before event `inainteDe` (none: the
// newest of all). Pages follow the events' numbers, so events written meanwhile never shift
// them. Needs the right to manage the staff. Throws HostError; a day not written as
// "YYYY-MM-DD" is refused with kZiInvalida.
PaginaJurnal citesteJurnal(const FiltruJurnal& filtru,
                           std::optional<std::int64_t> inainteDe = std::nullopt,
                           std::size_t marime = kEvenimentePePagina);

// The actions the log holds, by name: the choices of the action filter.
std::vector<std::string> actiuniJurnal();

inline constexpr char kZiInvalida[] = "Ziua trebuie scrisă AAAA-LL-ZZ, de exemplu 2026-10-31.";

}  // namespace velmora
