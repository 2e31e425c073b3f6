// "Mută produse" on the order screen: chosen pieces to another table, another table's order
// brought here, and the refusals, on the real database.
#include <gtest/gtest.h>

#include <algorithm>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/mutare_bucati.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_model.h"

namespace velmora {
namespace {

using nlohmann::json;
using Panou = EcranComandaModel::Panou;

const RandProdus kMargherita{1, 1, "Pizza Margherita", 3200, 11, 1, 1};
const RandProdus kCola{20, 7, "Cola 0.33l", 1000, 21, 3, 1};

RandMasa masa(std::int64_t id, const std::string& nume, std::optional<std::int64_t> comanda = {}) {
    return RandMasa{id, nume, "Salon", id, 1, comanda, 0};
}

class MutareBucatiEcranTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Masa 3 holds an espresso, so it is taken at the overview's load.
        ocupata_ = deschideComanda(3);
        adaugaProdus(ocupata_, 15, "Espresso", 900, 11);
        model_ = std::make_unique<EcranComandaModel>(
            executor_, masa(1, "Masa 1"),
            std::vector<RandMasa>{masa(1, "Masa 1"), masa(2, "Masa 2"),
                                  masa(3, "Masa 3", ocupata_)},
            std::vector<RandCategorie>{{1, "Pizza", "#C05621", 1, 1}},
            std::vector<RandProdus>{kMargherita, kCola}, [this] { ++inapoi_; });
        executor_.runAll();
    }
    void apasa(const RandProdus& produs, int ori) {
        for (int i = 0; i < ori; ++i) {
            model_->apasaProdus(produs);
        }
        executor_.runAll();
    }
    const LinieComanda& linie(const std::string& nume) {
        for (const LinieComanda& linie : model_->linii()) {
            if (linie.nume_produs == nume) {
                return linie;
            }
        }
        throw std::runtime_error("no line " + nume);
    }
    // "Pizza Margherita ×2" for each line of the table's open order, sorted.
    static std::vector<std::string> pe(std::int64_t masaId) {
        json comanda =
            bazaDeDate().select("SELECT id FROM comenzi WHERE masa_id = $1 AND status = 'deschisa'",
                                json::array({masaId}));
        std::vector<std::string> randuri;
        if (!comanda.empty()) {
            for (const LinieComanda& l : citesteLinii(comanda.at(0).at("id").get<std::int64_t>())) {
                randuri.push_back(l.nume_produs + " ×" + std::to_string(l.cantitate));
            }
        }
        std::sort(randuri.begin(), randuri.end());
        return randuri;
    }
    std::vector<std::string> aici() { return pe(1); }
    bool ocupata(std::int64_t masaId) {
        for (const RandMasa& m : model_->alteMese()) {
            if (m.id == masaId) {
                return m.ocupata();
            }
        }
        return false;
    }

    testing::TestHost host_;
    testing::ManualExecutor executor_;
    std::int64_t ocupata_ = 0;
    std::unique_ptr<EcranComandaModel> model_;
    int inapoi_ = 0;
};

TEST_F(MutareBucatiEcranTest, ChosenPiecesGoToAFreeTableThenToATakenOneAndTheLinesAreReadAgain) {
    apasa(kMargherita, 3);
    apasa(kCola, 1);
    model_->arataMutareBucati();
    ASSERT_EQ(model_->panouDeschis(), Panou::MutareBucati);
    ASSERT_NE(model_->mutareBucati(), nullptr);
    EXPECT_FALSE(model_->poateAlegeMasaTinta());  // nothing chosen yet
    // Taps beyond the line's pieces add nothing; minus takes one back.
    for (int i = 0; i < 4; ++i) {
        model_->alegeBucata(linie("Pizza Margherita"));
    }
    EXPECT_EQ(model_->mutareBucati()->alese(linie("Pizza Margherita").id), 3);
    model_->scoateBucata(linie("Pizza Margherita"));
    EXPECT_EQ(model_->mutareBucati()->totalAlese(), 2);

    // A double tap on the table moves once: the second finds the first on its way.
    model_->mutaBucatiLa(masa(2, "Masa 2"));
    const std::size_t locuri = executor_.pendingJobs();
    EXPECT_FALSE(model_->poateAlegeMasaTinta());
    model_->mutaBucatiLa(masa(2, "Masa 2"));
    model_->alegeLinia(linie("Cola 0.33l"));
    EXPECT_EQ(executor_.pendingJobs(), locuri);
    executor_.runAll();
    EXPECT_EQ(model_->eroare(), "");
    EXPECT_EQ(aici(), (std::vector<std::string>{"Cola 0.33l ×1", "Pizza Margherita ×1"}));
    EXPECT_EQ(pe(2), (std::vector<std::string>{"Pizza Margherita ×2"}));
    EXPECT_EQ(model_->linii().size(), 2u);  // read again: the screen stays on this table
    EXPECT_EQ(model_->linii().at(0).cantitate, 1);
    EXPECT_EQ(model_->mutareBucati()->totalAlese(), 0);
    EXPECT_TRUE(ocupata(2));  // the tables were read again too
    EXPECT_EQ(model_->panouDeschis(), Panou::MutareBucati);

    // The whole Cola line to the taken table: it joins that table's order.
    model_->alegeLinia(linie("Cola 0.33l"));
    model_->mutaBucatiLa(masa(3, "Masa 3", ocupata_));
    executor_.runAll();
    EXPECT_EQ(pe(3), (std::vector<std::string>{"Cola 0.33l ×1", "Espresso ×1"}));
    EXPECT_EQ(aici(), (std::vector<std::string>{"Pizza Margherita ×1"}));

    // The last piece too: the order is empty, and "← Mese" cancels it as for any empty order.
    model_->alegeBucata(linie("Pizza Margherita"));
    model_->mutaBucatiLa(masa(2, "Masa 2"));
    executor_.runAll();
    EXPECT_TRUE(model_->linii().empty());
    EXPECT_FALSE(model_->poateMutaBucati());
    EXPECT_EQ(pe(2), (std::vector<std::string>{"Pizza Margherita ×1", "Pizza Margherita ×2"}));
    const std::int64_t comanda = *model_->comandaId();
    model_->inapoi();
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(bazaDeDate()
                  .select("SELECT status FROM comenzi WHERE id = $1", json::array({comanda}))
                  .at(0)
                  .at("status"),
              "anulata");
}

