#include "app/modules/attempt_engine/store/clock_ticker.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "app/helpers/clock.h"

namespace {

// One shared beat of an interval: a plain ticker that calls every ticker that joined it. It
// starts with its first listener and ends with its last, so no beat outlives its tickers (a test
// that swaps the clock source starts afresh).
class ClockBeat {
public:
    static void join(qint64 intervalMs, QObject* context, std::function<void()> onTick) {
        ClockBeat*& beat = beats()[intervalMs];
        if (!beat) {
            beat = new ClockBeat;
            ClockBeat* self = beat;
            beat->ticker_.start(intervalMs, [self] { self->fire(); });
        }
        beat->listeners_.push_back({context, std::move(onTick)});
    }
    static void leave(qint64 intervalMs, QObject* context) {
        auto it = beats().find(intervalMs);
        if (it == beats().end()) return;
        ClockBeat* beat = *it;
        auto& list = beat->listeners_;
        list.erase(std::remove_if(list.begin(), list.end(), [context](const Listener& l) { return l.context == context; }), list.end());
        if (!list.empty()) return;
        beats().erase(it);
        beat->ticker_.stop();
        if (beat->firing_) beat->ended_ = true;  // deleted once its firing returns
        else delete beat;
    }

private:
    struct Listener {
        QObject* context;
        std::function<void()> onTick;
    };
    static QHash<qint64, ClockBeat*>& beats() {
        static QHash<qint64, ClockBeat*> all;
        return all;
    }
    // Every listener present when the beat fires ticks once; one that leaves (or restarts, which
    // joins it anew) during the firing is skipped.
    void fire() {
        firing_ = true;
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now) {
            if (ended_) break;
            const bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.context == l.context; });
            if (still) l.onTick();
        }
        firing_ = false;
        if (ended_) delete this;
    }
    ClockTicker ticker_;
    std::vector<Listener> listeners_;
    bool firing_ = false;
    bool ended_ = false;
};

}  // namespace

void ClockTicker::start(qint64 intervalMs, std::function<void()> onTick) {
    stop();
    intervalMs_ = intervalMs;
    onTick_ = std::move(onTick);
    context_ = std::make_unique<QObject>();
    schedule(context_.get());
}

void ClockTicker::startOnBeat(qint64 intervalMs, std::function<void()> onTick) {
    stop();
    intervalMs_ = intervalMs;
    onTick_ = std::move(onTick);
    context_ = std::make_unique<QObject>();
    onBeat_ = true;
    ClockBeat::join(intervalMs, context_.get(), [this] {
        // Copied: the tick may restart this ticker, which replaces the function running.
        const auto tick = onTick_;
        tick();
    });
}

void ClockTicker::stop() {
    if (onBeat_ && context_) ClockBeat::leave(intervalMs_, context_.get());
    onBeat_ = false;
    context_.reset();
}

void ClockTicker::schedule(QObject* context) {
    Clock::singleShot(intervalMs_, context, [this, guard = QPointer<QObject>(context)] {
        if (!guard) return;
        // Rescheduled first, so a tick that stops or restarts the ticker wins.
        schedule(guard.data());
        const auto tick = onTick_;
        tick();
    });
}
