#pragma once

#include <functional>
#include <memory>

#include "ui/shell/executor.h"

namespace velmora {

// Whether the tables screen offers the drawer: only while the restaurant keeps its drawers in
// sessions, and to whoever may open or close one. The setting is read off the GUI thread; until
// it answers (or when it cannot be read) nothing is offered, so the screen stays as it was
// without sessions.
class AccesCasa {
  public:
    explicit AccesCasa(Executor& executor);
    ~AccesCasa();
    AccesCasa(const AccesCasa&) = delete;
    AccesCasa& operator=(const AccesCasa&) = delete;

    void setLaSchimbare(std::function<void()> laSchimbare) {
        laSchimbare_ = std::move(laSchimbare);
    }

    // Reads the setting again.
    void incarca();
    bool sesiuniPornite() const { return pornite_; }
    // The person logged in may open or close the drawer: read on every call, as people change.
    bool vizibil() const;

  private:
    std::function<void()> laSchimbare_;
    bool pornite_ = false;
    std::unique_ptr<Lane> lane_;
};

}  // namespace velmora
