#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>
#include <memory>

// A repeating timer on the app clock (so tests move it with a VirtualClock). Each firing is due
// one interval after the previous due time; stopping (or destroying the ticker) cancels the
// next firing.
class APP_EXPORT ClockTicker {
public:
    ClockTicker() = default;
    ~ClockTicker() { stop(); }
    ClockTicker(const ClockTicker&) = delete;
    ClockTicker& operator=(const ClockTicker&) = delete;

    void start(qint64 intervalMs, std::function<void()> onTick);
    void stop() { context_.reset(); }
    bool isActive() const { return context_ != nullptr; }
    qint64 intervalMs() const { return intervalMs_; }

private:
    void schedule(QObject* context);
    std::unique_ptr<QObject> context_;
    qint64 intervalMs_ = 0;
    std::function<void()> onTick_;
};
