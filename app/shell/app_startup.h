#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>

#include "app/core/startup_steps.h"

class QWidget;

class APP_EXPORT AppStartup {
public:
    // The pause of stage 1 after the window facilities, before the second PDF engine.
    static constexpr int kSettleDelayMs = 200;

    // Stage 1; completes once `initializeApp` has been started.
    static QCoro::Task<void> main(StartupSteps steps);
    // Stage 2; completes after the root has been handed to the engine.
    static QCoro::Task<void> initializeApp(StartupSteps steps);
    // Stage 3; starts each background entry once, in order.
    static void postFirstFrameBootstrap(const StartupSteps& steps);

    // Awaits `step` for at most `timeoutMs`; false (with `error` set) on failure or time-out.
    // A timed-out step is not cancelled: it finishes in the background.
    static QCoro::Task<bool> awaitWithTimeout(StartupSteps::Step step, int timeoutMs, QString* error);
    // The diagnostic tick line for the given view (null: no view).
    static QString tickLine(int tick, const QWidget* view);
};
