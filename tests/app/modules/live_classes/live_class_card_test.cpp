#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/clock.h"
#include "app/modules/live_classes/view/live_class_card.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/sheet_parts.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

// The reminder toggle of an upcoming card: what it promises depends on what was really timed.
class LiveClassCardTest : public QObject {
    Q_OBJECT
private slots:
    void reminderToggle_data() {
        QTest::addColumn<QString>("meetingId");
        QTest::addColumn<qint64>("startAheadMin");  // 0: a start time that cannot be read
        QTest::addColumn<bool>("remindersOn");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("stored");
        QTest::newRow("timed") << "111" << qint64(90) << true << "We'll remind you 5 min before." << "Reminder set" << true;
        QTest::newRow("reminders off: nothing promised") << "111" << qint64(90) << false
                                                        << "No reminder was set: reminders are off or the class has started." << "Remind me"
                                                        << false;
        QTest::newRow("unreadable start") << "111" << qint64(0) << true << "Reminder saved, but we couldn't compute a fire time from this class."
                                          << "Reminder set" << true;
        QTest::newRow("no meeting id does nothing") << "" << qint64(90) << true << "" << "Remind me" << false;
    }
    void reminderToggle() {
        QFETCH(QString, meetingId);
        QFETCH(qint64, startAheadMin);
        QFETCH(bool, remindersOn);
        QFETCH(QString, toast);
        QFETCH(QString, label);
        QFETCH(bool, stored);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QWidget window;
        window.resize(600, 400);
        auto* scope = new AppScope(nullptr, &window);
        AppScope::attach(&window, scope);
        LiveClassService classes;
        LiveClassNotificationService reminders(classes);
        Preferences::instance().setBool(QLatin1String(LiveClassNotificationService::kEnabledKey), remindersOn);
        scope->provideInstance<LiveClassService>(QStringLiteral("LiveClassService"), &classes);
        scope->provideInstance<LiveClassNotificationService>(QStringLiteral("LiveClassNotificationService"), &reminders);
        ZoomLiveModel m;
        m.sId = QStringLiteral("c1");
        if (!meetingId.isEmpty()) m.meetingId = meetingId;
        m.topic = QStringLiteral("Cardiology");
        m.startTime = startAheadMin > 0 ? Clock::now().addSecs(startAheadMin * 60).toUTC().toString(Qt::ISODate) : QStringLiteral("soon");
        auto* card = new LiveClassCard(m, LiveClassCardMode::upcoming, {}, &window);
        window.show();
        testing_support::awaitTask(card->toggleReminder());
        QWidget* bar = AppFeedback::currentBar(card);
        auto* feedback = qobject_cast<FeedbackBar*>(bar);
        QCOMPARE(feedback ? feedback->message() : QString(), toast);
        QCOMPARE(card->primaryButton()->label(), label);
        QCOMPARE(classes.isReminded(meetingId), stored);
        if (stored) {
            // A second tap cancels it.
            testing_support::awaitTask(card->toggleReminder());
            QCOMPARE(card->primaryButton()->label(), QStringLiteral("Remind me"));
            QVERIFY(!classes.isReminded(meetingId));
        }
    }
};

REGISTER_TEST(LiveClassCardTest);
#include "live_class_card_test.moc"
