/*
 * Saves a goods receipt as one SQL text with one matching list of values. The text grows by a
 * block of statements per line while the values are collected in the same order, and the two must
 * stay in step. The audit helper then appends the event and runs everything in a single
 * transaction.
 */
#include "domain/inventar/nir.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"

namespace velmora {

using nlohmann::json;

namespace {

std::string parametru(std::size_t numar) {
    return "$" + std::to_string(numar);
}

void adauga(std::string& text, std::initializer_list<std::string_view> parti) {
    for (std::string_view parte : parti) {
        text.append(parte);
    }
}

// The statement for `numarLinii` lines: only placeholders vary with the count, never values.
std::string textSalvareNir(std::size_t numarLinii, std::string_view idNir) {
    // $1 number, $2 supplier, $3 journal reference, then three values per line.
    std::string text = "INSERT INTO niruri (numar, furnizor) VALUES ($1, $2); ";
    for (std::size_t i = 0; i < numarLinii; ++i) {
        const std::string ingredient = parametru(4 + 3 * i);
        const std::string cantitate = parametru(5 + 3 * i);
        const std::string pret = parametru(6 + 3 * i);
        const std::string_view linie =
            "INSERT INTO nir_linii (nir_id, ingredient_id, cantitate, pret_unitar_bani) VALUES (";
        const std::string_view jurnal =
            "; INSERT INTO miscari_stoc (ingredient_id, tip, cantitate, referinta) VALUES (";
        // The quantity's placeholder appears three times, so the receipt line, the stock increase
        // and the journal row cannot disagree.
        adauga(text, {linie, idNir, ", ", ingredient, ", ", cantitate, ", ", pret,
                      "); UPDATE ingrediente SET stoc = stoc + ", cantitate, " WHERE id = ",
                      ingredient, jurnal, ingredient, ", 'intrare', ", cantitate, ", $3); "});
    }
    return text;
}

}  // namespace

std::string referintaNir(const std::string& numar) {
    return "NIR " + numar;
}

void salveazaNir(const std::string& numar, const std::string& furnizor,
                 const std::vector<LinieNir>& linii) {
    cereDrept(drept::kGestiune);
    // These must stay first and in this order, since the text refers to them as $1, $2 and $3.
    json valori = json::array({numar, furnizor, referintaNir(numar)});
    json liniiScrise = json::array();
    for (const LinieNir& linie : linii) {
        // Ingredient, quantity, price: the order in which the placeholders are numbered.
        valori.push_back(linie.ingredient_id);
        valori.push_back(linie.cantitate);
        valori.push_back(linie.pret_unitar_bani);
        liniiScrise.push_back({{"ingredient_id", linie.ingredient_id},
                               {"cantitate", linie.cantitate},
                               {"pret_unitar_bani", linie.pret_unitar_bani}});
    }
    // The lines and the event name the note by the id its insert drew in this transaction.
    EvenimentAudit eveniment{.actiune = "nir", .entitate = "nir"};
    eveniment.dupa = json{{"numar", numar}, {"furnizor", furnizor}, {"linii", liniiScrise}};
    eveniment.idDinTranzactie = idInseratIn("niruri");
    BazaSql db = bazaDeDate();
    // The id expression is evaluated anew in each statement, so the note's insert has to come
    // first. Inserting lines does not disturb it, because it looks only at niruri. For two lines
    // the values number nine, and the event's begin at $10.
    executaCuEvenimente(db, textSalvareNir(linii.size(), db.text(*eveniment.idDinTranzactie)),
                        std::move(valori), {eveniment});
}

}  // namespace velmora
