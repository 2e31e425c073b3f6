#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

// A network printer on 127.0.0.1 for tests: accepts connections on a free port and keeps the
// bytes of each one as a ticket, without the status requests (it has no status to answer them
// with), reading until the sender closes its side.
class ImprimantaLocala {
  public:
    ImprimantaLocala();
    ~ImprimantaLocala();
    ImprimantaLocala(const ImprimantaLocala&) = delete;
    ImprimantaLocala& operator=(const ImprimantaLocala&) = delete;

    // "127.0.0.1:<port>"
    std::string adresa() const;
    // The tickets received so far, once at least `cate` have arrived completely (waits a few
    // seconds at most for the connections already made to finish).
    std::vector<std::string> bonuri(std::size_t cate);

  private:
    void asculta();

    int socket_ = -1;
    int port_ = 0;
    std::mutex lock_;
    std::condition_variable primit_;
    std::vector<std::string> bonuri_;
    bool opreste_ = false;
    std::thread fir_;
};

}  // namespace velmora::testing
