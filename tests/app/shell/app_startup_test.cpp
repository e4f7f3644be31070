#include <QCoroSignal>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "app/shell/app_startup.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace {

// Records every step the sequence runs, in order.
struct Recorder {
    QStringList calls;
    // Held in the order they were added; nothing calls them until a test does.
    QList<StartupSteps::Call> frameCallbacks;

    // The name is noted when the coroutine body runs, not when the step is made, so building the
    // table leaves calls empty.
    StartupSteps::Step step(const QString& name) {
        return [this, name]() -> QCoro::Task<void> {
            calls << name;
            co_return;
        };
    }
    // Notes its name before it throws, so a failed step still shows up in calls at its place.
    StartupSteps::Step failing(const QString& name) {
        return [this, name]() -> QCoro::Task<void> {
            calls << name;
            throw std::runtime_error("boom");
            // Never reached, but it makes the lambda a coroutine: the exception is kept in the
            // task and surfaces where the task is awaited, instead of leaving the plain call.
            co_return;
        };
    }
    StartupSteps::Call call(const QString& name) {
        return [this, name] { calls << name; };
    }
};

// A step that never finishes (an unreachable Firebase).
class Never : public QObject {
    Q_OBJECT
signals:
    // Emitted by the test alone, so whoever awaits it stays suspended until the test decides
    // otherwise.
    void done();
};

StartupSteps allSteps(Recorder& r) {
    StartupSteps s;
    s.initBinding = r.call(QStringLiteral("binding"));
    s.initWindowManager = r.step(QStringLiteral("windowManager"));
    s.initPdfEngine = r.step(QStringLiteral("pdf"));
    s.enableCryptography = r.step(QStringLiteral("crypto"));
    s.registerWalkthroughOverlay = r.call(QStringLiteral("walkthrough"));
    s.initSecondPdfEngine = r.step(QStringLiteral("pdf2"));
    s.hydrateDeviceTierRules = r.step(QStringLiteral("tierRules"));
    s.initDevicePerformance = r.step(QStringLiteral("devicePerformance"));
    s.loadTextScale = r.step(QStringLiteral("textScale"));
    s.initBoxStore = r.step(QStringLiteral("boxStore"));
    s.initSecureHive = r.step(QStringLiteral("secureHive"));
    s.initHiveBoxes = r.step(QStringLiteral("hiveBoxes"));
    s.bootstrapMcqSessions = r.step(QStringLiteral("mcqSessions"));
    s.createMcqSessionSync = r.call(QStringLiteral("mcqSync"));
    s.bootstrapPendingSubmissions = r.step(QStringLiteral("pendingSubmissions"));
    s.applyImageCacheLimits = r.call(QStringLiteral("imageCache"));
    s.attachMemoryManager = r.call(QStringLiteral("memory"));
    s.startFrameTelemetry = r.call(QStringLiteral("frameTelemetry"));
    s.installStaleCachePurge = r.call(QStringLiteral("purgeHook"));
    s.startOfflineQueueListener = r.call(QStringLiteral("queueListener"));
    s.initFirebase = r.step(QStringLiteral("firebase"));
    s.selectDatabaseFactory = r.call(QStringLiteral("dbFactory"));
    s.openAppDatabase = r.step(QStringLiteral("database"));
    s.restoreEphemeralTheme = r.step(QStringLiteral("ephemeralTheme"));
    s.loadTheme = r.step(QStringLiteral("theme"));
    s.hydrateDebugOverlay = r.step(QStringLiteral("debugOverlay"));
    s.initFirebaseService = r.step(QStringLiteral("firebaseService"));
    s.runRoot = r.call(QStringLiteral("runRoot"));
    s.addPostFrameCallback = [&r](StartupSteps::Call cb) { r.frameCallbacks << cb; };
    // One millisecond instead of the real pause, and 5 ms between diagnostic ticks, so the other
    // tests finish quickly.
    s.settleDelayMs = 1;
    s.diagnosticIntervalMs = 5;
    // The "bg:" prefix keeps these background entries apart from the sequence's own steps in
    // calls.
    for (const QString& name : {QStringLiteral("update"), QStringLiteral("tokens"), QStringLiteral("queue")})
        s.postFirstFrame << StartupSteps::Background{name, r.call(QStringLiteral("bg:") + name)};
    return s;
}

