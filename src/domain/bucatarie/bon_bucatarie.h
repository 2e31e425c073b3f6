#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/row.h"

namespace velmora {

// Where a kept kitchen ticket is on its way to paper. Failed means nothing reached the printer
// (tried again by itself); unconfirmed means bytes went out without proof that the paper came
// out, and late means it waited past the limit: those two wait for a person's choice.
enum class StareBon { Asteapta, SeTrimite, Tiparit, Esuat, Neconfirmat, Intarziat, Anulat };

// What a ticket tells the station: new pieces, pieces taken back, a move to another table, a
// changed note, or an earlier ticket printed again.
enum class TipBon { Comanda, Anulare, Mutare, Modificare, Reimprimare };

// The stored word of each, as the bonuri_bucatarie columns hold it, and back; an unknown word
// throws HostError naming it.
const char* cuvantStare(StareBon stare);
StareBon stareDinCuvant(const std::string& cuvant);
const char* cuvantTip(TipBon tip);
TipBon tipDinCuvant(const std::string& cuvant);

// How staff read them: "Eșuat", "ANULARE", …
const char* textStare(StareBon stare);
const char* textTip(TipBon tip);

// Whether it still needs something: waiting, being sent, or failed (the pieces it carries are on
// their way), or unconfirmed or late (a person must choose).
bool esteInCurs(StareBon stare);
// Whether it waits for a person: failed, unconfirmed or late. The top bar counts these.
bool cerePersoana(StareBon stare);

// One kept ticket as the order screen and the tickets panel show it.
struct BonBucatarie {
    std::int64_t id = 0;
    std::int64_t comanda_id = 0;
    std::optional<std::int64_t> statie_id;
    std::string statie_nume;
    TipBon tip = TipBon::Comanda;
    std::string masa;
    std::string creat_la;
    StareBon stare = StareBon::Asteapta;
    std::string mesaj;
    std::string redirectionat_de_la;

    static BonBucatarie fromRow(const store::Row& rand);
    bool operator==(const BonBucatarie&) const = default;
};

// The columns fromRow reads, for a SELECT over bonuri_bucatarie.
inline constexpr const char* kColoaneBon =
    "id, comanda_id, statie_id, statie_nume, tip, masa, creat_la, stare, mesaj, "
    "redirectionat_de_la";

// SQL: the states of esteInCurs, for "stare IN kStariInCurs".
inline constexpr const char* kStariInCurs =
    "('asteapta', 'se_trimite', 'esuat', 'neconfirmat', 'intarziat')";

// SQL: the pieces of a line of comenzi_linii (written as `linie`) on tickets still on their way, 0
// when none carries it. With those already sent they are the kitchen's: they are not sent again,
// and taking one back tells the station.
std::string sqlInBon(const std::string& linie);

}  // namespace velmora
