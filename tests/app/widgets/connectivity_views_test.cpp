#include <QDir>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/network/network_service.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/theme_context.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/connectivity_banner.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/offline_status_chip.h"
#include "tests/support/build_paths.h"
#include "tests/support/fake_transport.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

// Lets the test data columns carry a ConnectionStatus. The macro has to stand outside any
// namespace and ahead of the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(ConnectionStatus)

namespace {

// Emits link lists the way the platform monitor does.
class FakeLinks : public QObject {
    Q_OBJECT
signals:
    // The tests emit lists of one entry: "none" for a lost link, or a kind such as "wifi" for a
    // link that is there.
    void changed(const QStringList& kinds);
};

// A platform connectivity report that takes a second of clock time to arrive.
QCoro::Task<QStringList> slowReport(int* asked, QStringList kinds) {
    // Counted before the first suspension. The task starts running as soon as it is called, so a
    // caller sees the request while the report is still on its way.
    ++*asked;
    // The second passes on the Clock source, so the report stays pending until a test advances the
    // virtual clock by 1000 ms.
    co_await Clock::sleep(1000);
    // The list is a by-value parameter, so the coroutine keeps its own copy across the wait.
    co_return kinds;
}

// Owns everything the sources point at. Declare it before the views that use it, so that it is
// destroyed after them.
struct Fixture {
    NetworkService network;
    QueueFacts queue;
    FakeLinks links;
    int flushes = 0;
    bool examMode = false;

    // The result holds pointers to members and lambdas that capture this, so the fixture must stay
    // where it is while any view uses them. Each call builds a fresh struct, and a test can set
    // fixedStatus on its own copy without touching another.
    ConnectivitySources sources() {
        ConnectivitySources s;
        s.network = &network;
        s.queue = &queue;
        s.links = &links;
        // Nothing is synced; the count is how a test sees that a tap asked for a flush. The
        // queue's pending count stays as it was.
        s.flush = [this] { ++flushes; };
        // During an exam this answers true for any state but offline, so only the offline strip
        // gets through; outside an exam it never suppresses. examMode is read at each call, not
        // when the sources are built.
        s.suppressBanner = [this](bool offline) { return examMode && !offline; };
        return s;
    }
};

}  // namespace

// The banner's tone table, its celebration on a virtual clock, the link monitor and the chip.
class ConnectivityViewsTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;

