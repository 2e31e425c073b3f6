#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

// A network receipt printer on 127.0.0.1 that answers the real-time status requests and can
// play the faults a kitchen printer has, one connection at a time. It keeps each job it read
// (without the status requests) and its mode can change between jobs.
class ImprimantaCuDefect {
  public:
    enum class Defect {
        niciunul,      // answers every request with "all fine", reads the job to its end
        faraHartie,    // answers with the fault, reads and drops the job: nothing printed
        capacDeschis,  // likewise
        offline,       // likewise
        reseteaza,     // reads `valoare` bytes (requests included), then resets the connection
        lent,          // reads 16 bytes every `valoare` ms, answering requests as it reaches them
        blocat,        // accepts and never reads or answers; holds the connection until destroyed
        tacut,         // never answers a request; reads the job and closes when the sender does
    };
    struct Mod {
        Defect defect = Defect::niciunul;
        int valoare = 0;  // bytes for reseteaza, milliseconds for lent
    };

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
