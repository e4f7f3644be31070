/*
 * Hands push messages straight to the messaging object while a sign-in page is open and checks
 * whether a dialog appears in the window. Each test starts from a reset sandbox and a fresh world,
 * and init() puts the messaging and preference objects into that world's scope before a test opens
 * a page. The result of the delivery call and the presence of the dialog are checked separately,
 * because a message can be accepted and still show nothing.
 */
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/modules/auth/view/login_with_phone_screen.h"
#include "app/modules/auth/view/push_message_dialog.h"
#include "app/modules/auth/view/verification_otp_screen.h"
#include "app/services/notifications/notification_category.h"
#include "app/services/notifications/notification_prefs.h"
#include "app/services/notifications/push_messaging.h"
#include "app/services/socket/discussion_live_event.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;

namespace {
// The notification part is always filled in here; the data-only test builds its message by hand to
// leave it out. The image takes the first of three address slots, the one imageUrl() prefers, and
// the other two stay empty.
PushMessage message(const QString& title, const QString& body, const Json& data = Json::object(), const QString& image = {}) {
    PushMessage m;
    m.notification = PushNotification{title, body, image, {}, {}};
    m.data = data;
    return m;
}
}  // namespace

// Push messages shown over the sign-in screens while they are open: the dialog, the data-only
// messages that show nothing, the phone code screen's respect for switched-off categories, and
// nothing once the screen has gone.
class PushMessagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;
    // Both objects are built on the scope of world_ and made anew for each test, so use these
    // pointers only while that world lives. Nothing in this class deletes them.
    PushMessaging* messaging_ = nullptr;
    NotificationPrefs* prefs_ = nullptr;

    // Searches the window again at each call, so the answer follows the dialog as it comes and
    // goes. Null means that none is up.
    PushMessageDialog* dialog() { return auth_views_testing::findIn<PushMessageDialog>(world_->window()); }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        // A failure here makes Qt Test skip the test functions, so none of them runs without its
        // sandbox.
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        sandbox_->reset();
        world_ = std::make_unique<AuthViewsWorld>();
        messaging_ = new PushMessaging(world_->scope());
        prefs_ = new NotificationPrefs(PlatformHttp(), world_->scope());
        // Provided before any page is opened, so that the screens and the tests work with the same
        // two objects.
        world_->scope()->provideInstance<PushMessaging>(QStringLiteral("PushMessaging"), messaging_);
        world_->scope()->provideInstance<NotificationPrefs>(QStringLiteral("NotificationPrefs"), prefs_);
    }
    void cleanup() { world_.reset(); }

    void imageAddressPrefersAndroidThenAppleThenWeb_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("expected");
        QTest::newRow("android first") << QStringList{"a.png", "b.png", "c.png"} << "a.png";
        QTest::newRow("apple next") << QStringList{"", "b.png", "c.png"} << "b.png";
        QTest::newRow("web last") << QStringList{"", "", "c.png"} << "c.png";
        QTest::newRow("none") << QStringList{"", "", ""} << "";
    }
    void imageAddressPrefersAndroidThenAppleThenWeb() {
        QFETCH(QStringList, addresses);
        QFETCH(QString, expected);
        // The slots are filled in the order Android, Apple, web. With an empty first address,
        // b.png and c.png, the empty one is passed over and b.png is the answer.
        const PushNotification n{{}, {}, addresses[0], addresses[1], addresses[2]};
        QCOMPARE(n.imageUrl(), expected);
    }

    void signInScreenShowsTheMessageUntilOk() {
        world_->open(QStringLiteral("login"));
        AuthViewsWorld::settle();
        QVERIFY(messaging_->deliverForeground(message(QStringLiteral("New batch open"), QStringLiteral("Enrol before Friday."))));
        QTRY_VERIFY(dialog());
        // The title was sent as "New batch open"; the dialog gives it back in capitals, and its
        // accessible name as well.
        QCOMPARE(dialog()->title(), QStringLiteral("NEW BATCH OPEN"));
        QCOMPARE(dialog()->accessibleName(), QStringLiteral("NEW BATCH OPEN"));
        QVERIFY(!dialog()->hasImage());
        QCOMPARE(dialog()->okButton()->accessibleName(), QStringLiteral("Ok"));
        world_->shot(QStringLiteral("push_dialog"));
        QTest::keyClick(dialog()->okButton(), Qt::Key_Return);
        QTRY_VERIFY(!dialog());

        // An opened notification shows the same way, with its picture.
        QVERIFY(messaging_->deliverOpened(message(QStringLiteral("Offer"), QStringLiteral("Today only"), Json::object(),
                                                  QStringLiteral("http://127.0.0.1:1/offer.png"))));
        QTRY_VERIFY(dialog());
        QVERIFY(dialog()->hasImage());
        Overlays::close(dialog());
        QTRY_VERIFY(!dialog());
    }

    void dataOnlyMessagesShowNothing() {
        world_->open(QStringLiteral("login"));
        AuthViewsWorld::settle();
        PushMessage dataOnly;
        // No notification is set, so there is no title or body to show. The delivery is still
        // expected to return true.
        dataOnly.data = Json{{"category", "billing"}};
        QVERIFY(messaging_->deliverForeground(dataOnly));
        // QTRY_VERIFY would pass at its first look while no dialog is up. Letting some time run
        // first gives an unwanted dialog the chance to appear.
        AuthViewsWorld::settle(60);
        QVERIFY(!dialog());
    }

    void phoneCodeScreenLeavesOutSwitchedOffCategories_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("shown");
        QTest::newRow("phone code screen filters") << "verifyotpphone" << false;
        QTest::newRow("e-mail code screen shows all") << "verifyotpmail" << true;
    }
    void phoneCodeScreenLeavesOutSwitchedOffCategories() {
        QFETCH(QString, route);
        QFETCH(bool, shown);
        // Switched off before the page opens. The live_class message is accepted on both routes,
        // but only the e-mail code screen shows it.
        prefs_->noteToggleChange(NotificationCategory::liveClass, false);
        world_->open(route, {{QStringLiteral("email"), QStringLiteral("9876500001")}});
        AuthViewsWorld::settle();
        QVERIFY(messaging_->deliverForeground(message(QStringLiteral("Live class"), QStringLiteral("Starts in 10 minutes"),
                                                      Json{{"category", "live_class"}})));
        AuthViewsWorld::settle(80);
        QCOMPARE(dialog() != nullptr, shown);
        if (dialog()) Overlays::close(dialog());
        // A category left on is shown on both.
        QVERIFY(messaging_->deliverForeground(message(QStringLiteral("Daily review"), QStringLiteral("12 cards due"),
                                                      Json{{"category", "daily_review"}})));
        // This category was never switched off, so its dialog proves that the phone code screen
        // does listen and that the missing one above was due to the preference.
        QTRY_VERIFY(dialog());
    }

    void nothingListensOnceTheScreenHasGone() {
        world_->open(QStringLiteral("login"));
        AuthViewsWorld::settle();
        world_->open(QStringLiteral("registration"));
        AuthViewsWorld::settle();
        // The page change has to be complete before the delivery, or the sign-in screen might
        // still be there to take the message.
        QTRY_COMPARE(world_->top(), QStringLiteral("registration"));
        // The same call returns true while the sign-in page is open; false here tells that nothing
        // took the message.
        QVERIFY(!messaging_->deliverForeground(message(QStringLiteral("Late"), QStringLiteral("after the screen closed"))));
        AuthViewsWorld::settle(60);
        QVERIFY(!dialog());
    }
};

REGISTER_TEST(PushMessagesTest);
#include "push_messages_test.moc"
