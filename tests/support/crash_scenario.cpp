/*
 * Sets up a small fixed set of ingredients, recipes and tables, then runs numbered write steps on
 * it through the domain calls. Remainders of the step number n choose the table, products,
 * quantities and payment methods, so nothing about a step has to be stored for it to be repeated.
 * prepareCrashScenario must have run on the database before readCrashScenario succeeds, and
 * runCrashStep then takes the scenario that either returns. The functions that work out receipt
 * lines, adjustments, parts and shares write nothing, so a check can call them with the same n and
 * get the figures the step used.
 */
#include "support/crash_scenario.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/catalog/liste_active.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/citeste_mese.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "domain/inventar/ingrediente.h"
#include "domain/inventar/retete.h"
#include "domain/setari.h"

namespace velmora::testing {

namespace {

// The order matters: kRetete refers to these names by position, and readCrashScenario returns the
// ids in this same order.
const std::vector<std::string> kIngrediente = {"Faina", "Mozzarella", "Salata", "Sirop cola"};
// Demo products and the recipe each gets: (product id, ingredient index, quantity per piece).
const std::vector<std::int64_t> kProduse = {1, 11, 20};
struct LinieScenariu {
    std::int64_t produs;
    std::size_t ingredient;
    double cantitate;
};
// One piece of each product takes 0.26 of Faina (0.25 + 0.01), 0.175 of Mozzarella (0.125 + 0.05),
// 0.2 of Salata and 0.33 of Sirop cola. Dropping a line may leave an ingredient that no payment
// step touches.
const std::vector<LinieScenariu> kRetete = {
    {1, 0, 0.25}, {1, 1, 0.125}, {11, 1, 0.05}, {11, 2, 0.2}, {20, 3, 0.33}, {20, 0, 0.01},
};
const std::size_t kMese = 4;

// A kitchen step as the order screen makes it: two products on two stations, sent, one piece
// more of the first, sent again; then it waits while the print worker sends the order's tickets,
// so that a kill falls as often in the sending as in the writes.
void kitchenStep(const CrashScenario& scenario, std::int64_t n) {
    const RandMasa& masa = scenario.mese[static_cast<std::size_t>(n) % scenario.mese.size()];
    const std::int64_t comanda = deschideComanda(masa.id);
    // A price of the step's own keeps each step's pieces on lines of their own.
    auto adauga = [&](const RandProdus& produs) {
        adaugaProdus(comanda, produs.id, crashKitchenLineName(produs.id, n), produs.pret_bani + n,
                     produs.cota_tva);
    };
    // Both are found by id, not position, because scenario.produse keeps the order of the product
    // list. They are dereferenced below without a test: readCrashScenario throws unless all the
    // products of kProduse are there, and both ids are among them.
    const RandProdus* bucatarie = nullptr;
    const RandProdus* bar = nullptr;
    for (const RandProdus& produs : scenario.produse) {
        bucatarie = produs.id == kCrashKitchenProduct ? &produs : bucatarie;
        bar = produs.id == kCrashBarProduct ? &produs : bar;
    }
    adauga(*bucatarie);
    adauga(*bar);
    trimiteLaBucatarie(comanda, masa.nume, masa.zona);
    adauga(*bucatarie);
    trimiteLaBucatarie(comanda, masa.nume, masa.zona);
    // The deadline is looked at only after the tickets have been read, so an order whose tickets
    // are finished at the last look still returns normally.
    const auto termen = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        bool peDrum = false;
        for (const BonBucatarie& bon : citesteBonuri(comanda)) {
            // Only these two states keep the step waiting. A ticket in any other state counts as
            // no longer on its way, and an order without tickets returns at once.
            peDrum = peDrum || bon.stare == StareBon::Asteapta || bon.stare == StareBon::SeTrimite;
        }
        if (!peDrum) {
            return;
        }
        if (std::chrono::steady_clock::now() > termen) {
            throw std::runtime_error("the tickets of order " + std::to_string(comanda) +
                                     " were not sent within 10 s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// An order of a divided-bill step: two pieces of one product and one of each other, and on odd
// steps one more of the next, so that parts get pieces of several lines and lines are split
// between parts.
std::int64_t orderWithPieces(const CrashScenario& scenario, const RandMasa& masa, std::int64_t n) {
    // Even steps give 4 pieces and odd ones 5. Step 1 adds produse[1], then one of each, then
    // produse[2], so the three products get 1, 2 and 2 pieces.
    const auto i = static_cast<std::size_t>(n);
    const std::int64_t comanda = deschideComanda(masa.id);
    adaugaProdus(comanda, scenario.produse[i % scenario.produse.size()]);
    for (const RandProdus& produs : scenario.produse) {
        adaugaProdus(comanda, produs);
    }
    if (n % 2 == 1) {
        adaugaProdus(comanda, scenario.produse[(i + 1) % scenario.produse.size()]);
    }
    return comanda;
}

void throwUnlessCashed(const Incasare& incasare, const std::string& what) {
    if (!incasare.incasata) {
        throw std::runtime_error(what + " not cashed: " + incasare.eroare);
    }
}

// Divided by pieces as the split screen does it (the parts, then each piece tapped into its
// part, then the tips), then each part cashed in turn.
void partStep(const CrashScenario& scenario, std::int64_t n) {
    const RandMasa& masa = scenario.mese[static_cast<std::size_t>(n) % scenario.mese.size()];
    const std::int64_t comanda = orderWithPieces(scenario, masa, n);
    // Read once, after the last piece is added and before anything is divided: the dealing below
    // counts pieces through this list, so it has to stay the same for all the parts.
    const std::vector<LinieComanda> linii = citesteLinii(comanda);
    std::int64_t bucati = 0;
    for (const LinieComanda& linie : linii) {
        bucati += linie.cantitate;
    }
    const std::vector<CrashPart> parti = crashParts(n, bucati);
    seteazaParti(comanda, static_cast<int>(parti.size()));
    for (std::size_t l = 0; l < linii.size(); ++l) {
        for (const CrashPart& parte : parti) {
            // A part may get nothing from a line, and such moves are skipped. The pieces are taken
            // from part 0, and over all the parts the moves add up to the line's whole quantity.
            if (const std::int64_t ale = crashPiecesOf(n, linii, l, parte.numar); ale > 0) {
                mutaInParte(comanda, linii[l].id, 0, parte.numar, ale);
            }
        }
    }
    for (const CrashPart& parte : parti) {
        if (parte.bacsis_bani > 0) {
            seteazaBacsisParte(comanda, parte.numar, parte.bacsis_bani);
        }
    }
    // Parts are cashed in the order of their numbers. The first refusal throws and leaves the
    // later parts uncashed.
    for (const CrashPart& parte : parti) {
        throwUnlessCashed(
            crashCashPart(comanda, masa.nume, parte.numar, parte.mod_plata),
            "part " + std::to_string(parte.numar) + " of order " + std::to_string(comanda));
    }
}

void shareStep(const CrashScenario& scenario, std::int64_t n) {
    const RandMasa& masa = scenario.mese[static_cast<std::size_t>(n) % scenario.mese.size()];
    const std::int64_t comanda = orderWithPieces(scenario, masa, n);
    // The shares are computed from the total of the lines as read back, not from the prices held
    // in the scenario.
    throwUnlessCashed(
        incaseazaComanda(comanda, masa.nume, crashShares(n, totalComanda(citesteLinii(comanda))),
                         std::nullopt),
        "order " + std::to_string(comanda));
}

}  // namespace

const char* crashOperationName(CrashOperation operation) {
    switch (operation) {
        case CrashOperation::Payment:
            return "payment";
        case CrashOperation::GoodsReceipt:
            return "goods-receipt";
        case CrashOperation::StockAdjustment:
            return "stock-adjustment";
        case CrashOperation::Upgrade:
            return "upgrade";
        case CrashOperation::KitchenSend:
            return "kitchen-send";
        case CrashOperation::PartPayment:
            return "part-payment";
        case CrashOperation::SharePayment:
            return "share-payment";
    }
    return "";
}

// Compares against crashOperationName, so the two directions cannot disagree. A new operation must
// be added to this list as well as to the switch, or its name gives nullopt, as an unknown name
// does.
std::optional<CrashOperation> crashOperationNamed(std::string_view name) {
    for (CrashOperation operation :
         {CrashOperation::Payment, CrashOperation::GoodsReceipt, CrashOperation::StockAdjustment,
          CrashOperation::Upgrade, CrashOperation::KitchenSend, CrashOperation::PartPayment,
          CrashOperation::SharePayment}) {
        if (name == crashOperationName(operation)) {
            return operation;
        }
    }
    return std::nullopt;
}

CrashScenario prepareCrashScenario(const std::filesystem::path& folderFiscal) {
    for (const std::string& nume : kIngrediente) {
        salveazaIngredient(nume, "kg", std::nullopt);
    }
    // The ingredients must be saved before this call, which throws when one is not found, and the
    // recipes can only follow it because they need the ids it returns.
    CrashScenario scenario = readCrashScenario();
    for (const LinieScenariu& linie : kRetete) {
        seteazaLinieReteta(linie.produs, scenario.ingrediente.at(linie.ingredient),
                           linie.cantitate);
    }
    scrieSetare(kFolderBonFiscal, folderFiscal.string());
    return scenario;
}

CrashScenario readCrashScenario() {
    CrashScenario scenario;
    const std::vector<Ingredient> toate = toateIngredientele();
    // The names are the outer loop so that the ids come out in the order of kIngrediente, whatever
    // order the database lists them in. Two ingredients of one name would give an id too many and
    // fail the count below.
    for (const std::string& nume : kIngrediente) {
        for (const Ingredient& ingredient : toate) {
            if (ingredient.nume == nume) {
                scenario.ingrediente.push_back(ingredient.id);
            }
        }
    }
    // Here the product list is the outer loop, so produse follows its order and not that of
    // kProduse. Steps pick products by position, so a step repeats the same write only while that
    // order stays the same.
    for (const RandProdus& produs : produseActive()) {
        for (std::int64_t id : kProduse) {
            if (produs.id == id) {
                scenario.produse.push_back(produs);
            }
        }
    }
    std::vector<RandMasa> mese = citesteMese();
    // The minimum keeps resize from filling a short list with blank tables, which would get past
    // the count check below.
    mese.resize(std::min(mese.size(), kMese));
    scenario.mese = std::move(mese);
    if (scenario.ingrediente.size() != kIngrediente.size() ||
        scenario.produse.size() != kProduse.size() || scenario.mese.size() != kMese) {
        throw std::runtime_error("the crash scenario is not set up in this database");
    }
    return scenario;
}

// Steps count from 0 upwards: n is cast to an unsigned index and its remainders choose the
// variant. A step is a series of separate domain calls, so a kill can also fall between two of
// them.
void runCrashStep(CrashOperation operation, const CrashScenario& scenario, std::int64_t n) {
    const auto i = static_cast<std::size_t>(n);
    switch (operation) {
        case CrashOperation::Payment: {
            // Two pieces of one product and one of each other: every ingredient is used.
            const RandMasa& masa = scenario.mese[i % scenario.mese.size()];
            const std::int64_t comanda = deschideComanda(masa.id);
            adaugaProdus(comanda, scenario.produse[i % scenario.produse.size()]);
            for (const RandProdus& produs : scenario.produse) {
                adaugaProdus(comanda, produs);
            }
            // Step 4, for example, uses mese[0], doubles produse[1] and pays with "numerar". The
            // combination of table, doubled product and method comes round again after 12 steps.
            const Incasare incasare =
                incaseazaComanda(comanda, masa.nume, n % 2 == 0 ? "numerar" : "card", {});
            if (!incasare.incasata) {
                throw std::runtime_error("order " + std::to_string(comanda) +
                                         " not cashed: " + incasare.eroare);
            }
            return;
        }
        case CrashOperation::GoodsReceipt:
            salveazaNir(crashNirNumber(n), "Furnizor test", crashNirLines(scenario, n));
            return;
        case CrashOperation::StockAdjustment: {
            const CrashAdjustment ajustare = crashAdjustment(scenario, n);
            ajusteazaStoc(ajustare.ingredient_id, ajustare.cantitate, kReferintaAjustare);
            return;
        }
        case CrashOperation::Upgrade:
            return;  // the worker's load is the whole of it
        case CrashOperation::KitchenSend:
            kitchenStep(scenario, n);
            return;
        case CrashOperation::PartPayment:
            partStep(scenario, n);
            return;
        case CrashOperation::SharePayment:
            shareStep(scenario, n);
            return;
    }
}

std::string crashKitchenLineName(std::int64_t produsId, std::int64_t n) {
    return (produsId == kCrashBarProduct ? "Bar pas " : "Bucatarie pas ") + std::to_string(n);
}

std::string crashNirNumber(std::int64_t n) {
    return "C-" + std::to_string(n);
}

std::vector<LinieNir> crashNirLines(const CrashScenario& scenario, std::int64_t n) {
    // Three lines, two of them of the same ingredient: rows are never merged.
    const auto& ing = scenario.ingrediente;
    const auto i = static_cast<std::size_t>(n);
    // Step 5 gives ing[1] 1.5, ing[2] 0.5 (0.25 × 2) and ing[1] another 2, so ing[1] gains 3.5 in
    // all. These quantities are exact in binary, so adding them up brings no rounding.
    return {{ing[i % ing.size()], 1.5, 1240},
            {ing[(i + 1) % ing.size()], 0.25 * static_cast<double>(1 + n % 4), 0},
            {ing[i % ing.size()], 2, 500}};
}

CrashAdjustment crashAdjustment(const CrashScenario& scenario, std::int64_t n) {
    const auto& ing = scenario.ingrediente;
    // Runs from 0.125 to 0.875 and is never zero. Every third step takes stock off: step 6 gives
    // -0.875 for ing[2].
    const double cantitate = 0.125 * static_cast<double>(1 + n % 7);
    return {ing[static_cast<std::size_t>(n) % ing.size()], n % 3 == 0 ? -cantitate : cantitate};
}

std::vector<CrashPart> crashParts(std::int64_t n, std::int64_t bucati) {
    std::vector<CrashPart> parti;
    // Having no more parts than pieces means each part gets at least one. A bill of fewer than two
    // pieces gives an empty list, meaning it is not divided.
    const std::int64_t numar = std::min<std::int64_t>(2 + n % 3, bucati);
    for (std::int64_t p = 1; numar >= 2 && p <= numar; ++p) {
        // Step 1 with 5 pieces gives three parts: 1 "numerar" without a tip, 2 "card" with a tip
        // of 200, and 3 "numerar" without a tip.
        parti.push_back({p, (n + p) % 2 == 0 ? "numerar" : "card", (n + p) % 3 == 0 ? 100 * p : 0});
    }
    return parti;
}

std::int64_t crashPiecesOf(std::int64_t n, const std::vector<LinieComanda>& linii,
                           std::size_t linie, std::int64_t numar) {
    std::int64_t bucati = 0;
    for (const LinieComanda& l : linii) {
        bucati += l.cantitate;
    }
    const auto parti = static_cast<std::int64_t>(crashParts(n, bucati).size());
    if (parti == 0 || linie >= linii.size()) {
        return 0;
    }
    // The place of the line's first piece among all the pieces of the bill, from 0. Counting
    // across lines is what makes the dealing go on from one line to the next.
    std::int64_t prima = 0;
    for (std::size_t l = 0; l < linie; ++l) {
        prima += linii[l].cantitate;
    }
    std::int64_t ale = 0;
    for (std::int64_t j = prima; j < prima + linii[linie].cantitate; ++j) {
        // Parts are numbered from 1, hence the minus one. With lines of 1, 2 and 2 pieces at step
        // 1 there are three parts, and the pieces go to parts 2, 3, 1, 2, 3: the second line is
        // split between parts 3 and 1.
        ale += (j + n) % parti == numar - 1 ? 1 : 0;
    }
    return ale;
}

Incasare crashCashPart(std::int64_t comandaId, const std::string& masa, std::int64_t numar,
                       const std::string& modPlata, std::chrono::milliseconds asteptare) {
    Incasare incasare;
    // At most three taps. Only kLiniaSAschimbat is tried again; any other outcome is returned at
    // once, and so is that refusal after the third tap. The 2 ms pause moves the next try into
    // another millisecond, and so to another receipt name.
    for (int atingere = 0; atingere < 3; ++atingere) {
        if (atingere > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        incasare = incaseazaParte(comandaId, masa, numar, modPlata, std::nullopt, asteptare);
        if (incasare.eroare != kLiniaSAschimbat) {
            break;
        }
    }
    return incasare;
}

std::vector<PlataBon> crashShares(std::int64_t n, std::int64_t total) {
    std::vector<PlataBon> plati;
    const bool mixte = n % 4 >= 2;
    for (std::int64_t suma : imparteEgal(total, static_cast<int>(2 + n % 2))) {
        // plati.size() is the index of the share being added, so mixed steps alternate starting
        // with cash. Step 3 pays cash, card, cash; step 0 pays two shares in cash and step 1 three
        // by card.
        const bool card = mixte ? plati.size() % 2 == 1 : n % 2 == 1;
        plati.push_back({card ? ModPlata::Card : ModPlata::Numerar, suma, 0});
    }
    if (n % 3 == 0) {
        // The tip goes on the last share, beside its suma and not taken out of it.
        plati.back().bacsis_bani = 250;
    }
    return plati;
}

}  // namespace velmora::testing
