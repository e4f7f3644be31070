/*
 * Tests the Lite weekly formatters and the two log drafts as plain values, then the weekly screen
 * against a failing fake transport, and finally a whole journey against the sandbox server. In the
 * journey a student signs in, saves a setup, and logs from the Today screen through its sheets.
 * Each step builds on the state the earlier ones left: logged tasks disappear from today, and the
 * weekly figures at the end add up the entries saved on the way. After each save the test waits
 * for a new load of the Today screen before it goes on.
 */
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/coach/coach.h"
#include "app/modules/coach/store/lite_log_draft.h"
#include "app/modules/coach/store/lite_setup_draft.h"
#include "app/modules/coach/store/lite_weekly_format.h"
#include "app/modules/coach/view/coach_parts.h"
#include "app/modules/coach/view/lite/brain_lite_today_screen.h"
#include "app/modules/coach/view/lite/brain_lite_weekly_screen.h"
#include "app/modules/coach/view/lite/quick_log_sheet.h"
#include "app/modules/coach/view/lite/score_log_sheet.h"
#include "app/services/coach/brain_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace coach_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

using Answer = testing_support::FakeTransport::Answer;

// isVisible() is also false for a widget inside a hidden parent, so a match left in a hidden page
// does not count. The wait conditions below use null both for "not open yet" and for "closed".
template <typename T>
T* shown(QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

void press(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QString textOf(QWidget* root, const QString& name) {
    auto* t = shown<KitText>(root, name);
    return t ? t->text() : QString();
}

// Keeps the order in which Qt finds the labels, which the weekly checks compare as a list.
QStringList textsOf(QWidget* root, const QString& name) {
    QStringList out;
    for (KitText* t : root->findChildren<KitText*>(name))
        if (t->isVisible()) out << t->text();
    return out;
}

std::string str(const Json& j, const char* key) { return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string(); }

// Replaces the whole path of the API root, so callers pass it from the first slash; that is how
// the /__sandbox paths are reached as well. It waits for the reply and leaves the status to the
// caller.
HttpReply sandboxCall(const testing_support::SandboxScreenWorld& world, const QByteArray& method, const QString& path, const Json& body) {
    QUrl url = world.apiRoot();
    url.setPath(path);
    return testing_support::awaitTask(resilient_http_shim::send(method, url, HttpHeaders{{"Content-Type", "application/json"}},
                                                                QByteArray::fromStdString(body.dump())));
}

// Takes the token from the login reply and stores it in Preferences. Returns false without storing
// anything when the reply holds no token. The journey calls it before its first service call.
bool signInLite(const testing_support::SandboxScreenWorld& world) {
    const HttpReply reply = sandboxCall(world, "POST", QStringLiteral("/api/user/LoginWithOtp"), Json{{"email", "lite.student@pelskora.test"}, {"userOTP", "1234"}});
    const QString token = json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token"));
    if (token.isEmpty()) return false;
    Preferences::instance().setString(QStringLiteral("token"), token);
    return true;
}

}  // namespace

// The Lite week in review and the two log sheets: their texts and steps as tables, a refused log
// on a failing server, and the standalone student logging by hand against the sandbox.
class LiteLogTest : public QObject {
    Q_OBJECT
private slots:
    void prettyDates_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // The rows fix how odd dates are handled: a text shorter than the full form comes back
        // unchanged, a month outside 1 to 12 is moved to the nearest one, an unreadable month or
        // day counts as 1, and a time after the date is ignored.
        QTest::newRow("plain") << "2025-03-09" << "9 Mar 2025";
        QTest::newRow("short") << "2025-3-9" << "2025-3-9";
        QTest::newRow("month 13") << "2025-13-05" << "5 Dec 2025";
        QTest::newRow("month 0") << "2025-00-05" << "5 Jan 2025";
        QTest::newRow("not a number") << "2025-xx-yy" << "1 Jan 2025";
        QTest::newRow("with a time") << "2025-11-30T10:00:00" << "30 Nov 2025";
    }
    void prettyDates() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(lite_weekly::prettyDate(in), out);
    }

    void hours_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        // Whole hours are shown without a decimal and the rest with one, rounded: 100 / 60 is 1.67
        // and shows 1.7. 59 minutes is 0.98 and shows 1.0, with its decimal, since it is not a
        // whole hour.
        QTest::newRow("90") << 90 << "1.5";
        QTest::newRow("120") << 120 << "2";
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("59") << 59 << "1.0";
        QTest::newRow("61") << 61 << "1.0";
        QTest::newRow("100") << 100 << "1.7";
    }
    void hours() {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(lite_weekly::hoursText(minutes), text);
    }

    // The accuracy tile without data, the mix's shares and its colours for unknown activities.
    void statsAndMix() {
        BrainLiteWeeklyStats s;
        QList<lite_weekly::StatTile> tiles = lite_weekly::statTiles(s);
        QCOMPARE(tiles.size(), 6);
        QCOMPARE(tiles[5].value, QStringLiteral("\u2014"));
        QCOMPARE(tiles[5].suffix, QStringLiteral("no data"));
        QCOMPARE(tiles[0].suffix, QStringLiteral("of 7"));
        QVERIFY(tiles[2].suffix.isEmpty());
        // Zero is a measured accuracy, not a missing one, so the tile must change from the dash to
        // 0% with an average suffix.
        s.mcqAccuracy = 0;
        tiles = lite_weekly::statTiles(s);
        QCOMPARE(tiles[5].value, QStringLiteral("0%"));
        QCOMPARE(tiles[5].suffix, QStringLiteral("avg"));

        // 10 + 30 gives 40 minutes, so reading has 30 / 40 = 75% and comes first although it was
        // passed second.
        QList<lite_weekly::MixItem> mix = lite_weekly::activityMix({{QStringLiteral("mcq_practice"), 10}, {QStringLiteral("reading"), 30}});
        QCOMPARE(mix.size(), 2);
        QCOMPARE(mix[0].label + QString::number(mix[0].percent), QStringLiteral("Reading75"));
        QCOMPARE(mix[1].label + QString::number(mix[1].percent), QStringLiteral("MCQs25"));
        // Entries of zero or negative minutes are dropped; with nothing left the list is empty, so
        // no share has to be taken of a zero total.
        QVERIFY(lite_weekly::activityMix({{QStringLiteral("reading"), 0}, {QStringLiteral("other"), -3}}).isEmpty());
        QVERIFY(lite_weekly::activityMix({}).isEmpty());
        // An unknown activity takes the "Other" label but stays an entry of its own, told from the
        // real one by the grey.
        mix = lite_weekly::activityMix({{QStringLiteral("other"), 2}, {QStringLiteral("yoga"), 1}});
        QCOMPARE(mix[0].label, QStringLiteral("Other"));
        QCOMPARE(mix[1].label, QStringLiteral("Other"));
        QVERIFY(mix[0].color != mix[1].color);
        QCOMPARE(mix[1].color, QColor(0x9E, 0x9E, 0x9E));
        // Each third is 33.3%, shown as 33, so the three shares add up to 99 and not to 100.
        mix = lite_weekly::activityMix({{QStringLiteral("reading"), 1}, {QStringLiteral("revision"), 1}, {QStringLiteral("video_lecture"), 1}});
        QCOMPARE(mix[0].percent, 33);  // shares are rounded one by one
        QCOMPARE(lite_weekly::ratingOf(QStringLiteral("tired")), lite_weekly::Rating::other);
    }

    // The quick log: defaults, the rating that a second tap clears, the minute bounds and the
    // source sent as typed.
    void quickLogDraft() {
        QuickLogDraft d;
        QCOMPARE(d.title(), QStringLiteral("Log study session"));
        Json body = d.entry().toJson();
        QCOMPARE(str(body, "activity_type"), std::string("reading"));
        QCOMPARE(body["duration_minutes"].get<int>(), 30);
        QCOMPARE(body["timed"].get<bool>(), false);
        // Values not given are left out of the JSON altogether, not sent as null.
        for (const char* key : {"topic_id", "topic_name", "source", "self_rating", "brain_task_id", "mcq_data"}) QVERIFY2(!body.contains(key), key);
        d.tapRating(QStringLiteral("good"));
        d.tapRating(QStringLiteral("good"));
        QVERIFY(!d.rating);
        d.tapRating(QStringLiteral("good"));
        d.tapRating(QStringLiteral("okay"));
        QCOMPARE(*d.rating, QStringLiteral("okay"));
        d.setMinutes(0);
        QCOMPARE(d.minutes, 5);
        d.setMinutes(999);
        QCOMPARE(d.minutes, 240);
        d.source = QStringLiteral("   ");
        // A topic that is set but empty still counts as a topic, so the title is "Log " with
        // nothing after it and not the general "Log study session".
        d.topicName = QString();
        QCOMPARE(d.title(), QStringLiteral("Log "));
        body = d.entry().toJson();
        QCOMPARE(str(body, "source"), std::string("   "));
        QCOMPARE(str(body, "self_rating"), std::string("okay"));
    }

    // The score log's steppers, each step from the state the one before left.
    void scoreSteps() {
        ScoreLogDraft d;
        d.topicName = QStringLiteral("Thyroid");
        QCOMPARE(d.title(), QStringLiteral("MCQ score \u00b7 Thyroid"));
        // op points to the stepper method to call, so the table can list the calls in order; the
        // other fields are the state expected right after it.
        struct Step {
            void (ScoreLogDraft::*op)();
            int attempted, correct, accuracy;
            ScoreLogDraft::Band band;
        };
        using B = ScoreLogDraft::Band;
        QCOMPARE(d.accuracy(), 70);
        QCOMPARE(d.band(), B::fair);
        // From 20 and 14, one step down gives 14/15 = 93%, and the next lowers both to 10. At 1 of
        // 1 neither fewer attempted nor more correct changes anything. Attempted later rises 1 + 5
        // = 6 while correct stays 0; 1/6, 2/6 and 3/6 then show 17, 33 and 50%, and 50 is where
        // the fair band starts.
        const Step steps[] = {
            {&ScoreLogDraft::lessAttempted, 15, 14, 93, B::good}, {&ScoreLogDraft::lessAttempted, 10, 10, 100, B::good},
            {&ScoreLogDraft::lessAttempted, 5, 5, 100, B::good},  {&ScoreLogDraft::lessAttempted, 1, 1, 100, B::good},
            {&ScoreLogDraft::lessAttempted, 1, 1, 100, B::good},  {&ScoreLogDraft::moreCorrect, 1, 1, 100, B::good},
            {&ScoreLogDraft::lessCorrect, 1, 0, 0, B::poor},      {&ScoreLogDraft::lessCorrect, 1, 0, 0, B::poor},
            {&ScoreLogDraft::moreAttempted, 6, 0, 0, B::poor},    {&ScoreLogDraft::moreCorrect, 6, 1, 17, B::poor},
            {&ScoreLogDraft::moreCorrect, 6, 2, 33, B::poor},     {&ScoreLogDraft::moreCorrect, 6, 3, 50, B::fair},
        };
        for (const Step& s : steps) {
            (d.*s.op)();
            QCOMPARE(d.attempted, s.attempted);
            QCOMPARE(d.correct, s.correct);
            QCOMPARE(d.accuracy(), s.accuracy);
            QCOMPARE(d.band(), s.band);
        }
        d.attempted = 200;
        d.moreAttempted();
        QCOMPARE(d.attempted, 200);
        // The score log has the same lower bound of 5 minutes as the quick log but a lower top,
        // 180 instead of 240.
        d.setMinutes(2);
        QCOMPARE(d.minutes, 5);
        d.setMinutes(500);
        QCOMPARE(d.minutes, 180);
        d.correct = 250;  // out of range however it got there: sent within 0 … attempted
        const Json body = d.entry().toJson();
        QCOMPARE(str(body, "activity_type"), std::string("mcq_practice"));
        QCOMPARE(body["timed"].get<bool>(), false);
        QCOMPARE(body["mcq_data"]["questions_attempted"].get<int>(), 200);
        QCOMPARE(body["mcq_data"]["questions_correct"].get<int>(), 200);
        QVERIFY(!body.contains("self_rating"));
    }

    // A failed or unreadable weekly reply shows the load message.
    void weeklyFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray("{}");
        // Valid JSON with status 200 and success true, but top_topics is a number, so this row
        // fails on the shape of the reply and not on its status.
        QTest::newRow("unreadable") << 200 << QByteArray("{\"success\":true,\"top_topics\":7}");
    }
    void weeklyFailure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        coach_testing::CoachWorld world;
        // The fallback answers requests that have no reply of their own, so the test need not name
        // the weekly path.
        world.net().setFallback(Answer::json(status, body));
        BrainService service;
        BrainLiteWeeklyScreen screen(&service);
        screen.resize(600, 700);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
        QCOMPARE(screen.error().value_or(QString()), QStringLiteral("Could not load summary"));
        QCOMPARE(textOf(&screen, QStringLiteral("liteWeeklyError")), QStringLiteral("Could not load summary"));
    }

    // The standalone student logs by hand: a closed "Custom" sheet changes nothing, "Log Study"
    // and "Log Score" save and reload, a refused log keeps the sheet with its entry, and the
    // week in review shows what was logged.
    void liteLogRoad_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void liteLogRoad() {
        QFETCH(bool, dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        // Light at a roomy window, dark at the smallest one the screens are drawn for.
        testing_support::SandboxScreenWorld world(QStringLiteral("coach"), dark, dark ? QSize(800, 600) : QSize(1000, 900));
        QVERIFY(world.ready());
        QVERIFY(signInLite(world));
        auto* service = new BrainService();
        world.scope()->provideInstance<BrainService>(QStringLiteral("BrainService"), service);
        LiteSetup setup;
        // Counted from the app's own clock, so the exam is sixty days ahead on whatever day the
        // test runs.
        setup.examDate = QDateTime(Clock::now().date().addDays(60), QTime(0, 0));
        setup.examName = QStringLiteral("NEET SS");
        setup.examType = QStringLiteral("neet_ss");
        setup.subject = QStringLiteral("surgery");
        setup.dailyHours = 3;
        setup.studyDaysPerWeek = 6;
        setup.sessionLengthMinutes = 30;
        setup.notificationTime = QStringLiteral("07:00");
        setup.studySources = {QStringLiteral("Textbooks")};
        QVERIFY(testing_support::awaitTask(service->saveLiteSetup(setup)));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        // Registration fills the registry, useRoutes() hands its routes to the test world, and
        // only then is the Today route opened.
        coach_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(coach::liteTodayRoute());
        auto* today = shown<BrainLiteTodayScreen>(world.window(), QStringLiteral("brainLiteTodayScreen"));
        QVERIFY(today);
        // Two tasks are needed because the steps below read index 0 and index 1.
        QVERIFY(world.waitFor([&] { return !today->loading() && today->today() && today->today()->tasks.size() >= 2; }, 10000));
        QTest::qWait(50);
        world.shot(QStringLiteral("lite_log_today") + theme);
        // Copied, because a reload may replace the task list, and this task is still compared
        // after it has left the list.
        const BrainLiteTask mcqTask = today->today()->tasks[1];
        QCOMPARE(mcqTask.type, QStringLiteral("mcq_practice"));
        QVERIFY(shown<QWidget>(today, QStringLiteral("liteLogScore")));
        QCOMPARE(today->findChildren<QWidget*>(QStringLiteral("liteLogScore")).size(), 1);  // the MCQ card has no Mark Done nor Custom
        QCOMPARE(today->findChildren<QWidget*>(QStringLiteral("liteCustomLog")).size(), today->today()->tasks.size() - 1);

        // "Custom" opens the sheet for the task; closing it without saving reloads nothing.
        const BrainLiteTask first = today->today()->tasks[0];
        // Taken before the press, so that any load started by the sheet's closing shows as a
        // difference.
        int loads = today->loadsStarted();
        // shown() returns the first visible "Custom" button; the title and task id checked below
        // confirm it belongs to tasks[0].
        press(shown<QWidget>(today, QStringLiteral("liteCustomLog")));
        QVERIFY(world.waitFor([&] { return shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog")) != nullptr; }));
        auto* custom = shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog"));
        QCOMPARE(textOf(custom, QStringLiteral("quickLogTitle")), QStringLiteral("Log ") + first.topicName);
        QCOMPARE(custom->draft().activity, first.type);
        QCOMPARE(*custom->draft().taskId, first.taskId);
        kit_host::close(custom);
        // Nothing can be waited for when nothing should happen, so a fixed pause gives an unwanted
        // reload time to start.
        QTest::qWait(300);
        QCOMPARE(today->loadsStarted(), loads);

        // "Log Study": a refused save closes the sheet with no message of its own, and the screen
        // loads again as after any close; the next one saves and reloads.
        press(shown<QWidget>(today, QStringLiteral("liteLogStudy")));
        QVERIFY(world.waitFor([&] { return shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog")) != nullptr; }));
        auto* quick = shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog"));
        QCOMPARE(textOf(quick, QStringLiteral("quickLogTitle")), QStringLiteral("Log study session"));
        QCOMPARE(quick->draft().activity, QStringLiteral("reading"));
        QTest::qWait(50);
        world.shot(QStringLiteral("lite_quick_log") + theme);
        // From here the sandbox answers the log path with 503 until the faults are deleted, so
        // only this save fails.
        sandboxCall(world, "POST", QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/api/brain/log/append"}, {"mode", "503"}});
        loads = today->loadsStarted();
        press(shown<QWidget>(quick, QStringLiteral("quickLogSave")));
        // The wait is longer than for the other saves because the service retries a 503 before it
        // gives up.
        QVERIFY(world.waitFor([&] { return shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog")) == nullptr; }, 20000));
        // Both parts matter: the screen is also idle before the reload begins, so a higher count
        // is needed to know this is the new load.
        QVERIFY(world.waitFor([&] { return today->loadsStarted() > loads && !today->loading(); }, 10000));
        // Removed before the next sheet saves, or that save would be refused too.
        sandboxCall(world, "DELETE", QStringLiteral("/__sandbox/faults"), Json::object());
        press(shown<QWidget>(today, QStringLiteral("liteLogStudy")));
        QVERIFY(world.waitFor([&] { return shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog")) != nullptr; }));
        quick = shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog"));
        press(shown<QWidget>(quick, QStringLiteral("quickLogActivity_revision")));
        press(shown<QWidget>(quick, QStringLiteral("quickLogRating_confident")));
        auto* slider = shown<QSlider>(quick, QStringLiteral("quickLogSlider"));
        slider->setFocus();
        for (int i = 0; i < 3; ++i) QTest::keyClick(slider, Qt::Key_Right);  // three five-minute steps
        // The opening 30 plus 3 × 5 gives 45, which later makes up the revision share of the week.
        QCOMPARE(textOf(quick, QStringLiteral("quickLogMinutes")), QStringLiteral("How long? \u00b7 45 min"));
        QCOMPARE(textOf(quick, QStringLiteral("quickLogSliderLabel")), QStringLiteral("45 min"));
        auto* source = shown<KitTextField>(quick, QStringLiteral("quickLogSource"));
        source->lineEdit()->setFocus();
        QTest::keyClicks(source->lineEdit(), QStringLiteral("Sabiston"));
        loads = today->loadsStarted();
        press(shown<QWidget>(quick, QStringLiteral("quickLogSave")));
        QVERIFY(world.waitFor([&] { return shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog")) == nullptr; }, 10000));
        QVERIFY(world.waitFor([&] { return today->loadsStarted() > loads && !today->loading(); }, 10000));

        // "Log Score" on the MCQ card: one step down on attempted, saved; the task leaves today.
        QVERIFY(world.waitFor([&] { return shown<QWidget>(today, QStringLiteral("liteLogScore")) != nullptr; }));
        const QString mcqTopic = today->today()->tasks[1].topicName;
        press(shown<QWidget>(today, QStringLiteral("liteLogScore")));
        QVERIFY(world.waitFor([&] { return shown<ScoreLogSheet>(world.window(), QStringLiteral("liteScoreLog")) != nullptr; }));
        auto* score = shown<ScoreLogSheet>(world.window(), QStringLiteral("liteScoreLog"));
        QCOMPARE(textOf(score, QStringLiteral("scoreLogTitle")), QStringLiteral("MCQ score \u00b7 ") + mcqTopic);
        QCOMPARE(textOf(score, QStringLiteral("scoreAccuracy")), QStringLiteral("70%"));
        press(shown<QWidget>(score, QStringLiteral("scoreAttemptedLess")));
        // One step takes attempted from 20 to 15 and leaves correct at 14, so accuracy goes from
        // 70% to 14/15 = 93%. These figures return in the weekly totals.
        QCOMPARE(textOf(score, QStringLiteral("scoreAttemptedValue")), QStringLiteral("15"));
        QCOMPARE(textOf(score, QStringLiteral("scoreAccuracy")), QStringLiteral("93%"));
        QTest::qWait(50);
        world.shot(QStringLiteral("lite_score_log") + theme);
        loads = today->loadsStarted();
        press(shown<QWidget>(score, QStringLiteral("scoreLogSave")));
        QVERIFY(world.waitFor([&] { return shown<ScoreLogSheet>(world.window(), QStringLiteral("liteScoreLog")) == nullptr; }, 10000));
        QVERIFY(world.waitFor([&] { return today->loadsStarted() > loads && !today->loading() && today->today(); }, 10000));
        for (const BrainLiteTask& t : today->today()->tasks) QVERIFY(t.taskId != mcqTask.taskId);

        // "Custom" saved with a rating: the task's own activity and topic go with it.
        QVERIFY(world.waitFor([&] { return shown<QWidget>(today, QStringLiteral("liteCustomLog")) != nullptr; }));
        // The first task must still lead the list, since the press below takes the first visible
        // "Custom" button.
        QCOMPARE(today->today()->tasks[0].taskId, first.taskId);
        press(shown<QWidget>(today, QStringLiteral("liteCustomLog")));
        QVERIFY(world.waitFor([&] { return shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog")) != nullptr; }));
        custom = shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog"));
        press(shown<QWidget>(custom, QStringLiteral("quickLogRating_good")));
        loads = today->loadsStarted();
        press(shown<QWidget>(custom, QStringLiteral("quickLogSave")));
        QVERIFY(world.waitFor([&] { return shown<QuickLogSheet>(world.window(), QStringLiteral("liteQuickLog")) == nullptr; }, 10000));
        QVERIFY(world.waitFor([&] { return today->loadsStarted() > loads && !today->loading() && today->today(); }, 10000));
        for (const BrainLiteTask& t : today->today()->tasks) QVERIFY(t.taskId != first.taskId);

        // The week in review: both logs counted.
        press(shown<QWidget>(world.window(), QStringLiteral("liteThisWeek")));
        QVERIFY(world.waitFor([&] { return shown<BrainLiteWeeklyScreen>(world.window(), QStringLiteral("brainLiteWeeklyScreen")) != nullptr; }));
        auto* weekly = shown<BrainLiteWeeklyScreen>(world.window(), QStringLiteral("brainLiteWeeklyScreen"));
        QVERIFY(world.waitFor([&] { return !weekly->loading() && weekly->weekly(); }, 10000));
        QTest::qWait(50);
        const QDate end = Clock::now().date();
        // Today and the six days before it make the seven days shown.
        QCOMPARE(textOf(weekly, QStringLiteral("liteWeekRange")),
                 lite_format::dateText(end.addDays(-6)) + QStringLiteral(" \u2014 ") + lite_format::dateText(end));
        // Three saved entries count, and the refused one does not: 45 + 25 + 30 = 100 minutes,
        // shown as 1.7 hours. The 15 questions and 93% come from the single MCQ entry, 14 of 15.
        QCOMPARE(textsOf(weekly, QStringLiteral("liteStatValue")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("1.7"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("15"),
                              QStringLiteral("93%")}));
        // The minutes add up to 100, so each share equals its minutes: 45 revision, 30 reading, 25
        // MCQs.
        QCOMPARE(textsOf(weekly, QStringLiteral("liteMixLabel")),
                 (QStringList{QStringLiteral("Revision \u00b7 45%"), QStringLiteral("Reading \u00b7 30%"), QStringLiteral("MCQs \u00b7 25%")}));
        // The 45-minute revision entry had no topic and so is not listed; the first task has 30
        // minutes and the MCQ topic 25.
        QCOMPARE(textsOf(weekly, QStringLiteral("liteWeekTopic")), (QStringList{first.topicName, mcqTopic}));  // longest first
        // The journey logged "confident" and later "good"; only the first rating tile found is
        // checked, and it must hold "good".
        auto* rating = shown<coach_parts::Tile>(weekly, QStringLiteral("liteWeekRating"));
        QVERIFY(rating);
        QCOMPARE(rating->findChild<KitText*>()->text(), QStringLiteral("good"));
        QVERIFY(shown<QWidget>(weekly, QStringLiteral("liteWeekCoach")));
        QVERIFY(shown<QWidget>(weekly, QStringLiteral("liteWeekFocus")));
        world.shot(QStringLiteral("lite_weekly") + theme);
        world.back();
        QVERIFY(world.waitFor([&] { return world.navigator().routeNames().last() == coach::liteTodayRoute(); }));
    }
};

REGISTER_TEST(LiteLogTest);
#include "lite_log_test.moc"
