#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "domain/baza_sql.h"
#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/comenzi/parti_nota.h"
#include "domain/comenzi/plata.h"
#include "domain/comenzi/plata_parte.h"
#include "domain/host_error.h"
#include "domain/rapoarte/vanzari.h"
#include "domain/setari.h"
#include "support/test_host.h"

namespace velmora {
namespace {

using nlohmann::json;

TEST(ImpartireEgala, PartsDifferByOneBanAtMostAndAddUpToTheTotal) {
    for (std::int64_t total : {1LL, 7400LL, 10000LL, 9999LL, 12345LL, 100001LL}) {
        for (int parti = 2; parti <= 7; ++parti) {
            const std::vector<std::int64_t> sume = imparteEgal(total, parti);
            ASSERT_EQ(sume.size(), static_cast<std::size_t>(parti));
            EXPECT_EQ(std::accumulate(sume.begin(), sume.end(), std::int64_t{0}), total)
                << total << " / " << parti;
            const auto [mic, mare] = std::minmax_element(sume.begin(), sume.end());
            EXPECT_LE(*mare - *mic, 1) << total << " / " << parti;
            EXPECT_TRUE(std::is_sorted(sume.rbegin(), sume.rend()));  // the extra bani first
        }
    }
    EXPECT_EQ(regulaImpartire(imparteEgal(10000, 3)), "1 × 33,34 lei + 2 × 33,33 lei");
    EXPECT_EQ(regulaImpartire(imparteEgal(13336, 4)), "4 × 33,34 lei");
    EXPECT_TRUE(imparteEgal(100, 0).empty());
}

// The fiscal files of a divided bill, byte for byte.
TEST(BonFiscalImpartit, APartATipAndSeveralPaymentsAreWrittenAsTheConnectorReadsThem) {
    const std::vector<LinieComanda> parte = {{1, 17, 1, "Pizza Margherita", 3200, 11, 1, 0}};
    EXPECT_EQ(textBonFiscal({17, "Masa 3", parte, {{ModPlata::Card, 3200, 500}}}),
              "[BON]\ncomanda=17\nmasa=Masa 3\nmod_plata=card\n"
              "articol=Pizza Margherita|1|3200|11\narticol=Bacșiș|1|500|0\ntotal=3700\n"
              "[SFARSIT]\n");
    const std::vector<LinieComanda> toata = {{1, 17, 1, "Pizza Margherita", 3200, 11, 2, 0},
                                             {2, 17, 20, "Cola 0.33l", 1000, 21, 1, 0}};
    // Shares paid by one method: the plain file, as if paid at once.
    EXPECT_EQ(textBonFiscal({17,
                             "Masa 3",
                             toata,
                             {{ModPlata::Numerar, 2467, 0},
                              {ModPlata::Numerar, 2467, 0},
                              {ModPlata::Numerar, 2466, 0}}}),
              textBonFiscal(17, "Masa 3", toata, "numerar"));
    EXPECT_EQ(
        textBonFiscal(
            {17, "Masa 3", toata, {{ModPlata::Numerar, 5000, 0}, {ModPlata::Card, 2400, 300}}}),
        "[BON]\ncomanda=17\nmasa=Masa 3\nmod_plata=numerar\n"
        "articol=Pizza Margherita|2|3200|11\narticol=Cola 0.33l|1|1000|21\n"
        "articol=Bacșiș|1|300|0\nplata=numerar|5000\nplata=card|2700\ntotal=7700\n"
        "[SFARSIT]\n");
}

class ImpartireNota : public ::testing::Test {
  protected:
    // Table 3: 2 × "Pizza Margherita" (3200) and 1 × "Cola 0.33l" (1000); pizza uses 0.2 of
    // flour, cola 1 bottle.
    void SetUp() override {
        faina_ = ingredient("Făină", 10.0);
        sticle_ = ingredient("Sticle", 10.0);
        reteta(1, faina_, 0.2);
        reteta(20, sticle_, 1.0);
    }