const QStringList kStageOne = {
    QStringLiteral("binding"),         QStringLiteral("windowManager"), QStringLiteral("pdf"),
    QStringLiteral("crypto"),          QStringLiteral("walkthrough"),   QStringLiteral("pdf2"),
    QStringLiteral("tierRules"),       QStringLiteral("devicePerformance"), QStringLiteral("textScale"),
    QStringLiteral("boxStore"),        QStringLiteral("secureHive"),    QStringLiteral("hiveBoxes"),
    QStringLiteral("mcqSessions"),     QStringLiteral("mcqSync"),       QStringLiteral("pendingSubmissions"),
    QStringLiteral("imageCache"),      QStringLiteral("memory"),        QStringLiteral("frameTelemetry"),
    QStringLiteral("purgeHook"),       QStringLiteral("queueListener")};
// "binding" and "windowManager" are in both lists because each stage runs them, through the same
// table entry. A full run thus records 20 + 10 = 30 names.
const QStringList kStageTwo = {
    QStringLiteral("binding"),  QStringLiteral("firebase"),       QStringLiteral("dbFactory"),
    QStringLiteral("windowManager"), QStringLiteral("database"), QStringLiteral("ephemeralTheme"),
    QStringLiteral("theme"),    QStringLiteral("debugOverlay"),   QStringLiteral("firebaseService"),
    QStringLiteral("runRoot")};

// Polls every 5 ms through qWait, which keeps the event loop turning so that timers and suspended
// coroutines can move on.
bool waitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(5);
    // Asked once more, so a condition that came true during the last wait still counts after the
    // time limit.
    return done();
}

}  // namespace

class AppStartupTest : public QObject {
    Q_OBJECT
private slots:
    // Stage 1 pauses 200 ms after the guided-tour overlay is registered and before the second
    // PDF engine starts; nothing of the storage layer runs during the pause.
    void pausesBeforeTheSecondPdfEngine() {
        QCOMPARE(AppStartup::kSettleDelayMs, 200);
        Recorder r;
        StartupSteps steps = allSteps(r);
        steps.settleDelayMs = AppStartup::kSettleDelayMs;
        QElapsedTimer clock;
        // -1 means "not run yet"; 0 would not do, as it is a valid reading of the clock.
        qint64 registered = -1, secondEngine = -1;
        steps.registerWalkthroughOverlay = [&] {
            r.calls << QStringLiteral("walkthrough");
            registered = clock.elapsed();
        };
        steps.initSecondPdfEngine = [&]() -> QCoro::Task<void> {
            r.calls << QStringLiteral("pdf2");
            secondEngine = clock.elapsed();
            co_return;
        };
        clock.start();
        testing_support::awaitTask(AppStartup::main(steps));
        QVERIFY(waitFor([&] { return secondEngine >= 0; }));
        // The bound leaves 10 ms for a timer that fires a little early: a gap of 190 ms passes,
        // 189 fails.
        QVERIFY2(secondEngine - registered >= 190, qPrintable(QString::number(secondEngine - registered)));
        QCOMPARE(r.calls.indexOf(QStringLiteral("pdf2")), r.calls.indexOf(QStringLiteral("walkthrough")) + 1);
        // The replaced steps write to locals of this test by reference, so it stays until the last
        // step has run.
        QVERIFY(waitFor([&] { return r.calls.contains(QStringLiteral("runRoot")); }));
    }

    void runsBothStagesInOrder() {
        Recorder r;
        testing_support::awaitTask(AppStartup::main(allSteps(r)));
        QVERIFY(waitFor([&] { return r.calls.contains(QStringLiteral("runRoot")); }));
        QCOMPARE(r.calls, kStageOne + kStageTwo);
        // Two post-frame callbacks: the diagnostic line, then the bootstrap.
        QCOMPARE(r.frameCallbacks.size(), 2);
        // Reaching runRoot must not start the background work; that waits for the frame callbacks.
        QVERIFY(!r.calls.contains(QStringLiteral("bg:update")));
        for (const auto& cb : r.frameCallbacks) cb();
        // Looks at the tail only: with 30 names before the callbacks and three added by them, this
        // is mid(30).
        QCOMPARE(r.calls.mid(r.calls.size() - 3),
                 (QStringList{QStringLiteral("bg:update"), QStringLiteral("bg:tokens"), QStringLiteral("bg:queue")}));
    }

    // The expected list is the same as for a clean run, since a failing step records itself first.
    // The window manager step is in both stages, so it fails twice in this run.
    void failingStepsDoNotStopStartUp() {
        Recorder r;
        StartupSteps s = allSteps(r);
        s.initWindowManager = r.failing(QStringLiteral("windowManager"));
        s.initPdfEngine = r.failing(QStringLiteral("pdf"));
        s.initBoxStore = r.failing(QStringLiteral("boxStore"));
        s.initFirebase = r.failing(QStringLiteral("firebase"));
        s.openAppDatabase = r.failing(QStringLiteral("database"));
        testing_support::awaitTask(AppStartup::main(s));
        QVERIFY(waitFor([&] { return r.calls.contains(QStringLiteral("runRoot")); }));
        QCOMPARE(r.calls, kStageOne + kStageTwo);
    }

