#pragma once

#include <sys/types.h>

#include <string>

namespace velmora::testing {

// Another terminal of the restaurant: the velmora_terminal process on the database `conexiune`,
// driven one step per line (see terminal_main.cpp for the steps). Ended when destroyed.
class Terminal {
  public:
    explicit Terminal(const std::string& conexiune);  // returns once its database is open
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Sends a step without waiting, so that two terminals can be given theirs at once.
    void trimite(const std::string& pas);
    // The answer to the oldest step not yet answered: "ok …" or "eroare …".
    std::string raspuns();
    // Both at once, for a step on its own.
    std::string cere(const std::string& pas);

  private:
    pid_t pid_ = 0;
    int intrare_ = -1;  // its standard input
    int iesire_ = -1;   // its standard output
    std::string citit_;
};

}  // namespace velmora::testing
