// One order, one receipt, whoever cashes it and whatever the other terminal does meanwhile: the
// test's own host and two velmora_terminal processes on one database, on each engine, with a
// stand-in connector counting every receipt that arrives in the fiscal folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "domain/baza_sql.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/plata.h"
#include "domain/setari.h"
#include "support/conector_fiscal.h"
#include "support/imprimanta_locala.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;
using testing::TestHost;

class IncasareSimultana : public ::testing::TestWithParam<TestHost::Baza> {
  protected:
    void SetUp() override {
        if (GetParam() == TestHost::Baza::postgres && !testing::PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
        }
        gazda_ = std::make_unique<TestHost>(GetParam());
        fiscal_ = gazda_->scratch("fiscal");
        scrieSetare(kFolderBonFiscal, fiscal_.string());
        scrieSetare(kImprimantaBucatarieAdresa, bucatarie_.adresa());
        BazaSql db = bazaDeDate();  // migrated once, before the terminals start
        db.execute("INSERT INTO ingrediente (nume, um, stoc) VALUES ('Făină', 'kg', 100)");
        db.execute(
            "INSERT INTO retete (produs_id, ingredient_id, cantitate) SELECT 1, id, 0.25 FROM "
            "ingrediente");
        unu_ = std::make_unique<testing::Terminal>(gazda_->database());
        doi_ = std::make_unique<testing::Terminal>(gazda_->database());
    }

    // An order of `bucati` pieces of product 1 on each of the first `mese` tables.
    std::vector<std::int64_t> comenzi(int mese, int bucati) {
        std::vector<std::int64_t> ids;
        for (int masa = 1; masa <= mese; ++masa) {
            const std::string comanda = unu_->cere("deschide " + std::to_string(masa)).substr(3);
            for (int i = 0; i < bucati; ++i) {
                EXPECT_EQ(unu_->cere("adauga " + comanda + " 1"), "ok");
            }
            ids.push_back(std::stoll(comanda));
        }
        return ids;
    }

    static std::string pas(const std::string& verb, std::int64_t comanda, std::size_t i) {
        return verb + " " + std::to_string(comanda) + " " + std::to_string(i + 1);
    }

    // Every order closed arrived in the folder exactly once, as the sale it closed with, and its
    // stock was deducted once.
    void verificaBonurile(testing::ConectorFiscal& conector, const std::vector<std::int64_t>& ids) {
        conector.opreste();
        std::map<std::int64_t, int> perComanda;
        for (const auto& [nume, sosiri] : conector.sosiri()) {
            EXPECT_EQ(sosiri, 1) << nume;
            ++perComanda[std::stoll(nume.substr(nume.rfind('_') + 1))];
        }
        EXPECT_TRUE(conector.citiriIncomplete().empty());
        for (std::int64_t id : ids) {
            SCOPED_TRACE("order " + std::to_string(id));
            const json comanda =
                bazaDeDate().select("SELECT * FROM comenzi WHERE id = $1", json::array({id})).at(0);
            ASSERT_EQ(comanda.at("status"), "inchisa");
            EXPECT_EQ(perComanda[id], 1);
            std::ifstream in(fiscal_ / comanda.at("bon_fiscal").get<std::string>());
            std::stringstream text;
            text << in.rdbuf();
            const std::vector<LinieComanda> linii = citesteLinii(id);
            const std::string masa = bazaDeDate()
                                         .select("SELECT nume FROM mese WHERE id = $1",
                                                 json::array({comanda.at("masa_id")}))
                                         .at(0)
                                         .at("nume");
            EXPECT_EQ(text.str(),
                      textBonFiscal(id, masa, linii, comanda.at("mod_plata").get<std::string>()));
            EXPECT_EQ(comanda.at("total_bani"), totalComanda(linii));
            EXPECT_EQ(bazaDeDate()
                          .select("SELECT COUNT(*) AS n FROM miscari_stoc WHERE referinta = $1",
                                  json::array({referintaComanda(id)}))
                          .at(0)
                          .at("n"),
                      1);
        }
    }

    testing::ImprimantaLocala bucatarie_;
    std::unique_ptr<TestHost> gazda_;
    std::filesystem::path fiscal_;
    std::unique_ptr<testing::Terminal> unu_;
    std::unique_ptr<testing::Terminal> doi_;
};

// Both terminals cash each order at the same moment, one by cash and one by card: one of them
// writes the receipt and closes the order with its method; the other is told and writes nothing.
TEST_P(IncasareSimultana, TwoMethodsAtOnceWriteOneReceiptWithTheMethodClosed) {
    const std::vector<std::int64_t> ids = comenzi(6, 4);
    testing::ConectorFiscal conector(fiscal_, testing::ConectorFiscal::Mod::doarNumara);
    const std::string dejaIncasata = std::string("eroare ") + kComandaDejaIncasata;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        unu_->trimite(pas("incaseaza", ids[i], i) + " numerar");
        doi_->trimite(pas("incaseaza", ids[i], i) + " card");
        const std::string a = unu_->raspuns();
        const std::string b = doi_->raspuns();
        const bool castigaUnu = a == "ok incasata";
        EXPECT_EQ(castigaUnu ? b : a, dejaIncasata) << a << " / " << b;
        EXPECT_EQ(castigaUnu ? a : b, "ok incasata") << a << " / " << b;
        EXPECT_EQ(bazaDeDate()
                      .select("SELECT mod_plata FROM comenzi WHERE id = $1", json::array({ids[i]}))
                      .at(0)
                      .at("mod_plata"),
                  castigaUnu ? "numerar" : "card");
    }
    verificaBonurile(conector, ids);
    EXPECT_EQ(bazaDeDate().select("SELECT stoc FROM ingrediente"),
              json::array({{{"stoc", 100 - 6 * 4 * 0.25}}}));
}

// While one terminal cashes, the other adds a piece, takes one off or sends the kitchen ticket and
// marks it: whichever lands first, the receipt is written once and is the sale closed.
TEST_P(IncasareSimultana, AnotherTerminalsWritesDuringCashingNeverChangeTheReceipt) {
    const std::vector<std::int64_t> ids = comenzi(9, 2);
    testing::ConectorFiscal conector(fiscal_, testing::ConectorFiscal::Mod::doarNumara);
    const char* scrieri[] = {"adauga", "scade", "bucatarie"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string scriere = scrieri[i % 3];
        doi_->trimite(scriere == "adauga"  ? pas(scriere, ids[i], 0)
                      : scriere == "scade" ? "scade " + std::to_string(ids[i])
                                           : pas(scriere, ids[i], i));
        unu_->trimite(pas("incaseaza", ids[i], i) + " card");
        const std::string scris = doi_->raspuns();
        EXPECT_EQ(unu_->raspuns(), "ok incasata");
        // Refused once the receipt is decided, or taken before it.
        if (scris.rfind("ok", 0) != 0) {
            EXPECT_TRUE(scris == std::string("eroare ") + kBonFiscalDejaScris ||
                        scris == std::string("eroare ") + kComandaNuEDeschisa)
                << scris;
        }
    }
    verificaBonurile(conector, ids);
}

std::string numeMotor(const ::testing::TestParamInfo<TestHost::Baza>& motor) {
    return motor.param == TestHost::Baza::postgres ? "postgres" : "sqlite";
}

INSTANTIATE_TEST_SUITE_P(Engines, IncasareSimultana,
                         ::testing::Values(TestHost::Baza::dupaMediu, TestHost::Baza::postgres),
                         numeMotor);

}  // namespace
}  // namespace velmora
