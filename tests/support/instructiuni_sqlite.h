#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace velmora::testing {

// Sees the statements SQLite runs on the connections opened while an instance lives (the
// store's included). A trigger's statements are left out: they belong to the statement that
// fired them. One instance at a time; outside inregistreaza() it costs a connection one atomic
// load per statement.
class InstructiuniSqlite {
  public:
    struct Instructiune {
        std::string text;      // as prepared
        std::string cuValori;  // the same with its bound values written in
    };

    InstructiuniSqlite();
    ~InstructiuniSqlite();
    InstructiuniSqlite(const InstructiuniSqlite&) = delete;
    InstructiuniSqlite& operator=(const InstructiuniSqlite&) = delete;

    // The statements `operatie` ran, in the order they started.
    std::vector<Instructiune> inregistreaza(const std::function<void()>& operatie);

    // Called from SQLite's trace; not for the caller.
    bool activa() const { return activa_.load(); }
    void vazuta(Instructiune instructiune);

  private:
    std::atomic<bool> activa_{false};
    std::mutex mutex_;
    std::vector<Instructiune> vazute_;
};

}  // namespace velmora::testing
