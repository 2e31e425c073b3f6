#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "domain/baza_sql.h"
#include "support/test_host.h"

namespace velmora::testing {

// A fresh demo database with helpers to look at the inventory tables directly.
class InventarFixture {
  public:
    nlohmann::json randuri(const std::string& query,
                           const nlohmann::json& valori = nlohmann::json::array()) {
        return bazaDeDate().select(query, valori);
    }
    std::int64_t numar(const std::string& tabel) {
        return randuri("SELECT COUNT(*) AS n FROM " + tabel).at(0).at("n").get<std::int64_t>();
    }
    std::int64_t ingredient(const std::string& nume, const std::string& um = "kg",
                            double stoc = 0) {
        return bazaDeDate()
            .execute("INSERT INTO ingrediente (nume, um, stoc) VALUES ($1, $2, $3)",
                     nlohmann::json::array({nume, um, stoc}))
            .lastInsertId;
    }
    double stoc(std::int64_t id) {
        return randuri("SELECT stoc FROM ingrediente WHERE id = $1", nlohmann::json::array({id}))
            .at(0)
            .at("stoc")
            .get<double>();
    }
    // Everything the inventory writes, to compare a database before and after a failed step.
    nlohmann::json instantaneu() {
        return {randuri("SELECT * FROM ingrediente ORDER BY id"),
                randuri("SELECT * FROM niruri ORDER BY id"),
                randuri("SELECT * FROM nir_linii ORDER BY id"),
                randuri("SELECT * FROM miscari_stoc ORDER BY id"),
                randuri("SELECT * FROM retete ORDER BY id")};
    }
    // Makes every journal insert fail while it exists (or only those of one ingredient).
    void opresteJurnalul(const std::string& conditie = "1") {
        bazaDeDate().execute("CREATE TRIGGER jurnal_oprit BEFORE INSERT ON miscari_stoc WHEN " +
                             conditie + " BEGIN SELECT RAISE(ABORT, 'jurnal oprit'); END");
    }
    void pornesteJurnalul() { bazaDeDate().execute("DROP TRIGGER jurnal_oprit"); }

    TestHost host_;
};

}  // namespace velmora::testing
