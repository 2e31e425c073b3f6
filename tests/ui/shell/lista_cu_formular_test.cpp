#include "ui/shell/lista_cu_formular.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/host_error.h"
#include "support/manual_executor.h"

namespace velmora {
namespace {

using Nume = std::vector<std::string>;

// What the test panel writes to and reads from, with the failures a test injects.
struct Magazie {
    Nume nume;
    int scrieri = 0;
    std::optional<std::string> eroareScriere;
    std::optional<std::string> eroareCitire;
    bool refuza = false;
};

// The smallest panel on the base: a list of names, one form holding a name, a write that may
// refuse, and a list that can read names with a given prefix only.
class PanouNume : public ListaCuFormular<Nume> {
  public:
    PanouNume(Executor& executor, Magazie& magazie)
        : ListaCuFormular(executor, citire(magazie, "")), magazie_(magazie) {}

    void deschide(std::string nume) {
        formular_.deschide(std::move(nume));
        anunta();
    }
    void inchide() {
        formular_.inchide();
        anunta();
    }
    void tasteaza(std::string nume) { *formular_ = std::move(nume); }
    void salveaza() {
        salveazaFormular(formular_, [&magazie = magazie_, nume = formular_.continut()] {
            scrieIn(magazie);
            magazie.nume.push_back(*nume);
        });
    }
    // Removes the first name; a write that may refuse. `stare` gets how it ended.
    void scoate(std::optional<Scriere>& stare) {
        scrie(
            [&magazie = magazie_] {
                scrieIn(magazie);
                if (magazie.refuza) {
                    return false;
                }
                magazie.nume.erase(magazie.nume.begin());
                return true;
            },
            [&stare](Scriere s) { stare = s; });
    }
    void filtreaza(const std::string& prefix) { schimbaCitirea(citire(magazie_, prefix)); }

    const FormularPanou<std::string>& formular() const { return formular_; }

  private:
    static void scrieIn(Magazie& magazie) {
        if (magazie.eroareScriere) {
            throw HostError(*magazie.eroareScriere);
        }
        ++magazie.scrieri;
    }
    static std::function<Nume()> citire(Magazie& magazie, std::string prefix) {
        return [&magazie, prefix] {
            if (magazie.eroareCitire) {
                throw HostError(*magazie.eroareCitire);
            }
            Nume gasite;
            for (const std::string& nume : magazie.nume) {
                if (nume.starts_with(prefix)) {
                    gasite.push_back(nume);
                }
            }
            return gasite;
        };
    }

    Magazie& magazie_;
    FormularPanou<std::string> formular_;
};

class ListaCuFormularTest : public ::testing::Test {
  protected:
    // The panel shown, its first read answered, the view counting what it is told.
    std::unique_ptr<PanouNume> panou() {
        auto p = std::make_unique<PanouNume>(executor_, magazie_);
        p->setLaSchimbare([this] { ++anunturi_; });
        p->incarca();
        executor_.runAll();
        return p;
    }

