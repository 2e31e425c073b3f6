/*
 * Gives the split-bill model tests a stored order, a receipt folder and an executor whose jobs run
 * when a test drains it. An order is made first, then `deschide` builds the model on it and
 * finishes its first read. Later taps stay queued until `runAll`, so a test can look at the model
 * before and after the database answers. The query helpers bypass the model, which lets a test
 * compare what is shown with what is stored.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "domain/baza_sql.h"
#include "domain/comenzi/carte_comenzi.h"
#include "domain/setari.h"
#include "support/manual_executor.h"
#include "support/produse_demo.h"
#include "support/test_host.h"
#include "ui/service/impartire_nota_model.h"

namespace velmora::testing {

// Table 3 with 2 × "Pizza Margherita" (32,00 lei) and 1 × "Cola 0.33l" (10,00 lei): 74,00 lei.
class ImpartireNotaModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = host_.scratch("fiscal");
        scrieSetare(kFolderBonFiscal, folder_.string());
        comandaNoua(3);
    }
    // The same two pizzas and cola on table `masa`'s new order, which the screen opens from then
    // on.
    void comandaNoua(std::int64_t masa) {
        comanda_ = deschideComanda(masa);
        adaugaProdus(comanda_, kPizza.id, kPizza.nume, kPizza.pret_bani, kPizza.cota_tva);
        adaugaProdus(comanda_, kPizza.id, kPizza.nume, kPizza.pret_bani, kPizza.cota_tva);
        adaugaProdus(comanda_, kCola.id, kCola.nume, kCola.pret_bani, kCola.cota_tva);
        // Three additions give two lines, since the second pizza raises the count of the first
        // one's line; whatever is not pizza is therefore the cola.
        for (const LinieComanda& linie : citesteLinii(comanda_)) {
            (linie.produs_id == kPizza.id ? pizza_ : cola_) = linie.id;
        }
    }

    // The split screen of the order, read.
    ImpartireNotaModel& deschide() {
        // Replaces the previous model, so a reference from an earlier call no longer holds.
        model_ = std::make_unique<ImpartireNotaModel>(
            *lane_, comanda_, "Masa 3", [this] { ++renuntari_; }, [this] { ++plecari_; });
        executor_.runAll();
        return *model_;
    }
    nlohmann::json rand() {
        return bazaDeDate()
            .select("SELECT status, mod_plata, total_bani FROM comenzi WHERE id = $1",
                    nlohmann::json::array({comanda_}))
            .at(0);
    }
    nlohmann::json plati() {
        return bazaDeDate().select(
            "SELECT parte, mod_plata, suma_bani, bacsis_bani FROM plati WHERE comanda_id = $1 "
            "ORDER BY id",
            nlohmann::json::array({comanda_}));
    }
    std::vector<std::string> bonuri() {
        std::vector<std::string> texte;
        for (const auto& intrare : std::filesystem::directory_iterator(folder_)) {
            std::ifstream in(intrare.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            texte.push_back(text.str());
        }
        // Directory order is unspecified, so the texts are sorted by content, not by time written.
        std::sort(texte.begin(), texte.end());
        return texte;
    }

    TestHost host_;
    ManualExecutor executor_;
    std::unique_ptr<Lane> lane_ = executor_.newLane();
    std::filesystem::path folder_;
    std::int64_t comanda_ = 0;
    std::int64_t pizza_ = 0;
    std::int64_t cola_ = 0;
    std::unique_ptr<ImpartireNotaModel> model_;
    // Neither a new order nor a new model resets these counts.
    int renuntari_ = 0;
    int plecari_ = 0;
};

}  // namespace velmora::testing
