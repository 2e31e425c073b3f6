#include "printing/bonuri_bucatarie.h"

#include "printing/bon_esc_pos.h"

namespace velmora {

namespace {

constexpr std::uint8_t kStanga = 0;
constexpr std::uint8_t kCentru = 1;

constexpr std::string_view kFaraNota = "f\u0103r\u0103 not\u0103";

// Every kitchen slip opens the same way: centred, the title at double size in bold.
void titlu(BonEscPos& bon, std::string_view text) {
    bon.init().aliniere(kCentru).marimeDubla(true).bold(true);
    bon.linie(text);
}

// Title, "<masa> — <zona>" and the time, then the items' area opened by a separator.
void antetMasa(BonEscPos& bon, std::string_view text, std::string_view masa, std::string_view zona,
               const std::tm& moment) {
    std::string masaSiZona(masa);
    masaSiZona += " \u2014 ";
    masaSiZona.append(zona);

    titlu(bon, text);
    bon.marimeDubla(false).bold(false);
    bon.linie(masaSiZona);
    bon.linie(dataOraBon(moment));
    bon.aliniere(kStanga).separator();
}

void linieNota(BonEscPos& bon, std::string_view nota) {
    std::string text = "  * ";
    text.append(nota);
    bon.marimeDubla(false).linie(text).marimeDubla(true);
}

// Items at double size, each note under its item at normal size. `faraNota`, when not empty,
// stands in for an item's empty note; otherwise such an item gets no note line at all.
void articoleCuNote(BonEscPos& bon, const std::vector<ArticolBucatarie>& articole,
                    std::string_view faraNota = {}) {
    bon.marimeDubla(true);
    for (const ArticolBucatarie& articol : articole) {
        bon.linie(textArticol(articol.cantitate, articol.nume));
        if (!articol.nota.empty()) {
            linieNota(bon, articol.nota);
        } else if (!faraNota.empty()) {
            linieNota(bon, faraNota);
        }
    }
    bon.marimeDubla(false);
}

void incheie(BonEscPos& bon) {
    bon.separator().taie();
}

// "MUTARE", then "<deLa> → <la>" still at double size and the time at normal size.
void antetMutare(BonEscPos& bon, std::string_view deLa, std::string_view la,
                 const std::tm& moment) {
    std::string mutare(deLa);
    mutare += " \u2192 ";
    mutare.append(la);

    titlu(bon, "MUTARE");
    bon.bold(false);
    bon.linie(mutare);
    bon.marimeDubla(false);
    bon.linie(dataOraBon(moment));
    bon.aliniere(kStanga);
}

}  // namespace

std::vector<std::uint8_t> bonBucatarie(std::string_view masa, std::string_view zona,
                                       const std::vector<ArticolBucatarie>& articole,
                                       const std::tm& moment) {
    BonEscPos bon;
    antetMasa(bon, "COMANDA", masa, zona, moment);
    articoleCuNote(bon, articole);
    incheie(bon);
    return std::move(bon).bytes();
}

std::vector<std::uint8_t> bonAnulare(std::string_view masa, std::string_view zona,
                                     const std::vector<ArticolBucatarie>& articole,
                                     std::string_view cine, std::string_view motiv,
                                     const std::tm& moment) {
    BonEscPos bon;
    antetMasa(bon, "ANULARE", masa, zona, moment);
    articoleCuNote(bon, articole);
    if (!motiv.empty()) {
        bon.linie("Motiv: " + std::string(motiv));
    }
    if (!cine.empty()) {
        bon.linie("De: " + std::string(cine));
    }
    incheie(bon);
    return std::move(bon).bytes();
}

std::vector<std::uint8_t> bonMutare(std::string_view deLa, std::string_view la,
                                    const std::tm& moment) {
    BonEscPos bon;
    antetMutare(bon, deLa, la, moment);
    incheie(bon);
    return std::move(bon).bytes();
}

std::vector<std::uint8_t> bonMutareBucati(std::string_view deLa, std::string_view la,
                                          const std::vector<ArticolBucatarie>& articole,
                                          const std::tm& moment) {
    BonEscPos bon;
    antetMutare(bon, deLa, la, moment);
    bon.separator();
    articoleCuNote(bon, articole);
    incheie(bon);
    return std::move(bon).bytes();
}

std::vector<std::uint8_t> bonModificare(std::string_view masa, std::string_view zona,
                                        const std::vector<ArticolBucatarie>& articole,
                                        const std::tm& moment) {
    BonEscPos bon;
    antetMasa(bon, "MODIFICARE", masa, zona, moment);
    articoleCuNote(bon, articole, kFaraNota);
    incheie(bon);
    return std::move(bon).bytes();
}

}  // namespace velmora