    std::int64_t comanda(std::int64_t masa = 3) {
        const std::int64_t id = deschideComanda(masa);
        adaugaProdus(id, 1, "Pizza Margherita", 3200, 11);
        adaugaProdus(id, 1, "Pizza Margherita", 3200, 11);
        adaugaProdus(id, 20, "Cola 0.33l", 1000, 21);
        return id;
    }
    std::int64_t ingredient(const std::string& nume, double stoc) {
        return bazaDeDate()
            .execute("INSERT INTO ingrediente (nume, stoc) VALUES ($1, $2)",
                     json::array({nume, stoc}))
            .lastInsertId;
    }
    void reteta(std::int64_t produsId, std::int64_t ingredientId, double cantitate) {
        bazaDeDate().execute(
            "INSERT INTO retete (produs_id, ingredient_id, cantitate) VALUES ($1, $2, $3)",
            json::array({produsId, ingredientId, cantitate}));
    }
    double stoc(std::int64_t ingredientId) {
        return bazaDeDate()
            .select("SELECT stoc FROM ingrediente WHERE id = $1", json::array({ingredientId}))
            .at(0)
            .at("stoc")
            .get<double>();
    }
    json rand(std::int64_t id) {
        return bazaDeDate()
            .select("SELECT status, mod_plata, total_bani FROM comenzi WHERE id = $1",
                    json::array({id}))
            .at(0);
    }
    json plati(std::int64_t id) {
        return bazaDeDate().select(
            "SELECT parte, mod_plata, suma_bani, bacsis_bani FROM plati WHERE comanda_id = $1 "
            "ORDER BY id",
            json::array({id}));
    }
    std::int64_t linie(std::int64_t comandaId, const std::string& nume) {
        for (const LinieComanda& l : citesteLinii(comandaId)) {
            if (l.nume_produs == nume) {
                return l.id;
            }
        }
        return 0;
    }
    std::vector<std::string> bonuri(const std::filesystem::path& folder) {
        std::vector<std::string> texte;
        for (const auto& intrare : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(intrare.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            texte.push_back(text.str());
        }
        std::sort(texte.begin(), texte.end());
        return texte;
    }

    testing::TestHost host_;
    std::int64_t faina_ = 0;
    std::int64_t sticle_ = 0;
};

// Each part is cashed on its own with its own receipt, its pieces deducted once, and the order
// closes with the last piece; a paid part no longer changes, nor do its pieces.
TEST_F(ImpartireNota, EachPartIsCashedOnceWithItsOwnReceiptAndTheOrderClosesWithTheLast) {
    const std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    const std::int64_t id = comanda();
    const std::int64_t pizza = linie(id, "Pizza Margherita");
    const std::int64_t cola = linie(id, "Cola 0.33l");
    seteazaParti(id, 3);
    mutaInParte(id, pizza, 0, 1, 1);
    mutaInParte(id, pizza, 0, 2, 1);
    mutaInParte(id, cola, 0, 3, 1);
    mutaInParte(id, cola, 3, 2, 1);  // changed its mind: the cola goes with the second pizza
    // One of two pieces out of a part leaves the other in it.
    mutaInParte(id, pizza, 2, 1, 1);
    EXPECT_EQ(citesteParti(id)[0].bucatiDin(pizza), 2);
    mutaInParte(id, pizza, 1, 2, 1);
    EXPECT_EQ(citesteParti(id)[0].bucatiDin(pizza), 1);
    EXPECT_EQ(citesteParti(id)[1].bucatiDin(pizza), 1);
    EXPECT_THROW(mutaInParte(id, pizza, 0, 3, 1), HostError);  // no piece left to divide
    seteazaBacsisParte(id, 1, 500);

    EXPECT_EQ(incaseazaParte(id, "Masa 3", 3, "numerar", std::nullopt).eroare, kParteGoala);
    const Incasare prima = incaseazaParte(id, "Masa 3", 1, "card", std::nullopt);
    ASSERT_TRUE(prima.incasata) << prima.eroare;
    EXPECT_EQ(rand(id)["status"], "deschisa");
    EXPECT_DOUBLE_EQ(stoc(faina_), 9.8);
    EXPECT_DOUBLE_EQ(stoc(sticle_), 10.0);
    EXPECT_EQ(incaseazaParte(id, "Masa 3", 1, "card", std::nullopt).eroare, kParteFixata);
    EXPECT_THROW(seteazaBacsisParte(id, 1, 0), HostError);
    EXPECT_THROW(mutaInParte(id, pizza, 1, 2, 1), HostError);
    // A whole-order payment would sell the paid pizza twice.
    EXPECT_EQ(incaseazaComanda(id, "Masa 3", "card", std::nullopt).eroare, kNotaImpartita);

    const Incasare a_doua = incaseazaParte(id, "Masa 3", 2, "numerar", std::nullopt);
    ASSERT_TRUE(a_doua.incasata) << a_doua.eroare;
    EXPECT_EQ(rand(id), (json{{"status", "inchisa"}, {"mod_plata", "mixt"}, {"total_bani", 7400}}));
    EXPECT_DOUBLE_EQ(stoc(faina_), 9.6);
    EXPECT_DOUBLE_EQ(stoc(sticle_), 9.0);
    EXPECT_EQ(plati(id), json::parse(R"([
        {"parte":1,"mod_plata":"card","suma_bani":3200,"bacsis_bani":500},
        {"parte":2,"mod_plata":"numerar","suma_bani":4200,"bacsis_bani":0}])"));
    const std::string cap = "[BON]\ncomanda=" + std::to_string(id) + "\nmasa=Masa 3\n";
    EXPECT_EQ(bonuri(folder), (std::vector<std::string>{
                                  cap + "mod_plata=card\narticol=Pizza Margherita|1|3200|11\n"
                                        "articol=Bacșiș|1|500|0\ntotal=3700\n[SFARSIT]\n",
                                  cap + "mod_plata=numerar\narticol=Pizza Margherita|1|3200|11\n"
                                        "articol=Cola 0.33l|1|1000|21\ntotal=4200\n[SFARSIT]\n"}));
}

// The pieces of a paid part stay on their line; pieces taken off a line leave the parts not yet
// paid, and pieces tapped after the division wait for a part of their own.
TEST_F(ImpartireNota, ThePiecesOfAPaidPartStayAndOthersFollowTheLines) {
    const std::int64_t id = comanda();
    const std::int64_t pizza = linie(id, "Pizza Margherita");
    seteazaParti(id, 2);
    mutaInParte(id, pizza, 0, 1, 1);
    mutaInParte(id, pizza, 0, 2, 1);
    ASSERT_TRUE(incaseazaParte(id, "Masa 3", 1, "card", std::nullopt).incasata);

    // Taking a pizza off leaves the paid one: part 2 loses its pizza, back to nothing.
    scadeLinie(citesteLinii(id).front());
    std::vector<ParteNota> parti = citesteParti(id);
    ASSERT_EQ(parti.size(), 2u);
    EXPECT_EQ(parti[0].bucati, (std::vector<BucatiInParte>{{pizza, 1}}));
    EXPECT_TRUE(parti[1].bucati.empty());
    // The last pizza is paid: it cannot be taken off, nor its line removed.
    try {
        scadeLinie(citesteLinii(id).front());
        ADD_FAILURE() << "a paid piece came off";
    } catch (const HostError& refuz) {
        EXPECT_STREQ(refuz.what(), kBucatiParteFixate);
    }
    EXPECT_EQ(citesteLinii(id).front().cantitate, 1);

    // The cola and a tiramisu tapped now are in no part; once in part 2 and paid, the order
    // closes.
    adaugaProdus(id, 5, "Tiramisu", 2200, 11);
    EXPECT_EQ(bucatiNeimpartite(citesteLinii(id).back(), citesteParti(id)), 1);
    for (const LinieComanda& l : citesteLinii(id)) {
        if (l.id != pizza) {
            mutaInParte(id, l.id, 0, 2, l.cantitate);
        }
    }
    ASSERT_TRUE(incaseazaParte(id, "Masa 3", 2, "card", std::nullopt).incasata);
    EXPECT_EQ(rand(id), (json{{"status", "inchisa"}, {"mod_plata", "card"}, {"total_bani", 6400}}));
}

// Equal shares and amounts: one receipt of the whole order carrying the payments; mixed methods
// only where the register's connector takes them; shares that no longer add up are refused.
TEST_F(ImpartireNota, SharesOfOneReceiptAddUpAndMixedMethodsNeedTheSetting) {
    const std::filesystem::path folder = host_.scratch("fiscal");
    scrieSetare(kFolderBonFiscal, folder.string());
    const std::int64_t egala = comanda(3);
    std::vector<PlataBon> treimi;
    for (std::int64_t suma : imparteEgal(7400, 3)) {
        treimi.push_back({ModPlata::Numerar, suma, 0});
    }
    ASSERT_TRUE(incaseazaComanda(egala, "Masa 3", treimi, std::nullopt).incasata);
    EXPECT_EQ(rand(egala),
              (json{{"status", "inchisa"}, {"mod_plata", "numerar"}, {"total_bani", 7400}}));
    EXPECT_EQ(plati(egala), json::parse(R"([
        {"parte":1,"mod_plata":"numerar","suma_bani":2467,"bacsis_bani":0},
        {"parte":2,"mod_plata":"numerar","suma_bani":2467,"bacsis_bani":0},
        {"parte":3,"mod_plata":"numerar","suma_bani":2466,"bacsis_bani":0}])"));
    EXPECT_EQ(
        bonuri(folder),
        (std::vector<std::string>{textBonFiscal(egala, "Masa 3", citesteLinii(egala), "numerar")}));

    // One typed amount is checked too: the guest paid what was shown.
    const std::int64_t oSuma = comanda(5);
    adaugaProdus(oSuma, 20, "Cola 0.33l", 1000, 21);
    EXPECT_EQ(incaseazaComanda(oSuma, "Masa 5", std::vector<PlataBon>{{ModPlata::Card, 7400, 0}},
                               std::nullopt)
                  .eroare,
              kNotaSchimbata);
    EXPECT_EQ(rand(oSuma)["status"], "deschisa");

    const std::int64_t mixta = comanda(4);
    const std::vector<PlataBon> amestec = {{ModPlata::Numerar, 5000, 0},
                                           {ModPlata::Card, 2400, 300}};
    EXPECT_EQ(incaseazaComanda(mixta, "Masa 4", amestec, std::nullopt).eroare, kPlataMixtaOprita);
    EXPECT_EQ(rand(mixta)["status"], "deschisa");
    EXPECT_EQ(bonuri(folder).size(), 1u);
    scrieSetare(kPlataMixtaBon, kSetarePornita);
    adaugaProdus(mixta, 20, "Cola 0.33l", 1000, 21);  // the shares were counted before this
    EXPECT_EQ(incaseazaComanda(mixta, "Masa 4", amestec, std::nullopt).eroare, kNotaSchimbata);
    EXPECT_EQ(bonuri(folder).size(), 1u);
    scadeLinie(citesteLinii(mixta).back());
    ASSERT_TRUE(incaseazaComanda(mixta, "Masa 4", amestec, std::nullopt).incasata);
    EXPECT_EQ(plati(mixta), json::parse(R"([
        {"parte":1,"mod_plata":"numerar","suma_bani":5000,"bacsis_bani":0},
        {"parte":2,"mod_plata":"card","suma_bani":2400,"bacsis_bani":300}])"));
    EXPECT_EQ(bonuri(folder).size(), 2u);
}

// The same sales cashed whole, in parts and in shares give the same report figures and deduct
// the same stock; the tips stay apart.
TEST_F(ImpartireNota, DividedOrWholeTheReportsAndTheStockAreTheSame) {
    const std::int64_t intreaga = comanda(3);
    ASSERT_TRUE(incaseazaComanda(intreaga, "Masa 3", "numerar", std::nullopt).incasata);
    const SumarVanzari oData = sumarVanzari(dataDeAzi(), dataDeAzi());
    const double fainaODate = 10.0 - stoc(faina_);

    const std::int64_t inParti = comanda(4);
    seteazaParti(inParti, 2);
    const std::int64_t pizza = linie(inParti, "Pizza Margherita");
    mutaInParte(inParti, pizza, 0, 1, 2);
    mutaInParte(inParti, linie(inParti, "Cola 0.33l"), 0, 2, 1);
    seteazaBacsisParte(inParti, 2, 200);
    ASSERT_TRUE(incaseazaParte(inParti, "Masa 4", 1, "numerar", std::nullopt).incasata);
    ASSERT_TRUE(incaseazaParte(inParti, "Masa 4", 2, "numerar", std::nullopt).incasata);

    const std::int64_t inCote = comanda(5);
    std::vector<PlataBon> jumatati;
    for (std::int64_t suma : imparteEgal(7400, 2)) {
        jumatati.push_back({ModPlata::Numerar, suma, 0});
    }
    ASSERT_TRUE(incaseazaComanda(inCote, "Masa 5", jumatati, std::nullopt).incasata);

    const SumarVanzari toate = sumarVanzari(dataDeAzi(), dataDeAzi());
    EXPECT_EQ(toate.total_bani, 3 * oData.total_bani);
    EXPECT_EQ(toate.nr_note, 3 * oData.nr_note);
    EXPECT_EQ(toate.numerar_bani, 3 * oData.numerar_bani);
    EXPECT_EQ(toate.card_bani, 0);
    EXPECT_EQ(toate.bacsis_bani, 200);
    EXPECT_DOUBLE_EQ(10.0 - stoc(faina_), 3 * fainaODate);
    EXPECT_EQ(
        vanzariPeProdus(dataDeAzi(), dataDeAzi()),
        (std::vector<VanzareProdus>{{"Pizza Margherita", 6, 19200}, {"Cola 0.33l", 3, 3000}}));
}

}  // namespace
}  // namespace velmora
