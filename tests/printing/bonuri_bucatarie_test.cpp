/*
 * Compares kitchen tickets with byte sequences put together by hand from named pieces. The helpers
 * build the expected side: deschidere and inchidere give the parts that several tickets share, and
 * the functions between them and the tests add what is special to each kind. A table then sets
 * each ticket beside its expected bytes. The time comes from seara(), printed as 14.12.2025 21:05,
 * so the results don't depend on the clock.
 */
#include "printing/bonuri_bucatarie.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "printing/bonuri.h"
#include "printing/octeti.h"
#include "printing/seara.h"

namespace velmora {
namespace {

using testing::Octeti;
using testing::seara;

using Lista = std::vector<std::uint8_t>;

// Byte pieces named once, so each golden below reads as the ticket it is.
const std::initializer_list<std::uint8_t> kInit = {0x1B, 0x40};
const std::initializer_list<std::uint8_t> kCentru = {0x1B, 0x61, 0x01};
const std::initializer_list<std::uint8_t> kStanga = {0x1B, 0x61, 0x00};
const std::initializer_list<std::uint8_t> kDubla = {0x1D, 0x21, 0x11};
const std::initializer_list<std::uint8_t> kNormala = {0x1D, 0x21, 0x00};
const std::initializer_list<std::uint8_t> kBold = {0x1B, 0x45, 0x01};
const std::initializer_list<std::uint8_t> kFaraBold = {0x1B, 0x45, 0x00};
const std::initializer_list<std::uint8_t> kTaie = {0x1B, 0x64, 0x03, 0x1D, 0x56, 0x42, 0x00};
// One printed character but three bytes, as is the arrow below; this counts when the size of a
// ticket is worked out.
const std::initializer_list<std::uint8_t> kLinie = {0xE2, 0x80, 0x94};    // —
const std::initializer_list<std::uint8_t> kSageata = {0xE2, 0x86, 0x92};  // →

// Centred double-size bold title, "Masa 3 — Salon" and the time, then the opening separator.
Octeti deschidere(std::string_view titlu) {
    Octeti o;
    o(kInit)(kCentru)(kDubla)(kBold)(titlu)("\n")(kNormala)(kFaraBold);
    o("Masa 3 ")(kLinie)(" Salon\n")("14.12.2025 21:05\n")(kStanga).repetat('-', 32)("\n");
    return o;
}

// Hands back the object it was given, so that object must be a named one that lives until lista()
// is called on it.
Octeti& inchidere(Octeti& o) {
    return o.repetat('-', 32)("\n")(kTaie);
}

// Made by the code under test, so the cases that wrap it prove only what is put in front; its own
// bytes are checked in WithoutNotesStaysTheWorkedExample.
Lista comanda() {
    return bonBucatarie("Masa 3", "Salon", {{"Pizza Margherita", 2}, {"Cola 0.33l", 1}}, seara());
}

struct Caz {
    const char* ce;
    Lista bon;
    Lista asteptat;
};

Lista cuNota() {
    Octeti o = deschidere("COMANDA");
    // The note is at normal size, so kDubla has to come again before the next item, or the cola
    // would print small. Cola has no note and gets no line for it.
    o(kDubla)("2x Pizza Margherita\n")(kNormala)("  * fara ceapa\n")(kDubla);
    o("1x Cola 0.33l\n")(kNormala);
    return inchidere(o).lista();
}

Lista cuAntet(std::string_view antet) {
    Octeti o;
    // The centring isn't undone, as the order that follows starts with its own kInit and kCentru.
    // That order is appended whole, with no byte changed.
    o(kInit)(kCentru)(kBold)(antet)("\n")(kFaraBold);
    Lista octeti = o.lista();
    const Lista original = comanda();
    octeti.insert(octeti.end(), original.begin(), original.end());
    return octeti;
}

// The lines given go under the item at normal size, the reason before the name. An empty list
// leaves the item directly above the closing separator.
Lista anulare(std::initializer_list<std::string_view> randuri) {
    Octeti o = deschidere("ANULARE");
    o(kDubla)("1x Pizza Margherita\n")(kNormala);
    for (std::string_view rand : randuri) {
        o(rand)("\n");
    }
    return inchidere(o).lista();
}

Lista mutare() {
    Octeti o;
    // Bold ends after the title but double size goes on through the line with the two tables,
    // unlike in deschidere, where both end together.
    o(kInit)(kCentru)(kDubla)(kBold)("MUTARE\n")(kFaraBold);
    o("Masa 3 ")(kSageata)(" Terasa 7\n")(kNormala)("14.12.2025 21:05\n")(kStanga);
    return inchidere(o).lista();
}

// The moved pieces under the heading of the whole order's move, each note under its item.
Lista mutareBucati() {
    Octeti o;
    o(kInit)(kCentru)(kDubla)(kBold)("MUTARE\n")(kFaraBold);
    o("Masa 3 ")(kSageata)(" Terasa 7\n")(kNormala)("14.12.2025 21:05\n")(kStanga);
    // This opening separator is what a move of the whole order lacks, since it has no items to
    // list.
    o.repetat('-', 32)("\n");
    o(kDubla)("2x Pizza Margherita\n")(kNormala)("  * fara ceapa\n")(kDubla);
    o("1x Cola 0.33l\n")(kNormala);
    return inchidere(o).lista();
}

Lista modificare() {
    Octeti o = deschidere("MODIFICARE");
    o(kDubla)("2x Pizza Margherita\n")(kNormala)("  * fara ceapa\n")(kDubla);
    // An empty note prints as "fara nota" here, while the same list in a new order prints nothing
    // for it. Each note is followed by a return to double size, even the last, hence kDubla
    // directly before kNormala.
    o("1x Cola 0.33l\n")(kNormala)("  * fara nota\n")(kDubla)(kNormala);
    return inchidere(o).lista();
}

TEST(BonuriBucatarie, MatchTheirGoldenBytes) {
    const std::vector<ArticolBucatarie> pizzaSiCola = {{"Pizza Margherita", 2, "fără ceapă"},
                                                       {"Cola 0.33l", 1, ""}};
    const std::vector<ArticolBucatarie> oPizza = {{"Pizza Margherita", 1}};
    const Caz cazuri[] = {
        {"a note under its item, the next item back at double size",
         bonBucatarie("Masa 3", "Salon", pizzaSiCola, seara()), cuNota()},
        {"redirected", bonCuAntet(antetRedirectionat("Bar"), comanda()),
         cuAntet("REDIRECTIONAT DE LA Bar")},
        {"reprinted", bonCuAntet(kAntetReimprimare, comanda()), cuAntet("REIMPRIMARE")},
        {"cancelled with reason and who",
         bonAnulare("Masa 3", "Salon", oPizza, "Ana", "Client grăbit", seara()),
         anulare({"Motiv: Client grabit", "De: Ana"})},
        {"cancelled, who only", bonAnulare("Masa 3", "Salon", oPizza, "Ana", "", seara()),
         anulare({"De: Ana"})},
        {"cancelled, neither", bonAnulare("Masa 3", "Salon", oPizza, "", "", seara()), anulare({})},
        {"moved", bonMutare("Masa 3", "Terasă 7", seara()), mutare()},
        {"some pieces moved", bonMutareBucati("Masa 3", "Terasă 7", pizzaSiCola, seara()),
         mutareBucati()},
        {"modified: a new note and a removed one",
         bonModificare("Masa 3", "Salon", pizzaSiCola, seara()), modificare()},
    };
    for (const Caz& caz : cazuri) {
        EXPECT_EQ(caz.bon, caz.asteptat) << caz.ce;
    }
}

TEST(BonBucatarie, WithoutNotesStaysTheWorkedExample) {
    // The 175 bytes checked one by one in bonuri_test; explicit empty notes change nothing.
    const auto bon = bonBucatarie("Masa 3", "Salon",
                                  {{"Pizza Margherita", 2, ""}, {"Cola 0.33l", 1, ""}}, seara());
    Octeti o = deschidere("COMANDA");
    o(kDubla)("2x Pizza Margherita\n")("1x Cola 0.33l\n")(kNormala);
    EXPECT_EQ(bon, inchidere(o).lista());
    // Up to the first separator there are 95 bytes, the items with their size commands take 3 + 20
    // + 14 + 3 = 40, and the closing takes 40.
    EXPECT_EQ(bon.size(), 175u);
}

}  // namespace
}  // namespace velmora
