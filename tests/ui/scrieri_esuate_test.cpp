// Every write of the screens, with a database failure injected at each statement it runs in turn
// (an I/O error, a full disk, a lock held past the time-out): the screen shows the failure,
// the database holds the write whole or not at all, and trying again writes it exactly once.

#include <gtest/gtest.h>

#include "domain/baza_sql.h"
#include "support/failing_statements.h"
#include "support/scriere_de_ecran.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using Kind = FailingStatements::Kind;

json instantaneu(const CazScriere& caz) {
    json tabele = json::array();
    for (const std::string& tabel : caz.tabele) {
        tabele.push_back(bazaDeDate().select(tabel));
    }
    return tabele;
}

class ScriereEsuata : public ::testing::TestWithParam<CazScriere> {
  protected:
    FailingStatements faults_;
};

TEST_P(ScriereEsuata, ShowsTheFailureLeavesNothingHalfDoneAndARetryWritesOnce) {
    const CazScriere& caz = GetParam();
    // The write as it goes without a failure: how many statements it runs and what it leaves.
    std::size_t statements = 0;
    json scrisa;
    {
        MediuScriere mediu;
        EcranDeScris ecran = caz.pregateste(mediu);
        const json inainte = instantaneu(caz);
        faults_.off();
        ecran.scrie();
        statements = faults_.counted();
        scrisa = instantaneu(caz);
        ASSERT_NE(scrisa, inainte);
        ASSERT_TRUE(ecran.aratScrierea());
        ASSERT_EQ(ecran.mesaj().find("error returned"), std::string::npos) << ecran.mesaj();
    }
    ASSERT_GT(statements, 0u);

    for (Kind kind : {Kind::Error, Kind::DiskFull, Kind::Busy}) {
        for (std::size_t nth = 1; nth <= statements; ++nth) {
            SCOPED_TRACE("statement " + std::to_string(nth) + " of " + std::to_string(statements) +
                         " fails with " + FailingStatements::message(kind));
            MediuScriere mediu;
            EcranDeScris ecran = caz.pregateste(mediu);
            const json inainte = instantaneu(caz);
            faults_.failAt(nth, kind);
            ecran.scrie();
            ASSERT_TRUE(faults_.failed());
            faults_.off();

            EXPECT_TRUE(ecran.mesaj().ends_with(FailingStatements::message(kind))) << ecran.mesaj();
            const json dupaEsec = instantaneu(caz);
            const bool nimic = dupaEsec == inainte;
            EXPECT_TRUE(nimic || dupaEsec == scrisa) << "half done: " << dupaEsec.dump();
            if (nimic) {
                // Nothing written: what was typed is still there, and the same tap writes it.
                if (ecran.oferaDinNou) {
                    EXPECT_TRUE(ecran.oferaDinNou());
                }
                ecran.scrie();
            } else if (ecran.oferaDinNou && ecran.oferaDinNou()) {
                // Written whole, only the read after it failed: tapping again must not write it
                // a second time.
                ecran.scrie();
            }
            if (ecran.reincarca) {
                ecran.reincarca();
            }
            EXPECT_EQ(instantaneu(caz), scrisa);
            EXPECT_TRUE(ecran.aratScrierea());
            if (caz.verificaInAfara) {
                EXPECT_EQ(caz.verificaInAfara(mediu), "");
            }
        }
    }
}

std::vector<CazScriere> toateCazurile() {
    std::vector<CazScriere> cazuri = cazuriEcranComanda();
    for (auto parte : {cazuriAdministrare(), cazuriGestiune(), cazuriCasa()}) {
        cazuri.insert(cazuri.end(), parte.begin(), parte.end());
    }
    return cazuri;
}

std::string numeCaz(const ::testing::TestParamInfo<CazScriere>& caz) {
    return caz.param.nume;
}

INSTANTIATE_TEST_SUITE_P(EcraneleScriu, ScriereEsuata, ::testing::ValuesIn(toateCazurile()),
                         numeCaz);

}  // namespace
}  // namespace velmora::testing
