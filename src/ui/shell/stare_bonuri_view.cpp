/*
 * Counts the problem tickets on an executor lane, at start, on timer ticks and after a reported
 * change, and signals when the number differs from the last.
 */
#include "ui/shell/stare_bonuri_view.h"

#include <QTimer>

#include "domain/bucatarie/actiuni_bon.h"

namespace velmora::ui {

namespace {

constexpr int kNumaraLaMs = 3000;

}  // namespace

StareBonuriView& StareBonuriView::instanta() {
    static StareBonuriView stare;
    return stare;
}

void StareBonuriView::porneste(Executor& executor) {
    lane_ = executor.newLane();
    ceas_ = new QTimer(this);
    connect(ceas_, &QTimer::timeout, this, [this] { numara(); });
    ceas_->start(kNumaraLaMs);
    numara();
}

void StareBonuriView::opreste() {
    delete ceas_;
    ceas_ = nullptr;
    lane_.reset();
    // Left true, the flag would make every count after a restart return at once.
    numarPeDrum_ = false;
}

void StareBonuriView::anuntaSchimbare() {
    // Queued, so the signal and the count run on this object's thread, whichever thread calls.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit bonuriSchimbate();
            numara();
        },
        Qt::QueuedConnection);
}

void StareBonuriView::numara() {
    // A request made during a running count is dropped; a later tick catches up.
    if (!lane_ || numarPeDrum_) {
        return;
    }
    numarPeDrum_ = true;
    runOn<std::int64_t>(
        *lane_, [] { return numarBonuriCuProbleme(); },
        [this](Outcome<std::int64_t> numar) {
            // Cleared on failure too, so the next tick tries again.
            numarPeDrum_ = false;
            // A database away for a moment leaves the last count shown.
            if (numar.ok() && static_cast<int>(*numar.value) != probleme_) {
                probleme_ = static_cast<int>(*numar.value);
                emit schimbata();
            }
        });
}

}  // namespace velmora::ui
