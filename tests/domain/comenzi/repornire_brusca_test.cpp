// Terminals serve tables while their PostgreSQL server restarts abruptly (pg_ctl restart -m
// immediate), again and again: each is a velmora_terminal process whose waiter taps again after
// an error, as a waiter would, unless the screen said the piece was added (or taken off) after
// all. Every order must end with exactly the pieces its waiter meant. VELMORA_RESTARTS sets the
// restarts (3 by default; scripts/abrupt_restarts.sh runs the long version and prints its
// figures), VELMORA_RESTARTS_SEED the seed of the pauses between them.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "domain/baza_sql.h"
#include "store/connection_string.h"
#include "support/chelner.h"
#include "support/pg_test_database.h"
#include "support/restartable_pg_cluster.h"
#include "support/terminal.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

std::int64_t fromEnvironment(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::stoll(text) : fallback;
}

// What the terminals reported and what the database holds afterwards.
struct Figures {
    std::int64_t orders = 0;
    std::int64_t taps = 0;
    std::int64_t errors = 0;  // failures with nothing written, tapped again
    std::int64_t done = 0;    // lost answers: the write had taken effect
    std::int64_t notDone = 0;
    std::int64_t notKnown = 0;
    std::int64_t doubled = 0;  // pieces more than the waiter meant
    std::int64_t lost = 0;     // pieces fewer
    std::vector<std::string> givenUp;
};

// "ok ORDER TAPS ERRORS DONE NOT-DONE NOT-KNOWN": adds the counts, answers the order.
std::int64_t tally(const std::string& answer, Figures& figures) {
    std::istringstream words(answer);
    std::string ok;
    std::int64_t order = 0;
    std::int64_t taps = 0;
    std::int64_t errors = 0;
    std::int64_t done = 0;
    std::int64_t notDone = 0;
    std::int64_t notKnown = 0;
    if (!(words >> ok >> order >> taps >> errors >> done >> notDone >> notKnown) || ok != "ok") {
        figures.givenUp.push_back(answer);
        return 0;
    }
    ++figures.orders;
    figures.taps += taps;
    figures.errors += errors;
    figures.done += done;
    figures.notDone += notDone;
    figures.notKnown += notKnown;
    return order;
}

TEST(RepornireBrusca, NoPieceIsDoubledOrLostWhileTheServerRestarts) {
    if (!RestartablePgCluster::installed()) {
        GTEST_SKIP() << "PostgreSQL 15 is not installed";
    }
    if (!PgTestDatabase::serverAvailable() && std::getenv("VELMORA_RESTARTS") == nullptr) {
        GTEST_SKIP() << PgTestDatabase::kNoServer;
    }
    const std::int64_t restarts = fromEnvironment("VELMORA_RESTARTS", 3);
    const auto seed = static_cast<std::uint64_t>(
        fromEnvironment("VELMORA_RESTARTS_SEED",
                        std::chrono::system_clock::now().time_since_epoch().count() & 0xffffffff));
    std::cout << "abrupt-restarts: seed " << seed << std::endl;

    // A server of its own: restarting the one the other tests share would break them.
    RestartablePgCluster cluster;
    TestHost test;
    test.host().store().registerMigrations(cluster.url(), store::migrationsFor(cluster.url()));
    BazaSql db = BazaSql::load(cluster.url());
    // A table for every order served, so that no order is ever reused.
    db.execute(
        "INSERT INTO mese (nume, zona, pozitie) SELECT 'R' || n, 'Salon', 100 + n FROM "
        "generate_series(1, 20000) AS n");
    std::atomic<std::int64_t> nextTable{
        db.select("SELECT MIN(id) AS n FROM mese WHERE nume LIKE 'R%'")
            .at(0)
            .at("n")
            .get<std::int64_t>()};

    constexpr int kTerminals = 3;
    std::vector<std::unique_ptr<Terminal>> terminals;
    for (int i = 0; i < kTerminals; ++i) {
        terminals.push_back(std::make_unique<Terminal>(cluster.url()));
    }
    std::atomic<bool> stop{false};
    std::vector<std::vector<std::string>> answers(kTerminals);
    std::vector<std::thread> waiters;
    for (int i = 0; i < kTerminals; ++i) {
        waiters.emplace_back([&, i] {
            while (!stop) {
                try {
                    answers[i].push_back(
                        terminals[i]->cere("serveste " + std::to_string(nextTable++)));
                } catch (const std::exception& failure) {
                    answers[i].push_back(std::string("eroare ") + failure.what());
                    return;
                }
            }
        });
    }
    // The load runs a random while between restarts, so they fall anywhere in a tap.
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> pauseMs(200, 1500);
    std::int64_t restarted = 0;
    std::string restartFailure;
    for (; restarted < restarts; ++restarted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
        try {
            cluster.restartAbruptly();
        } catch (const std::exception& failure) {
            restartFailure = failure.what();
            break;
        }
    }
    stop = true;
    for (std::thread& waiter : waiters) {
        waiter.join();
    }
    ASSERT_EQ(restartFailure, "");

    Figures figures;
    std::map<std::int64_t, bool> served;
    for (const auto& terminal : answers) {
        for (const std::string& answer : terminal) {
            if (const std::int64_t order = tally(answer, figures); order != 0) {
                served[order] = true;
            }
        }
    }
    // Every order ends as its waiter's round leaves it.
    const std::map<std::int64_t, std::int64_t> meant = {{Chelner::kPizza, 2},
                                                        {Chelner::kProsciutto, 1}};
    std::map<std::int64_t, std::map<std::int64_t, std::int64_t>> stored;
    for (const json& line :
         db.select("SELECT comanda_id, produs_id, cantitate FROM comenzi_linii")) {
        stored[line.at("comanda_id").get<std::int64_t>()]
              [line.at("produs_id").get<std::int64_t>()] +=
            line.at("cantitate").get<std::int64_t>();
    }
    for (const auto& [order, unused] : served) {
        std::map<std::int64_t, std::int64_t> pieces = stored[order];
        for (const auto& [product, count] : meant) {
            figures.lost += std::max<std::int64_t>(0, count - pieces[product]);
        }
        for (const auto& [product, count] : pieces) {
            const auto wanted = meant.find(product);
            figures.doubled +=
                std::max<std::int64_t>(0, count - (wanted == meant.end() ? 0 : wanted->second));
        }
    }

    std::cout << "abrupt-restarts: " << restarted << " restarts, " << figures.orders
              << " orders served, " << figures.taps << " taps, " << figures.errors
              << " failed taps tapped again; lost answers: " << figures.done << " written, "
              << figures.notDone << " not written, " << figures.notKnown << " not known at first; "
              << figures.doubled << " pieces doubled, " << figures.lost << " pieces lost, "
              << figures.givenUp.size() << " orders given up" << std::endl;
    for (const std::string& answer : figures.givenUp) {
        std::cout << "given up: " << answer << std::endl;
    }
    EXPECT_EQ(restarted, restarts);
    EXPECT_GT(figures.orders, 0);
    EXPECT_EQ(figures.doubled, 0);
    EXPECT_EQ(figures.lost, 0);
    EXPECT_TRUE(figures.givenUp.empty());
}

}  // namespace
}  // namespace velmora::testing
