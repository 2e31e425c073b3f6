// A line write whose answer is lost after it committed, as when the PostgreSQL server restarts
// between the commit and its answer: the store's hook breaks the connection right after the
// statement ran, which is what the terminal sees then.

#include <gtest/gtest.h>

#include <functional>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/jeton_scriere.h"
#include "domain/comenzi/scriere_intrerupta.h"
#include "domain/comenzi/scriere_linie.h"
#include "support/failing_statements.h"
#include "support/produse_demo.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

using testing::kPizza;

class RaspunsPierdut : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::PgTestDatabase::serverAvailable()) {
            GTEST_SKIP() << testing::PgTestDatabase::kNoServer;
        }
        gazda_ = std::make_unique<testing::TestHost>(testing::TestHost::Baza::postgres);
    }
    void TearDown() override {
        ScriereLinie::setFereastraConfirmarii(ScriereLinie::kFereastraImplicita);
    }

    // An open order on `masa` with `bucati` pieces of pizza.
    static std::int64_t comandaCu(std::int64_t masa, int bucati) {
        const std::int64_t id = deschideComanda(masa);
        for (int i = 0; i < bucati; ++i) {
            adaugaProdus(id, kPizza);
        }
        return id;
    }
    static std::int64_t bucati(std::int64_t comandaId) {
        std::int64_t total = 0;
        for (const LinieComanda& linie : citesteLinii(comandaId)) {
            total += linie.cantitate;
        }
        return total;
    }
    static LinieComanda linia(std::int64_t comandaId) { return citesteLinii(comandaId).at(0); }

    // A waiter's taps: after an error, again, unless the message says it was done after all.
    // Answers the last message, or "" when a tap went through.
    static std::string chelner(const std::function<void()>& atingere) {
        std::string mesaj;
        for (int incercare = 0; incercare < 3; ++incercare) {
            try {
                atingere();
                return mesaj;
            } catch (const ScriereIntrerupta& intrerupta) {
                mesaj = intrerupta.what();
                if (intrerupta.confirmare() == Confirmare::Scrisa) {
                    return mesaj;
                }
            } catch (const HostError& eroare) {
                mesaj = eroare.what();
            }
        }
        return mesaj;
    }

    std::unique_ptr<testing::TestHost> gazda_;
    testing::FailingStatements hook_;
};

// Each write a tap makes loses its answer once: the waiter, told it was done, taps no more, and
// the order holds exactly the one change.
TEST_F(RaspunsPierdut, ATapWhoseAnswerIsLostIsDoneOnceAndSaysSo) {
    struct Caz {
        const char* nume;
        int inainte;
        Fapta fapta;
        std::int64_t dupa;
    };
    const Caz cazuri[] = {
        {"a new line", 0, Fapta::Adaugare, 1},
        {"a piece more", 1, Fapta::Adaugare, 2},
        {"a piece fewer", 2, Fapta::Scoatere, 1},
        {"the last piece off", 1, Fapta::Scoatere, 0},
    };
    std::int64_t masa = 1;
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        const std::int64_t id = comandaCu(masa++, caz.inainte);
        // A plus writes in its first statement (the product's line is found in the same one); a
        // minus writes in its second, after the reading of the lines it is tapped on.
        hook_.loseAnswerAt(caz.fapta == Fapta::Adaugare ? 1 : 2);
        const std::string mesaj = chelner([&] {
            if (caz.fapta == Fapta::Adaugare) {
                adaugaProdus(id, kPizza);
            } else {
                scadeLinie(linia(id));
            }
        });
        EXPECT_EQ(hook_.answersLost(), 1u);
        EXPECT_EQ(bucati(id), caz.dupa);
        EXPECT_EQ(mesaj, ScriereIntrerupta::mesaj(caz.fapta, Confirmare::Scrisa));
    }
}

