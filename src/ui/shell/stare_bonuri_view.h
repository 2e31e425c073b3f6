#pragma once

#include <QObject>
#include <memory>

#include "ui/shell/executor.h"

class QTimer;

namespace velmora::ui {

// What every top bar shows of the kitchen tickets that wait for a person (failed, unconfirmed,
// late), and the way its indicator opens the tickets panel: one object for the whole window.
// Once started it counts them again every few seconds (other terminals' tickets) and whenever
// this terminal's print worker changes one.
class StareBonuriView : public QObject {
    Q_OBJECT

  public:
    static StareBonuriView& instanta();

    int probleme() const { return probleme_; }
    // Counts on a lane of `executor` from now on; stopped by opreste() (before the executor goes).
    void porneste(Executor& executor);
    void opreste();
    // Called from any thread: a ticket changed state here.
    void anuntaSchimbare();
    // Counts again now.
    void numara();

  signals:
    // probleme() changed.
    void schimbata();
    // A ticket changed state: open screens read theirs again.
    void bonuriSchimbate();
    // A bar's indicator was tapped.
    void deschidePanoul();

  private:
    int probleme_ = 0;
    std::unique_ptr<Lane> lane_;
    QTimer* ceas_ = nullptr;
    bool numarPeDrum_ = false;
};

}  // namespace velmora::ui
