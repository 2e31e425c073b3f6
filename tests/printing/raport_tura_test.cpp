#include "printing/raport_tura.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "printing/octeti.h"

namespace velmora {
namespace {

using testing::Octeti;

const std::initializer_list<std::uint8_t> kInit = {0x1B, 0x40};
const std::initializer_list<std::uint8_t> kCentru = {0x1B, 0x61, 0x01};
const std::initializer_list<std::uint8_t> kStanga = {0x1B, 0x61, 0x00};
const std::initializer_list<std::uint8_t> kBold = {0x1B, 0x45, 0x01};
const std::initializer_list<std::uint8_t> kFaraBold = {0x1B, 0x45, 0x00};
const std::initializer_list<std::uint8_t> kTaie = {0x1B, 0x64, 0x03, 0x1D, 0x56, 0x42, 0x00};

RaportTura seara() {
    RaportTura r;
    r.tip = 'Z';
    r.numar = 3;
    r.terminal = "casa-1";
    r.de_la = "2027-01-03 08:00:00";
    r.pana_la = "2027-01-03 23:10:00";
    r.inchisa = true;
    r.deschisa_de = "Ana";
    r.inchisa_de = "Ion";
    r.au_incasat = {"Ana", "Ion"};
    r.fond_bani = 10000;
    r.vanzari_numerar_bani = 12000;
    r.vanzari_card_bani = 8000;
    r.bacsis_numerar_bani = 500;
    r.bacsis_card_bani = 300;
    r.intrari = {{"Schimb", 2000}};
    r.iesiri = {{"Plată furnizor", 5000}};
    r.numarat_numerar_bani = 19000;
    r.numarat_card_bani = 8300;
    r.nr_note = 6;
    r.tva = {{11, 15000}, {21, 5000}};
    r.anulari = {{"Pizza Margherita", 1, "Clientul s-a răzgândit"}};
    r.comenzi_deschise = {{"Masa 4", 3200}};
    return r;
}

std::string rand(const std::string& stanga, const std::string& dreapta) {
    return stanga + std::string(32 - stanga.size() - dreapta.size(), ' ') + dreapta + "\n";
}

// The closing report of an evening, byte for byte; the X of the same moment differs only in its
// title and state, and in having no count yet.
TEST(RaportTura, TheShiftReportMatchesItsGoldenBytes) {
    auto asteptat = [](const char* titlu, const char* stare, bool cuNumaratoare) {
        Octeti o;
        o(kInit)(kCentru)(kBold)(titlu)("\n")(kFaraBold)("Terminal casa-1\n")(stare)("\n");
        o(kStanga).repetat('-', 32)("\n");
        o(rand("De la", "03.01.2027 08:00"))(rand("Pana la", "03.01.2027 23:10"));
        o("Deschisa de: Ana\n");
        if (cuNumaratoare) {
            o("Inchisa de: Ion\n");
        }
        o("Au incasat: Ana, Ion\n").repetat('-', 32)("\n");
        o(kBold)("VANZARI\n")(kFaraBold);
        o(rand("Numerar", "120.00"))(rand("Card", "80.00"))(rand("Total", "200.00"));
        o(rand("Note", "6"))(rand("Medie pe nota", "33.33"));
        o(rand("Bacsis numerar", "5.00"))(rand("Bacsis card", "3.00")).repetat('-', 32)("\n");
        o(rand("Fond initial", "100.00"))(rand("Intrari", "20.00"))(rand("  Schimb", "20.00"));
        o(rand("Iesiri", "50.00"))(rand("  Plata furnizor", "50.00")).repetat('-', 32)("\n");
        o(kBold)("NUMERAR\n")(kFaraBold)(rand("Asteptat", "195.00"));
        if (cuNumaratoare) {
            o(rand("Numarat", "190.00"))(rand("Diferenta", "-5.00"));
        }
        o(kBold)("CARD\n")(kFaraBold)(rand("Asteptat", "83.00"));
        if (cuNumaratoare) {
            o(rand("Numarat", "83.00"))(rand("Diferenta", "0.00"));
        }
        o.repetat('-', 32)("\n")(kBold)("TVA\n")(kFaraBold);
        o(rand("11% vanzari", "150.00"))(rand("11% TVA", "14.86"));
        o(rand("21% vanzari", "50.00"))(rand("21% TVA", "8.68"));
        o.repetat('-', 32)("\n")(kBold)("ANULATE DUPA TRIMITERE\n")(kFaraBold);
        o("1x Pizza Margherita\n")("  Clientul s-a razgandit\n");
        o.repetat('-', 32)("\n")(kBold)("COMENZI DESCHISE\n")(kFaraBold)(rand("Masa 4", "32.00"));
        o.repetat('-', 32)("\n")(kTaie);
        return o.lista();
    };
    EXPECT_EQ(bonRaportTura(seara()), asteptat("RAPORT Z nr. 3", "Sesiune inchisa", true));

    RaportTura x = seara();
    x.tip = 'X';
    x.inchisa = false;
    x.numarat_numerar_bani.reset();
    x.numarat_card_bani.reset();
    EXPECT_EQ(bonRaportTura(x), asteptat("RAPORT X nr. 3", "Sesiune deschisa", false));
}

TEST(RaportTura, TheVatInsideASaleIsRoundedToTheBan) {
    EXPECT_EQ(tvaDin(11100, 11), 1100);
    EXPECT_EQ(tvaDin(15000, 11), 1486);  // 1486.49
    EXPECT_EQ(tvaDin(5000, 21), 868);    // 867.77
    EXPECT_EQ(tvaDin(0, 21), 0);
    EXPECT_EQ(tvaDin(1000, 0), 0);
}

}  // namespace
}  // namespace velmora