TEST_F(MutareBucatiEcranTest, UnesteBringsTheOtherTablesWholeOrderHere) {
    apasa(kCola, 2);
    model_->arataMutareBucati();
    EXPECT_TRUE(model_->poateUni());  // no pieces need choosing for a merge
    model_->unesteCu(masa(3, "Masa 3", ocupata_));
    EXPECT_FALSE(model_->poateUni());
    executor_.runAll();
    EXPECT_EQ(model_->eroare(), "");
    EXPECT_EQ(aici(), (std::vector<std::string>{"Cola 0.33l ×2", "Espresso ×1"}));
    EXPECT_EQ(model_->linii().size(), 2u);
    EXPECT_EQ(model_->total(), 2900);
    EXPECT_TRUE(pe(3).empty());
    EXPECT_FALSE(ocupata(3));
    EXPECT_TRUE(model_->poateUni());
}

// A refusal shows the domain's text on the error line; the panel and the choice stay for another
// try, capped to what the lines hold now.
TEST_F(MutareBucatiEcranTest, RefusalsShowTheDomainsTextAndKeepTheChoice) {
    apasa(kMargherita, 2);
    struct Caz {
        const char* ce;
        std::function<void()> fa;
        const char* mesaj;
        std::int64_t aleseDupa;
    };
    const std::vector<Caz> cazuri{
        {"a table gone since the load", [&] { model_->mutaBucatiLa(masa(999, "Masa 999")); },
         kMasaNuExista, 2},
        {"this table", [&] { model_->mutaBucatiLa(masa(1, "Masa 1")); }, kMutarePeAceeasiMasa, 2},
        {"a merge with a table freed since", [&] { model_->unesteCu(masa(2, "Masa 2", 1)); },
         kMasaFaraComanda, 2},
        {"a merge with this table", [&] { model_->unesteCu(masa(1, "Masa 1")); },
         kUnireCuAceeasiMasa, 2},
        {"a piece taken off by another terminal meanwhile",
         [&] {
             scadeLinie(linie("Pizza Margherita"));
             model_->mutaBucatiLa(masa(2, "Masa 2"));
         },
         kLiniaSAschimbat, 1},
    };
    model_->arataMutareBucati();
    model_->alegeLinia(linie("Pizza Margherita"));
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.ce);
        caz.fa();
        executor_.runAll();
        EXPECT_EQ(model_->eroare(), caz.mesaj);
        EXPECT_EQ(model_->panouDeschis(), Panou::MutareBucati);
        EXPECT_EQ(model_->mutareBucati()->totalAlese(), caz.aleseDupa);
        EXPECT_TRUE(model_->poateAlegeMasaTinta());
    }
    EXPECT_TRUE(pe(2).empty());
    EXPECT_EQ(pe(3), (std::vector<std::string>{"Espresso ×1"}));

    // Closing the panel drops the choice; the next opening starts with none.
    model_->ascundeMutareBucati();
    EXPECT_EQ(model_->mutareBucati(), nullptr);
    model_->arataMutareBucati();
    EXPECT_EQ(model_->mutareBucati()->totalAlese(), 0);
}

// While "← Mese" runs, the open panel takes no tap: the order is on its way out.
TEST_F(MutareBucatiEcranTest, NothingMovesWhileTheScreenIsLeft) {
    apasa(kCola, 1);
    model_->arataMutareBucati();
    model_->alegeBucata(linie("Cola 0.33l"));
    model_->inapoi();
    const std::size_t locuri = executor_.pendingJobs();
    EXPECT_FALSE(model_->poateAlegeBucati());
    EXPECT_FALSE(model_->poateAlegeMasaTinta());
    EXPECT_FALSE(model_->poateUni());
    model_->mutaBucatiLa(masa(2, "Masa 2"));
    model_->unesteCu(masa(3, "Masa 3", ocupata_));
    EXPECT_EQ(executor_.pendingJobs(), locuri);
    executor_.runAll();
    EXPECT_EQ(inapoi_, 1);
    EXPECT_EQ(aici(), (std::vector<std::string>{"Cola 0.33l ×1"}));
}

}  // namespace
}  // namespace velmora