private slots:
    // The same clock_ object serves each data row, so the tests count in steps from where they
    // start and not from a fixed time.
    void init() { Clock::setSource(&clock_); }
    // This runs after a failed row too, so the global Clock is not left pointing at a member of
    // this object when later tests run.
    void cleanup() { Clock::setSource(nullptr); }

    // The rows pin down which input wins. Offline and degraded come before celebrating and
    // flushing; when online, celebrating comes first, then flushing, then a waiting queue. Only
    // that last state offers a retry. Online with nothing pending, flushing or celebrating has no
    // row, because the banner is hidden then.
    void toneTable_data() {
        QTest::addColumn<bool>("celebrating");
        QTest::addColumn<ConnectionStatus>("status");
        QTest::addColumn<int>("pending");
        QTest::addColumn<bool>("flushing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<bool>("retries");
        const auto on = ConnectionStatus::online, slow = ConnectionStatus::degraded, off = ConnectionStatus::offline;
        QTest::newRow("back online, empty") << true << on << 0 << false << "Back online ✓" << "wifi" << false << false;
        QTest::newRow("back online, two queued") << true << on << 2 << true << "Back online · syncing 2 actions…" << "wifi" << true << false;
        QTest::newRow("slow, empty") << false << slow << 0 << false << "Slow connection · some features may be limited" << "network_check" << false << false;
        QTest::newRow("slow, one queued") << false << slow << 1 << true << "Slow connection · 1 action queued" << "network_check" << false << false;
        // celebrating is true here, yet the expected tone is the same as in the "slow, empty" row:
        // the flag counts only while online.
        QTest::newRow("celebration ignored while slow") << true << slow << 0 << false << "Slow connection · some features may be limited" << "network_check" << false << false;
        // A flush can be running while the count is 0; the text then drops the number instead of
        // saying "0 actions".
        QTest::newRow("syncing, none counted") << false << on << 0 << true << "Syncing pending actions…" << "sync" << true << false;
        QTest::newRow("syncing two") << false << on << 2 << true << "Syncing 2 actions…" << "sync" << true << false;
        QTest::newRow("offline, empty") << false << off << 0 << false
                                        << "You're offline. Saved data is available; new actions will sync when you're back online."
                                        << "cloud_off" << false << false;
        QTest::newRow("offline, one") << false << off << 1 << false
                                      << "You're offline. 1 action saved — will sync when you're back online." << "cloud_off" << false << false;
        QTest::newRow("offline, three, flushing ignored") << false << off << 3 << true
                                       << "You're offline. 3 actions saved — will sync when you're back online." << "cloud_off" << false << false;
        // One queued action takes the singular, "1 action", and the next row the plural, "2
        // actions".
        QTest::newRow("waiting, one") << false << on << 1 << false << "1 action waiting to sync. Tap to retry." << "cloud_upload" << false << true;
        QTest::newRow("waiting, two") << false << on << 2 << false << "2 actions waiting to sync. Tap to retry." << "cloud_upload" << false << true;
    }
    void toneTable() {
        QFETCH(bool, celebrating);
        QFETCH(ConnectionStatus, status);
        QFETCH(int, pending);
        QFETCH(bool, flushing);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(bool, spinner);
        QFETCH(bool, retries);
        QWidget context;
        // Calling the function directly reaches combinations that would be awkward to bring about
        // in a live banner, such as celebrating while degraded.
        const BannerTone tone = BannerTone::forState(celebrating, &context, flushing, pending, status);
        QCOMPARE(tone.text, text);
        QCOMPARE(tone.icon, icon);
        QCOMPARE(tone.spinner, spinner);
        QCOMPARE(tone.retries, retries);
    }

    void quietWhenAllIsWell() {
        Fixture f;
        ConnectivitySources s = f.sources();
        // This takes the place of the status of f.network, which still has its offline start.
        s.fixedStatus = ConnectionStatus::online;
        ConnectivityBanner banner(s);
        OfflineStatusChip chip(s);
        QVERIFY(!banner.showing());
        QVERIFY(!chip.showing());
        // An empty hint keeps a layout from setting room aside for a chip that has nothing to say.
        QVERIFY(chip.sizeHint().isEmpty());
    }

    // Counted from the first return: the status dips and comes back at 2000 ms, the banner still
    // celebrates at 4000 ms although the first three seconds ended at 3000 ms, and it stops at
    // 5000 ms, three seconds after the second return.
    void celebratesThreeSecondsAfterReturning() {
        Fixture f;
        ConnectivitySources s = f.sources();
        ConnectivityBanner banner(s);  // NetworkService starts offline, before its first measurement
        QVERIFY(!banner.showing());
        // The first verdict is the start, not a return: no celebration.
        emit f.network.connectionStatusChanged(ConnectionStatus::online);
        QVERIFY(!banner.celebrating());
        QVERIFY(!banner.showing());
        emit f.network.connectionStatusChanged(ConnectionStatus::offline);
        // Queued while offline, so the text shown on the return already has a count to name.
        f.queue.setPendingCount(2);
        emit f.network.connectionStatusChanged(ConnectionStatus::online);
        QVERIFY(banner.celebrating());
        QCOMPARE(banner.text(), QStringLiteral("Back online · syncing 2 actions…"));
        clock_.advance(2000);
        // Coming back from a slow connection counts as a return as well, not only coming back from
        // offline.
        emit f.network.connectionStatusChanged(ConnectionStatus::degraded);
        emit f.network.connectionStatusChanged(ConnectionStatus::online);  // a second return restarts the 3 s
        clock_.advance(2000);
        QVERIFY(banner.celebrating());
        clock_.advance(1000);
        QVERIFY(!banner.celebrating());
        // The queue still holds two actions, so the strip does not close when the celebration ends
        // but falls through to the waiting text, the one state in which a tap retries.
        QCOMPARE(banner.text(), QStringLiteral("2 actions waiting to sync. Tap to retry."));
        banner.tap();
        QCOMPARE(f.flushes, 1);
        // The fixture's flush only counts, so the running state has to be set by hand.
        f.queue.setFlushing(true);
        QCOMPARE(banner.text(), QStringLiteral("Syncing 2 actions…"));
        banner.tap();  // no retry while syncing
        QCOMPARE(f.flushes, 1);
    }

    // Before the judge has measured once nothing has failed: the banner and the chip say nothing
    // while the first measurement runs, then tell its verdict; a link the platform reports lost
    // tells offline at once, measured or not.
    void noOfflineWordBeforeTheFirstVerdict_data() {
        // kinds is what the platform reports; offlineAfter is whether the banner and the chip
        // should then speak up.
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("offlineAfter");
        QTest::newRow("server up") << QStringList{QStringLiteral("ethernet")} << false;
        QTest::newRow("no link") << QStringList{QStringLiteral("none")} << true;
    }
    void noOfflineWordBeforeTheFirstVerdict() {
        QFETCH(QStringList, kinds);
        QFETCH(bool, offlineAfter);
        testing_support::FakeTransport transport;
        // The ping would succeed in both rows, so only the reported link kinds can make their
        // verdicts differ.
        transport.on("GET", QStringLiteral("/api/ping"), testing_support::FakeTransport::Answer::json(204, ""));
        Fixture f;
        int asked = 0;
        f.network.setConnectivityQuery([&asked, kinds] { return slowReport(&asked, kinds); });
        ConnectivityBanner banner(f.sources());
        OfflineStatusChip chip(f.sources());
        QCOMPARE(f.network.status(), ConnectionStatus::offline);  // the judge's own start
        // Starts the measurement without waiting for it. It is held up in slowReport until the
        // clock moves, so the two checks that follow look at the time before any verdict.
        auto measuring = f.network.recheck();
        QVERIFY(!banner.showing());
        QVERIFY(!chip.showing());
        clock_.advance(1000);
        // A time of 0 ms since the epoch stands for "not measured yet". Polling runs the event
        // loop, which lets the rest of the measurement finish after the report arrives.
        QTRY_VERIFY(f.network.lastMeasuredAt().toMSecsSinceEpoch() != 0);
        QCOMPARE(banner.showing(), offlineAfter);
        QCOMPARE(chip.showing(), offlineAfter);
        QCOMPARE(banner.celebrating(), false);  // the first verdict is no return
        if (offlineAfter) QVERIFY(banner.text().startsWith(QStringLiteral("You're offline.")));

        // A second fixture that never measures, to show that a lost link is enough by itself.
        Fixture unmeasured;
        ConnectivityBanner early(unmeasured.sources());
        QVERIFY(!early.showing());
        emit unmeasured.links.changed({QStringLiteral("none")});
        QVERIFY(early.showing());
        QVERIFY(early.text().startsWith(QStringLiteral("You're offline.")));
    }

    // With nothing queued the return is still shown, for three seconds, and then the strip goes.
    void celebratesAReturnWithNothingQueued() {
        Fixture f;
        ConnectivitySources s = f.sources();
        ConnectivityBanner banner(s);
        emit f.network.connectionStatusChanged(ConnectionStatus::online);
        emit f.network.connectionStatusChanged(ConnectionStatus::offline);
        QCOMPARE(banner.text(), QStringLiteral("You're offline. Saved data is available; new actions will sync when you're back online."));
        emit f.network.connectionStatusChanged(ConnectionStatus::online);
        QVERIFY(banner.showing());
        QCOMPARE(banner.text(), QStringLiteral("Back online ✓"));
        // Together with the next step this fixes the boundary: still there at 2999 ms, gone at
        // 3000 ms. With an empty queue there is no waiting text to fall back on, so the strip
        // hides.
        clock_.advance(2999);
        QVERIFY(banner.showing());
        clock_.advance(1);
        QVERIFY(!banner.showing());
    }

    // The banner listens to the link monitor as well as to the judge, while the chip follows the
    // judge alone, so the two can disagree for a while.
    void lostLinkIsOfflineAtOnceForTheBannerOnly() {
        Fixture f;
        emit f.network.connectionStatusChanged(ConnectionStatus::online);
        ConnectivitySources s = f.sources();
        s.fixedStatus = ConnectionStatus::online;  // the judge still says online
        ConnectivityBanner banner(s);
        OfflineStatusChip chip(s);
        emit f.links.changed({QStringLiteral("none")});
        // In the banner a lost link outweighs even a fixedStatus.
        QCOMPARE(banner.status(), ConnectionStatus::offline);
        QVERIFY(banner.showing());
        QCOMPARE(chip.status(), ConnectionStatus::online);
        QVERIFY(!chip.showing());
        // A link list with a connection changes nothing here.
        emit f.links.changed({QStringLiteral("wifi")});
        QCOMPARE(banner.status(), ConnectionStatus::offline);
    }

    void examShowsOnlyTheOfflineStrip() {
        Fixture f;
        f.examMode = true;
        // Outside an exam this queued action would bring up the waiting text once online, so the
        // hidden strip further down shows that waiting is suppressed as well as celebrating.
        f.queue.setPendingCount(1);
        ConnectivitySources s = f.sources();
        ConnectivityBanner banner(s);
        emit f.network.connectionStatusChanged(ConnectionStatus::offline);
        QVERIFY(banner.showing());
        emit f.network.connectionStatusChanged(ConnectionStatus::degraded);
        QVERIFY(!banner.showing());
        emit f.network.connectionStatusChanged(ConnectionStatus::online);
        QVERIFY(!banner.showing());  // neither celebrating nor waiting during an exam
        emit f.network.connectionStatusChanged(ConnectionStatus::offline);
        QVERIFY(banner.showing());
        // The fixture's lambda stood in for this service above. Setting f.examMode leaves the
        // process-wide instance alone, which still answers false.
        QVERIFY(ExamModeService::instance().shouldSuppressConnectivityBanner(false) == false);
    }

    // The strip knows the narrowest it shows its whole text at, on its two lines: laid out that
    // wide its label holds every word, a pixel narrower the label gives words up for an ellipsis.
    void wholeWidthHoldsTheWholeText_data() {
        QTest::addColumn<ConnectionStatus>("status");
        QTest::addColumn<int>("pending");
        QTest::newRow("offline, empty: the longest text") << ConnectionStatus::offline << 0;
        QTest::newRow("offline, one saved") << ConnectionStatus::offline << 1;
        QTest::newRow("slow, empty") << ConnectionStatus::degraded << 0;
    }
    void wholeWidthHoldsTheWholeText() {
        QFETCH(ConnectionStatus, status);
        QFETCH(int, pending);
        Fixture f;
        f.queue.setPendingCount(pending);
        ConnectivitySources s = f.sources();
        s.fixedStatus = status;
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        // The window owns the banner but has no layout, so the widths set below are not overruled
        // by one.
        auto* banner = new ConnectivityBanner(s, &window);
        window.resize(1200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(banner->height() >= 28);
        const int whole = banner->wholeWidth();
        QVERIFY(whole > 0);
        // Pending events are processed after the resize so that the label is laid out at the new
        // width before it is asked whether it cuts its text.
        const auto cutAt = [banner](int width) {
            banner->resize(width, banner->height());
            QCoreApplication::processEvents();
            return banner->textCut();
        };
        // If whole were 600, the four widths would be 320, 599, 800 and 600. The pair 599 and 600
        // is what proves wholeWidth() to be the least width that fits and not merely one that is
        // wide enough.
        QVERIFY(cutAt(whole / 2 + 20));
        QVERIFY(cutAt(whole - 1));
        QVERIFY(!cutAt(whole + 200));
        QVERIFY(!cutAt(whole));
        // The height follows the width with a delay, so it is polled and not read once.
        QTRY_VERIFY(banner->height() >= banner->heightAt(whole));
    }

    // Offline, a pending count replaces the word "Offline"; on a slow connection the count is left
    // out, so four pending actions still read "Slow".
    void chipTones_data() {
        QTest::addColumn<ConnectionStatus>("status");
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("label");
        QTest::newRow("offline") << ConnectionStatus::offline << 0 << "Offline";
        QTest::newRow("offline, pending") << ConnectionStatus::offline << 1 << "1 pending";
        QTest::newRow("slow") << ConnectionStatus::degraded << 4 << "Slow";
        // Only the pending count is set for this row. The chip says "syncing" from that alone,
        // where the banner would speak of waiting.
        QTest::newRow("online, syncing") << ConnectionStatus::online << 2 << "2 syncing";
    }
    void chipTones() {
        QFETCH(ConnectionStatus, status);
        QFETCH(int, pending);
        QFETCH(QString, label);
        Fixture f;
        f.queue.setPendingCount(pending);
        ConnectivitySources s = f.sources();
        s.fixedStatus = status;
        OfflineStatusChip chip(s);
        QVERIFY(chip.showing());
        QCOMPARE(chip.label(), label);
    }

    // The offline banner over the no-internet page, light and dark, at the two window sizes
    // the app is checked at; saved under screenshots/ to be looked at.
    void offlineScreensLook_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        // Two sizes in two themes make four rows, named like "800x600 dark".
        for (const QSize size : {QSize(1280, 720), QSize(800, 600)})
            for (bool dark : {false, true})
                QTest::addRow("%dx%d %s", size.width(), size.height(), dark ? "dark" : "light") << size << dark;
    }
    void offlineScreensLook() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        // Loaded before any widget is built, so that text is measured and drawn with the app's
        // fonts.
        AppFonts::load({build_paths::appFonts()});
        Fixture f;
        f.queue.setPendingCount(3);
        ConnectivitySources s = f.sources();
        s.fixedStatus = ConnectionStatus::offline;
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        // Has to come first: the background colour and the style sheet below are both worked out
        // from this window's theme.
        theme_context::setDark(&window, dark);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppTokens::scaffold(&window));
        window.setPalette(palette);
        window.setStyleSheet(AppStyleSheet::build(&window));  // as the app's window has it
        auto* col = new QVBoxLayout(&window);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto* banner = new ConnectivityBanner(s, &window);
        col->addWidget(banner);
        auto* page = new NoInternetScreen(s, &window);
        // The stretch of 1 gives the page whatever height the banner leaves as it slides open.
        col->addWidget(page, 1);
        NoInternetWidget* screen = page->body();
        QStringList texts;
        for (auto* t : page->findChildren<KitText*>()) texts << t->text();
        QVERIFY(texts.contains(QStringLiteral("Offline")));  // the page's app bar
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(banner->showing());
        // The strip slides open; wait until it stops growing.
        int last = -1;
        // The lambda runs anew at each poll and compares with the height of the poll before, so
        // last lives outside it and starts at a height no widget has. Heights of 10, 30, 44 and 44
        // pass on the fourth poll, the first to repeat a height of at least 28.
        QTRY_VERIFY([&] {
            const bool still = banner->height() >= 28 && banner->height() == last;  // 28: the strip's least height
            last = banner->height();
            return still;
        }());
        QCOMPARE(banner->text(), QStringLiteral("You're offline. 3 actions saved — will sync when you're back online."));
        QVERIFY(screen->retryButton()->isVisible());
        QVERIFY(page->geometry().bottom() <= window.height());
        const QString dir = build_paths::built(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        // Size and theme go into the name, as in no_internet_800x600_dark.png, so the rows do not
        // overwrite one another. The picture is taken before the scroll below and shows the page
        // as it opens.
        QVERIFY(testing_support::saveShot(window.grab(), dir + QStringLiteral("/no_internet_%1x%2_%3.png").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light")));
        // On a short window the body scrolls, and the retry button can be brought into view.
        auto* scroll = screen->findChild<QScrollArea*>();
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(screen->retryButton());
        // Mapped to window coordinates, the button's lower right corner must lie inside the
        // window; polling leaves time for the scroll to take effect.
        QTRY_VERIFY(window.rect().contains(screen->retryButton()->mapTo(&window, screen->retryButton()->rect().bottomRight())));
    }

    // "Retry connection": one measurement however often it is pressed, "Checking…" meanwhile,
    // then the outcome for two seconds.
    void noInternetRetry_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("message");
        QTest::newRow("still offline") << QStringList{QStringLiteral("none")}
                                       << QStringLiteral("Still offline. Try moving to a stronger signal.");
        QTest::newRow("back") << QStringList{QStringLiteral("wifi")} << QStringLiteral("You're back online.");
    }
    void noInternetRetry() {
        QFETCH(QStringList, kinds);
        QFETCH(QString, message);
        testing_support::FakeTransport transport;
        transport.on("GET", QStringLiteral("/api/ping"), testing_support::FakeTransport::Answer::json(204, ""));
        Fixture f;
        int asked = 0;
        // The delayed report keeps the check open long enough for a second press to fall inside
        // it.
        f.network.setConnectivityQuery([&asked, kinds] { return slowReport(&asked, kinds); });
        NoInternetWidget view(f.sources());
        view.resize(480, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(view.retryButton(), Qt::LeftButton);
        QVERIFY(view.checking());
        QTest::mouseClick(view.retryButton(), Qt::LeftButton);  // a second press while measuring starts nothing
        // The clock has not moved yet, so the one request counted is that of the first press.
        QCOMPARE(asked, 1);
        clock_.advance(1000);
        QTRY_VERIFY(!view.checking());
        QCOMPARE(asked, 1);
        const auto toasts = BottomToast::visibleToasts(&view);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first()->message(), message);
        clock_.advance(2000);
        // Deferred deletes are not delivered by ordinary event processing at this level, so they
        // are sent explicitly; otherwise a toast that has run out but awaits deletion could still
        // be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(BottomToast::visibleToasts(&view).isEmpty());
    }
};

// FakeLinks and the test class use Q_OBJECT inside a .cpp file, so the generated moc code has to
// be included here, after both are defined.
REGISTER_TEST(ConnectivityViewsTest);
#include "connectivity_views_test.moc"
