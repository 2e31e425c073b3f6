#pragma once

#include <QThreadPool>
#include <memory>

#include "ui/shell/executor.h"

namespace velmora::ui {

// The application's executor. Each lane is a serial queue whose jobs run one at a time on the
// executor's thread pool (never on the GUI thread); each completion is posted to the GUI thread
// and runs there unless its lane has been destroyed meanwhile. Lanes must be created and destroyed
// on the GUI thread. Destroying the executor waits for the jobs already running.
class QtExecutor : public Executor {
  public:
    explicit QtExecutor(int fireMaxime = 8);
    ~QtExecutor() override;

    std::unique_ptr<Lane> newLane() override;

    // Waits until no job is running or queued (for tests and for shutting down).
    void asteaptaTot();

  private:
    class QtLane;
    QThreadPool pool_;
};

}  // namespace velmora::ui
