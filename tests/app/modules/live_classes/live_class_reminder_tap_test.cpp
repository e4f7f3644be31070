/*
 * Follows a class reminder from scheduling to the moment the main screen takes it over. A
 * recording channel stands in for the system's notifications, and clicks are sent by hand through
 * the plugin's event stream. Each click is judged by the tapped signal and by the preferences,
 * where the class id and the time of the click wait for the main screen.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/live_classes/view/live_class_main_screen.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "tests/support/fake_channels.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

// A clicked class reminder leaves the class as the pending link the main screen hands on, and
// asks for the live classes; a click on another program's notification changes nothing.
class LiveClassReminderTapTest : public QObject {
    Q_OBJECT
private slots:
    // The order matters: the reminder must have fired before a click is sent, and the foreign
    // click comes first, while there is still no pending link it could hide behind.
    void tappedReminderLeavesThePendingLink() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        testing_support::RecordingChannel notifications;
        notifications.install(messenger, QString::fromLatin1(engine::channels::kLocalNotifications));
        engine::PlatformViews views;
        const engine::PluginRegistrar registrar(QStringLiteral("test"), &messenger, &views, nullptr);
        QObject owner;
        auto* classes = new LiveClassService(nullptr, &owner);
        LiveClassNotificationService reminders(*classes, nullptr, &messenger, &owner);
        QSignalSpy fired(&reminders, &LiveClassNotificationService::reminderFired);
        QSignalSpy tapped(&reminders, &LiveClassNotificationService::reminderTapped);
        // Five minutes ahead with a five-minute lead: the reminder shows at once.
        QVERIFY(reminders.scheduleReminderFor(QStringLiteral("81234567102"), QStringLiteral("RTA"),
                                              Clock::now().addSecs(5 * 60), QStringLiteral("lc-102")));
        // Two separate waits: the service's signal says that the reminder was due, the recorded
        // call that it reached the notification channel.
        QTRY_COMPARE(fired.count(), 1);
        QTRY_VERIFY(!notifications.calls.isEmpty());
        auto* taps = registrar.eventStream(QString::fromLatin1(engine::channels::kLocalNotificationsEvents));
        taps->send(QVariantMap{{QStringLiteral("id"), 4242}});  // not one of ours
        QCOMPARE(tapped.count(), 0);
        QVERIFY(!Preferences::instance().getString(QStringLiteral("pending_live_class_id")));
        // Taken just before the click, as the lower bound for the stored time.
        const qint64 before = Clock::nowMs();
        // The click carries only the numeric id derived from the meeting id, yet the signal and
        // the preference hold the class id "lc-102", so the service has to map one back to the
        // other.
        taps->send(QVariantMap{{QStringLiteral("id"), LiveClassNotificationService::notificationId(QStringLiteral("81234567102"))}});
        QCOMPARE(tapped.count(), 1);
        QCOMPARE(tapped.first().first().toString(), QStringLiteral("lc-102"));
        QCOMPARE(*Preferences::instance().getString(QStringLiteral("pending_live_class_id")), QStringLiteral("lc-102"));
        QVERIFY(*Preferences::instance().getInt(QStringLiteral("pending_live_class_at")) >= before);
        // The main screen takes it while it is fresh.
        QCOMPARE(LiveClassMainScreen::takePendingLink(Preferences::instance(), Clock::nowMs()), std::optional<QString>(QStringLiteral("lc-102")));
    }
};

REGISTER_TEST(LiveClassReminderTapTest);
#include "live_class_reminder_tap_test.moc"