    testing::ManualExecutor executor_;
    Magazie magazie_;
    int anunturi_ = 0;
};

TEST_F(ListaCuFormularTest, ADoubleTapWhileSavingWritesOnce) {
    auto p = panou();
    p->deschide("Ana");
    p->salveaza();
    EXPECT_TRUE(p->formular().seSalveaza());
    p->salveaza();
    EXPECT_EQ(executor_.pendingJobs(), 1u);
    executor_.runAll();

    EXPECT_EQ(magazie_.scrieri, 1);
    EXPECT_EQ(p->lista(), Nume{"Ana"});
    EXPECT_FALSE(p->formular().deschis());
    EXPECT_FALSE(p->formular().salvareInCurs());
    EXPECT_FALSE(p->mesaj().has_value());
}

TEST_F(ListaCuFormularTest, AFailedWriteKeepsTheFormAndShowsTheHostsMessage) {
    struct Caz {
        std::string ce;
        bool scriereaEsueaza;  // else the read after it fails
        bool formularulRamane;
    };
    for (const Caz& caz : std::vector<Caz>{{"the write fails", true, true},
                                           {"the read after it fails", false, false}}) {
        SCOPED_TRACE(caz.ce);
        magazie_ = Magazie{};
        magazie_.nume = {"Ion"};
        auto p = panou();
        p->deschide("Ana");
        (caz.scriereaEsueaza ? magazie_.eroareScriere : magazie_.eroareCitire) = "disk I/O error";
        p->salveaza();
        executor_.runAll();

        EXPECT_EQ(p->mesaj(), "disk I/O error");
        EXPECT_TRUE(p->mesajDeEroare());
        EXPECT_EQ(p->lista(), Nume{"Ion"});  // the list as last read
        EXPECT_EQ(p->formular().deschis(), caz.formularulRamane);
        EXPECT_EQ(magazie_.scrieri, caz.scriereaEsueaza ? 0 : 1);
        if (!caz.formularulRamane) {
            continue;
        }
        EXPECT_EQ(p->formular().continut(), "Ana");
        EXPECT_FALSE(p->formular().salvareInCurs());

        magazie_.eroareScriere.reset();  // the retry writes once and closes the form
        p->salveaza();
        p->salveaza();
        executor_.runAll();
        EXPECT_EQ(magazie_.scrieri, 1);
        EXPECT_EQ(p->lista(), (Nume{"Ion", "Ana"}));
        EXPECT_FALSE(p->formular().deschis());
        EXPECT_FALSE(p->mesaj().has_value());
    }
}

TEST_F(ListaCuFormularTest, AStaleCompletionDoesNotCloseTheFormOpenNow) {
    struct Caz {
        std::string ce;
        std::function<void(PanouNume&)> intreTimp;  // between the tap and the answer
        std::optional<std::string> ramane;          // the form open after the answer
    };
    for (const Caz& caz :
         std::vector<Caz>{{"replaced", [](PanouNume& p) { p.deschide("Bogdan"); }, "Bogdan"},
                          {"closed", [](PanouNume& p) { p.inchide(); }, std::nullopt},
                          {"closed and opened again",
                           [](PanouNume& p) {
                               p.inchide();
                               p.deschide("Bogdan");
                               p.tasteaza("Bogdana");
                           },
                           "Bogdana"}}) {
        SCOPED_TRACE(caz.ce);
        magazie_ = Magazie{};
        auto p = panou();
        p->deschide("Ana");
        p->salveaza();
        caz.intreTimp(*p);
        const std::uint64_t versiune = p->formular().versiune();
        executor_.runAll();

        EXPECT_EQ(p->lista(), Nume{"Ana"});
        EXPECT_EQ(p->formular().continut(), caz.ramane);
        // The form open now is not rebuilt under the user's fingers.
        EXPECT_EQ(p->formular().versiune(), versiune);
        if (caz.ramane) {
            // It is not the form being written, so it saves on its own.
            p->salveaza();
            executor_.runAll();
            EXPECT_EQ(p->lista(), (Nume{"Ana", *caz.ramane}));
            EXPECT_FALSE(p->formular().deschis());
        }
    }
}

TEST_F(ListaCuFormularTest, EachWayAWriteEndsReachesItsCompletion) {
    struct Caz {
        std::string ce;
        std::function<void(Magazie&)> pregateste;
        Scriere stare;
        Nume lista;
        std::optional<std::string> mesaj;
    };
    for (const Caz& caz : std::vector<Caz>{
             {"done", [](Magazie&) {}, Scriere::facuta, {"Ion", "Maria"}, std::nullopt},
             {"refused",
              [](Magazie& m) { m.refuza = true; },
              Scriere::refuzata,
              {"Ana", "Ion"},
              std::nullopt},
             {"failed",
              [](Magazie& m) { m.eroareScriere = "database is locked"; },
              Scriere::esuata,
              {"Ana", "Ion"},
              "database is locked"}}) {
        SCOPED_TRACE(caz.ce);
        magazie_ = Magazie{};
        magazie_.nume = {"Ana", "Ion"};
        auto p = panou();
        caz.pregateste(magazie_);
        magazie_.nume.push_back("Maria");  // written by another terminal: seen only on a re-read
        std::optional<Scriere> stare;
        p->scoate(stare);
        const int inainte = anunturi_;
        executor_.runAll();
        EXPECT_EQ(stare, caz.stare);
        EXPECT_EQ(p->lista(), caz.lista);
        EXPECT_EQ(p->mesaj(), caz.mesaj);
        EXPECT_EQ(anunturi_, inainte + 1);
    }
}

TEST_F(ListaCuFormularTest, AnswersForAnEarlierRequestAreNotShown) {
    magazie_.nume = {"Ana", "Bogdan", "Bianca"};
    auto p = panou();
    p->filtreaza("A");
    std::optional<Scriere> stare;
    p->scoate(stare);  // removes "Ana", then re-reads under "A"
    p->filtreaza("B");
    EXPECT_TRUE(p->lista().empty());
    const std::uint64_t versiune = p->versiuneLista();
    executor_.runJob();  // the read under "A"
    executor_.runJob();  // the write and its re-read under "A"
    executor_.deliver();
    executor_.deliver();
    EXPECT_EQ(p->versiuneLista(), versiune);  // nothing read under "A" is shown
    EXPECT_EQ(stare, Scriere::facuta);        // though the write's own completion ran

    magazie_.eroareCitire = "no such table: nume";
    executor_.runAll();  // the read under "B" fails and says so
    EXPECT_EQ(p->mesaj(), "no such table: nume");
    magazie_.eroareCitire.reset();
    p->incarca();
    executor_.runAll();
    EXPECT_EQ(p->lista(), (Nume{"Bogdan", "Bianca"}));
}

}  // namespace
}  // namespace velmora
