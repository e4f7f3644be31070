/*
 * Runs start-up in three linked stages made of the optional callbacks in StartupSteps. The first
 * awaits its steps one after another, queues the third as a post-frame callback and starts the
 * second without awaiting it; the second ends by running the root. Exceptions from awaited steps
 * are swallowed or logged here, so a failed step does not keep the root from running. One step
 * also has a time limit, for which StepRace carries the result between the running step and its
 * waiter.
 */
#include "app/shell/app_startup.h"
#include "app/core/signal_wait.h"

#include <QPointer>
#include <QTimer>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "app/shell/post_frame_callbacks.h"
#include "app/shell/shell_log.h"

namespace {

// Without noquote, QDebug would put the text in quotation marks and escape it.
void diag(const QString& line) { qCDebug(lcShell).noquote() << QStringLiteral("[BLACK-SCREEN-DIAG] ") + line; }

// Runs one awaited step; `mode` says what happens to an error.
enum class OnError { propagate, swallow, log };

// `step` and `what` are references held across the suspension, so the caller must await at once
// and keep both alive. The callers here do so with `steps` in their own coroutine frame.
QCoro::Task<void> runStep(const StartupSteps::Step& step, const char* what, OnError mode) {
    if (!step) co_return;
    try {
        // The call stands inside the try as well, so a step that throws before it returns a task
        // is treated like one that fails later.
        auto task = step();
        co_await std::move(task);
    } catch (const std::exception& e) {
        if (mode == OnError::propagate) throw;
        if (mode == OnError::log) qCDebug(lcShell).noquote() << QStringLiteral("%1 failed: %2").arg(QLatin1String(what), QString::fromUtf8(e.what()));
    } catch (...) {
        if (mode == OnError::propagate) throw;
        if (mode == OnError::log) qCDebug(lcShell).noquote() << QStringLiteral("%1 failed").arg(QLatin1String(what));
    }
}

// An unset callback is skipped. There is no catch here, unlike in runStep, so an exception passes
// on to the calling stage and ends it.
void call(const StartupSteps::Call& fn) {
    if (fn) fn();
}

// Suspends only the coroutine; the event loop keeps running and is needed for the timer to fire.
// The timer lives in the coroutine frame and so outlasts the suspension.
QCoro::Task<void> sleep(int ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the pause early
    timer.start(ms);
    // The timer's own awaiter, not its timeout signal: a signal awaiter's queued call binds the
    // signal's private tag argument, which that call leaves null (undefined behaviour).
    co_await timer;
}

// Carries a step's completion to whoever still waits for it.
class StepRace : public QObject {
    Q_OBJECT
public:
    // Lets a waiter see a step that finished before anyone was listening for the signal.
    bool done = false;
    // Empty means success.
    QString error;
    // The fields are set before the signal, because a waiter resumed by it reads them.
    void finish(const QString& err) {
        done = true;
        error = err;
        emit finished();
    }
signals:
    void finished();
};

// Both parameters are taken by value: after a time-out the waiter is gone, and this frame alone
// then keeps the callable and the race alive until the step ends.
QCoro::Task<void> runDetached(StartupSteps::Step step, std::shared_ptr<StepRace> race) {
    QString error;
    try {
        auto task = step();
        co_await std::move(task);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        // An exception with an empty message would otherwise be taken for success.
        if (error.isEmpty()) error = QStringLiteral("error");
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    race->finish(error);
}

// The timer has no parent and removes itself at the fifth tick. The count is shared through a
// pointer because the lambda's own captures are const.
void startDiagnosticTimer(const StartupSteps& steps) {
    auto* timer = new QTimer;
    timer->setInterval(steps.diagnosticIntervalMs);
    auto ticks = std::make_shared<int>(0);
    auto view = steps.view;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, view] {
        ++*ticks;
        qCDebug(lcShell).noquote() << AppStartup::tickLine(*ticks, view ? view() : nullptr);
        if (*ticks >= 5) {
            timer->stop();
            // Deletion is deferred because this lambda runs inside the timer's own signal.
            timer->deleteLater();
        }
    });
    timer->start();
}

}  // namespace

// Logical size times the ratio gives physical pixels: a view of 800 by 600 at ratio 1.5 reads
// Size(1200.0, 900.0). With no view, both values read "null".
QString AppStartup::tickLine(int tick, const QWidget* view) {
    QString size = QStringLiteral("null");
    QString ratio = QStringLiteral("null");
    if (view) {
        const double dpr = view->devicePixelRatioF();
        size = QStringLiteral("Size(%1, %2)").arg(view->width() * dpr, 0, 'f', 1).arg(view->height() * dpr, 0, 'f', 1);
        ratio = QString::number(dpr, 'f', 1);
    }
    return QStringLiteral("[BLACK-SCREEN-DIAG] tick=%1 view.physicalSize=%2 devicePixelRatio=%3").arg(tick).arg(size, ratio);
}

QCoro::Task<bool> AppStartup::awaitWithTimeout(StartupSteps::Step step, int timeoutMs, QString* error) {
    auto race = std::make_shared<StepRace>();
    // A QCoro task starts at once and goes on when its handle is dropped. A step that never
    // suspends has therefore finished, and sent its signal, before the next check; waiting for
    // that signal would last the whole time-out. An unset step counts as success.
    if (step) runDetached(step, race);
    else race->done = true;
    if (!race->done) {
        SignalWait signalled(race.get(), &StepRace::finished, std::chrono::milliseconds(timeoutMs));
        co_await signalled;
        // The flag decides, not the way the wait ended, so a step that finishes just at the limit
        // still counts as finished.
        if (!race->done) {
            if (error) *error = QStringLiteral("TimeoutException after %1 ms: Future not completed").arg(timeoutMs);
            co_return false;
        }
    }
    if (!race->error.isEmpty()) {
        if (error) *error = race->error;
        co_return false;
    }
    co_return true;
}

