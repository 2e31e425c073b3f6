#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/bucatarie/actiuni_bon.h"
#include "domain/bucatarie/bon_nou.h"
#include "domain/bucatarie/lucrari_bucatarie.h"
#include "domain/bucatarie/lucrator_bucatarie.h"
#include "domain/bucatarie/statii.h"
#include "domain/bucatarie/trimitere_bucatarie.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/json_rand.h"
#include "domain/setari.h"
#include "support/imprimanta_cu_defect.h"
#include "support/port_inchis.h"
#include "support/produse_demo.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using testing::Defect;
using testing::ImprimantaCuDefect;
using namespace std::chrono_literals;

using testing::kCola;
using testing::kPizza;
using Produs = testing::ProdusDemo;

std::string text(const std::vector<std::uint8_t>& octeti) {
    return std::string(octeti.begin(), octeti.end());
}

class CoadaBucatarieTest : public ::testing::Test {
  protected:
    // A station of its own, printing at `adresa`, for a new category holding one new product.
    Produs produsPeStatie(const std::string& nume, const std::string& adresa) {
        BazaSql db = bazaDeDate();
        salveazaStatie({0, nume, adresa, "", 1}, std::nullopt);
        const std::int64_t statie =
            json_rand::intreg(db.select("SELECT MAX(id) AS id FROM statii").at(0), "id");
        db.execute("INSERT INTO categorii (nume, statie_id) VALUES ($1, $2)",
                   json::array({nume, statie}));
        db.execute(
            "INSERT INTO produse (categorie_id, nume, pret_bani) SELECT MAX(id), $1, 500 "
            "FROM categorii",
            json::array({"Ciorba " + nume}));
        const std::int64_t produs =
            json_rand::intreg(db.select("SELECT MAX(id) AS id FROM produse").at(0), "id");
        return {produs, "Ciorba " + nume, 500, 11};
    }

    // Waits until every ticket of the order has left the worker's hands (or 20 s passed).
    std::vector<BonBucatarie> asteaptaBonurile(std::int64_t comandaId) {
        const auto termen = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            std::vector<BonBucatarie> bonuri = citesteBonuri(comandaId);
            bool gata = !bonuri.empty();
            for (const BonBucatarie& bon : bonuri) {
                gata = gata && bon.stare != StareBon::Asteapta && bon.stare != StareBon::SeTrimite;
            }
            if (gata || std::chrono::steady_clock::now() > termen) {
                return bonuri;
            }
            std::this_thread::sleep_for(50ms);
        }
    }

    std::int64_t comandaCu(std::int64_t masa, const std::vector<Produs>& produse) {
        const std::int64_t comanda = deschideComanda(masa);
        for (const Produs& produs : produse) {
            adaugaProdus(comanda, produs);
        }
        return comanda;
    }

    testing::TestHost host_;
};

