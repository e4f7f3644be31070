#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>
#include <memory>

// A repeating timer on the app clock (so tests move it with a VirtualClock). Each firing is
// scheduled one interval after the previous one; stopping (or destroying the ticker) cancels the
// next firing.
class APP_EXPORT ClockTicker {
public:
    ClockTicker() = default;
    ~ClockTicker() { stop(); }
    ClockTicker(const ClockTicker&) = delete;
    ClockTicker& operator=(const ClockTicker&) = delete;

    void start(qint64 intervalMs, std::function<void()> onTick);
    // Ticks on the one beat every ticker of `intervalMs` started this way shares, so clocks that
    // run side by side (an exam's countdown and its attempt's clock) wake the program once per
    // interval instead of once each. The first tick comes at the beat's next firing, within one
    // interval of the start; a ticker whose ticks read the time afresh loses nothing by it.
    void startOnBeat(qint64 intervalMs, std::function<void()> onTick);
    void stop();
    bool isActive() const { return context_ != nullptr; }
    qint64 intervalMs() const { return intervalMs_; }

private:
    void schedule(QObject* context);
    std::unique_ptr<QObject> context_;
    qint64 intervalMs_ = 0;
    bool onBeat_ = false;
    std::function<void()> onTick_;
};
