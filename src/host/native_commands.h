#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/command_result.h"

namespace velmora::host {

// Sends `date` to the network printer at `adresa` (a literal IP:port) over one TCP connection.
CommandResult tiparesteRaw(const std::string& adresa, const std::vector<std::uint8_t>& date);

// Writes `continut` into the file `nume` inside the existing folder `folder`, replacing any file
// of that name in one step (see writeFileAtomically).
CommandResult scrieFisier(const std::string& folder, const std::string& nume,
                          const std::string& continut);

// Answers true when a regular file `nume` is in the existing folder `folder`, false when not; the
// folder and the name are checked as scrieFisier checks them.
CommandResult existaFisier(const std::string& folder, const std::string& nume);

}  // namespace velmora::host