// One send keeps one ticket per station; the pieces are the kitchen's at once (nothing is sent
// twice) but count as sent only once their ticket is known printed.
TEST_F(CoadaBucatarieTest, OneTicketPerStationPrintedOnceAndPiecesMarkedWhenPrinted) {
    ImprimantaCuDefect bucatarie;
    ImprimantaCuDefect bar;
    scrieSetare(kImprimantaBucatarieAdresa, bucatarie.adresa());
    salveazaStatie({0, "Bar", bar.adresa(), "", 1}, std::nullopt);
    bazaDeDate().execute(
        "UPDATE categorii SET statie_id = (SELECT MAX(id) FROM statii) WHERE id = 7");

    const std::int64_t comanda = comandaCu(3, {kPizza, kPizza, kCola});
    EXPECT_EQ(trimiteLaBucatarie(comanda, "Masa 3", "Salon"), 2);
    EXPECT_EQ(trimiteLaBucatarie(comanda, "Masa 3", "Salon"), 0);  // nothing left to send
    for (const LinieComanda& linie : citesteLinii(comanda)) {
        EXPECT_EQ(linie.cantitate_trimisa, 0);
        EXPECT_EQ(linie.laBucatarie(), linie.cantitate);
    }

    LucratorBucatarie lucrator("T1");
    lucrator.porneste();
    const std::vector<BonBucatarie> bonuri = asteaptaBonurile(comanda);
    ASSERT_EQ(bonuri.size(), 2u);
    for (const BonBucatarie& bon : bonuri) {
        EXPECT_EQ(bon.stare, StareBon::Tiparit) << bon.mesaj;
    }
    for (const LinieComanda& linie : citesteLinii(comanda)) {
        EXPECT_EQ(linie.cantitate_trimisa, linie.cantitate);
    }
    const auto laBucatarie = bucatarie.lucrari(1);
    const auto laBar = bar.lucrari(1);
    ASSERT_EQ(laBucatarie.size(), 1u);
    ASSERT_EQ(laBar.size(), 1u);
    EXPECT_NE(text(laBucatarie[0]).find("2x Pizza Margherita"), std::string::npos);
    EXPECT_EQ(text(laBucatarie[0]).find("Cola"), std::string::npos);
    EXPECT_NE(text(laBar[0]).find("1x Cola 0.33l"), std::string::npos);

    // A piece added later goes alone on the next ticket.
    adaugaProdus(comanda, kPizza);
    EXPECT_EQ(trimiteLaBucatarie(comanda, "Masa 3", "Salon"), 1);
    asteaptaBonurile(comanda);
    const auto aDoua = bucatarie.lucrari(2);
    ASSERT_EQ(aDoua.size(), 2u);
    EXPECT_NE(text(aDoua[1]).find("1x Pizza Margherita"), std::string::npos);
}

