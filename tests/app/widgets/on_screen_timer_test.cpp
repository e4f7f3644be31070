#include <QTest>
#include <QWidget>

#include "app/widgets/on_screen_timer.h"
#include "tests/support/test_registry.h"

// A timer of what only matters on screen runs while its widget is seen: a page hidden above it
// (as the navigator hides a covered page) stops it; the page shown again ticks it at once and it
// runs on; a minimised window rests it too; a timer the owner no longer wants stays stopped
// whatever is shown.
class OnScreenTimerTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnlyWhileItsWidgetIsShown() {
        QWidget page;
        auto* card = new QWidget(&page);
        int ticks = 0;
        auto* timer = new OnScreenTimer(card, 20, [&ticks] { ++ticks; });
        QVERIFY(!timer->isRunning());  // built before it is shown
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(timer->isRunning());
        QTRY_VERIFY(ticks >= 2);

        page.hide();  // covered: the page above hides it
        QVERIFY(!timer->isRunning());
        const int whileHidden = ticks;
        QTest::qWait(80);
        QCOMPARE(ticks, whileHidden);

        page.show();
        QVERIFY(timer->isRunning());
        QCOMPARE(ticks, whileHidden + 1);  // up to date before the first frame
        QTRY_VERIFY(ticks >= whileHidden + 3);
    }

    // A minimised window is not seen either: its timers rest until it is shown again, which
    // ticks them at once; a window hidden whole stops them as a covered page does.
    void restsWhileItsWindowIsMinimisedOrHidden() {
        QWidget window;
        auto* card = new QWidget(&window);
        int ticks = 0;
        auto* timer = new OnScreenTimer(card, 20, [&ticks] { ++ticks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(timer->isRunning());
        window.showMinimized();
        QTRY_VERIFY(!timer->isRunning());
        const int whileMinimised = ticks;
        QTest::qWait(80);
        QCOMPARE(ticks, whileMinimised);
        window.showNormal();
        QTRY_VERIFY(timer->isRunning());
        QCOMPARE(ticks, whileMinimised + 1);
        window.hide();
        QVERIFY(!timer->isRunning());
    }

    void anUnwantedTimerStaysStopped() {
        QWidget page;
        int ticks = 0;
        auto* timer = new OnScreenTimer(&page, 20, [&ticks] { ++ticks; });
        timer->setWanted(false);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!timer->isRunning());
        page.hide();
        page.show();
        QTest::qWait(60);
        QCOMPARE(ticks, 0);
        timer->setWanted(true);
        QVERIFY(timer->isRunning());
        QTRY_VERIFY(ticks >= 1);
    }

    void aRotationWaitsForItsIntervalOnReturn() {
        QWidget page;
        int ticks = 0;
        auto* timer = new OnScreenTimer(&page, 10000, [&ticks] { ++ticks; });
        timer->setTicksOnReturn(false);
        page.show();
        page.hide();
        page.show();
        QVERIFY(timer->isRunning());
        QCOMPARE(ticks, 0);
    }
};
REGISTER_TEST(OnScreenTimerTest);

#include "on_screen_timer_test.moc"
