/*
 * Two test objects check the notification inbox at two depths. The first feeds hand-built models
 * and a fixed date through the row mapping and the body choice, so it needs no window, sandbox or
 * clock. The second opens the real screen on a sandbox that is started once for the class and
 * reset before each test function and data row, and every test passes the token from that reset to
 * its own window world. Screen tests wait for the placeholder to go, act by mouse, keyboard or a
 * direct reload, then check the outcome, polling where a dialog or navigation finishes later.
 */
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QtMath>
#include <memory>

#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/notification_rows.h"
#include "app/modules/dashboard/view/notifications_screen.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/status_strip.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using dashboard_views_testing::DashboardViewsWorld;
using dashboard_views_testing::SandboxRoot;
using dashboard_views_testing::findIn;

// QTest data columns carry values by meta type, so the enum is registered here, at global scope
// and ahead of the first addColumn that names it.
Q_DECLARE_METATYPE(NotificationsBody)

namespace {
// A null createdAt leaves the model's field untouched, which is how the tests build a notification
// that came without a time. An empty but non-null string would be assigned.
NotificationListModel note(const QString& text, const QString& createdAt) {
    NotificationListModel m;
    m.notification = text;
    if (!createdAt.isNull()) m.createdAt = createdAt;
    return m;
}

// Searches the whole widget tree under root and skips hidden buttons, so only a button now on
// screen can match. Returns null when there is none; callers check that before sending it input.
sheet_parts::CtaButton* buttonNamed(QWidget* root, const QString& name) {
    for (auto* b : root->findChildren<sheet_parts::CtaButton*>())
        if (b->isVisible() && b->accessibleName() == name) return b;
    return nullptr;
}
}  // namespace

// What a row shows and where it goes, without widgets.
class NotificationRowsTest : public QObject {
    Q_OBJECT
private slots:
    // The expected lines assume that the current day is 15 December 2026, the date timeLine()
    // passes in. Offset example: 03:00 on the 16th at +05:30 is 21:30 UTC on the 15th, so the line
    // reads "Today at 09:30 PM".
    void timeLine_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("line");
        QTest::newRow("today, morning") << "2026-12-15T09:05:00.000Z" << "Today at 09:05 AM";
        QTest::newRow("today, noon is PM") << "2026-12-15T12:00:00Z" << "Today at 12:00 PM";
        // The calendar day decides, not the hours elapsed: twenty minutes before midnight already
        // gets the dated form, day first.
        QTest::newRow("day before") << "2026-12-14T23:40:00.000Z" << "14/12/2026 11:40 PM";
        // An offset is brought to the UTC clock, which here is already the next day.
        QTest::newRow("offset to UTC") << "2026-12-16T03:00:00+05:30" << "Today at 09:30 PM";
        QTest::newRow("no zone stands as written") << "2026-12-15T18:15:00" << "Today at 06:15 PM";
        QTest::newRow("missing") << QString() << "";
        // Text that can't be parsed ends like a missing time, as an empty line and not as an error
        // or the raw text.
        QTest::newRow("unreadable") << "yesterday-ish" << "";
    }
    void timeLine() {
        QFETCH(QString, createdAt);
        QFETCH(QString, line);
        QCOMPARE(NotificationRow::from(note(QStringLiteral("x"), createdAt), QDate(2026, 12, 15)).timeLine, line);
    }

    // Newest first whatever the server's order; rows without a readable time go last, in the
    // order they came.
    void orderNewestFirst() {
        // The input is shuffled so that neither keeping nor reversing it gives the expected order.
        // The two rows without a time cover both causes, unset and unparseable, and must keep A
        // before B, which calls for a stable sort.
        const QList<NotificationListModel> models{
            note(QStringLiteral("old"), QStringLiteral("2026-12-01T10:00:00Z")),
            note(QStringLiteral("no time A"), QString()),
            note(QStringLiteral("newest"), QStringLiteral("2026-12-15T08:00:00Z")),
            note(QStringLiteral("no time B"), QStringLiteral("garbage")),
            note(QStringLiteral("middle"), QStringLiteral("2026-12-10T10:00:00+01:00")),
        };
        QStringList order;
        for (const NotificationRow& r : NotificationRow::listFrom(models, QDate(2026, 12, 15))) order << r.text;
        QCOMPARE(order, (QStringList{"newest", "middle", "old", "no time A", "no time B"}));
    }

    // The rows fix the precedence: loading first, then emptiness, then the connection.
    // Connectivity therefore matters only when there are rows and nothing is loading.
    void bodyChoice_data() {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<NotificationsBody>("body");
        QTest::newRow("loading wins over rows") << true << false << true << NotificationsBody::placeholder;
        QTest::newRow("loading offline") << true << false << false << NotificationsBody::placeholder;
        QTest::newRow("empty online") << false << true << true << NotificationsBody::empty;
        QTest::newRow("empty offline is still caught up") << false << true << false << NotificationsBody::empty;
        QTest::newRow("stale rows offline") << false << false << false << NotificationsBody::offline;
        QTest::newRow("rows online") << false << false << true << NotificationsBody::list;
    }
    void bodyChoice() {
        QFETCH(bool, loading);
        QFETCH(bool, empty);
        QFETCH(bool, connected);
        QFETCH(NotificationsBody, body);
        QCOMPARE(notificationsBody(loading, empty, connected), body);
    }
};

