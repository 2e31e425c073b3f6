// The order screen when a tap's answer is lost on a shared database: the lines as stored, and a
// message that says the connection dropped and whether the piece was added.

#include <gtest/gtest.h>

#include "domain/comenzi/scriere_intrerupta.h"
#include "domain/comenzi/scriere_linie.h"
#include "support/failing_statements.h"
#include "support/manual_executor.h"
#include "support/test_host.h"
#include "ui/service/ecran_comanda_model.h"

namespace velmora {
namespace {

const RandProdus kMargherita{1, 1, "Pizza Margherita", 3200, 11, 1, 1};

class RaspunsPierdutEcran : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
        }
        gazda_ = std::make_unique<testing::TestHost>(testing::TestHost::Baza::postgres);
        const RandMasa masa{1, "Masa 1", "Salon", 1, 1, std::nullopt, 0};
        model_ = std::make_unique<EcranComandaModel>(
            executor_, masa, std::vector<RandMasa>{masa},
            std::vector<RandCategorie>{{1, "Pizza", "#C05621", 1, 1}},
            std::vector<RandProdus>{kMargherita}, [] {});
        executor_.runAll();
    }
    void TearDown() override {
        ScriereLinie::setFereastraConfirmarii(ScriereLinie::kFereastraImplicita);
    }

    void apasa() {
        model_->apasaProdus(kMargherita);
        executor_.runAll();
    }
    std::int64_t bucatiAratate() const {
        return model_->linii().empty() ? 0 : model_->linii().at(0).cantitate;
    }

    std::unique_ptr<testing::TestHost> gazda_;
    testing::FailingStatements hook_;
    testing::ManualExecutor executor_;
    std::unique_ptr<EcranComandaModel> model_;
};

TEST_F(RaspunsPierdutEcran, TheScreenShowsTheStoredLinesAndWhatHappenedToThePiece) {
    apasa();
    ASSERT_EQ(bucatiAratate(), 1);

    hook_.loseAnswerAt(1);  // the write's, the tap's first statement
    apasa();
    EXPECT_EQ(bucatiAratate(), 2);
    EXPECT_EQ(model_->eroare(), ScriereIntrerupta::mesaj(Fapta::Adaugare, Confirmare::Scrisa));

    // Nothing answers for a while: neither the question about the write nor the reading of the
    // lines after it. The screen says it is not known, not the reading's own failure.
    ScriereLinie::setFereastraConfirmarii(std::chrono::milliseconds(0));
    hook_.loseAnswerAt(1, 3);
    apasa();
    EXPECT_EQ(bucatiAratate(), 2);
    EXPECT_EQ(model_->eroare(), ScriereIntrerupta::mesaj(Fapta::Adaugare, Confirmare::Necunoscuta));

    // The tap after it only asks: the piece had been added, and it is not added twice.
    apasa();
    EXPECT_EQ(bucatiAratate(), 3);
    EXPECT_EQ(model_->eroare(), ScriereIntrerupta::mesaj(Fapta::Adaugare, Confirmare::Scrisa));
}

}  // namespace
}  // namespace velmora
