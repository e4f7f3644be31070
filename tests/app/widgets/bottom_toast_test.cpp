/*
 * Shows toasts in real windows while a virtual clock decides when they leave and go, and checks
 * their timing, stacking and box. Cases set the slide's animation time directly instead of waiting
 * for it. After moving the clock they deliver deferred deletes before counting toasts, because a
 * widget given to deleteLater lives until then. The clock source is shared by the whole program,
 * so it is set before each case and cleared after it.
 */
#include <QTest>
#include <QVariantAnimation>

#include "app/helpers/clock.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/toast_floor.h"
#include "tests/support/test_registry.h"

namespace {
// Takes the task by value, so the coroutine's own frame keeps it alive during the wait. The flag
// is written through the pointer at the end and must outlive that wait; callers declare it before
// the task they keep.
QCoro::Task<void> markWhenDone(QCoro::Task<void> task, bool* done) {
    co_await std::move(task);
    *done = true;
}
}  // namespace

// Toast stacking, timing on a virtual clock, and the slide geometry.
class BottomToastTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;

    // With no receiver named, this delivers the pending deferred deletes of every object in the
    // thread, without a turn of the event loop.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // A leaving toast ends its slide at time 0 and an arriving one at kSlideMs, since leaving runs
    // the same animation backwards.
    static void finishSlide(BottomToastOverlayContainer* t) {
        t->animation()->setCurrentTime(t->leaving() ? 0 : BottomToastOverlayContainer::kSlideMs);
    }

