#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace velmora::testing {

// The virtual printer tool run as a child process for one job: it listens on a free loopback
// port, saves the job's raw bytes into `saveDir` and exits. The destructor stops it if it is
// still running.
class VirtualPrinter {
  public:
    VirtualPrinter(const std::string& program, const std::filesystem::path& saveDir);
    ~VirtualPrinter();
    VirtualPrinter(const VirtualPrinter&) = delete;
    VirtualPrinter& operator=(const VirtualPrinter&) = delete;

    // The IP:port it listens on.
    const std::string& address() const { return address_; }

    // Waits for the tool to finish its job and exit; returns everything it printed.
    // Throws std::runtime_error if that takes longer than a generous safety limit.
    std::string waitForExit();

  private:
    std::string readLine();
    bool readMore();

    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
    std::string all_;
    std::string address_;
};

}  // namespace velmora::testing
