/*
 * Holds the drawer's wording as constants, grouped by the step they serve: state, actions,
 * opening, money in or out, the count, and the reports. Being inline, each constant is a single
 * object however many sources include the header. Most are plain display text, but kNumerar is
 * also compared with in code.
 */
#pragma once

// What the drawer's screens say, each text once.

namespace velmora::casa {

inline constexpr char kTitlu[] = "Casa";
// The same word as kTitlu, kept apart so that either can change alone.
inline constexpr char kButonMese[] = "Casa";

// The state of the drawer, at the top of the screen's left column.
inline constexpr char kStareCitire[] = "Se citește casa…";
inline constexpr char kStareInchisa[] = "Casa este închisă";
inline constexpr char kStareDeschisa[] = "Casa este deschisă";
inline constexpr char kStareIncheiata[] = "Casa a fost închisă";
inline constexpr char kFondInitial[] = "Fond inițial";

// The screen's actions.
inline constexpr char kDeschideCasa[] = "Deschide casa";
inline constexpr char kIntrareNumerar[] = "Intrare numerar";
inline constexpr char kIesireNumerar[] = "Ieșire numerar";
inline constexpr char kRaportX[] = "Raport X";
inline constexpr char kInchideCasa[] = "Închide casa";
inline constexpr char kRapoarte[] = "Rapoarte X și Z";
inline constexpr char kReincearca[] = "Reîncearcă";
// The report's print button starts with this text and returns to it when setTiparire is told that
// no printing is running.
inline constexpr char kTipareste[] = "Tipărește";
inline constexpr char kTiparesteDinNou[] = "Tipărește din nou";
inline constexpr char kArata[] = "Arată";
inline constexpr char kConfirma[] = "Confirmă";
inline constexpr char kRenunta[] = "Renunță";

// Opening.
inline constexpr char kExplicatieDeschidere[] =
    "Numără fondul pus în sertar și scrie-l în lei. Casa se deschide cu el.";
inline constexpr char kCampFond[] = "Fond de casă (lei)";
inline constexpr char kTastaDeschide[] = "Deschide";
inline constexpr char kTitluDeschisa[] = "Tura e în curs";
inline constexpr char kExplicatieDeschisa[] =
    "Banii puși în sertar sau scoși din el se înregistrează cu un motiv. La închidere numeri "
    "casa fără să vezi cât ar trebui să fie în ea.";

// Money put in or taken out.
inline constexpr char kAlegeMotivul[] = "Alege motivul:";
// Quotes a path through the menus, so it has to follow any renaming there.
inline constexpr char kFaraMotive[] =
    "Nu este niciun motiv de ales. Adaugă-le în Administrare → Motive casă.";
inline constexpr char kCampSuma[] = "Suma (lei)";
// The keypad's action key: short words, as a key is narrow.
inline constexpr char kTastaPune[] = "Pune";
inline constexpr char kTastaScoate[] = "Scoate";
// Shows both forms, whole lei and lei with bani; each fits the pattern that TastareSumaView's
// field accepts.
inline constexpr char kSumaNecitita[] = "Scrie suma în lei, de exemplu 150 sau 150,50.";
// Ends in a colon and a space, so that what follows can be appended directly.
inline constexpr char kIntrareFacuta[] = "Intrare înregistrată: ";
inline constexpr char kIesireFacuta[] = "Ieșire înregistrată: ";

// The blind count.
inline constexpr char kTitluNumarare[] = "Închide casa: numărătoarea";
// Makes the same promise as kExplicatieDeschisa: the expected amount stays hidden until the count
// is confirmed. If that moment changes, both texts must change.
inline constexpr char kExplicatieNumarare[] =
    "Numără banii din sertar și scrie ce ai găsit. Cât ar trebui să fie se arată după ce "
    "confirmi.";
inline constexpr char kCeAiNumarat[] = "Ce ai numărat";
inline constexpr char kOSuma[] = "O sumă";
inline constexpr char kPeBancnote[] = "Pe bancnote";
inline constexpr char kCampNumerar[] = "Numerar numărat (lei)";
inline constexpr char kTotalNumerar[] = "Total numerar";
inline constexpr char kCampCard[] = "Card: totalul lotului de la terminal (lei)";
inline constexpr char kNumerarNecitit[] = "Scrie numerarul numărat, în lei.";
// Speaks of pieces, where kNumerarNecitit speaks of an amount in lei, so the message fits what was
// being typed.
inline constexpr char kBucatiNecitite[] = "Scrie numărul de bucăți al fiecărei bancnote în cifre.";
inline constexpr char kCardNecitit[] = "Scrie totalul cardurilor de la terminal, în lei.";

// What a close shows, and the reports.
inline constexpr char kAsteptat[] = "Așteptat";
// With kAsteptat and kDiferenta, a column heading of the comparison card, and also part of the
// text given to each figure, as in "Numerar: Numărat".
inline constexpr char kNumarat[] = "Numărat";
inline constexpr char kDiferenta[] = "Diferență";
// numeMetoda in raport_casa_view.cpp compares a method's name with this text to choose between
// "numerar" and "card". It must stay equal to the name that comparatii gives to cash, or the cash
// row would get the card's object names.
inline constexpr char kNumerar[] = "Numerar";
inline constexpr char kCard[] = "Card";
inline constexpr char kRaportTrimis[] = "Raportul a fost trimis la imprimantă.";
inline constexpr char kFaraRapoarte[] = "Niciun raport păstrat încă pe acest terminal.";
// Replaces kTipareste on the report's button while printing runs.
inline constexpr char kSeTipareste[] = "Se tipărește…";

}  // namespace velmora::casa