private slots:
    // One clock_ serves all cases and is not reset between them, so the checks count from the
    // moment a toast is shown, not from zero.
    void init() { Clock::setSource(&clock_); }
    // Clearing the source keeps later tests from reading a clock that is destroyed with this
    // object.
    void cleanup() { Clock::setSource(nullptr); }

    void livesThreeSecondsAndLeavesInTheLastHalf() {
        QWidget window;
        window.resize(1000, 800);
        window.show();
        bool done = false;
        auto waiter = markWhenDone(BottomToast::showBottomToastOverlay(Qt::red, &window, QStringLiteral("Saved")), &done);
        QCOMPARE(BottomToast::visibleToasts(&window).size(), 1);
        BottomToastOverlayContainer* toast = BottomToast::visibleToasts(&window).first();
        QVERIFY(toast->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!toast->leaving());
        // Each limit is checked one millisecond early and then exactly: leaving starts at 2499 + 1
        // = 2500, and the toast is gone at 2500 + 499 + 1 = 3000.
        clock_.advance(2499);
        QVERIFY(!toast->leaving());
        clock_.advance(1);
        QVERIFY(toast->leaving());
        clock_.advance(499);
        flushDeletes();
        QCOMPARE(BottomToast::visibleToasts(&window).size(), 1);
        QVERIFY(!done);
        clock_.advance(1);
        flushDeletes();
        QVERIFY(BottomToast::visibleToasts(&window).isEmpty());
        QTRY_VERIFY(done);  // the waiter resumes on the next event-loop turn
    }

    void newerCoversOlderAndEachKeepsItsOwnSchedule() {
        QWidget window;
        window.resize(900, 700);
        window.show();
        BottomToast::showBottomToastOverlay(Qt::red, &window, QStringLiteral("first"));
        // The first toast is shown at 0 s and the second at 1 s, so they are due to go at 3 s and
        // 4 s.
        clock_.advance(1000);
        BottomToast::showBottomToastOverlay(Qt::blue, &window, QStringLiteral("second"));
        auto toasts = BottomToast::visibleToasts(&window);
        QCOMPARE(toasts.size(), 2);
        // Both slides must be at their end before the boxes are compared; part-way through, the
        // position depends on the slide.
        for (auto* t : toasts) finishSlide(t);
        // Same spot and size; the newer one is painted above the older one.
        QCOMPARE(toasts[0]->boxRect(), toasts[1]->boxRect());
        // Qt paints later siblings above earlier ones, so the child order proves the stacking
        // without rendering.
        QCOMPARE(window.children().indexOf(toasts[1]) > window.children().indexOf(toasts[0]), true);
        QCOMPARE(toasts.last()->message(), QStringLiteral("second"));
        clock_.advance(2000);  // t = 3 s
        flushDeletes();
        QCOMPARE(BottomToast::visibleToasts(&window).size(), 1);
        QCOMPARE(BottomToast::visibleToasts(&window).first()->message(), QStringLiteral("second"));
        clock_.advance(1000);  // t = 4 s
        flushDeletes();
        QVERIFY(BottomToast::visibleToasts(&window).isEmpty());
    }

    void geometryFollowsTheSlide() {
        QWidget window;
        window.resize(1000, 800);
        window.show();
        BottomToast::showBottomToastOverlay(Qt::darkGreen, &window, QString());  // empty still shows a box
        auto* toast = BottomToast::visibleToasts(&window).first();
        toast->animation()->setCurrentTime(0);
        QCOMPARE(toast->slideValue(), -0.5);
        QCOMPARE(toast->boxOpacity(), 0.0);
        QVERIFY(toast->boxRect().bottom() > 800);  // starts below the edge
        finishSlide(toast);
        QCOMPARE(toast->slideValue(), 1.0);
        QCOMPARE(toast->boxOpacity(), 1.0);
        // The resting box takes 80 % of the window's width: 800 of 1000, which leaves 100 on each
        // side, and 960 of 1200 after the resize below.
        const QRectF box = toast->boxRect();
        QCOMPARE(box.width(), 800.0);
        QCOMPARE(box.left(), 100.0);
        QCOMPARE(box.bottom(), 800 - 60.0);
        QVERIFY(box.height() > 20);
        // The toast is already at rest here, so its box has to follow the window's present size,
        // not the size at showing.
        window.resize(1200, 800);
        QCOMPARE(toast->boxRect().width(), 960.0);
        // Lets the toast run out while its window still exists, so its schedule is over before the
        // next case uses the same clock.
        clock_.advance(3000);
        flushDeletes();
    }

    // A bar the window keeps at its bottom lifts the resting toast clear of it while the bar is
    // shown and shares its columns; otherwise the toast rests at 7.5 % of the height.
    void standsAboveABarAtTheBottom_data() {
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<double>("bottom");
        // A default QRect is not valid, so the case adds no bar for this row.
        QTest::newRow("no bar") << QRect() << false << 800 - 60.0;
        // The bar's top at 680 is above the usual resting bottom at 740, and its columns from 200
        // to 800 lie within the toast's 100 to 900.
        QTest::newRow("bar under the toast") << QRect(200, 680, 600, 100) << true << 680.0 - ToastFloor::kGap;
        QTest::newRow("bar hidden") << QRect(200, 680, 600, 100) << false << 800 - 60.0;
        // As high as the bar above, but it starts at 920, past the toast's right edge at 900.
        QTest::newRow("bar beside the toast") << QRect(920, 680, 60, 100) << true << 800 - 60.0;
        // The top at 760 is already 20 below the usual resting bottom at 740.
        QTest::newRow("low bar the toast already clears") << QRect(200, 760, 600, 40) << true << 800 - 60.0;
    }
    void standsAboveABarAtTheBottom() {
        QFETCH(QRect, bar);
        QFETCH(bool, shown);
        QFETCH(double, bottom);
        QWidget window;
        window.resize(1000, 800);
        if (bar.isValid()) {
            auto* holder = new QWidget(&window);  // the bar sits inside a screen, as the dashboard's
            holder->setGeometry(window.rect());
            auto* b = new QWidget(holder);
            b->setGeometry(bar);
            // An explicit hide survives window.show(), which shows only children that were not
            // hidden by hand.
            b->setVisible(shown);
            ToastFloor::keepToastsAbove(b);
        }
        window.show();
        BottomToast::showBottomToastOverlay(Qt::darkGreen, &window, QStringLiteral("Saved"));
        auto* toast = BottomToast::visibleToasts(&window).first();
        finishSlide(toast);
        QCOMPARE(toast->boxRect().bottom(), bottom);
        toast->animation()->setCurrentTime(0);
        QVERIFY(toast->boxRect().bottom() > 800);  // still rises from below the edge
        clock_.advance(3000);
        flushDeletes();
    }

    void longMessagesWrap() {
        QWidget window;
        window.resize(400, 600);
        window.show();
        BottomToast::showBottomToastOverlay(Qt::red, &window, QString(QStringLiteral("Could not reach the server. ")).repeated(6));
        auto* toast = BottomToast::visibleToasts(&window).first();
        finishSlide(toast);
        BottomToast::showBottomToastOverlay(Qt::red, &window, QStringLiteral("Short"));
        auto* shortOne = BottomToast::visibleToasts(&window).last();
        finishSlide(shortOne);
        // Both boxes carry the same padding, so more than twice the height of a one-line toast
        // means more than two lines of text.
        QVERIFY(toast->boxRect().height() > shortOne->boxRect().height() * 2);
        clock_.advance(3000);
        flushDeletes();
    }

    // The toast stands on the window, beside the root that carries the student's text size: its
    // message is read at the size where it was asked for, as large as the page's text.
    void followsTheTextSizeWhereItWasAskedFor() {
        QWidget window;
        window.resize(800, 600);
        auto* root = new QWidget(&window);
        root->setGeometry(window.rect());
        auto* page = new QWidget(root);
        window.show();
        // The scale is set on root and the toast is asked for from page inside it, while the toast
        // is found on window, which has no scale of its own. The clock stands still between calls,
        // so the earlier toast is still there and last() picks the new one.
        const auto boxOf = [&](double scale) {
            theme_context::setTextScale(root, scale);
            BottomToast::showBottomToastOverlay(Qt::red, page, QStringLiteral("Invalid OTP"));
            auto* toast = BottomToast::visibleToasts(&window).last();
            finishSlide(toast);
            return toast->boxRect();
        };
        // At 1.75 the line should grow nearly as much; 1.6 leaves room for rounded font metrics. A
        // plain box of 44 has a line of 20, so the large one must reach 20 × 1.6 + 24 = 56.
        const QRectF plain = boxOf(1.0), large = boxOf(1.75);
        // The padding (12 above and below) stays; the line grows with the text size.
        QVERIFY2(large.height() - 24 >= (plain.height() - 24) * 1.6,
                 qPrintable(QStringLiteral("%1 vs %2").arg(large.height()).arg(plain.height())));
        clock_.advance(3000);
        flushDeletes();
    }

    // The flag is read straight after the call with no event-loop turn between, so the task has to
    // finish without suspending.
    void noWindowResolvesAtOnce() {
        bool done = false;
        auto waiter = markWhenDone(BottomToast::showBottomToastOverlay(Qt::red, nullptr, QStringLiteral("x")), &done);
        QVERIFY(done);
    }
};

REGISTER_TEST(BottomToastTest);
#include "bottom_toast_test.moc"
