/*
 * Works on the payments that settle one receipt: adds them up, splits an amount into shares, words
 * the split for a person and turns the list into JSON text and back. Amounts stay whole bani
 * throughout, so a split loses nothing to rounding.
 */
#include "domain/comenzi/plata_bon.h"

#include <nlohmann/json.hpp>

#include "text/formate.h"

namespace velmora {

std::int64_t totalBacsis(const std::vector<PlataBon>& plati) {
    std::int64_t total = 0;
    for (const PlataBon& plata : plati) {
        total += plata.bacsis_bani;
    }
    return total;
}

bool platiMixte(const std::vector<PlataBon>& plati) {
    for (const PlataBon& plata : plati) {
        // An empty list never reaches front(), so it counts as not mixed.
        if (plata.mod != plati.front().mod) {
            return true;
        }
    }
    return false;
}

std::vector<std::int64_t> imparteEgal(std::int64_t total, int parti) {
    std::vector<std::int64_t> sume;
    if (parti < 1) {
        return sume;
    }
    // For 10001 bani in 3 parts, baza is 3333 and rest is 2, giving 3334, 3334, 3333.
    const std::int64_t baza = total / parti;
    const std::int64_t rest = total % parti;
    for (int i = 0; i < parti; ++i) {
        sume.push_back(baza + (i < rest ? 1 : 0));
    }
    return sume;
}

std::string regulaImpartire(const std::vector<std::int64_t>& sume) {
    std::string regula;
    for (std::size_t i = 0; i < sume.size();) {
        std::size_t j = i;
        // Only neighbours are grouped: 5, 3, 5 gives three groups. The first comparison is of
        // sume[i] with itself, so j always moves past i and the outer loop ends.
        while (j < sume.size() && sume[j] == sume[i]) {
            ++j;
        }
        if (!regula.empty()) {
            regula += " + ";
        }
        regula += std::to_string(j - i) + " × " + formatLei(sume[i]);
        i = j;
    }
    return regula;
}

std::string textPlanPlati(const std::vector<PlataBon>& plati) {
    nlohmann::json plan = nlohmann::json::array();
    for (const PlataBon& plata : plati) {
        plan.push_back({textModPlata(plata.mod), plata.suma_bani, plata.bacsis_bani});
    }
    return plan.dump();
}

std::optional<std::vector<PlataBon>> planPlatiDinText(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // and is turned away below. An empty array, as textPlanPlati writes for no payments, also
    // reads back as nothing.
    const nlohmann::json plan = nlohmann::json::parse(text, nullptr, false);
    if (!plan.is_array() || plan.empty()) {
        return std::nullopt;
    }
    std::vector<PlataBon> plati;
    for (const nlohmann::json& rand : plan) {
        // One unfit row rejects the whole plan, so a caller never gets part of the shares.
        if (!rand.is_array() || rand.size() != 3 || !rand[0].is_string() ||
            !rand[1].is_number_integer() || !rand[2].is_number_integer()) {
            return std::nullopt;
        }
        const std::optional<ModPlata> mod = modPlataDinText(rand[0].get<std::string>());
        if (!mod) {
            return std::nullopt;
        }
        plati.push_back({*mod, rand[1].get<std::int64_t>(), rand[2].get<std::int64_t>()});
    }
    return plati;
}

}  // namespace velmora
