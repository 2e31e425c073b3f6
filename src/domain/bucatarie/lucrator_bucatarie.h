#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace velmora {

// Sends the kept kitchen tickets: one thread per station, so a dead printer holds only its own
// station's tickets, and a thread that looks after the queue (held jobs whose terminal stopped,
// jobs waiting past the limit) and starts a station's thread when it first has work. Nothing runs
// on the caller's thread. Stops, and joins its threads, on destruction.
class LucratorBucatarie {
  public:
    // `terminal` names this terminal in the jobs it holds.
    explicit LucratorBucatarie(std::string terminal);
    ~LucratorBucatarie();
    LucratorBucatarie(const LucratorBucatarie&) = delete;
    LucratorBucatarie& operator=(const LucratorBucatarie&) = delete;

    // Called on a worker thread after a job's state changed; set before porneste.
    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }
    void porneste();

    // Wakes every worker of this process at once: a ticket was kept or a person acted on one.
    // Without it they look again within kPauza.
    static void anuntaBonNou();
    static constexpr std::chrono::milliseconds kPauza{1000};

  private:
    void supravegheaza();
    void lucreaza(std::int64_t statie);
    // Waits until woken, stopped or kPauza passed; false once stopped.
    bool asteapta(std::uint64_t& vazut);
    void anunta();

    std::string terminal_;
    std::function<void()> laSchimbare_;
    std::atomic<bool> opreste_{false};
    std::mutex lock_;
    std::map<std::int64_t, std::thread> statii_;
    std::thread supraveghetor_;
};

}  // namespace velmora
