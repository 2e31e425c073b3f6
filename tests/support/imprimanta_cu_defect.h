#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/defect_imprimanta.h"

namespace velmora::testing {

// A network receipt printer on 127.0.0.1 that answers the real-time status requests and can
// play the faults a kitchen printer has (see Defect), one connection at a time; a blocked
// connection is held open until the printer is destroyed. It keeps each job it read
// (without the status requests) and its mode can change between jobs.
class ImprimantaCuDefect {
  public:
    using Defect = testing::Defect;
    using Mod = ModImprimanta;

    ImprimantaCuDefect();  // no fault
    explicit ImprimantaCuDefect(Mod mod);
    ~ImprimantaCuDefect();
    ImprimantaCuDefect(const ImprimantaCuDefect&) = delete;
    ImprimantaCuDefect& operator=(const ImprimantaCuDefect&) = delete;

    // "127.0.0.1:<port>"
    std::string adresa() const;
    // For the connections accepted from now on.
    void schimbaMod(Mod mod);
    // The jobs kept so far, once `conexiuni` connections have ended (waits a few seconds at most).
    // Faults that print nothing and a blocked printer keep no job.
    std::vector<std::vector<std::uint8_t>> lucrari(std::size_t conexiuni);

  private:
    void asculta();
    void serveste(int conexiune, Mod mod);
    bool oprita();
    // Waits until `conexiune` can be read, at most `ms`; false when it cannot or when stopped.
    bool asteapta(int conexiune, int ms);
    // Sleeps `ms`; false when stopped meanwhile.
    bool dormi(int ms);

    int socket_ = -1;
    int port_ = 0;
    std::mutex lock_;
    std::condition_variable incheiata_;
    Mod mod_;
    std::vector<std::vector<std::uint8_t>> lucrari_;
    std::size_t incheiate_ = 0;
    std::vector<int> blocate_;  // held open until the end, never read
    bool opreste_ = false;
    std::thread fir_;
};

}  // namespace velmora::testing
