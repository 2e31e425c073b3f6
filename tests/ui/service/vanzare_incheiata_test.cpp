// A sale, once cashed, never changes: taps that arrive while the order is on its way out, writes
// that find the order closed, a receipt that must exist once, and the race of two openings.

#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <thread>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/setari.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_model.h"

namespace velmora {
namespace {

using nlohmann::json;

const RandProdus kMargherita{1, 1, "Pizza Margherita", 3200, 11, 1, 1};
const RandProdus kCola{20, 7, "Cola 0.33l", 1000, 21, 3, 1};
const RandProdus kApa{21, 7, "Apa", 800, 21, 4, 1};

RandMasa masa(std::int64_t id, const std::string& nume) {
    return RandMasa{id, nume, "Salon", id, 1, std::nullopt, 0};
}

class VanzareIncheiata : public ::testing::Test {
  protected:
    std::unique_ptr<EcranComandaModel> ecran(std::int64_t masaId = 1) {
        auto model = std::make_unique<EcranComandaModel>(
            executor_, masa(masaId, "Masa " + std::to_string(masaId)),
            std::vector<RandMasa>{masa(1, "Masa 1"), masa(2, "Masa 2"), masa(3, "Masa 3")},
            std::vector<RandCategorie>{{1, "Pizza", "#C05621", 1, 1}},
            std::vector<RandProdus>{kMargherita, kCola}, [this] { ++inapoi_; });
        executor_.runAll();
        return model;
    }
    json comanda(std::int64_t id) {
        return bazaDeDate().select("SELECT * FROM comenzi WHERE id = $1", json::array({id})).at(0);
    }
    json linii(std::int64_t comandaId) {
        return bazaDeDate().select(
            "SELECT produs_id, cantitate, cantitate_trimisa FROM comenzi_linii WHERE comanda_id "
            "= $1 ORDER BY id",
            json::array({comandaId}));
    }
    std::size_t bonuri(const std::filesystem::path& folder) {
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                         std::filesystem::directory_iterator()));
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    int inapoi_ = 0;
};

TEST_F(VanzareIncheiata, TapsAfterPaymentOrLeaveBeganAreIgnored) {
    auto model = ecran();
    model->apasaProdus(kCola);
    executor_.runAll();
    const std::int64_t id = *model->comandaId();
    const LinieComanda cola = model->linii().at(0);

    model->arataPlata();
    model->incaseaza(ModPlata::Card);
    ASSERT_EQ(executor_.pendingJobs(), 1u);
    // Taps behind the payment: a product, a minus, a move, a kitchen ticket, a second leave.
    model->apasaProdus(kMargherita);
    model->apasaMinus(cola);
    model->mutaLa(masa(2, "Masa 2"));
    model->trimiteLaBucatarie();
    EXPECT_EQ(executor_.pendingJobs(), 1u);
    executor_.runAll();

    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(comanda(id)["status"], "inchisa");
    EXPECT_EQ(comanda(id)["total_bani"], 1000);
    EXPECT_EQ(comanda(id)["masa_id"], 1);
    EXPECT_EQ(linii(id), json::parse(R"([{"produs_id":20,"cantitate":1,"cantitate_trimisa":0}])"));

    // "← Mese" on an empty order: a tap after it does not land on the cancelled order.
    auto goala = ecran(2);
    const std::int64_t anulata = *goala->comandaId();
    goala->inapoi();
    goala->apasaProdus(kCola);
    EXPECT_EQ(executor_.pendingJobs(), 1u);
    executor_.runAll();
    EXPECT_EQ(comanda(anulata)["status"], "anulata");
    EXPECT_TRUE(linii(anulata).empty());
}

TEST_F(VanzareIncheiata, WritesToAnOrderNoLongerOpenAreRefusedAndChangeNothing) {
    const std::int64_t id = deschideComanda(4);
    adaugaProdus(id, kCola);
    adaugaProdus(id, kMargherita);
    adaugaProdus(id, kMargherita);
    const std::vector<LinieComanda> inainte = citesteLinii(id);

    struct Stare {
        const char* nume;
        const char* sql;
        const char* mesajLinii;    // adding and taking pieces
        const char* mesajComanda;  // marking sent and moving
    };
    const Stare stari[] = {
        {"closed", "UPDATE comenzi SET status = 'inchisa', mod_plata = 'card' WHERE id = $1",
         kComandaNuEDeschisa, kComandaNuEDeschisa},
        {"cancelled", "UPDATE comenzi SET status = 'anulata' WHERE id = $1", kComandaNuEDeschisa,
         kComandaNuEDeschisa},
        {"receipt written",
         "UPDATE comenzi SET status = 'deschisa', mod_plata = 'card' WHERE id = $1",
         kBonFiscalDejaScris, nullptr},
    };
    for (const Stare& stare : stari) {
        SCOPED_TRACE(stare.nume);
        bazaDeDate().execute(stare.sql, json::array({id}));
        auto refuzat = [](const std::function<void()>& scriere, const char* mesaj) {
            try {
                scriere();
                ADD_FAILURE() << "not refused";
            } catch (const HostError& eroare) {
                EXPECT_STREQ(eroare.what(), mesaj);
            }
        };
        refuzat([&] { adaugaProdus(id, kCola); }, stare.mesajLinii);  // grows a line
        refuzat([&] { adaugaProdus(id, kApa); }, stare.mesajLinii);
        refuzat([&] { scadeLinie(inainte.at(1)); }, stare.mesajLinii);  // decrement
        refuzat([&] { scadeLinie(inainte.at(0)); }, stare.mesajLinii);  // delete
        EXPECT_EQ(citesteLinii(id), inainte);
        if (stare.mesajComanda != nullptr) {
            refuzat(
                [&] {
                    marcheazaTrimiseDupaBon(id, {{inainte.at(0).id, 1}});
                },
                stare.mesajComanda);
            refuzat([&] { mutaComanda(id, 5); }, stare.mesajComanda);
            EXPECT_EQ(citesteLinii(id), inainte);
            EXPECT_EQ(comanda(id)["masa_id"], 4);
        } else {
            // The receipt fixes the lines only: the order may still go to another table.
            EXPECT_TRUE(mutaComanda(id, 5));
            EXPECT_EQ(comanda(id)["masa_id"], 5);
        }
    }
}

TEST_F(VanzareIncheiata, TheScreenSaysWhenTheOrderWasClosedElsewhere) {
    auto model = ecran();
    model->apasaProdus(kCola);
    executor_.runAll();
    bazaDeDate().execute("UPDATE comenzi SET status = 'inchisa' WHERE id = $1",
                         json::array({*model->comandaId()}));
    model->apasaProdus(kCola);
    executor_.runAll();
    EXPECT_EQ(model->eroare(), kComandaNuEDeschisa);
    EXPECT_EQ(model->linii().size(), 1u);
    EXPECT_EQ(model->linii()[0].cantitate, 1);
}

// The closing fails after the receipt file was written; whatever the waiter does next (the other
// method, leaving and reopening the table, a program started anew) cashes the sale with the
// receipt's method and writes no second file.
TEST_F(VanzareIncheiata, AReceiptIsWrittenOnceWhateverTheRetry) {
    const std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    bazaDeDate().execute(
        "CREATE TRIGGER disc_plin BEFORE UPDATE OF status ON comenzi BEGIN SELECT "
        "RAISE(ABORT, 'database or disk is full'); END");

    auto model = ecran();
    model->apasaProdus(kCola);
    executor_.runAll();
    const std::int64_t id = *model->comandaId();
    model->arataPlata();
    model->incaseaza(ModPlata::Card);
    executor_.runAll();
    EXPECT_NE(model->eroare().find("database or disk is full"), std::string::npos);
    EXPECT_EQ(bonuri(folder), 1u);
    EXPECT_EQ(comanda(id)["status"], "deschisa");

    model->incaseaza(ModPlata::Numerar);  // the other method, same screen
    executor_.runAll();
    EXPECT_EQ(bonuri(folder), 1u);

    // Left and reopened: the new screen knows nothing of the receipt but the database does.
    model->inapoi();
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    model = ecran();
    EXPECT_EQ(*model->comandaId(), id);
    model->apasaProdus(kMargherita);
    executor_.runAll();
    EXPECT_EQ(model->eroare(), kBonFiscalDejaScris);
    model->incaseaza(ModPlata::Numerar);
    executor_.runAll();
    EXPECT_EQ(bonuri(folder), 1u);
    EXPECT_EQ(comanda(id)["status"], "deschisa");

    // As after a restart: no memory at all, the trigger gone.
    bazaDeDate().execute("DROP TRIGGER disc_plin");
    Incasare incasare =
        incaseazaComanda(id, "Masa 1", "numerar", std::nullopt, std::chrono::milliseconds(0));
    EXPECT_TRUE(incasare.incasata) << incasare.eroare;
    EXPECT_EQ(bonuri(folder), 1u);
    json inchisa = comanda(id);
    EXPECT_EQ(inchisa["status"], "inchisa");
    EXPECT_EQ(inchisa["mod_plata"], "card");
    EXPECT_EQ(inchisa["total_bani"], 1000);

    // Cashing a closed order again only says so.
    incasare = incaseazaComanda(id, "Masa 1", "card", std::nullopt);
    EXPECT_TRUE(incasare.dejaIncasata);
    EXPECT_EQ(incasare.eroare, kComandaDejaIncasata);
    EXPECT_EQ(bonuri(folder), 1u);
}

TEST_F(VanzareIncheiata, AMinusTapBeforeThePreviousOneIsShownCountsIt) {
    auto model = ecran();
    model->apasaProdus(kMargherita);
    model->apasaProdus(kMargherita);
    executor_.runAll();
    const LinieComanda pizza = model->linii().at(0);
    ASSERT_EQ(pizza.cantitate, 2);

    model->apasaMinus(pizza);
    executor_.step();  // the decrement answered, its read back not yet
    ASSERT_EQ(model->linii().at(0).cantitate, 2);
    model->apasaMinus(model->linii().at(0));
    executor_.runAll();

    EXPECT_TRUE(model->linii().empty());
    EXPECT_TRUE(linii(*model->comandaId()).empty());
    EXPECT_EQ(model->eroare(), "");
}

TEST_F(VanzareIncheiata, TwoOpeningsOfOneFreeTableEndOnOneOrder) {
    // Two screens opening the same table at once, as after a fast leave and return.
    for (int runda = 0; runda < 30; ++runda) {
        const std::int64_t masaId = 1 + runda % 14;
        std::barrier start(2);
        std::int64_t ids[2] = {0, 0};
        std::string erori[2];
        auto deschide = [&](int i) {
            start.arrive_and_wait();
            try {
                ids[i] = deschideComanda(masaId);
            } catch (const HostError& eroare) {
                erori[i] = eroare.what();
            }
        };
        std::thread a(deschide, 0);
        std::thread b(deschide, 1);
        a.join();
        b.join();
        SCOPED_TRACE(runda);
        EXPECT_EQ(erori[0], "");
        EXPECT_EQ(erori[1], "");
        EXPECT_EQ(ids[0], ids[1]);
        EXPECT_EQ(bazaDeDate()
                      .select("SELECT COUNT(*) AS n FROM comenzi WHERE masa_id = $1 AND status = "
                              "'deschisa'",
                              json::array({masaId}))
                      .at(0)
                      .at("n"),
                  1);
        anuleazaComandaGoala(ids[0]);
    }
}

TEST_F(VanzareIncheiata, NewerListsReachTheOpenScreen) {
    auto model = ecran();
    model->alegeCategorie(1);
    model->setListe({masa(1, "Masa 1"), masa(5, "Masa 5")},
                    {{7, "Bauturi", "#2B6CB0", 7, 1}, {1, "Pizza", "#C05621", 1, 1}},
                    {kMargherita, kCola, kApa});
    EXPECT_EQ(model->categorieCurenta(), 1);  // still there: kept
    model->alegeCategorie(7);
    EXPECT_EQ(model->produseAfisate(), (std::vector<RandProdus>{kCola, kApa}));
    ASSERT_EQ(model->meseLibere().size(), 1u);
    EXPECT_EQ(model->meseLibere()[0].nume, "Masa 5");

    model->setListe({}, {{1, "Pizza", "#C05621", 1, 1}}, {kMargherita});
    EXPECT_EQ(model->categorieCurenta(), 1);  // the chosen one went: the first one
    EXPECT_EQ(model->produseAfisate(), (std::vector<RandProdus>{kMargherita}));
}

}  // namespace
}  // namespace velmora
