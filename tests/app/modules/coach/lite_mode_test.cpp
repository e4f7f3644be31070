/*
 * Checks the Lite study flow at two levels. The first tests call the draft, the formatting helpers
 * and the stopwatch directly with fixed dates and times, so no screen is needed. The last one
 * signs in against a sandbox server, opens the coach home and clicks through wizard, today screen
 * and timer on one navigator. Its stages build on each other: the token and routes must be in
 * place before the first page opens, and the saved setup supplies the tasks that the timer and
 * mark-done stages use.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/coach/coach.h"
#include "app/modules/coach/store/lite_setup_draft.h"
#include "app/modules/coach/store/study_stopwatch.h"
#include "app/modules/coach/view/lite/brain_lite_setup_wizard.h"
#include "app/modules/coach/view/lite/brain_lite_today_screen.h"
#include "app/modules/coach/view/lite/brain_lite_study_timer_screen.h"
#include "app/services/coach/brain_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace coach_module {
// Has to agree with the module's own definition, since a different parameter list would only show
// up at link time.
void registerModule(ModuleRegistry& registry);
}

namespace {

// Searches all descendants by object name and skips hidden ones, because a rebuilt wizard step can
// leave its old widgets around for a moment under the same names. Returns null when nothing
// matches, so it also serves as a condition to poll.
template <typename T>
T* liteVisible(QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

// A null widget fails the test but returns from this helper only; the calling slot still goes on
// to its next line.
void liteClick(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Signs the world's app in as the sandbox's standalone student.
bool signInLiteStudent(const testing_support::SandboxScreenWorld& world) {
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        "POST", QUrl(world.apiRoot().toString() + QStringLiteral("/user/LoginWithOtp")), HttpHeaders{{"Content-Type", "application/json"}},
        R"({"email":"lite.student@pelskora.test","userOTP":"1234"})"));
    // Success is judged by a non-empty token alone, not by the reply's status.
    const QString token = json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token"));
    if (token.isEmpty()) return false;
    Preferences::instance().setString(QStringLiteral("token"), token);
    return true;
}

}  // namespace

// The Lite mode: the setup wizard's rules on a fake clock and a failing server, and the road of
// the standalone student from the coach home through the wizard to a logged task.
class LiteModeTest : public QObject {
    Q_OBJECT
private slots:
    void wizardRules() {
        LiteSetupDraft d;
        QVERIFY(d.canAdvance());
        // Steps count from zero, so 2 is the page titled "3 of 6" and 5 is the last one.
        d.step = 2;
        QVERIFY(!d.canAdvance());  // no exam date yet
        d.examDate = QDate(2027, 3, 12);
        QVERIFY(d.canAdvance());
        d.step = 5;
        // Both sources are selected in a new draft, so these toggles remove them and leave the
        // list empty, which blocks the last step.
        d.toggleSource(QStringLiteral("Textbooks"));
        d.toggleSource(QStringLiteral("Morventa ZQD"));
        QVERIFY(!d.canAdvance());
        // Selecting appends, so the saved order is the order of picking: Coaching Notes now comes
        // before Textbooks.
        d.toggleSource(QStringLiteral("Coaching Notes"));
        d.toggleSource(QStringLiteral("Textbooks"));
        // A speciality belongs to a subject, so choosing a subject drops it, and the saved body
        // then leaves the key out.
        d.targetSpeciality = QStringLiteral("Urology");
        d.chooseSubject(QStringLiteral("medicine"));
        QVERIFY(!d.targetSpeciality);
        d.dailyHours = 4.5;
        const Json body = d.toSetup().toJson();
        // The exam day goes out as midnight with no zone suffix.
        QCOMPARE(QString::fromStdString(body["exam"]["date"].get<std::string>()), QStringLiteral("2027-03-12T00:00:00.000"));
        QCOMPARE(QString::fromStdString(body["exam"]["name"].get<std::string>()), QStringLiteral("NEET SS"));
        QCOMPARE(body["preferences"]["daily_hours"].get<double>(), 4.5);
        QCOMPARE(QString::fromStdString(body["preferences"]["notification_time"].get<std::string>()), QStringLiteral("07:00"));
        QCOMPARE(QString::fromStdString(body["standalone"]["study_sources"].dump()), QStringLiteral(R"(["Coaching Notes","Textbooks"])"));
        QVERIFY(!body["exam"].contains("target_speciality"));
        QCOMPARE(lite_format::hoursText(4.0), QStringLiteral("4 hours / day"));
        QCOMPARE(lite_format::hoursText(4.5), QStringLiteral("4.5 hours / day"));
        QCOMPARE(lite_format::formatTimeOfDay(QTime(21, 5)), QStringLiteral("21:05"));
        // Both ends stay within the year: 0 gives Jan and 13 gives Dec.
        QCOMPARE(lite_format::monthName(0), QStringLiteral("Jan"));
        QCOMPARE(lite_format::monthName(13), QStringLiteral("Dec"));
        QCOMPARE(lite_format::dateText(QDate(2026, 3, 12)), QStringLiteral("12 Mar 2026"));
        QCOMPARE(lite_format::activityLabel(QStringLiteral("video_lecture")), QStringLiteral("Video"));
        // An unknown activity comes back as its raw key here, while the stopwatch's own label
        // function falls back to "Study".
        QCOMPARE(lite_format::activityLabel(QStringLiteral("mock_exam")), QStringLiteral("mock_exam"));
        for (const QString& s : LiteSetupDraft::allSources()) QVERIFY(!s.isEmpty());
    }

    // The date bounds and the days and phase read against a fake clock.
    void wizardDatesOnFakeClock_data() {
        // Row names are the whole days left, one fewer than daysAhead because the clock stands at
        // 10:00. The values 14, 30, 60 and 120 are the last days of their phases, and 121 is the
        // first day of Foundation.
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<QString>("phase");
        QTest::newRow("14") << 15 << "Peak phase";  // midnight of the 15th day is 14 days and some hours away
        QTest::newRow("30") << 31 << "Sharpen phase";
        QTest::newRow("60") << 61 << "Strengthen phase";
        QTest::newRow("120") << 121 << "Build phase";
        QTest::newRow("121") << 122 << "Foundation phase";
    }
    void wizardDatesOnFakeClock() {
        QFETCH(int, daysAhead);
        QFETCH(QString, phase);
        coach_testing::CoachWorld world;
        world.clock().setNowMs(QDateTime(QDate(2026, 12, 21), QTime(10, 0)).toMSecsSinceEpoch());
        const QDate today = Clock::now().date();
        // The picker runs from tomorrow to 1,095 days ahead (3 × 365). That ends on 20 December,
        // not the 21st, because 2028 is a leap year.
        QCOMPARE(LiteSetupDraft::earliestDate(today), QDate(2026, 12, 22));
        QCOMPARE(LiteSetupDraft::latestDate(today), QDate(2029, 12, 20));
        QCOMPARE(lite_format::phaseOf(lite_format::daysUntil(today.addDays(daysAhead), Clock::now())), phase);
    }

    // The stopwatch: elapsed from the wall clock, pauses left out, whole minutes rounded down.
    void stopwatch() {
        StudyStopwatch w(1'000'000);
        QCOMPARE(w.minutes(1'000'000 + 59'000), 0);
        QCOMPARE(w.minutes(1'000'000 + 60'000), 1);
        QCOMPARE(w.elapsedMs(999'000), 0);  // a clock set back never gives a negative time
        w.toggle(1'000'000 + 30'000);        // pause after 30 s
        QVERIFY(w.paused());
        QCOMPARE(w.elapsedMs(1'000'000 + 500'000), 30'000);  // frozen while paused
        w.toggle(1'000'000 + 90'000);        // resume after a 60-s pause
        QCOMPARE(w.elapsedMs(1'000'000 + 120'000), 60'000);
        // A second pause, from 150 s to 160 s, adds to the first one of 60 s. At 170 s the elapsed
        // time is 170 - 70 = 100 s.
        w.toggle(1'000'000 + 150'000);
        w.toggle(1'000'000 + 160'000);
        QCOMPARE(w.elapsedMs(1'000'000 + 170'000), 100'000);
        QCOMPARE(StudyStopwatch::format(7'000), QStringLiteral("00:07"));
        QCOMPARE(StudyStopwatch::format(3'599'000), QStringLiteral("59:59"));
        // The hours part appears from 3,600 s on. For the next value, 43,509 s is 12 h (43,200 s)
        // plus 309 s, which is 5 min 9 s.
        QCOMPARE(StudyStopwatch::format(3'600'000), QStringLiteral("01:00:00"));
        QCOMPARE(StudyStopwatch::format(43'509'000), QStringLiteral("12:05:09"));
        QCOMPARE(StudyStopwatch::activityLabel(QStringLiteral("mock_analysis")), QStringLiteral("Mock Analysis"));
        QCOMPARE(StudyStopwatch::activityLabel(QStringLiteral("yoga")), QStringLiteral("Study"));
    }

    // The standalone student: the coach home hands over to Lite today, which asks for the setup;
    // the wizard saves it and today's tasks show; one is marked done through the study log.
    void standaloneRoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void standaloneRoad() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        // Light at a roomy window, dark at the smallest one the screens are drawn for.
        testing_support::SandboxScreenWorld world(QStringLiteral("coach"), dark, dark ? QSize(800, 600) : QSize(1000, 900));
        QVERIFY(world.ready());
        QVERIFY(signInLiteStudent(world));
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), new BrainService());
        testing_support::awaitTask(WalkthroughService::instance().markTutorialDismissed(QStringLiteral("brain_home")));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        // The registry has to be filled before its routes are handed to the world, and that before
        // the first page opens.
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(QStringLiteral("dashboard"));
        world.open(coach::homeRoute());
        QVERIFY(world.waitFor([&] { return world.navigator().routeNames().last() == coach::liteTodayRoute(); }));
        // The home replaces itself instead of staying underneath, so Back from Lite today can't
        // land on it and be handed over again.
        QVERIFY(!world.navigator().routeNames().contains(coach::homeRoute()));
        QVERIFY(world.waitFor([&] { return liteVisible<BrainLiteSetupWizard>(world.window(), QStringLiteral("liteSetupWizard")) != nullptr; }));
        auto* wizard = liteVisible<BrainLiteSetupWizard>(world.window(), QStringLiteral("liteSetupWizard"));
        world.shot(QStringLiteral("lite_wizard") + theme);
        // The first two steps can be passed with their defaults. The button is looked up again for
        // each click because a step change rebuilds the widgets.
        liteClick(liteVisible<QWidget>(wizard, QStringLiteral("liteWizardNext")));
        QTest::qWait(20);
        liteClick(liteVisible<QWidget>(wizard, QStringLiteral("liteWizardNext")));
        QTest::qWait(20);
        auto* next = liteVisible<sheet_parts::CtaButton>(wizard, QStringLiteral("liteWizardNext"));
        QVERIFY(next && !next->active());  // no exam date yet
        // The date is written straight into the draft, bypassing the picker, so rebuild() is
        // needed before the page and its button reflect it.
        wizard->draft().examDate = Clock::now().date().addDays(45);
        wizard->rebuild();
        QVERIFY(world.waitFor([&] {
            auto* date = liteVisible<KitText>(wizard, QStringLiteral("liteExamDate"));
            return date && date->text() == lite_format::dateText(Clock::now().date().addDays(45));
        }));
        // Goes from step 2 to step 5; after the first click the hours page is up and gets its
        // picture.
        for (int i = 0; i < 3; ++i) {
            liteClick(liteVisible<QWidget>(wizard, QStringLiteral("liteWizardNext")));
            QTest::qWait(20);
            if (i == 0) {
                QTest::qWait(250);  // past the cross-fade
                world.shot(QStringLiteral("lite_wizard_hours") + theme);
            }
        }
        QCOMPARE(wizard->draft().step, 5);
        world.shot(QStringLiteral("lite_wizard_sources") + theme);
        // The default sources are still selected, so this click starts the save.
        liteClick(liteVisible<QWidget>(wizard, QStringLiteral("liteWizardNext")));
        auto* today = liteVisible<BrainLiteTodayScreen>(world.window(), QStringLiteral("brainLiteTodayScreen"));
        QVERIFY(today);
        // An ended load is not enough, since the screen had already loaded once with needsSetup
        // set. today() is tested before it is dereferenced because it can be null.
        QVERIFY(world.waitFor([&] { return !today->loading() && today->today() && !today->today()->needsSetup && !today->today()->tasks.isEmpty(); }, 10000));
        QVERIFY(world.waitFor([&] {
            auto* days = liteVisible<KitText>(today, QStringLiteral("liteDays"));
            // The screen shows 45, while the wizard's count to local midnight, cut to whole days,
            // gives 44 at any time after midnight. Both lie in the 31 to 60 range, so the phases
            // agree.
            return days && days->text() == QStringLiteral("45 days");
        }));
        // The server's phase for 45 days is the one the wizard named for that date.
        QCOMPARE(liteVisible<KitText>(today, QStringLiteral("litePhase"))->text(), QStringLiteral("STRENGTHEN"));
        world.shot(QStringLiteral("lite_today") + theme);
        // The timer: a minute on the clock... a save of 0 minutes is refused by the sandbox, so
        // the timer stays with its message; leaving it reloads nothing.
        liteClick(liteVisible<QWidget>(today, QStringLiteral("liteStartTimer")));
        QVERIFY(world.waitFor([&] { return liteVisible<QWidget>(world.window(), QStringLiteral("brainLiteStudyTimer")) != nullptr; }));
        world.shot(QStringLiteral("lite_timer") + theme);
        liteClick(liteVisible<QWidget>(world.window(), QStringLiteral("timerPause")));
        QVERIFY(liteVisible<BrainLiteStudyTimerScreen>(world.window(), QStringLiteral("brainLiteStudyTimer"))->stopwatch().paused());
        int loads = today->loadsStarted();
        world.back();
        QVERIFY(world.waitFor([&] { return world.navigator().routeNames().last() == coach::liteTodayRoute(); }));
        // A reload that must not happen can't be waited for, so this gives a wrong one time to
        // start before the counts are compared.
        QTest::qWait(100);
        QCOMPARE(today->loadsStarted(), loads);  // left without a saved log: nothing to reload
        liteClick(liteVisible<QWidget>(today, QStringLiteral("liteMarkDone")));
        // The streak is optional, so it is checked before its value is read.
        QVERIFY(world.waitFor([&] { return today->today() && today->today()->streak && today->today()->streak->current == 1; }, 10000));
        // A timer that closes with its saved log's result reloads the screen.
        QVERIFY(world.waitFor([&] { return liteVisible<QWidget>(today, QStringLiteral("liteStartTimer")) != nullptr && !today->loading(); }));
        liteClick(liteVisible<QWidget>(today, QStringLiteral("liteStartTimer")));
        QVERIFY(world.waitFor([&] { return liteVisible<QWidget>(world.window(), QStringLiteral("brainLiteStudyTimer")) != nullptr; }));
        // Counted only after the reload from marking done has ended; otherwise that load could be
        // mistaken for the one the pop causes.
        loads = today->loadsStarted();
        // Pops the timer with a hand-made result under the keys it uses after a real save. No log
        // of 12 minutes is sent; only the today screen's reaction to the result is tested.
        world.navigator().pop(QVariantMap{{QStringLiteral("duration_minutes"), 12}, {QStringLiteral("topic_id"), QString()}, {QStringLiteral("activity_type"), QStringLiteral("reading")}});
        QVERIFY(world.waitFor([&] { return today->loadsStarted() == loads + 1; }));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it, at the
// end of the file.
REGISTER_TEST(LiteModeTest);
#include "lite_mode_test.moc"