// The screen in a window against the sandbox, signed in as the demo student.
class NotificationsScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    // Renewed by init(), so a world must be built inside the test body to get the current token.
    QString token_;

    // Returns null when the window holds no such screen. It hands back a pointer instead of using
    // QVERIFY, which can't return a value from a helper. A non-null result says only that the
    // screen exists; callers compare the body themselves.
    NotificationsScreen* screenOf(DashboardViewsWorld& world) {
        auto* screen = findIn<NotificationsScreen>(world.window());
        if (!screen) return nullptr;
        DashboardViewsWorld::waitFor([&] { return screen->body() != NotificationsBody::placeholder; });
        return screen;
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    // Releases the sandbox right after the last test instead of leaving it to the destruction of
    // the test object.
    void cleanupTestCase() { sandbox_.reset(); }
    // Runs before every test function and every data row. clearAllAfterConfirmation() empties the
    // inbox, so the tests that expect seeded rows depend on this reset whatever the order they run
    // in.
    void init() {
        token_ = sandbox_->resetAndSignIn();
        QVERIFY(!token_.isEmpty());
    }

    // The seeded inbox, newest first, in both themes; the arguments a caller may pass change
    // nothing.
    void listsTheInbox_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::newRow("light, no arguments") << false << QVariantMap();
        QTest::newRow("dark, from home") << true << QVariantMap{{QStringLiteral("fromhome"), true}};
    }
    void listsTheInbox() {
        QFETCH(bool, dark);
        QFETCH(QVariantMap, arguments);
        DashboardViewsWorld world(token_, dark);
        world.open(QStringLiteral("notificationscreen"), arguments);
        NotificationsScreen* screen = screenOf(world);
        QVERIFY(screen);
        QCOMPARE(screen->body(), NotificationsBody::list);
        QStringList texts;
        for (const NotificationRow& r : screen->rows()) texts << r.text;
        // The size is compared before first() is called, because first() must not be used on an
        // empty list and a failed QCOMPARE leaves the function.
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.first(), QStringLiteral("Attempt it before Sunday to get your all-India rank."));
        // The seeded day lies in the past, so the dated form is expected whenever the test runs.
        QCOMPARE(screen->rows().first().timeLine, QStringLiteral("08/01/2025 06:30 AM"));
        QVERIFY(screen->clearButton()->isVisible());
        QCOMPARE(screen->clearButton()->accessibleName(), QStringLiteral("Clear all"));
        QCOMPARE(screen->backButton()->accessibleName(), QStringLiteral("Back"));
        // Every row is announced with its text and time.
        QList<QWidget*> announced;
        // A prefix match is enough because the time is part of the same name. Exactly one hit also
        // means that no visible child repeats the row's name, which a screen reader could read out
        // twice.
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (w->isVisible() && w->accessibleName().startsWith(texts.first())) announced << w;
        QCOMPARE(announced.size(), 1);
        // Each row shows the shipped avatar picture, 26 across.
        int avatars = 0;
        for (QWidget* w : screen->findChildren<QWidget*>(QStringLiteral("NotificationAvatar"))) {
            ++avatars;
            QCOMPARE(w->size(), QSize(26, 26));
        }
        QCOMPARE(avatars, 3);
        const QImage shipped = SmartAssetImage::shippedImage(QStringLiteral("assets/image/avatar.png"));
        QVERIFY(!shipped.isNull());
        // The rows keep the picture at the size they paint it, in device pixels, not at the size
        // it ships in: nothing is scaled on every paint.
        const QImage kept = SmartAssetImage::shippedImageAt(QStringLiteral("assets/image/avatar.png"), 26);
        // The side is rounded up for fractional ratios: 26 at 1.25 is 32.5, so 33 pixels; at 2 it
        // is 52.
        const int side = qCeil(26 * qApp->devicePixelRatio());
        QCOMPARE(kept.size(), QSize(side, side));
        // The image must carry the ratio too, or its 52 pixels would be drawn as 52 logical units
        // instead of 26.
        QCOMPARE(kept.devicePixelRatio(), qApp->devicePixelRatio());
        QVERIFY(kept.width() < shipped.width());
        QVERIFY(world.shot(dark ? QStringLiteral("notifications_dark") : QStringLiteral("notifications_light")));
    }

    // "No" keeps the inbox; "Yes", reached by keyboard, keeps the dialog up until the clear
    // and the reload are both done, then the screen shows the caught-up state without the bin.
    void clearAllAfterConfirmation() {
        DashboardViewsWorld world(token_);
        world.open(QStringLiteral("notificationscreen"));
        NotificationsScreen* screen = screenOf(world);
        QVERIFY(screen);
        QCOMPARE(screen->rows().size(), 3);

        screen->clearButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(screen->clearButton(), Qt::Key_Return);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(world.window()) == 1; }));
        QVERIFY(world.shot(QStringLiteral("notifications_confirm_light")));
        auto* no = buttonNamed(world.window(), QStringLiteral("No"));
        QVERIFY(no);
        QTest::mouseClick(no, Qt::LeftButton);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));
        // The rows are counted only after the dialog has closed and the world has settled, so a
        // clear wrongly started by "No" has a chance to show.
        world.settle();
        QCOMPARE(screen->rows().size(), 3);

        // Space opens the dialog this time, Return did before, so both activation keys are
        // covered. The open count was back at 0, so 1 now means a new dialog.
        QTest::keyClick(screen->clearButton(), Qt::Key_Space);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(world.window()) == 1; }));
        auto* yes = buttonNamed(world.window(), QStringLiteral("Yes"));
        QVERIFY(yes);
        yes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(yes, Qt::Key_Return);
        // Still up while the two calls run.
        QCOMPARE(Overlays::openCount(world.window()), 1);
        // Read straight after the key press, with no wait between, to catch the busy state. The
        // pointer isn't used again once the dialog has closed.
        QVERIFY(yes->loading());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return screen->body() == NotificationsBody::empty; }));
        QVERIFY(!screen->clearButton()->isVisible());
        world.settle();
        auto* empty = findIn<EmptyState>(screen);
        QVERIFY(empty);
        // The title has a typographic apostrophe; a straight one would fail the comparison.
        QCOMPARE(empty->title(), QStringLiteral("You’re all caught up"));
        QVERIFY(world.shot(QStringLiteral("notifications_empty_light")));
    }

    // The back arrow and Escape go back to the page below; on its own the screen hands over to
    // the dashboard rather than leaving an empty window.
    void backGoesBack_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<bool>("alone");
        // Holds the complete list of pages expected after going back, so a notification page left
        // underneath would fail as well.
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("arrow over a page") << false << false << QStringList{QStringLiteral("profilev2")};
        QTest::newRow("escape over a page") << true << false << QStringList{QStringLiteral("profilev2")};
        QTest::newRow("arrow alone") << false << true << QStringList{QStringLiteral("dashboard")};
    }
    void backGoesBack() {
        QFETCH(bool, byEscape);
        QFETCH(bool, alone);
        QFETCH(QStringList, stack);
        DashboardViewsWorld world(token_);
        if (alone) {
            world.open(QStringLiteral("notificationscreen"));
        } else {
            // Opening one page and pushing the other puts the screen on top of something to return
            // to; the other branch opens it as the only page.
            world.open(QStringLiteral("profilev2"));
            world.push(QStringLiteral("notificationscreen"));
        }
        NotificationsScreen* screen = screenOf(world);
        QVERIFY(screen);
        if (byEscape) {
            screen->setFocus();
            QTest::keyClick(screen, Qt::Key_Escape);
        } else {
            QTest::mouseClick(screen->backButton(), Qt::LeftButton);
        }
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.stack() == stack; }));
    }

    // Offline, rows loaded earlier give way to the offline page; back online, they return.
    void offlineHidesStaleRows() {
        DashboardViewsWorld world(token_);
        world.open(QStringLiteral("notificationscreen"));
        NotificationsScreen* screen = screenOf(world);
        QVERIFY(screen);
        QCOMPARE(screen->body(), NotificationsBody::list);
        world.connectivity = QStringList{QStringLiteral("none")};
        testing_support::awaitTask(screen->reload());
        // By the precedence in bodyChoice_data(), offline requires rows to be held still; a list
        // emptied by the reload would count as caught up.
        QCOMPARE(screen->body(), NotificationsBody::offline);
        world.settle();
        QVERIFY(findIn<NoInternetWidget>(screen));
        QVERIFY(world.shot(QStringLiteral("notifications_offline_light")));
        // The same screen object is reloaded, so its return to the list shows that the offline
        // state isn't final.
        world.connectivity = QStringList{QStringLiteral("wifi")};
        testing_support::awaitTask(screen->reload());
        QCOMPARE(screen->body(), NotificationsBody::list);
    }
};

REGISTER_TEST(NotificationRowsTest);
// Both classes use Q_OBJECT inside a .cpp, so the moc output has to be included after their
// definitions, at the end.
REGISTER_TEST(NotificationsScreenTest);
#include "notifications_screen_test.moc"
