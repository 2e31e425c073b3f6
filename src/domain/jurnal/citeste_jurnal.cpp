#include "domain/jurnal/citeste_jurnal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "domain/drepturi.h"
#include "domain/host_error.h"
#include "domain/json_rand.h"

namespace velmora {

using nlohmann::json;

namespace {

constexpr char kSelect[] =
    "SELECT j.secventa, j.moment, j.terminal, j.actor_id, a.nume AS actor_nume, j.aprobator_id, "
    "p.nume AS aprobator_nume, j.actiune, j.entitate, j.entitate_id, j.inainte, j.dupa, j.motiv "
    "FROM jurnal_audit j LEFT JOIN personal a ON a.id = j.actor_id "
    "LEFT JOIN personal p ON p.id = j.aprobator_id";

// The day and the day after it, as the bounds of its moments; throws for anything but a real
// date written YYYY-MM-DD.
std::pair<std::string, std::string> limiteZi(const std::string& zi) {
    const auto numar = [&zi](std::size_t de, std::size_t cate) {
        int valoare = 0;
        for (std::size_t i = de; i < de + cate; ++i) {
            if (zi[i] < '0' || zi[i] > '9') {
                throw HostError(kZiInvalida);
            }
            valoare = valoare * 10 + (zi[i] - '0');
        }
        return valoare;
    };
    if (zi.size() != 10 || zi[4] != '-' || zi[7] != '-') {
        throw HostError(kZiInvalida);
    }
    const std::chrono::year_month_day data{std::chrono::year(numar(0, 4)),
                                           std::chrono::month(unsigned(numar(5, 2))),
                                           std::chrono::day(unsigned(numar(8, 2)))};
    if (!data.ok()) {
        throw HostError(kZiInvalida);
    }
    const std::chrono::year_month_day urmatoarea{std::chrono::sys_days(data) +
                                                 std::chrono::days(1)};
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", int(urmatoarea.year()),
                  unsigned(urmatoarea.month()), unsigned(urmatoarea.day()));
    return {zi, text.data()};
}

RandJurnal citesteRand(const store::Row& rand) {
    return {json_rand::intreg(rand, "secventa"),
            json_rand::text(rand, "moment"),
            json_rand::text(rand, "terminal"),
            json_rand::intregOptional(rand, "actor_id"),
            json_rand::textSauNimic(rand, "actor_nume"),
            json_rand::intregOptional(rand, "aprobator_id"),
            json_rand::textSauNimic(rand, "aprobator_nume"),
            json_rand::text(rand, "actiune"),
            json_rand::text(rand, "entitate"),
            json_rand::textSauNimic(rand, "entitate_id"),
            json_rand::textSauNimic(rand, "inainte"),
            json_rand::textSauNimic(rand, "dupa"),
            json_rand::textSauNimic(rand, "motiv")};
}

}  // namespace

PaginaJurnal citesteJurnal(const FiltruJurnal& filtru, std::optional<std::int64_t> inainteDe,
                           std::size_t marime) {
    cereDrept(drept::kPersonal);
    marime = std::max<std::size_t>(marime, 1);
    // Only which conditions are present varies the text; the values always go as values. Each
    // filter walks its own index in the events' order: (actor_id, secventa), (actiune,
    // secventa), or the day's moments. With a day the others are written so that no index
    // serves them: a day holds a few hundred events, while a person's walk back to that day
    // could pass tens of thousands.
    std::string conditii;
    json valori = json::array();
    const auto conditie = [&](const std::string& text, json valoare) {
        valori.push_back(std::move(valoare));
        conditii +=
            (conditii.empty() ? " WHERE " : " AND ") + text + "$" + std::to_string(valori.size());
    };
    if (inainteDe) {
        conditie("j.secventa < ", *inainteDe);
    }
    if (filtru.zi) {
        const auto [dela, panaLa] = limiteZi(*filtru.zi);
        conditie("j.moment >= ", dela);
        conditie("j.moment < ", panaLa);
    }
    if (filtru.persoanaId) {
        conditie(filtru.zi ? "j.actor_id + 0 = " : "j.actor_id = ", *filtru.persoanaId);
    }
    if (filtru.actiune) {
        conditie(filtru.zi ? "j.actiune || '' = " : "j.actiune = ", *filtru.actiune);
    }
    // One more than the page, to know whether another page follows.
    valori.push_back(marime + 1);
    const std::string interogare = std::string(kSelect) + conditii +
                                   " ORDER BY j.secventa DESC LIMIT CAST($" +
                                   std::to_string(valori.size()) + " AS INTEGER)";
    PaginaJurnal pagina;
    for (const store::Row rand : bazaDeDate().select(interogare, valori)) {
        if (pagina.randuri.size() == marime) {
            pagina.urmatoareaInainteDe = pagina.randuri.back().secventa;
            break;
        }
        pagina.randuri.push_back(citesteRand(rand));
    }
    return pagina;
}

}  // namespace velmora

namespace velmora {

std::vector<std::string> actiuniJurnal() {
    cereDrept(drept::kPersonal);
    std::vector<std::string> actiuni;
    for (const store::Row rand :
         bazaDeDate().select("SELECT DISTINCT actiune FROM jurnal_audit ORDER BY actiune")) {
        actiuni.push_back(json_rand::text(rand, "actiune"));
    }
    return actiuni;
}

}  // namespace velmora
