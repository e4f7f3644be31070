/*
 * Drives a live class card through its three modes and its taps, with services built in each test
 * and storage from a TempStorage. Most tests put the card in a real window whose scope hands out
 * the services, await the card's own task, then compare three views of the result: the toast, the
 * button and the state the service keeps. The join test also fakes the URL launcher channel, so it
 * can record what the app asks the platform to open. The services, messenger and stores have to be
 * in place before the card is tapped, and the order of the locals decides what is torn down first.
 */
#include <QScopeGuard>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/live_classes/view/live_class_card.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/live_class/zoom_launcher.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/smart_resume_service.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/box_store.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/update_dialog.h"
#include "engine/channel_names.h"
#include "tests/support/fake_channels.h"
#include "tests/support/shell_kit_scope.h"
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
    // Each row sets one meeting id, one start time and the reminder preference, then names the
    // three results: toast, button label and stored state. An empty toast means that no feedback
    // bar may appear at all.
    void reminderToggle_data() {
        QTest::addColumn<QString>("meetingId");
        QTest::addColumn<qint64>("startAheadMin");  // 0: a start time that cannot be read
        QTest::addColumn<bool>("remindersOn");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("stored");
        QTest::newRow("timed") << "111" << qint64(90) << true << "We'll remind you 5 min before." << "Reminder set" << true;
        // With the preference off the tap fails openly: a toast explains why, the label stays
        // "Remind me" and nothing is stored, though the start is the same 90 minutes ahead as in
        // the row before.
        QTest::newRow("reminders off: nothing promised") << "111" << qint64(90) << false
                                                        << "No reminder was set: reminders are off or the class has started." << "Remind me"
                                                        << false;
        // A start that cannot be read still stores the reminder and changes the label; only the
        // toast differs, since no time could be worked out. This separates "saved" from "timed".
        QTest::newRow("unreadable start") << "111" << qint64(0) << true << "Reminder saved, but we couldn't compute a fire time from this class."
                                          << "Reminder set" << true;
        QTest::newRow("no meeting id does nothing") << "" << qint64(90) << true << "" << "Remind me" << false;
    }
    // Runs one tap on an upcoming card and checks that the toast, the label and the service agree.
    // Rows that stored a reminder get a second tap, which has to bring both the label and the
    // service back to where they began.
    void reminderToggle() {
        QFETCH(QString, meetingId);
        QFETCH(qint64, startAheadMin);
        QFETCH(bool, remindersOn);
        QFETCH(QString, toast);
        QFETCH(QString, label);
        QFETCH(bool, stored);
        // Declared first, so it is destroyed last: locals go in reverse order, and the temporary
        // folders outlast the objects created after them.
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QWidget window;
        window.resize(600, 400);
        auto* scope = new AppScope(nullptr, &window);
        AppScope::attach(&window, scope);
        LiveClassService classes;
        LiveClassNotificationService reminders(classes);
        // Written before the tap, because the row's result depends on the value the reminder
        // service finds when the card asks for a reminder. Both values are written, so a row does
        // not lean on the default.
        Preferences::instance().setBool(QLatin1String(LiveClassNotificationService::kEnabledKey), remindersOn);
        scope->provideInstance<LiveClassService>(QStringLiteral("LiveClassService"), &classes);
        scope->provideInstance<LiveClassNotificationService>(QStringLiteral("LiveClassNotificationService"), &reminders);
        ZoomLiveModel m;
        m.sId = QStringLiteral("c1");
        // The empty row leaves the field unset instead of storing an empty string, so the card
        // meets a class that has no meeting id.
        if (!meetingId.isEmpty()) m.meetingId = meetingId;
        m.topic = QStringLiteral("Cardiology");
        // For 90 the start is now plus 90 * 60 = 5400 seconds, written as UTC ISO text. For 0 it
        // is the word "soon", which does not parse as a date and so reaches the unreadable-start
        // branch.
        m.startTime = startAheadMin > 0 ? Clock::now().addSecs(startAheadMin * 60).toUTC().toString(Qt::ISODate) : QStringLiteral("soon");
        auto* card = new LiveClassCard(m, LiveClassCardMode::upcoming, {}, &window);
        window.show();
        // The toggle is asynchronous. Awaiting it means the checks below read the finished state
        // and not one in the middle of the tap.
        testing_support::awaitTask(card->toggleReminder());
        QWidget* bar = AppFeedback::currentBar(card);
        auto* feedback = qobject_cast<FeedbackBar*>(bar);
        // A missing bar reads as an empty string, so the row without a meeting id passes only if
        // no message was shown.
        QCOMPARE(feedback ? feedback->message() : QString(), toast);
        QCOMPARE(card->primaryButton()->label(), label);
        QCOMPARE(classes.isReminded(meetingId), stored);
        // Only the "timed" and "unreadable start" rows get here. The other two have nothing to
        // cancel, and a second tap there would just repeat the first.
        if (stored) {
            // A second tap cancels it.
            testing_support::awaitTask(card->toggleReminder());
            QCOMPARE(card->primaryButton()->label(), QStringLiteral("Remind me"));
            QVERIFY(!classes.isReminded(meetingId));
        }
    }

    // Each mode's pill (text and icon) and action bar; the time line with its length, and no
    // length, description or title when the class has none.
    void modes_data() {
        // The mode travels as an int and is cast back to LiveClassCardMode in the test. The
        // calendar column says whether the button exists in that mode, not whether it is enabled.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("calendar");
        QTest::newRow("live") << int(LiveClassCardMode::live) << "LIVE" << "circle" << "Join now" << false;
        QTest::newRow("upcoming") << int(LiveClassCardMode::upcoming) << "IN 1H 30M" << "schedule" << "Remind me" << true;
        QTest::newRow("recording") << int(LiveClassCardMode::recording) << "RECORDED" << "play_circle" << "Watch recording" << false;
    }
    // Builds the card without a window, scope or services, so what is checked here comes from the
    // model and the mode alone. A second card with almost no data then covers the fallbacks.
    void modes() {
        QFETCH(int, mode);
        QFETCH(QString, pill);
        QFETCH(QString, icon);
        QFETCH(QString, primary);
        QFETCH(bool, calendar);
        testing_support::TempStorage dirs;
        ZoomLiveModel m;
        m.sId = QStringLiteral("c1");
        // 90 * 60 + 20 = 5420 seconds ahead. The extra 20 seconds keep the remaining time at 90
        // whole minutes while the test runs, so the upcoming pill reads "IN 1H 30M"; without them
        // it could already have slipped to 89 minutes.
        m.startTime = Clock::now().addSecs(90 * 60 + 20).toUTC().toString(Qt::ISODate);
        m.duration = 45;
        // Three blanks count as no description: the check further down expects no
        // "classDescription" text for this card.
        m.description = QStringLiteral("   ");
        LiveClassCard card(m, LiveClassCardMode(mode));
        QCOMPARE(card.pillText(), pill);
        QCOMPARE(card.findChild<KitIconView*>(QStringLiteral("statusPillIcon"))->name(), icon);
        QCOMPARE(card.primaryButton()->label(), primary);
        // calendarButton() gives a null pointer in the modes without that button, so its label may
        // only be read when the row expects one.
        QCOMPARE(bool(card.calendarButton()), calendar);
        if (calendar) QCOMPARE(card.calendarButton()->label(), QStringLiteral("Add to calendar"));
        // Without a watch action the recording's button is off.
        if (mode == int(LiveClassCardMode::recording)) QVERIFY(!card.primaryButton()->active());
        QCOMPARE(card.findChild<KitText*>(QStringLiteral("classLength"))->text(), QStringLiteral("45 min"));
        QCOMPARE(card.accessibleName(), QStringLiteral("Untitled class"));
        QVERIFY(!card.findChild<KitText*>(QStringLiteral("classDescription")));
        // Only an unreadable start is set. The card then shows that text word for word, leaves out
        // the length and falls back to the plain "UPCOMING" pill, as there is no time to count
        // down to.
        ZoomLiveModel bare;
        bare.startTime = QStringLiteral("tomorrow evening");
        LiveClassCard unread(bare, LiveClassCardMode::upcoming);
        QCOMPARE(unread.findChild<KitText*>(QStringLiteral("classWhen"))->text(), QStringLiteral("tomorrow evening"));
        QVERIFY(!unread.findChild<KitText*>(QStringLiteral("classLength")));
        QCOMPARE(unread.pillText(), QStringLiteral("UPCOMING"));
    }

    // "Add to calendar" writes no entry: its toast, and the reminder kept unless one was set.
    void addToCalendar() {
        // Starts from a class without a reminder, adds it to the calendar and expects a reminder
        // as the side effect. A tap on the reminder button then has to cancel that reminder, which
        // shows that both buttons work on the same state.
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QWidget window;
        window.resize(600, 400);
        auto* scope = new AppScope(nullptr, &window);
        AppScope::attach(&window, scope);
        LiveClassService classes;
        LiveClassNotificationService reminders(classes);
        scope->provideInstance<LiveClassService>(QStringLiteral("LiveClassService"), &classes);
        scope->provideInstance<LiveClassNotificationService>(QStringLiteral("LiveClassNotificationService"), &reminders);
        ZoomLiveModel m;
        m.meetingId = QStringLiteral("222");
        m.startTime = Clock::now().addSecs(3 * 3600).toUTC().toString(Qt::ISODate);
        auto* card = new LiveClassCard(m, LiveClassCardMode::upcoming, {}, &window);
        window.show();
        testing_support::awaitTask(card->addToCalendar());
        auto* feedback = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(card));
        QVERIFY(feedback);
        QCOMPARE(feedback->message(), QStringLiteral("Calendar export coming soon — for now we'll send a notification 5 min before."));
        // The card's own flag, the service's record and the button label are checked separately,
        // since a card could redraw without the service having stored anything.
        QVERIFY(card->reminded());
        QVERIFY(classes.isReminded(QStringLiteral("222")));
        QCOMPARE(card->primaryButton()->label(), QStringLiteral("Reminder set"));
        QCOMPARE(card->primaryButton()->labelColour(), AppTokens::success(card));
        // A second reminder tap cancels, with its own toast.
        testing_support::awaitTask(card->toggleReminder());
        // The bar is looked up again because the second tap shows a new message; the pointer from
        // the first toast need not be the current bar any more.
        feedback = qobject_cast<FeedbackBar*>(AppFeedback::currentBar(card));
        QCOMPARE(feedback ? feedback->message() : QString(), QStringLiteral("Reminder cancelled."));
        QCOMPARE(card->primaryButton()->label(), QStringLiteral("Remind me"));
        QCOMPARE(card->primaryButton()->labelColour(), AppTokens::accent(card));
    }

    // Nothing opens the meeting link: the "Zoom required" dialog offers the meeting app;
    // "Cancel" only closes it, "Install Zoom" closes it and opens the store page outside.
    void nothingOpensTheLink_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("launched");
        QTest::newRow("cancel") << "CancelButton" << QStringList();
        // The expected entry has the form the fake handler writes: the URL, a blank, then the
        // launch mode. The cancel row expects an empty list, so any launch at all fails it.
        QTest::newRow("install") << "InstallZoomButton" << QStringList{QString::fromLatin1(ZoomLauncher::kInstallUrl) + " externalApplication"};
    }
    void nothingOpensTheLink() {
        QFETCH(QString, button);
        QFETCH(QStringList, launched);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        QStringList asked, opened;
        // Plays the platform side of the launcher. "canLaunch" is noted in asked and refused,
        // which pushes the join into the dialog; any other method counts as a launch, is noted in
        // opened with its mode and succeeds.
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kUrlLauncher), [&](const engine::MethodCall& call) {
            const QString url = call.argMap().value("url").toString();
            if (call.method == QLatin1String("canLaunch")) {
                asked << url;
                return QVariant(false);  // no program takes the meeting link
            }
            opened << url + QLatin1Char(' ') + call.argMap().value("mode").toString();
            return QVariant(true);
        });
        QWidget window;
        window.resize(800, 600);
        testing_support::ShellKitScope shell(&window);
        LiveClassService classes;
        ZoomLauncher launcher(PlatformHttp(), classes, &messenger);
        shell.scope()->provideInstance<LiveClassService>(QStringLiteral("LiveClassService"), &classes);
        shell.scope()->provideInstance<ZoomLauncher>(QStringLiteral("ZoomLauncher"), &launcher);
        // BoxStore is one shared instance, so boxes left open by earlier work are closed before
        // the folder is switched to this test's own.
        BoxStore::instance().closeAll();
        BoxStore::instance().setFolder(dirs.appSupport());
        // Closes the boxes on every way out, including the early return of a failed check. It is
        // declared after dirs and before owner, so the engine goes first, then the boxes close,
        // and the folder is removed last.
        const auto closeBoxes = qScopeGuard([] { BoxStore::instance().closeAll(); });
        AttemptEngineDependencies d;
        d.preferences = &Preferences::instance();
        d.boxes = &BoxStore::instance();
        d.examMode = &ExamModeService::instance();
        d.databasePath = [path = dirs.appSupport() + QStringLiteral("/notes.db")] { return path; };
        d.deviceName = [] { return QStringLiteral("Test desk"); };
        QObject owner;
        auto* engine = new AttemptEngineServices(d, &owner);
        shell.scope()->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), engine);
        ZoomLiveModel m;
        m.sId = QStringLiteral("c1");
        m.topic = QStringLiteral("Cardiology");
        m.joinUrl = QStringLiteral("https://zoom.us/j/8123");
        auto* card = new LiveClassCard(m, LiveClassCardMode::live, {}, &window);
        window.show();
        // The awaited join ends while the dialog is still open, so the test can inspect the dialog
        // and press its button afterwards.
        testing_support::awaitTask(card->handleJoin());
        QCOMPARE(asked, QStringList{"https://zoom.us/j/8123"});
        // The class is something to return to: its link, an hour by default, its topic.
        const std::optional<ResumeEntry> resume = engine->smartResume().latest();
        QVERIFY(resume && resume->kind == ResumeKind::liveClass);
        QCOMPARE(resume->title, QStringLiteral("Cardiology"));
        QCOMPARE(json_kit::textForm(resume->extras["joinUrl"]), QStringLiteral("https://zoom.us/j/8123"));
        // The model has no duration, so this 60 is the default and not a value copied from the
        // class.
        QCOMPARE(json_kit::textForm(resume->extras["durationMinutes"]), QStringLiteral("60"));
        auto* dialog = window.findChild<UpdateDialog*>(QStringLiteral("ZoomRequiredDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Zoom required"));
        QCOMPARE(dialog->findChild<KitText*>(QStringLiteral("ZoomRequiredMessage"))->text(),
                 QStringLiteral("You need the Zoom app to join this live class. Install it from the store and tap Join Now again."));
        QStringList labels;
        for (auto* a : dialog->actions()) labels << a->label();
        QCOMPARE(labels, (QStringList{"Cancel", "Install Zoom"}));
        // The click may delete the dialog. QPointer turns null in that case, so the wait below can
        // accept either a deleted or a hidden dialog without touching freed memory.
        QPointer<UpdateDialog> gone(dialog);
        dialog->findChild<sheet_parts::CtaButton*>(button)->click();
        QTRY_VERIFY(!gone || !gone->isVisible());
        // Polled, because the launch may reach the fake channel only after the dialog has closed.
        QTRY_COMPARE(opened, launched);
    }
};

// The moc file has to be included below because the Q_OBJECT class is defined in a .cpp. Its
// meta-object is how QTest finds the private slots and pairs each with its _data function.
REGISTER_TEST(LiveClassCardTest);
#include "live_class_card_test.moc"
