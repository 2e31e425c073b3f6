// Fills a Velmora database with a history of closed orders, for benchmarks and for trying the
// reports on realistic volumes:
//
//   velmora_date_bench --config-home DIR [--orders N] [--years Y | --days D] [--last-day
//   YYYY-MM-DD] [--seed S]
//
// The database is the application's own file under DIR, as if XDG_CONFIG_HOME were DIR; it is
// created and migrated when missing, and new orders are added after the existing ones. By
// default 100 000 orders a year, for one year ending today.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "domain/baza_sql.h"
#include "host/host.h"
#include "support/istoric_comenzi.h"

namespace {

int folosire() {
    std::fprintf(stderr,
                 "usage: velmora_date_bench --config-home DIR [--orders N] [--years Y | --days D] "
                 "[--last-day YYYY-MM-DD] [--seed S]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string configHome;
    velmora::OptiuniIstoric optiuni;
    std::int64_t comenzi = -1;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string optiune = argv[i];
            if (i + 1 >= argc) {
                return folosire();
            }
            std::string valoare = argv[++i];
            if (optiune == "--config-home") {
                configHome = valoare;
            } else if (optiune == "--orders") {
                comenzi = std::stoll(valoare);
            } else if (optiune == "--years") {
                optiuni.zile = 365 * std::stoll(valoare);
            } else if (optiune == "--days") {
                optiuni.zile = std::stoll(valoare);
            } else if (optiune == "--last-day") {
                optiuni.ultimaZi = valoare;
            } else if (optiune == "--seed") {
                optiuni.samanta = std::uint32_t(std::stoul(valoare));
            } else {
                return folosire();
            }
        }
    } catch (const std::exception&) {
        return folosire();
    }
    if (configHome.empty()) {
        return folosire();
    }
    optiuni.comenzi = comenzi >= 0 ? comenzi : 100000 * optiuni.zile / 365;

    setenv("XDG_CONFIG_HOME", std::filesystem::absolute(configHome).c_str(), 1);
    auto host = velmora::host::Host::forApplication();
    velmora::host::Host::setCurrent(host.get());
    int status = 0;
    try {
        auto inceput = std::chrono::steady_clock::now();
        velmora::IstoricGenerat istoric = velmora::genereazaIstoric(optiuni);
        double secunde =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inceput).count();
        std::printf("%lld closed orders, %lld lines, %s to %s, in %.1f s\n",
                    static_cast<long long>(istoric.comenzi), static_cast<long long>(istoric.linii),
                    istoric.primaZi.c_str(), istoric.ultimaZi.c_str(), secunde);
    } catch (const std::exception& eroare) {
        std::fprintf(stderr, "velmora_date_bench: %s\n", eroare.what());
        status = 1;
    }
    host->invoke("plugin:sql|close", nlohmann::json::object());
    return status;
}