// `steps` is taken by value so that it stays alive in the coroutine frame across the awaits.
QCoro::Task<void> AppStartup::main(StartupSteps steps) {
    call(steps.initBinding);
    diag(QStringLiteral("main() entered; UI binding initialised"));
    const std::function<void(StartupSteps::Call)> addFn =
        steps.addPostFrameCallback ? steps.addPostFrameCallback : std::function<void(StartupSteps::Call)>(&PostFrameCallbacks::add);
    addFn([] { diag(QStringLiteral("first frame painted")); });
    startDiagnosticTimer(steps);

    co_await runStep(steps.initWindowManager, "windowManager.ensureInitialized", OnError::swallow);
    co_await runStep(steps.initPdfEngine, "PDF engine initialisation", OnError::log);
    co_await runStep(steps.enableCryptography, "cryptography provider", OnError::log);
    call(steps.registerWalkthroughOverlay);
    // Zero or a negative delay skips the pause.
    if (steps.settleDelayMs > 0) co_await sleep(steps.settleDelayMs);
    co_await runStep(steps.initSecondPdfEngine, "second PDF engine initialisation", OnError::log);
    co_await runStep(steps.hydrateDeviceTierRules, "DeviceTierRulesService.hydrateFromCache", OnError::log);
    co_await runStep(steps.initDevicePerformance, "DevicePerformance.initialize", OnError::log);
    co_await runStep(steps.loadTextScale, "AppTextScalePref.load", OnError::log);
    // The box store has no guard of its own; a failure is logged and start-up goes on to the
    // root, so the window never stays black.
    co_await runStep(steps.initBoxStore, "box store initialisation", OnError::log);
    co_await runStep(steps.initSecureHive, "SecureHive.init", OnError::log);
    co_await runStep(steps.initHiveBoxes, "HiveBoxes.init", OnError::log);
    co_await runStep(steps.bootstrapMcqSessions, "McqSessionPersistence.bootstrap", OnError::log);
    call(steps.createMcqSessionSync);
    co_await runStep(steps.bootstrapPendingSubmissions, "PendingSubmissionQueue.bootstrap", OnError::log);
    call(steps.applyImageCacheLimits);
    call(steps.attachMemoryManager);
    call(steps.startFrameTelemetry);
    call(steps.installStaleCachePurge);
    call(steps.startOfflineQueueListener);

    // The callback needs its own copy, as `steps` is moved away below. It is queued before the
    // second stage starts, since that stage can reach the root without suspending if its steps do
    // not suspend.
    const StartupSteps forBootstrap = steps;
    addFn([forBootstrap] { AppStartup::postFirstFrameBootstrap(forBootstrap); });
    // The task is deliberately not awaited: the second stage runs on by itself, and this one
    // completes at its first suspension.
    initializeApp(std::move(steps));
}

QCoro::Task<void> AppStartup::initializeApp(StartupSteps steps) {
    // This callback and initWindowManager have already been called when the first stage led here,
    // so both must bear a second call.
    call(steps.initBinding);
    // Firebase core has no guard of its own; like the service below, a failure is logged and
    // the root still runs.
    co_await runStep(steps.initFirebase, "Firebase.initializeApp", OnError::log);
    call(steps.selectDatabaseFactory);
    co_await runStep(steps.initWindowManager, "windowManager.ensureInitialized", OnError::swallow);
    co_await runStep(steps.openAppDatabase, "[DB] DbHelper.initDatabase", OnError::log);
    co_await runStep(steps.restoreEphemeralTheme, "ThemePickerSheet.restoreEphemeralIfNeeded", OnError::log);
    co_await runStep(steps.loadTheme, "ThemeManager.loadTheme", OnError::log);
    co_await runStep(steps.hydrateDebugOverlay, "DebugOverlayController.hydrate", OnError::log);

    diag(QStringLiteral("FirebaseService.initialize() starting..."));
    QString error;
    // `error` is written only by awaitWithTimeout before it completes. A step that finishes after
    // the limit touches just the shared race, not this frame.
    auto bounded = awaitWithTimeout(steps.initFirebaseService, steps.firebaseTimeoutMs, &error);
    const bool ok = co_await std::move(bounded);
    if (ok) {
        diag(QStringLiteral("FirebaseService.initialize() returned."));
    } else {
        diag(QStringLiteral("FirebaseService.initialize() failed/timed out: ") + error +
             QStringLiteral(" — proceeding to runApp anyway."));
    }

    diag(QStringLiteral("calling runApp(MyApp)"));
    call(steps.runRoot);
    diag(QStringLiteral("runApp returned; a frame should paint soon"));
}

void AppStartup::postFirstFrameBootstrap(const StartupSteps& steps) {
    for (const StartupSteps::Background& entry : steps.postFirstFrame) {
        if (!entry.start) continue;  // a service that is not part of this build yet
        // Each entry has its own try, so a std::exception from one does not stop those after it.
        // Only what `start` throws directly is caught, not a failure in work it leaves running.
        try {
            entry.start();
        } catch (const std::exception& e) {
            qCWarning(lcShell).noquote() << QStringLiteral("%1 failed to start: %2").arg(entry.name, QString::fromUtf8(e.what()));
        }
    }
}

#include "app_startup.moc"
