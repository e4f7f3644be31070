/*
 * Checks when SwipeNavigationWrapper asks for the next or previous question, by drag, key or
 * countdown. SwipeFixture puts the wrapper on a shown window, installs a virtual clock and counts
 * both callbacks. The tests then move that clock by hand and read remainingSeconds(), where an
 * empty optional means that no countdown runs. Because time moves only when a test advances it,
 * delays of many seconds cost no real waiting.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/review_queue/store/reading_prefs.h"
#include "app/modules/review_queue/view/swipe_navigation_wrapper.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

// A wrapper on a window over a plain content, counting the moves it asks for, on a virtual clock.
struct SwipeFixture {
    // Declared first so that it is destroyed after the window and the preferences.
    VirtualClock clock;
    testing_support::TempStorage storage;
    ReadingPrefs prefs;
    QWidget window;
    SwipeNavigationWrapper* wrapper = nullptr;
    QWidget* content = nullptr;
    int nexts = 0, previouses = 0;

    // The clock source and the preferences are set before the wrapper exists, so its first
    // countdown already runs on virtual time with the delay given here. The navigation callbacks
    // capture this fixture, which must therefore stay where it was built.
    SwipeFixture(bool autoAdvance, int seconds, bool revealed, bool canPrevious = true, bool canNext = true) {
        Clock::setSource(&clock);
        prefs.load();
        prefs.setAutoAdvance(autoAdvance);
        prefs.setAutoAdvanceSeconds(seconds);
        content = new QWidget;
        content->setMinimumSize(400, 300);
        review_queue::SwipeNavigation nav{[this] { ++previouses; }, [this] { ++nexts; }, revealed, canPrevious, canNext};
        wrapper = new SwipeNavigationWrapper(content, nav, &prefs, &window);
        window.resize(500, 400);
        wrapper->resize(500, 400);
        window.show();
        QCoreApplication::processEvents();
    }
    // The destructor body runs before the members go, so the global clock source stops pointing at
    // this clock while it is still alive.
    ~SwipeFixture() { Clock::setSource(nullptr); }
    // Moves in steps of one second instead of one jump, so what falls due in one second is handled
    // before the next begins.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) clock.advance(1000);
    }
};

}  // namespace

// Fling navigation and the auto-advance countdown on the app clock.
class SwipeNavigationTest : public QObject {
    Q_OBJECT

private slots:
    // With a delay of 3 the remaining time reads 3, 2, 1, and the move comes with the third
    // second. The countdown is then empty, and five more seconds must not cause a second move.
    void countsDownThenMovesOnce() {
        SwipeFixture f(true, 3, true);
        QCOMPARE(f.wrapper->remainingSeconds(), std::optional<int>(3));
        f.seconds(1);
        QCOMPARE(f.wrapper->remainingSeconds(), std::optional<int>(2));
        f.seconds(1);
        QCOMPARE(f.wrapper->remainingSeconds(), std::optional<int>(1));
        QCOMPARE(f.nexts, 0);
        f.seconds(1);
        QCOMPARE(f.nexts, 1);
        QVERIFY(!f.wrapper->remainingSeconds());
        f.seconds(5);
        QCOMPARE(f.nexts, 1);
    }

    // Each row takes away one of the three conditions for a countdown and leaves the other two in
    // place.
    void noCountdownWhenOffHiddenOrLast_data() {
        QTest::addColumn<bool>("autoAdvance");
        QTest::addColumn<bool>("revealed");
        QTest::addColumn<bool>("canNext");
        QTest::newRow("auto-advance off") << false << true << true;
        QTest::newRow("answer not revealed") << true << false << true;
        QTest::newRow("last question") << true << true << false;
    }
    void noCountdownWhenOffHiddenOrLast() {
        QFETCH(bool, autoAdvance);
        QFETCH(bool, revealed);
        QFETCH(bool, canNext);
        SwipeFixture f(autoAdvance, 3, revealed, true, canNext);
        QVERIFY(!f.wrapper->remainingSeconds());
        // Ten seconds is well past the 3 s delay, so a hidden countdown would show up as a move.
        f.seconds(10);
        QCOMPARE(f.nexts, 0);
    }

    // A tap on the content, a drag of any speed and leaving the screen each stop the countdown
    // for good.
    void cancelledByTapDragOrClose_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("tap on the content") << 0;
        QTest::newRow("slow drag") << 1;
        QTest::newRow("tap on the bar") << 2;
        QTest::newRow("screen closed") << 3;
    }
    void cancelledByTapDragOrClose() {
        QFETCH(int, how);
        SwipeFixture f(true, 8, true);
        f.seconds(2);
        // Two of the eight seconds are gone, which proves that a countdown was running before the
        // action that has to stop it.
        QCOMPARE(f.wrapper->remainingSeconds(), std::optional<int>(6));
        if (how == 0) QTest::mouseClick(f.content, Qt::LeftButton, {}, QPoint(100, 100));
        // A speed of 120 is under the fling limit, so this drag moves to no question and yet ends
        // the countdown.
        if (how == 1) f.wrapper->dragEnded(120);
        if (how == 2) QTest::mouseClick(f.wrapper->findChild<QWidget*>(QStringLiteral("autoAdvanceBar")), Qt::LeftButton);
        if (how == 3) f.window.hide();
        QVERIFY(!f.wrapper->remainingSeconds());
        f.seconds(20);
        QCOMPARE(f.nexts, 0);
        QCOMPARE(f.previouses, 0);
    }

    // A negative speed is a drag to the left and asks for the next question. The limit is strict:
    // 301 moves and exactly 300 does not. A fast drag towards a side without a question does
    // nothing.
    void flingThreshold_data() {
        QTest::addColumn<double>("velocity");
        QTest::addColumn<bool>("canPrevious");
        QTest::addColumn<bool>("canNext");
        QTest::addColumn<int>("nexts");
        QTest::addColumn<int>("previouses");
        QTest::newRow("left, fast") << -301.0 << true << true << 1 << 0;
        QTest::newRow("left, exactly 300") << -300.0 << true << true << 0 << 0;
        QTest::newRow("right, fast") << 301.0 << true << true << 0 << 1;
        QTest::newRow("right, exactly 300") << 300.0 << true << true << 0 << 0;
        QTest::newRow("left on the last question") << -900.0 << true << false << 0 << 0;
        QTest::newRow("right on the first question") << 900.0 << false << true << 0 << 0;
    }
    void flingThreshold() {
        QFETCH(double, velocity);
        QFETCH(bool, canPrevious);
        QFETCH(bool, canNext);
        QFETCH(int, nexts);
        QFETCH(int, previouses);
        SwipeFixture f(false, 8, true, canPrevious, canNext);
        f.wrapper->dragEnded(velocity);
        QCOMPARE(f.nexts, nexts);
        QCOMPARE(f.previouses, previouses);
    }

    // A mouse drag across the content is judged by its speed on the app clock.
    void mouseDragFlings() {
        // The answer is not revealed here, so the case also shows that flings work before the
        // reveal.
        SwipeFixture f(false, 8, false);
        QTest::mousePress(f.content, Qt::LeftButton, {}, QPoint(300, 150));
        f.clock.advance(100);
        QTest::mouseRelease(f.content, Qt::LeftButton, {}, QPoint(200, 150));  // 100 px in 0.1 s to the left
        // 100 px in 0.1 s is 1000 px/s, above the limit of 300, while the second drag makes only
        // 200 px/s.
        QTRY_COMPARE(f.nexts, 1);
        QTest::mousePress(f.content, Qt::LeftButton, {}, QPoint(100, 150));
        f.clock.advance(1000);
        QTest::mouseRelease(f.content, Qt::LeftButton, {}, QPoint(300, 150));  // 200 px in 1 s: too slow
        // A short real wait gives a late move the chance to appear before the count is compared.
        QTest::qWait(20);
        QCOMPARE(f.previouses, 0);
        // The left arrow key asks for the previous question, the opposite of a drag to the left.
        QTest::keyClick(f.wrapper, Qt::Key_Left);
        QCOMPARE(f.previouses, 1);
    }

    // Any preference change restarts the countdown from the full delay, or ends it when
    // auto-advance went off; the same answer state again starts nothing new.
    void preferencesRestartTheCountdown() {
        SwipeFixture f(true, 5, true);
        f.seconds(3);
        QCOMPARE(f.wrapper->remainingSeconds(), std::optional<int>(2));
        // This preference has nothing to do with the delay, yet changing it puts the countdown
        // back from 2 to the full 5.
        f.prefs.setWpm(400);
        QCOMPARE(f.wrapper->remainingSeconds(), std::optional<int>(5));
        f.seconds(2);
        // Revealed was already true, so the countdown goes on from 3 and is not set back to 5.
        f.wrapper->setRevealed(true);
        QCOMPARE(f.wrapper->remainingSeconds(), std::optional<int>(3));
        f.prefs.setAutoAdvance(false);
        QVERIFY(!f.wrapper->remainingSeconds());
        f.seconds(10);
        QCOMPARE(f.nexts, 0);
    }
};

REGISTER_TEST(SwipeNavigationTest);
#include "swipe_navigation_test.moc"
