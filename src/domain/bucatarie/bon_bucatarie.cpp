/*
 * Translates ticket states and kinds between enum, stored word and staff text, and turns database
 * rows into BonBucatarie. Both directions use the same two tables, where a row's position is the
 * enum's numeric value. The state groups exist as C++ tests and as SQL lists, which must stay in
 * step.
 */
#include "domain/bucatarie/bon_bucatarie.h"

#include <array>
#include <utility>

#include "domain/host_error.h"
#include "domain/json_rand.h"

namespace velmora {

namespace {

// Each state's stored word and its text for staff, in the order of the enum.
constexpr std::array<std::pair<const char*, const char*>, 7> kStari = {{
    {"asteapta", "În așteptare"},
    {"se_trimite", "Se tipărește"},
    {"tiparit", "Tipărit"},
    {"esuat", "Eșuat"},
    {"neconfirmat", "Neconfirmat"},
    {"intarziat", "Întârziat"},
    {"anulat", "Anulat"},
}};

// The rows must follow the order of TipBon, as the position is the only link between them. The
// words are stored in the database, so changing one makes existing rows unreadable.
constexpr std::array<std::pair<const char*, const char*>, 5> kTipuri = {{
    {"comanda", "COMANDA"},
    {"anulare", "ANULARE"},
    {"mutare", "MUTARE"},
    {"modificare", "MODIFICARE"},
    {"reimprimare", "REIMPRIMARE"},
}};

// The index of the matching word becomes the enum: "esuat" is at index 3, which is
// StareBon::Esuat. The match is exact, including case.
template <typename Enum, std::size_t N>
Enum dinCuvant(const std::array<std::pair<const char*, const char*>, N>& tabel,
               const std::string& cuvant) {
    for (std::size_t i = 0; i < N; ++i) {
        if (cuvant == tabel[i].first) {
            return static_cast<Enum>(i);
        }
    }
    throw HostError("Stare sau tip de bon necunoscut: " + cuvant);
}

}  // namespace

const char* cuvantStare(StareBon stare) {
    // A value outside the table makes at() throw instead of reading past its end.
    return kStari.at(static_cast<std::size_t>(stare)).first;
}

StareBon stareDinCuvant(const std::string& cuvant) {
    return dinCuvant<StareBon>(kStari, cuvant);
}

const char* cuvantTip(TipBon tip) {
    return kTipuri.at(static_cast<std::size_t>(tip)).first;
}

TipBon tipDinCuvant(const std::string& cuvant) {
    return dinCuvant<TipBon>(kTipuri, cuvant);
}

const char* textStare(StareBon stare) {
    return kStari.at(static_cast<std::size_t>(stare)).second;
}

const char* textTip(TipBon tip) {
    return kTipuri.at(static_cast<std::size_t>(tip)).second;
}

// Written by exclusion, so a new state counts as under way here at once, while kStariInCurs must
// be extended by hand.
bool esteInCurs(StareBon stare) {
    return stare != StareBon::Tiparit && stare != StareBon::Anulat;
}

bool cerePersoana(StareBon stare) {
    return stare == StareBon::Esuat || stare == StareBon::Neconfirmat ||
           stare == StareBon::Intarziat;
}

// SUM over no rows is NULL, hence the COALESCE to 0. A line with 2 pieces on a waiting ticket and
// 1 on a printed one gives 2.
std::string sqlInBon(const std::string& linie) {
    return "(SELECT COALESCE(SUM(bl.bucati), 0) FROM bonuri_bucatarie_linii bl JOIN "
           "bonuri_bucatarie b ON b.id = bl.bon_id WHERE bl.linie_id = " +
           linie + ".id AND b.stare IN " + kStariInCurs + ")";
}

// The row needs the columns of kColoaneBon. An unknown word in `tip` or `stare` throws, which
// fails the whole list being read.
BonBucatarie BonBucatarie::fromRow(const store::Row& rand) {
    BonBucatarie bon;
    bon.id = json_rand::intreg(rand, "id");
    bon.comanda_id = json_rand::intreg(rand, "comanda_id");
    bon.statie_id = json_rand::intregOptional(rand, "statie_id");
    bon.statie_nume = json_rand::text(rand, "statie_nume");
    bon.tip = tipDinCuvant(json_rand::text(rand, "tip"));
    bon.masa = json_rand::text(rand, "masa");
    bon.creat_la = json_rand::text(rand, "creat_la");
    bon.stare = stareDinCuvant(json_rand::text(rand, "stare"));
    bon.mesaj = json_rand::text(rand, "mesaj");
    bon.redirectionat_de_la = json_rand::text(rand, "redirectionat_de_la");
    return bon;
}

}  // namespace velmora
