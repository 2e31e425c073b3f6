#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "domain/bucatarie/bon_bucatarie.h"
#include "domain/instructiune_sql.h"
#include "domain/octeti_hex.h"

namespace velmora {

// A kitchen ticket about to be kept, with its print job waiting. Whoever saves one does it in
// the same transaction as the change it tells of (a send, a piece taken back, a move), so the
// ticket exists exactly when the change does.
struct BonNou {
    std::int64_t comandaId = 0;
    std::optional<std::int64_t> statieId;  // none: the kitchen printer of the settings
    std::string statieNume;
    TipBon tip = TipBon::Comanda;
    std::optional<std::int64_t> originalId;
    std::string masa;
    std::vector<std::uint8_t> octeti;
    std::string lot;  // the same for the tickets one write saves (jetonNou)
};

// The statement that keeps `bon` when `conditie` (SQL over the caller's placeholders) holds; its
// own placeholders start at $primul and take kValoriBonNou values, from adaugaValoriBonNou. The
// sender is the person logged in here.
InstructiuneSql textBonNou(int primul, const std::string& conditie = "1 = 1");
inline constexpr int kValoriBonNou = 9;
void adaugaValoriBonNou(nlohmann::json& valori, const BonNou& bon);

}  // namespace velmora
