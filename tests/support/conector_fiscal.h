#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

// A stand-in for the cash register's connector: a thread that watches the fiscal folder with
// inotify and reads each receipt the moment it appears under its final name (a name not starting
// with a point), as an eager connector would. It counts every arrival under a final name (a file
// closed after writing, or renamed into place), keeps what it read, and, when it takes the
// receipts, removes each complete one after keeping it, as the register prints and deletes it.
class ConectorFiscal {
  public:
    enum class Mod { doarNumara, ia };

    ConectorFiscal(std::filesystem::path folder, Mod mod);
    ~ConectorFiscal();
    ConectorFiscal(const ConectorFiscal&) = delete;
    ConectorFiscal& operator=(const ConectorFiscal&) = delete;

    // Returns once every event already queued has been handled: whatever was written into the
    // folder before the call has been seen (and taken).
    void goleste();
    // The same, then stops watching. sosiri() and citiriIncomplete() are read after it.
    void opreste();

    // Arrivals under each final name: writes closed in place plus renames into place.
    const std::map<std::string, int>& sosiri() const { return sosiri_; }
    // The complete receipts taken (Mod::ia), in the order taken, as (name, text).
    std::vector<std::pair<std::string, std::string>> luate() const;
    // Reads that found a file under its final name empty or cut short.
    const std::vector<std::string>& citiriIncomplete() const { return citiriIncomplete_; }
    // Whether a receipt of this name was taken; safe while running (the file is kept before it
    // is removed, so a name gone from the folder has been counted here).
    bool aLuat(const std::string& nume) const;

  private:
    void ruleaza();
    bool trateaza();  // false when no event was waiting
    void citeste(const std::string& nume);

    std::filesystem::path folder_;
    Mod mod_;
    int inotify_ = -1;
    int trezire_ = -1;  // an eventfd that wakes the thread to drain the queue (and stop)
    std::map<std::string, int> sosiri_;
    std::vector<std::pair<std::string, std::string>> luate_;
    std::vector<std::string> citiriIncomplete_;
    mutable std::mutex garda_;  // guards luate_ and the requests below
    std::condition_variable servit_;
    std::uint64_t cerute_ = 0;   // drains asked for
    std::uint64_t servite_ = 0;  // drains done
    bool opreste_ = false;
    std::thread fir_;
};

}  // namespace velmora::testing