// A write that did not take effect is told so, and once asked about it never can.
TEST_F(RaspunsPierdut, AWriteThatDidNotTakeEffectIsToldSoAndNeverTakesEffectLater) {
    // Cashed on another terminal meanwhile: the write finds the order closed and writes nothing.
    const std::int64_t inchisa = comandaCu(1, 1);
    bazaDeDate().execute("UPDATE comenzi SET status = 'inchisa' WHERE id = $1",
                         json::array({inchisa}));
    hook_.loseAnswerAt(1);
    try {
        adaugaProdus(inchisa, kPizza);
        ADD_FAILURE() << "no failure";
    } catch (const ScriereIntrerupta& intrerupta) {
        EXPECT_EQ(intrerupta.confirmare(), Confirmare::Nescrisa);
        EXPECT_STREQ(intrerupta.what(),
                     "Legătura cu baza de date s-a întrerupt: bucata nu a fost adăugată.");
    }
    EXPECT_EQ(bucati(inchisa), 1);
    try {
        adaugaProdus(inchisa, kPizza);  // tapped again: the reason now
        ADD_FAILURE() << "no failure";
    } catch (const HostError& eroare) {
        EXPECT_STREQ(eroare.what(), kComandaNuEDeschisa);
    }

    // A write still on its way when its terminal asks (a server slow to see the connection go)
    // fails whole once it arrives; asking again answers the same.
    const BazaSql db = bazaDeDate();
    const std::int64_t id = comandaCu(2, 1);
    const std::string tarziu = jetonNou();
    EXPECT_EQ(confirmaJeton(db, tarziu), Confirmare::Nescrisa);
    const std::string scriere =
        cuJeton("UPDATE comenzi_linii SET cantitate = cantitate + 1 WHERE id = $1", 2);
    EXPECT_THROW(db.select(scriere, json::array({linia(id).id, tarziu})), HostError);
    EXPECT_EQ(bucati(id), 1);
    EXPECT_EQ(confirmaJeton(db, tarziu), Confirmare::Nescrisa);
    // One that arrived first is found, however often it is asked about.
    const std::string scris = jetonNou();
    EXPECT_EQ(db.select(scriere, json::array({linia(id).id, scris})),
              json::parse(R"([{"scrise":1}])"));
    EXPECT_EQ(confirmaJeton(db, scris), Confirmare::Scrisa);
    EXPECT_EQ(confirmaJeton(db, scris), Confirmare::Scrisa);
    EXPECT_EQ(bucati(id), 2);
}

// The database cannot be asked either: the waiter is told it is not known, and the next tap on
// the order asks first and changes nothing, so tapping again never doubles the piece.
TEST_F(RaspunsPierdut, AnOutcomeNotKnownYetHoldsTheNextTapUntilTheDatabaseAnswers) {
    ScriereLinie::setFereastraConfirmarii(std::chrono::milliseconds(0));  // one question
    const std::int64_t id = comandaCu(1, 1);
    hook_.loseAnswerAt(1, 2);  // the write's answer, then the question's
    try {
        adaugaProdus(id, kPizza);
        ADD_FAILURE() << "no failure";
    } catch (const ScriereIntrerupta& intrerupta) {
        EXPECT_EQ(intrerupta.confirmare(), Confirmare::Necunoscuta);
        EXPECT_STREQ(intrerupta.what(),
                     "Legătura cu baza de date s-a întrerupt și nu se știe încă dacă bucata a "
                     "fost adăugată. Următoarea atingere pe această comandă doar verifică, fără "
                     "să o schimbe.");
    }
    EXPECT_EQ(hook_.answersLost(), 2u);
    EXPECT_EQ(bucati(id), 2);  // it had taken effect

    // Another order is not held.
    const std::int64_t alta = comandaCu(2, 1);
    EXPECT_EQ(bucati(alta), 1);

    EXPECT_EQ(chelner([&] { adaugaProdus(id, kPizza); }),
              ScriereIntrerupta::mesaj(Fapta::Adaugare, Confirmare::Scrisa));
    EXPECT_EQ(bucati(id), 2);
    adaugaProdus(id, kPizza);  // known now: a tap is a tap again
    EXPECT_EQ(bucati(id), 3);
}

TEST_F(RaspunsPierdut, TokensAreStoredWithTheWritesAndOldOnesRemovedOnceADay) {
    const BazaSql db = bazaDeDate();
    auto jetoane = [&] {
        return db.select("SELECT scrisa, COUNT(*) AS n FROM jetoane_scriere GROUP BY scrisa");
    };
    const std::string vechi =
        "INSERT INTO jetoane_scriere (jeton, scrisa, creat_la) VALUES ($1, 1, $2)";
    db.execute(vechi, json::array({"vechi", "2000-01-01 00:00:00"}));
    db.execute(vechi, json::array({"recent", "2999-01-01 00:00:00"}));

    const std::int64_t id = comandaCu(1, 2);  // the first opening of the day cleans
    scadeLinie(linia(id));
    scadeLinie(linia(id));
    EXPECT_EQ(jetoane(), json::parse(R"([{"scrisa":1,"n":5}])"));
    EXPECT_TRUE(db.select("SELECT 1 FROM jetoane_scriere WHERE jeton = 'vechi'").empty());

    db.execute(vechi, json::array({"vechi", "2000-01-01 00:00:00"}));
    deschideComanda(2);  // the same day: no second cleaning
    EXPECT_EQ(db.select("SELECT COUNT(*) AS n FROM jetoane_scriere WHERE jeton = 'vechi'"),
              json::parse(R"([{"n":1}])"));
}

}  // namespace
}  // namespace velmora
