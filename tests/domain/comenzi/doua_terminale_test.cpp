// Two terminals of one restaurant on one PostgreSQL database: the test's own host and two
// velmora_terminal processes, each with its own pool, given their steps at the same moment.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "domain/baza_sql.h"
#include "domain/setari.h"
#include "support/imprimanta_locala.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

class DouaTerminale : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
        }
        gazda_ = std::make_unique<testing::TestHost>(testing::TestHost::Baza::postgres);
        bazaDeDate();  // migrated once, before the terminals start
        unu_ = std::make_unique<testing::Terminal>(gazda_->database());
        doi_ = std::make_unique<testing::Terminal>(gazda_->database());
    }

    // The same step to both terminals at once; their answers in order.
    std::pair<std::string, std::string> amandoi(const std::string& pas) {
        unu_->trimite(pas);
        doi_->trimite(pas);
        return {unu_->raspuns(), doi_->raspuns()};
    }

    static std::int64_t numar(const json& valoare) { return valoare.get<std::int64_t>(); }

    static std::int64_t unic(const std::string& interogare, const json& valori) {
        return numar(bazaDeDate().select(interogare, valori).at(0).at("n"));
    }

    std::unique_ptr<testing::TestHost> gazda_;
    std::unique_ptr<testing::Terminal> unu_;
    std::unique_ptr<testing::Terminal> doi_;
};

TEST_F(DouaTerminale, OpeningTheSameFreeTableAtOnceEndsOnOneOrder) {
    for (int masa = 1; masa <= 10; ++masa) {
        const auto [a, b] = amandoi("deschide " + std::to_string(masa));
        ASSERT_EQ(a.rfind("ok ", 0), 0u) << a;
        EXPECT_EQ(a, b) << "table " << masa;
        EXPECT_EQ(unic("SELECT COUNT(*) AS n FROM comenzi WHERE masa_id = $1 AND status = "
                       "'deschisa'",
                       json::array({masa})),
                  1)
            << "table " << masa;
    }
}

// One terminal adds pieces while the other's kitchen ticket is printing: every piece marked as
// sent was on a ticket exactly once, and the pieces added meanwhile wait for the next ticket.
TEST_F(DouaTerminale, PiecesAddedWhileTheOtherPrintsTheKitchenTicketWaitForTheNextOne) {
    testing::ImprimantaLocala bucatarie;
    scrieSetare(kImprimantaBucatarieAdresa, bucatarie.adresa());
    const std::string comanda = unu_->cere("deschide 4").substr(3);
    const std::string laBucatarie = comanda + " 4";

    std::map<std::int64_t, std::int64_t> tiparite;  // line id → pieces on tickets
    std::size_t bonuri = 0;
    auto aduna = [&](const std::string& raspuns) {
        ASSERT_EQ(raspuns.rfind("ok", 0), 0u) << raspuns;
        std::istringstream perechi(raspuns.substr(2));
        bonuri += raspuns.size() > 2 ? 1 : 0;
        for (std::string pereche; perechi >> pereche;) {
            const std::size_t doua = pereche.find(':');
            tiparite[std::stoll(pereche.substr(0, doua))] += std::stoll(pereche.substr(doua + 1));
        }
    };
    std::int64_t adaugate = 0;
    for (int runda = 0; runda < 4; ++runda) {
        ASSERT_EQ(unu_->cere("adauga " + comanda + " " + std::to_string(1 + runda % 3)), "ok");
        ++adaugate;
        aduna(doi_->cere("tipareste " + laBucatarie));
        // While it prints: one more piece of a line on the ticket, and one of a new line.
        ASSERT_EQ(unu_->cere("adauga " + comanda + " " + std::to_string(1 + runda % 3)), "ok");
        ASSERT_EQ(unu_->cere("adauga " + comanda + " " + std::to_string(4 + runda)), "ok");
        adaugate += 2;
        ASSERT_EQ(doi_->cere("marcheaza"), "ok");
    }
    aduna(doi_->cere("bucatarie " + laBucatarie));  // what is left

    json linii = bazaDeDate().select(
        "SELECT id, cantitate, cantitate_trimisa FROM comenzi_linii WHERE comanda_id = $1",
        json::array({std::stoll(comanda)}));
    std::int64_t total = 0;
    for (const json& linie : linii) {
        total += numar(linie.at("cantitate"));
        EXPECT_EQ(numar(linie.at("cantitate_trimisa")), tiparite[numar(linie.at("id"))])
            << linie.dump();
        EXPECT_EQ(linie.at("cantitate_trimisa"), linie.at("cantitate")) << linie.dump();
    }
    EXPECT_EQ(total, adaugate);
    EXPECT_EQ(bucatarie.bonuri(bonuri).size(), bonuri);
}

}  // namespace
}  // namespace velmora
