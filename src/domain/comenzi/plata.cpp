#include "domain/comenzi/plata.h"

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/casa/sesiune_casa.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/procedura_bon.h"
#include "domain/comenzi/tranzactie_comanda.h"
#include "domain/drepturi.h"
#include "domain/eveniment_audit.h"
#include "domain/instructiune_sql.h"
#include "domain/json_rand.h"
#include "domain/sesiune.h"
#include "domain/setari.h"
#include "text/bani.h"

namespace velmora {

namespace {

using nlohmann::json;

constexpr const char* kComandaDeschisa =
    "EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND status = 'deschisa')";

constexpr const char* kAreLinii = "EXISTS (SELECT 1 FROM comenzi_linii WHERE comanda_id = $1)";

// A part whose receipt is recorded or which is paid makes the order's own payment impossible: its
// pieces are sold on their own receipt.
constexpr const char* kFaraPartiIncasate =
    "NOT EXISTS (SELECT 1 FROM parti_nota WHERE comanda_id = $1 AND mod_plata IS NOT NULL)";

std::string totalLinii() {
    return std::string("COALESCE((SELECT SUM(") + kValoareLinieSql +
           ") FROM comenzi_linii WHERE comanda_id = $1), 0)";
}

// Shares given by the screen ($17, their sum) must add up to the order as stored; shares
// recorded with the receipt were checked when they were recorded, and the lines are fixed since.
std::string sumaPlanului() {
    return "(CAST($17 AS BIGINT) IS NULL OR EXISTS (SELECT 1 FROM comenzi WHERE id = $1 AND "
           "plan_plati IS NOT NULL) OR " +
           totalLinii() + " = CAST($17 AS BIGINT))";
}

// Everything the closing writes happens only while all of this holds, seen before the closing;
// $19 names this terminal's drawer while drawer sessions are on.
std::string poateInchide() {
    return std::string(kComandaDeschisa) + " AND " + kAreLinii + " AND " + kFaraPartiIncasate +
           " AND " + sumaPlanului() + " AND " + conditieCasa(19);
}

std::string textInchidere(const std::string& acum) {
    // A method already recorded on the order is the one its receipt carries, and it stays, as do
    // shares recorded with it. The payment's audit event is written under the same condition as
    // the closing, before it, while the order is still open. The payment records follow from the
    // closing itself (the database writes them with it).
    const std::string conditie = poateInchide();
    return descarcaGestiune(conditie) + "; " + textEveniment(6, conditie) +
           "; UPDATE comenzi SET status = 'inchisa', inchisa_la = " + acum +
           ", mod_plata = COALESCE(mod_plata, $2), bon_confirmat = COALESCE($4, bon_confirmat), "
           "incasata_de = CAST($5 AS BIGINT), plan_plati = COALESCE(plan_plati, CAST($18 AS "
           "TEXT)), total_bani = " +
           totalLinii() + " WHERE id = $1 AND " + conditie + "; " + textMiscariPlati(19);
}

// On PostgreSQL the drawer's session is held too, so it cannot close beside the payment.
const InstructiuneSql& instructiuneInchidere() {
    static const InstructiuneSql text = tranzactiePeComanda(
        textInchidere(kAcumSqlite), textInchidere(kAcumPg), textTineSesiuneaPg(19) + "; ");
    return text;
}

// The one step that decides the receipt: its method, file name and shares are recorded on the
// order only while the order is open, has lines, has no receipt yet, no part of it is being
// cashed on its own, and the shares add up to it. From then on every line write is refused (its
// guard wants mod_plata empty), so the lines read after it are the sale the receipt and the
// closing describe. Of several terminals cashing at once, exactly one records it.
const InstructiuneSql& instructiuneRezervare() {
    static const std::string corp =
        std::string(
            "UPDATE comenzi SET mod_plata = $2, bon_fiscal = COALESCE(bon_fiscal, $3), "
            "plan_plati = CAST($4 AS TEXT) WHERE id = $1 AND status = 'deschisa' AND "
            "mod_plata IS NULL AND ") +
        kAreLinii + " AND " + kFaraPartiIncasate + " AND (CAST($5 AS BIGINT) IS NULL OR " +
        totalLinii() + " = CAST($5 AS BIGINT))";
    static const InstructiuneSql text = tranzactiePeComanda(corp);
    return text;
}

json valoareSauNimic(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

// One payment of the whole total without a tip is the plain payment: nothing is recorded with
// the receipt and its one payment record follows from the order's method.
bool planSimplu(const std::vector<PlataBon>& plati) {
    return plati.size() <= 1 && totalBacsis(plati) == 0;
}

std::int64_t sumaPlati(const std::vector<PlataBon>& plati) {
    std::int64_t suma = 0;
    for (const PlataBon& plata : plati) {
        suma += plata.suma_bani;
    }
    return suma;
}

// The whole order as what one receipt is written for.
class TintaComanda final : public TintaBon {
  public:
    TintaComanda(std::int64_t comandaId, std::string numeMasa, std::vector<PlataBon> plan)
        : comandaId_(comandaId), numeMasa_(std::move(numeMasa)), plan_(std::move(plan)) {}

    StareBon stare() const override {
        const store::Rows randuri =
            bazaDeDate().select("SELECT status, mod_plata, bon_fiscal FROM comenzi WHERE id = $1",
                                json::array({comandaId_}));
        if (randuri.empty()) {
            return {"", std::nullopt, std::nullopt};
        }
        const store::Row rand = randuri.at(0);
        return {rand.at("status").get<std::string>(), json_rand::textSauNimic(rand, "mod_plata"),
                json_rand::textSauNimic(rand, "bon_fiscal")};
    }

    std::string numeNou() const override {
        return numeBonFiscal(comandaId_, std::chrono::system_clock::now());
    }

    bool rezerva(const std::string& metoda, const std::string& numeBon) const override {
        return bazaDeDate()
                   .execute(instructiuneRezervare(),
                            json::array({comandaId_, metoda, numeBon, planDat(), sumaData()}))
                   .rowsAffected > 0;
    }

    void retrage(const std::string& metoda) const override {
        bazaDeDate().execute(
            "UPDATE comenzi SET mod_plata = NULL, plan_plati = NULL WHERE id = $1 AND status = "
            "'deschisa' AND mod_plata = $2",
            json::array({comandaId_, metoda}));
    }

    BonFiscal bon(const std::string& metoda) const override {
        BonFiscal bon{comandaId_, numeMasa_, citesteLinii(comandaId_), {}};
        if (std::optional<std::vector<PlataBon>> stocat = planStocat()) {
            bon.plati = std::move(*stocat);
        } else {
            bon.plati = {
                {modPlataDinText(metoda).value_or(ModPlata::Numerar), totalComanda(bon.linii), 0}};
        }
        return bon;
    }

    bool inchide(const std::string& metoda,
                 const std::optional<std::string>& confirmare) const override {
        return bazaDeDate()
                   .execute(instructiuneInchidere(), valoriInchidere(metoda, confirmare))
                   .rowsAffected > 0;
    }

    Incasare faraPlata() const override {
        Incasare rezultat;
        const store::Rows randuri =
            bazaDeDate().select(std::string("SELECT CASE WHEN ") + kFaraPartiIncasate +
                                    " THEN 1 ELSE 0 END AS fara_parti, " + totalLinii() +
                                    " AS total FROM comenzi WHERE id = $1",
                                json::array({comandaId_}));
        if (randuri.empty()) {
            return rezultat;
        }
        const store::Row rand = randuri.at(0);
        if (json_rand::intreg(rand, "fara_parti") == 0) {
            rezultat.eroare = kNotaImpartita;
        } else if (!plan_.empty() && json_rand::intreg(rand, "total") > 0 &&
                   json_rand::intreg(rand, "total") != sumaPlati(plan_)) {
            rezultat.eroare = kNotaSchimbata;
        }
        return rezultat;  // otherwise no line left: nothing to cash
    }

  private:
    json planDat() const { return planSimplu(plan_) ? json(nullptr) : json(textPlanPlati(plan_)); }
    // Shares given by the screen are checked against the order even when there is one: the
    // guest paid what was shown.
    json sumaData() const { return plan_.empty() ? json(nullptr) : json(sumaPlati(plan_)); }

    std::optional<std::vector<PlataBon>> planStocat() const {
        const store::Rows randuri = bazaDeDate().select(
            "SELECT plan_plati FROM comenzi WHERE id = $1", json::array({comandaId_}));
        const std::optional<std::string> plan =
            randuri.empty() ? std::nullopt : json_rand::textSauNimic(randuri.at(0), "plan_plati");
        if (!plan) {
            return std::nullopt;
        }
        return planPlatiDinText(*plan);
    }

    // The closing's values: the order, the method, the stock reference, the receipt's
    // confirmation, who cashes, the payment's audit event (method, total, receipt file, shares),
    // and the shares given with their sum. The event's total is that of the lines read here: once
    // a receipt is reserved no line changes any more; without a fiscal folder a tap landing in
    // between would leave it behind the order's own total, which the closing sums itself.
    json valoriInchidere(const std::string& metoda,
                         const std::optional<std::string>& confirmare) const {
        const std::optional<std::int64_t> actor = actorCurent();
        json valori =
            json::array({comandaId_, metoda, referintaComanda(comandaId_),
                         valoareSauNimic(confirmare), actor ? json(*actor) : json(nullptr)});
        const StareBon stareBon = stare();
        EvenimentAudit plata{"plata", "comanda", std::to_string(comandaId_)};
        plata.dupa = json{{"mod_plata", stareBon.modBon.value_or(metoda)},
                          {"total_bani", totalComanda(citesteLinii(comandaId_))},
                          {"bon_fiscal", valoareSauNimic(stareBon.numeBon)}};
        const std::optional<std::vector<PlataBon>> stocat = planStocat();
        if (stocat || !planSimplu(plan_)) {
            plata.dupa->emplace("plati", json::parse(textPlanPlati(stocat.value_or(plan_))));
        }
        adaugaValoriEveniment(valori, plata);
        valori.push_back(sumaData());
        valori.push_back(planDat());
        valori.push_back(terminalPentruPlati());
        return valori;
    }

    std::int64_t comandaId_;
    std::string numeMasa_;
    std::vector<PlataBon> plan_;
};

}  // namespace

std::string descarcaGestiune(const std::string& conditie) {
    const std::string consum =
        "SELECT r.ingredient_id, SUM(r.cantitate * l.cantitate) AS consum FROM comenzi_linii l "
        "JOIN retete r ON r.produs_id = l.produs_id WHERE l.comanda_id = $1 GROUP BY "
        "r.ingredient_id";
    return "UPDATE ingrediente SET stoc = stoc - c.consum FROM (" + consum +
           ") AS c WHERE ingrediente.id = c.ingredient_id AND " + conditie +
           "; INSERT INTO miscari_stoc (ingredient_id, tip, cantitate, referinta) SELECT "
           "c.ingredient_id, 'consum', -c.consum, $3 FROM (" +
           consum + ") AS c WHERE " + conditie + " ORDER BY c.ingredient_id";
}

std::string referintaComanda(std::int64_t comandaId) {
    return "comanda #" + std::to_string(comandaId);
}

bool plataMixtaPeBon() {
    const std::map<std::string, std::string> setari = citesteSetari();
    const auto setare = setari.find(kPlataMixtaBon);
    return setare != setari.end() && setare->second == kSetarePornita;
}

void inchideComanda(std::int64_t comandaId, const std::string& modPlata) {
    cereDrept(drept::kIncaseaza);
    TintaComanda(comandaId, "", {}).inchide(modPlata, std::nullopt);
}

Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::string& modPlata,
                          const std::optional<std::string>& modBonScris,
                          std::chrono::milliseconds asteptare) {
    if (std::optional<Incasare> refuz = refuzFaraDreptDeIncasare()) {
        return *refuz;
    }
    return incaseazaTinta(TintaComanda(comandaId, numeMasa, {}), modPlata, modBonScris, asteptare);
}

Incasare incaseazaComanda(std::int64_t comandaId, const std::string& numeMasa,
                          const std::vector<PlataBon>& plati,
                          const std::optional<std::string>& modBonScris,
                          std::chrono::milliseconds asteptare) {
    if (std::optional<Incasare> refuz = refuzFaraDreptDeIncasare()) {
        return *refuz;
    }
    Incasare refuzata;
    for (const PlataBon& plata : plati) {
        if (plata.suma_bani < 0 || plata.bacsis_bani < 0 ||
            (plata.suma_bani == 0 && plata.bacsis_bani == 0)) {
            refuzata.eroare = kPlataFaraSuma;
            return refuzata;
        }
    }
    if (plati.empty()) {
        refuzata.eroare = kPlataFaraSuma;
        return refuzata;
    }
    try {
        if (platiMixte(plati) && !plataMixtaPeBon()) {
            refuzata.eroare = kPlataMixtaOprita;
            return refuzata;
        }
    } catch (const HostError& esec) {
        refuzata.eroare = esec.what();
        return refuzata;
    }
    return incaseazaTinta(TintaComanda(comandaId, numeMasa, plati), textModPlata(plati.front().mod),
                          modBonScris, asteptare);
}

Incasare confirmaBonFiscal(std::int64_t comandaId, const std::string& numeMasa, bool tiparit) {
    if (std::optional<Incasare> refuz = refuzFaraDreptDeIncasare()) {
        return *refuz;
    }
    return confirmaBonTinta(TintaComanda(comandaId, numeMasa, {}), tiparit);
}

}  // namespace velmora
