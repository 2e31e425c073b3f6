#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>
#include <thread>

#include "store/config_directory.h"
#include "store/fair_shared_mutex.h"
#include "store/store_test_support.h"
#include "support/test_host.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A second writer on the same file, outside the store, holding a write transaction.
class OtherWriter {
  public:
    explicit OtherWriter(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~OtherWriter() { sqlite3_close(db_); }
    void commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

  private:
    sqlite3* db_ = nullptr;
};

TEST(StoreConcurrency, WriteWaitsUpToFiveSecondsForAnotherWriter) {
    TestHost test;
    store::Store& store = test.host().store();
    answer(store.load(kVelmoraDb));
    const auto file = store::configurationDirectory() / "velmora.db";
    const std::string insert = "INSERT INTO setari (cheie, valoare) VALUES ($1, 'x')";

    {
        OtherWriter other(file);
        auto release = std::async(std::launch::async, [&] {
            std::this_thread::sleep_for(1s);
            other.commit();
        });
        EXPECT_EQ(answer(store.execute(kVelmoraDb, insert, {"sub 5 s"})), json({1, 1}));
    }
    {
        OtherWriter other(file);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(failure(store.execute(kVelmoraDb, insert, {"peste 5 s"})),
                  "error returned from database: (code: 5) database is locked");
        EXPECT_GE(std::chrono::steady_clock::now() - started, 4900ms);
    }
    EXPECT_EQ(selectAll(store, "SELECT cheie FROM setari"),
              json::parse(R"([{"cheie":"sub 5 s"}])"));
}

TEST(FairSharedMutex, AWaitingWriterHoldsBackLaterReaders) {
    store::FairSharedMutex lock;
    lock.lock_shared();
    std::mutex orderLock;
    std::vector<std::string> order;
    auto record = [&](const char* who) {
        std::lock_guard guard(orderLock);
        order.push_back(who);
    };
    auto waitFor = [&](std::uint64_t waiting) {
        for (int i = 0; i < 500 && lock.waiting() != waiting; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(lock.waiting(), waiting);
    };
    std::thread writer([&] {
        lock.lock();
        record("writer");
        lock.unlock();
    });
    waitFor(1);
    std::thread reader([&] {
        lock.lock_shared();
        record("reader");
        lock.unlock_shared();
    });
    waitFor(2);
    record("first reader leaves");
    lock.unlock_shared();
    writer.join();
    reader.join();
    EXPECT_EQ(order, (std::vector<std::string>{"first reader leaves", "writer", "reader"}));

    // Readers share the lock.
    lock.lock_shared();
    std::thread second([&] {
        lock.lock_shared();
        lock.unlock_shared();
    });
    second.join();
    lock.unlock_shared();
}

}  // namespace
}  // namespace velmora::testing
