/*
 * Calls the receipt builder's methods and compares the bytes they leave, then checks the letter
 * folding on its own. Expected lists are raw values or pieces joined with Octeti. The two subjects
 * meet in linie, whose text comes out folded, with control characters turned into spaces and a
 * line feed at the end.
 */
#include "printing/bon_esc_pos.h"

#include <gtest/gtest.h>

#include <functional>

#include "printing/fara_diacritice.h"
#include "printing/octeti.h"

namespace velmora {
namespace {

using testing::Octeti;

TEST(BonEscPos, EachMethodAppendsItsCommand) {
    struct Caz {
        const char* nume;
        std::function<void(BonEscPos&)> apel;
        std::vector<std::uint8_t> octeti;
    };
    const Caz cazuri[] = {
        {"nimic", [](BonEscPos&) {}, {}},
        {"init", [](BonEscPos& b) { b.init(); }, {0x1B, 0x40}},
        {"aliniere 0", [](BonEscPos& b) { b.aliniere(0); }, {0x1B, 0x61, 0x00}},
        {"aliniere 1", [](BonEscPos& b) { b.aliniere(1); }, {0x1B, 0x61, 0x01}},
        {"aliniere 200", [](BonEscPos& b) { b.aliniere(200); }, {0x1B, 0x61, 200}},
        {"marimeDubla on", [](BonEscPos& b) { b.marimeDubla(true); }, {0x1D, 0x21, 0x11}},
        {"marimeDubla off", [](BonEscPos& b) { b.marimeDubla(false); }, {0x1D, 0x21, 0x00}},
        {"bold on", [](BonEscPos& b) { b.bold(true); }, {0x1B, 0x45, 0x01}},
        {"bold off", [](BonEscPos& b) { b.bold(false); }, {0x1B, 0x45, 0x00}},
        {"linie", [](BonEscPos& b) { b.linie(); }, {0x0A}},
        {"linie vida", [](BonEscPos& b) { b.linie(""); }, {0x0A}},
        {"taie", [](BonEscPos& b) { b.taie(); }, {0x1B, 0x64, 0x03, 0x1D, 0x56, 0x42, 0x00}},
        {"separator", [](BonEscPos& b) { b.separator(); },
         Octeti().repetat(0x2D, 32)({0x0A}).lista()},
        {"linie cu text", [](BonEscPos& b) { b.linie("Ţuică îngheţată"); },
         Octeti()("Tuica inghetata")({0x0A}).lista()},
        {"litere nepliate",
         [](BonEscPos& b) { b.linie("é—→😀"); },
         {0xC3, 0xA9, 0xE2, 0x80, 0x94, 0xE2, 0x86, 0x92, 0xF0, 0x9F, 0x98, 0x80, 0x0A}},
        // A name never becomes a printer command, a tab stop or a second line.
        {"caractere de control",
         [](BonEscPos& b) {
             // The length 17 is given because the text holds a zero byte, where a plain literal
             // would end after 10 bytes. Each of the seven control bytes becomes one space, so \r
             // and \x7F give the two spaces at the end.
             b.linie(std::string_view("Sup\xC4\x83\x1D!\x77\x1Bp\x00\tA\nB\r\x7F", 17));
         },
         Octeti()("Supa !w p  A B  ")({0x0A}).lista()},
    };
    for (const Caz& c : cazuri) {
        // A new builder for each row, since bytes only accumulate and one row's output would stay
        // in front of the next.
        BonEscPos bon;
        c.apel(bon);
        EXPECT_EQ(bon.bytes(), c.octeti) << c.nume;
    }
}

TEST(BonEscPos, CallsChainAndOnlyAppend) {
    BonEscPos bon;
    const std::vector<std::uint8_t>& lista = bon.bytes();
    bon.init().aliniere(1).linie("A");
    EXPECT_EQ(lista, (std::vector<std::uint8_t>{0x1B, 0x40, 0x1B, 0x61, 0x01, 0x41, 0x0A}));
    EXPECT_EQ(&bon.bytes(), &lista);  // the list itself, not a copy
    bon.bold(true);
    // Seven bytes from the chain plus three from bold; lista shows them because it refers to the
    // builder's own vector.
    EXPECT_EQ(lista.size(), 10u);
}

TEST(FaraDiacritice, FoldsTheFourteenLettersInBothForms) {
    // Unicode has s and t both with a comma below and with a cedilla; the two forms must fold to
    // the same plain letter.
    EXPECT_EQ(faraDiacritice("ăâîșşțţĂÂÎȘŞȚŢ"), "aaissttAAISSTT");
    EXPECT_EQ(faraDiacritice("Ştiinţă şi Ţară"), "Stiinta si Tara");
    // Other accented letters, a decomposed s with a combining cedilla and everything else stay.
    for (const char* neschimbat : {"é", "ü", "ñ", "ä", "á", "Ä", "s\u0327", "—", "€", "😀", ""}) {
        EXPECT_EQ(faraDiacritice(neschimbat), neschimbat) << neschimbat;
    }
    // Malformed bytes pass through untouched.
    EXPECT_EQ(faraDiacritice("a\xC4\xFF\xC8"), "a\xC4\xFF\xC8");
}

}  // namespace
}  // namespace velmora
