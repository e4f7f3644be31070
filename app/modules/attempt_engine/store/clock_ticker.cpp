#include "app/modules/attempt_engine/store/clock_ticker.h"

#include <QPointer>

#include "app/helpers/clock.h"

void ClockTicker::start(qint64 intervalMs, std::function<void()> onTick) {
    stop();
    intervalMs_ = intervalMs;
    onTick_ = std::move(onTick);
    context_ = std::make_unique<QObject>();
    schedule(context_.get());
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