// Each printer fault ends in its state: nothing reached the printer (failed, tried again by
// itself) or no proof the paper came out (unconfirmed, never resent by itself). No ticket is
// printed twice and none is lost: once the printer is well, a failed ticket comes out once, and an
// unconfirmed one only when a person chooses.
TEST_F(CoadaBucatarieTest, EachPrinterFaultEndsInItsStateAndNothingPrintsTwice) {
    struct Caz {
        const char* nume;
        std::optional<testing::ModImprimanta> mod;  // none: the port refuses connections
        StareBon stare;
        const char* mesaj;    // a part of the message the waiter sees
        std::size_t lucrari;  // what the printer has at the end, the well printer's included
    };
    const std::vector<Caz> cazuri = {
        {"refuzata", std::nullopt, StareBon::Esuat, "Nu mă pot conecta", 0},
        {"fara-hartie", testing::ModImprimanta{Defect::faraHartie}, StareBon::Esuat,
         "nu are hârtie", 1},
        {"capac", testing::ModImprimanta{Defect::capacDeschis}, StareBon::Esuat,
         "Capacul imprimantei", 1},
        {"offline", testing::ModImprimanta{Defect::offline}, StareBon::Esuat, "offline", 1},
        // The first bytes of the cut ticket, then the reprint a person asked for.
        {"reset", testing::ModImprimanta{Defect::reseteaza, 64}, StareBon::Neconfirmat,
         "poate a ieșit", 2},
        // Its bytes came out after the wait: marked printed by a person, never printed again.
        {"lenta", testing::ModImprimanta{Defect::lent, 600}, StareBon::Neconfirmat, "poate a ieșit",
         1},
        {"blocata", testing::ModImprimanta{Defect::blocat}, StareBon::Neconfirmat, "poate a ieșit",
         0},
        {"tacuta", testing::ModImprimanta{Defect::tacut}, StareBon::Tiparit, "", 1},
    };
    // Every case on a station and a table of its own, all at once: one dead printer holds only
    // its own station's tickets.
    std::vector<std::unique_ptr<ImprimantaCuDefect>> imprimante;
    std::vector<std::unique_ptr<testing::PortInchis>> porturi;
    std::vector<std::int64_t> comenzi;
    for (std::size_t i = 0; i < cazuri.size(); ++i) {
        std::string adresa;
        if (cazuri[i].mod) {
            imprimante.push_back(std::make_unique<ImprimantaCuDefect>(*cazuri[i].mod));
            adresa = imprimante.back()->adresa();
        } else {
            imprimante.push_back(nullptr);
            porturi.push_back(std::make_unique<testing::PortInchis>());
            adresa = porturi.back()->text;
        }
        const Produs produs = produsPeStatie(cazuri[i].nume, adresa);
        comenzi.push_back(comandaCu(static_cast<std::int64_t>(i) + 1, {produs, produs}));
        ASSERT_EQ(trimiteLaBucatarie(comenzi.back(), "Masa", "Salon"), 1);
    }
    LucratorBucatarie lucrator("T1");
    lucrator.porneste();
    for (std::size_t i = 0; i < cazuri.size(); ++i) {
        SCOPED_TRACE(cazuri[i].nume);
        const std::vector<BonBucatarie> bonuri = asteaptaBonurile(comenzi[i]);
        ASSERT_EQ(bonuri.size(), 1u);
        EXPECT_EQ(bonuri[0].stare, cazuri[i].stare);
        EXPECT_NE(bonuri[0].mesaj.find(cazuri[i].mesaj), std::string::npos) << bonuri[0].mesaj;
        const bool tiparit = cazuri[i].stare == StareBon::Tiparit;
        EXPECT_EQ(citesteLinii(comenzi[i]).at(0).cantitate_trimisa, tiparit ? 2 : 0);
        EXPECT_EQ(citesteLinii(comenzi[i]).at(0).laBucatarie(), 2);  // never sent again by a tap
    }
    EXPECT_EQ(numarBonuriCuProbleme(), 7);

    // The printers are well again. Failed tickets come out by themselves, once; unconfirmed
    // ones wait for a person: the slow printer's ticket came out all the same, and is marked so.
    for (auto& imprimanta : imprimante) {
        if (imprimanta) {
            imprimanta->schimbaMod({});
        }
    }
    const std::int64_t lenta = citesteBonuri(comenzi[5]).at(0).id;
    marcheazaBonTiparit(lenta);
    EXPECT_EQ(citesteLinii(comenzi[5]).at(0).cantitate_trimisa, 2);
    const std::int64_t resetata = citesteBonuri(comenzi[4]).at(0).id;
    retiparesteBon(resetata);
    EXPECT_THROW(retiparesteBon(resetata), HostError);  // replaced: it is not printed again
    std::this_thread::sleep_for(7s);                    // past the first retry's wait
    for (std::size_t i = 1; i < cazuri.size(); ++i) {
        SCOPED_TRACE(cazuri[i].nume);
        EXPECT_EQ(imprimante[i]->lucrari(0).size(), cazuri[i].lucrari);
    }
    const std::vector<BonBucatarie> retiparit = citesteBonuri(comenzi[4]);
    ASSERT_EQ(retiparit.size(), 2u);
    EXPECT_EQ(retiparit[0].tip, TipBon::Reimprimare);
    EXPECT_EQ(retiparit[0].stare, StareBon::Tiparit);
    EXPECT_EQ(retiparit[1].stare, StareBon::Anulat);
    EXPECT_NE(text(imprimante[4]->lucrari(1).back()).find("REIMPRIMARE"), std::string::npos);
    EXPECT_EQ(citesteLinii(comenzi[4]).at(0).cantitate_trimisa, 2);
    for (std::size_t i : {1u, 2u, 3u}) {
        EXPECT_EQ(citesteBonuri(comenzi[i]).at(0).stare, StareBon::Tiparit);
        EXPECT_EQ(citesteLinii(comenzi[i]).at(0).cantitate_trimisa, 2);
    }
    EXPECT_EQ(numarBonuriCuProbleme(), 2);  // the refused port and the blocked printer
}