    void firebaseTimeOutStillRunsTheRoot() {
        Recorder r;
        StartupSteps s = allSteps(r);
        s.firebaseTimeoutMs = 150;
        auto never = std::make_shared<Never>();
        bool finishedLate = false;
        s.initFirebaseService = [never, &finishedLate]() -> QCoro::Task<void> {
            co_await qCoro(never.get(), &Never::done);
            finishedLate = true;
        };
        QElapsedTimer clock;
        clock.start();
        // Has to be set before the call. QtTest fails the test if no matching message arrives, so
        // this also checks that the time-out is logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("FirebaseService.initialize\\(\\) failed/timed out: .*proceeding")));
        testing_support::awaitTask(AppStartup::initializeApp(s));
        // Checked without a further wait: the task of initializeApp may end only after the root
        // has run.
        QVERIFY(r.calls.contains(QStringLiteral("runRoot")));
        // Shows that the step was really waited for, with 10 ms of slack on the 150 ms limit; the
        // upper bound shows that the wait ended.
        QVERIFY(clock.elapsed() >= 140);
        QVERIFY(clock.elapsed() < 3000);
        // The timed-out start is not cancelled: it may still finish in the background.
        emit never->done();
        // Also keeps finishedLate alive until the resumed coroutine has written to it.
        QVERIFY(waitFor([&] { return finishedLate; }));
    }

    void firebaseFailureIsLoggedAndTheRootRuns() {
        Recorder r;
        StartupSteps s = allSteps(r);
        s.initFirebaseService = r.failing(QStringLiteral("firebaseService"));
        // "boom" is the text thrown by Recorder::failing, so the log line has to carry the
        // exception's own message.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("failed/timed out: boom")));
        testing_support::awaitTask(AppStartup::initializeApp(s));
        QCOMPARE(r.calls.last(), QStringLiteral("runRoot"));
    }

    void diagnosticTimerTicksExactlyFiveTimes() {
        Recorder r;
        StartupSteps s = allSteps(r);
        int ticks = 0;
        // Installing nullptr returns the handler in use, which is kept so that it can be put back.
        QtMessageHandler previous = qInstallMessageHandler(nullptr);
        // A message handler is a plain function pointer, so the lambda can't capture ticks; it
        // reaches the count through this static pointer instead.
        static int* counter = nullptr;
        counter = &ticks;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
            if (msg.contains(QLatin1String("tick="))) ++*counter;
        });
        testing_support::awaitTask(AppStartup::main(s));
        // Five ticks at 5 ms need about 25 ms; the rest of the wait gives a sixth one time to show
        // itself. The stored frame callbacks are not called, so the ticks must come without them.
        QTest::qWait(200);
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave a handler that points at a dead local.
        qInstallMessageHandler(previous);
        QCOMPARE(ticks, 5);
    }

    void tickLineNamesNullWithoutAView() {
        QCOMPARE(AppStartup::tickLine(3, nullptr),
                 QStringLiteral("[BLACK-SCREEN-DIAG] tick=3 view.physicalSize=null devicePixelRatio=null"));
        QWidget view;
        view.resize(200, 100);
        QVERIFY(AppStartup::tickLine(1, &view).contains(QStringLiteral("view.physicalSize=Size(")));
    }

    void backgroundEntryThatThrowsDoesNotStopTheOthers() {
        Recorder r;
        StartupSteps s;
        // One entry of each kind: two that work, one with an empty call and one that throws. "b"
        // comes last, so it is recorded only if both odd entries before it were passed over.
        s.postFirstFrame = {StartupSteps::Background{QStringLiteral("a"), r.call(QStringLiteral("a"))},
                            StartupSteps::Background{QStringLiteral("not built yet"), {}},
                            StartupSteps::Background{QStringLiteral("bad"), [] { throw std::runtime_error("x"); }},
                            StartupSteps::Background{QStringLiteral("b"), r.call(QStringLiteral("b"))}};
        QTest::ignoreMessage(QtWarningMsg, "bad failed to start: x");
        AppStartup::postFirstFrameBootstrap(s);
        QCOMPARE(r.calls, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    }
};

REGISTER_TEST(AppStartupTest);
#include "app_startup_test.moc"
