#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Someone else's consent, by their PIN, to one action the person at the terminal may not do.
// It is good for a single use: the operation it is given to consumes it, and a copy cannot be
// made, so a manager's PIN never authorises the waiter's next void.
class Aprobare {
  public:
    Aprobare(Aprobare&& alta) noexcept;
    Aprobare& operator=(Aprobare&& alta) noexcept;
    Aprobare(const Aprobare&) = delete;
    Aprobare& operator=(const Aprobare&) = delete;

    std::int64_t aprobatorId() const { return aprobatorId_; }
    const std::string& actiune() const { return actiune_; }

    // Uses it for `actiune` and answers the approver's id; throws HostError with
    // kAprobareFolosita when it was used already and kAprobareNecesara when it was given for
    // another action.
    std::int64_t consuma(std::string_view actiune);

  private:
    friend Aprobare aproba(std::int64_t, std::string_view, std::string_view);
    Aprobare(std::int64_t aprobatorId, std::string actiune);

    std::int64_t aprobatorId_ = 0;
    std::string actiune_;
    bool folosita_ = false;
};

// Checks the approver's PIN (verificaPin: wrong PINs count towards their lock) and that their
// role has `actiune`; throws HostError otherwise (mesajFaraDrept for a role without it).
Aprobare aproba(std::int64_t aprobatorId, std::string_view pin, std::string_view actiune);

}  // namespace velmora