// A station whose printer cannot be reached sends to its backup, headed with the station it was
// meant for; a job waiting past the limit waits for a person; a job a terminal held when it
// stopped is unconfirmed when that terminal starts again. What a person decides is logged.
TEST_F(CoadaBucatarieTest, BackupLateAndAbandonedJobsAreNeverPrintedBlindly) {
    testing::PortInchis moarta;
    ImprimantaCuDefect rezerva;
    ImprimantaCuDefect bucatarie;
    scrieSetare(kImprimantaBucatarieAdresa, bucatarie.adresa());
    salveazaStatie({0, "Bar", moarta.text, rezerva.adresa(), 1}, std::nullopt);
    bazaDeDate().execute(
        "UPDATE categorii SET statie_id = (SELECT MAX(id) FROM statii) WHERE id = 7");
    BazaSql db = bazaDeDate();

    // Late: kept 11 minutes ago with the default limit of 10.
    const std::int64_t tarzie = comandaCu(4, {kPizza});
    ASSERT_EQ(trimiteLaBucatarie(tarzie, "Masa 4", "Salon"), 1);
    db.execute(
        db.text({"UPDATE bonuri_bucatarie SET in_coada_de_la = datetime('now', "
                 "'localtime', '-11 minutes')",
                 "UPDATE bonuri_bucatarie SET in_coada_de_la = to_char(LOCALTIMESTAMP - "
                 "interval '11 minutes', 'YYYY-MM-DD HH24:MI:SS')"}));
    // Abandoned: held by this terminal's earlier run, which stopped part-way.
    const std::int64_t abandonata = comandaCu(5, {kPizza});
    ASSERT_EQ(trimiteLaBucatarie(abandonata, "Masa 5", "Salon"), 1);
    db.execute(
        "UPDATE bonuri_bucatarie SET stare = 'se_trimite', terminal = 'T1', termen_lucru "
        "= '2999-01-01 00:00:00' WHERE comanda_id = $1",
        json::array({abandonata}));
    const std::int64_t laBar = comandaCu(6, {kCola});
    ASSERT_EQ(trimiteLaBucatarie(laBar, "Masa 6", "Salon"), 1);

    LucratorBucatarie lucrator("T1");
    lucrator.porneste();
    const std::vector<BonBucatarie> bar = asteaptaBonurile(laBar);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].stare, StareBon::Tiparit) << bar[0].mesaj;
    EXPECT_EQ(bar[0].redirectionat_de_la, "Bar");
    const auto peRezerva = rezerva.lucrari(1);
    ASSERT_EQ(peRezerva.size(), 1u);
    EXPECT_EQ(text(peRezerva[0]).find("REDIRECTIONAT DE LA Bar\n"),
              8u);  // after init, centre, bold
    EXPECT_NE(text(peRezerva[0]).find("1x Cola 0.33l"), std::string::npos);

    EXPECT_EQ(asteaptaBonurile(tarzie).at(0).stare, StareBon::Intarziat);
    EXPECT_EQ(asteaptaBonurile(abandonata).at(0).stare, StareBon::Neconfirmat);
    EXPECT_TRUE(bucatarie.lucrari(0).empty());  // neither went out by itself

    // A person sends the late one now and cancels the abandoned one; both choices are logged.
    reincearcaBon(citesteBonuri(tarzie).at(0).id);
    EXPECT_EQ(asteaptaBonurile(tarzie).at(0).stare, StareBon::Tiparit);
    anuleazaBon(citesteBonuri(abandonata).at(0).id);
    EXPECT_EQ(citesteLinii(abandonata).at(0).laBucatarie(), 0);  // its piece can be sent again
    EXPECT_EQ(bucatarie.lucrari(1).size(), 1u);
    EXPECT_EQ(db.select("SELECT actiune FROM jurnal_audit WHERE entitate = 'bon_bucatarie'"),
              json::parse(R"([{"actiune":"bon_anulat"}])"));
}

}  // namespace
}  // namespace velmora
