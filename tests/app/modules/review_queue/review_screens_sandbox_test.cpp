/*
 * Drives the review screens, sheets and dialogs with clicks, keys and direct calls against the
 * sandbox server, and in many tests then asks the server itself whether the action took effect. A
 * test builds a ReviewQueueWorld, checks that it is ready, usually submits the sample attempt,
 * opens a route and waits for a settled signal before it reads the result. The world's own HTTP
 * calls use the token stored in Preferences, so they see the signed-in student's data. Spies are
 * created before the action they watch, because a signal sent earlier would be missed.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSlider>
#include <QDateTime>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/shell/overlay_layer.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/modules/review_queue/view/confidence_rater.h"
#include "app/modules/review_queue/view/discussion_sheet.h"
#include "app/modules/review_queue/view/grade_button.h"
#include "app/modules/review_queue/view/smart_summary_dialog.h"
#include "app/modules/review_queue/view/performance_trends_screen.h"
#include "app/modules/review_queue/view/reading_settings_screen.h"
#include "app/modules/review_queue/view/review_queue_screen.h"
#include "app/modules/review_queue/view/scheduled_sessions_screen.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/time_picker_dialog.h"
#include <QSpinBox>
#include "app/modules/review_queue/view/study_plan_screen.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace review_queue_module {
// Declared here by hand, so the signature must stay the same as the module's definition or the
// test will not link.
void registerModule(ModuleRegistry& registry);
}

namespace {

// The review screens against the sandbox, signed in as the demo student who has just submitted a
// cardiology attempt with two wrong answers and one right one.
struct ReviewQueueWorld {
    // As the first member it is destroyed last, so the destructor body below can still use the
    // navigator and the event loop.
    testing_support::SandboxScreenWorld world;
    // Empty until submitAttempt() has run; the summary test passes it on to the dialog.
    std::string attemptId;
    QStringList answerIds;  // in the order answered: two wrong, then one right

    // When the sandbox is not ready the constructor returns early and no routes are installed, so
    // a test must check world.ready() before it opens anything.
    explicit ReviewQueueWorld(bool dark = false) : world(QStringLiteral("review_queue"), dark, {1000, 760}) {
        if (!world.ready()) return;
        // The steps and the registry live only inside this constructor; the routes are handed to
        // the world before both go out of scope.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        review_queue_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~ReviewQueueWorld() {
        // The predicate accepts no route, so popping does not stop at any page. The short wait
        // then runs the event loop, giving deferred work of the closed pages a chance to finish
        // while the world still exists.
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }

    // Blocks until the reply is in and returns its parsed body; the HTTP status is not passed on,
    // so callers judge by the fields. The token is read anew on each call, and a missing one is
    // sent as an empty header value. A null body sends no bytes, whereas an empty JSON object
    // would be sent as "{}".
    Json call(const QByteArray& method, const QString& path, const Json& body = Json()) {
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
            method, QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
            body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // Unwraps a reply of the form {"data": …} and returns a reply without that key whole, so
    // callers can read fields the same way from both forms.
    Json data(const Json& reply) { return reply.contains("data") ? reply["data"] : reply; }

    // Order matters: the attempt must exist before answers can name it, and the closing GET comes
    // after the last answer. That GET's reply is dropped; it is made for its effect on the server,
    // which the queue tests then see as two due items.
    void submitAttempt() {
        const std::string now = Clock::now().toUTC().toString(Qt::ISODate).toStdString();
        const Json created = call("POST", QStringLiteral("/v2/UserExam/create"), Json{{"exam_id", "exam-card-t1"}, {"start_time", now}, {"end_time", now}});
        // The id is read from the top level of this reply, without data(); a missing field leaves
        // an empty string.
        attemptId = created.value("_id", std::string());
        // The order fixes the meaning of answerIds: indexes 0 and 1 are the wrong answers and
        // index 2 the right one. The confidence ratings in the trends test are matched to it by
        // index.
        const std::pair<const char*, const char*> answers[] = {{"q-card-001", "A"}, {"q-card-002", "A"}, {"q-card-003", "B"}};
        for (const auto& [question, option] : answers) {
            const Json saved = call("POST", QStringLiteral("/UserAnswer/v2/createV2"),
                                    Json{{"userExam_id", attemptId}, {"question_id", question}, {"selected_option", option},
                                         {"timePerQuestion", "00:00:35"}, {"attempted", true}});
            answerIds << QString::fromStdString(data(saved).value("_id", std::string()));
        }
        call("GET", QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(attemptId));
    }

    // Opens a route and returns its screen once it is visible and has finished loading, or nullptr
    // if that does not happen before the wait ends. T must therefore offer loading(). Callers
    // check the pointer before using it.
    template <typename T>
    T* openScreen(const QString& route) {
        world.open(route);
        T* screen = nullptr;
        // The children are searched again on each poll, because the page may be created, or become
        // visible, only after open() has returned.
        world.waitFor([&] {
            for (auto* s : world.window()->findChildren<T*>())
                if (s->isVisible() && !s->loading()) screen = s;
            return screen != nullptr;
        });
        // Lets pending layout and paint events run, so that a click sent next lands on widgets
        // with their final geometry.
        QTest::qWait(50);
        return screen;
    }
};

// Finds a button by the ease it sends, not by its label. The visibility test skips buttons on a
// hidden page or in a hidden bar; nullptr means that none matches.
GradeButton* reviewGradeButton(QWidget* screen, int ease) {
    for (auto* b : screen->findChildren<GradeButton*>())
        if (b->isVisible() && b->ease() == ease) return b;
    return nullptr;
}

// Matches the whole accessible name, case included, among visible buttons below root. Passing the
// window widens the search to sheets and controls that are not children of the screen.
sheet_parts::CtaButton* reviewCta(QWidget* root, const QString& name) {
    for (auto* b : root->findChildren<sheet_parts::CtaButton*>())
        if (b->isVisible() && b->accessibleName() == name) return b;
    return nullptr;
}

}  // namespace

// The review queue, the study plan and the trends driven through QTest against the sandbox.
class ReviewScreensSandboxTest : public QObject {
    Q_OBJECT

private slots:
    // Two wrong answers are due; a grade moves on without reloading, a second tap while the first
    // is in flight sends nothing, and the last grade shows the caught-up block with the counters
    // as loaded. The server's due dates moved.
    void gradesTheQueueToCaughtUp() {
        ReviewQueueWorld w;
        QVERIFY(w.world.ready());
        w.submitAttempt();
        auto* screen = w.openScreen<ReviewQueueScreen>(QStringLiteral("reviewQueueV3"));
        QVERIFY(screen);
        QCOMPARE(screen->items().size(), 2);
        QVERIFY(qAbs(screen->progress() - 0.5) < 1e-9);  // no reviews yet: 1 − 2 ÷ (|0 − 2| + 2)
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("gradeBar")));
        QVERIFY(w.world.shot(QStringLiteral("review_queue_light")));
        QSignalSpy settled(screen, &ReviewQueueScreen::settled);
        // Ease 4 is sent for the first item. The next click follows without a turn of the event
        // loop for the reply, so it arrives while that request is still in flight.
        QTest::mouseClick(reviewGradeButton(screen, 4), Qt::LeftButton);
        QTest::mouseClick(reviewGradeButton(screen, 5), Qt::LeftButton);
        QVERIFY(settled.wait(8000));
        // Leaves time for a second settlement, should the extra tap have sent one; without the
        // pause the count of 1 below could pass too early.
        QTest::qWait(200);
        QCOMPARE(screen->items().size(), 1);
        QCOMPARE(settled.count(), 1);
        QTest::mouseClick(reviewGradeButton(screen, 0), Qt::LeftButton);
        // QSignalSpy::wait() waits for a new emission, so the one already counted for the first
        // grade does not satisfy it.
        QVERIFY(settled.wait(8000));
        QVERIFY(screen->items().isEmpty());
        // Widgets handed to deleteLater() remain children until their deferred delete is handled.
        // Flushing those events keeps findChild() from returning a grade bar that has already been
        // replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("caughtUp")));
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("gradeBar")));
        const Json stats = w.data(w.call("GET", QStringLiteral("/review-queue/stats")));
        // Three taps were made but two reviews are counted, which shows on the server side that
        // the tap in flight was dropped. Of the two grades, 4 counts as correct and 0 does not.
        QCOMPARE(stats.value("total_reviews", 0), 2);
        // The default of -1 makes a missing field fail, where a default of 0 would look like the
        // expected answer.
        QCOMPARE(stats.value("due_today", -1), 0);  // both come back tomorrow: a lapse and a first recall
        QCOMPARE(stats.value("correct_reviews", -1), 1);
        const Json due = w.data(w.call("GET", QStringLiteral("/review-queue/due")));
        QCOMPARE(due["items"].size(), std::size_t(0));
    }

    // "Show in exam", pressed by key, opens the due question on its own page; back from it the
    // same card is current and is graded, by key, from the grade bar that has the focus.
    void showInExamOpensTheQuestionThenGrades() {
        ReviewQueueWorld w;
        QVERIFY(w.world.ready());
        w.submitAttempt();
        auto* screen = w.openScreen<ReviewQueueScreen>(QStringLiteral("reviewQueueV3"));
        QVERIFY(screen);
        QCOMPARE(screen->items().size(), 2);
        // Copied by value, so its ids remain available for comparison after the screen has moved
        // on to another item.
        const ReviewQueueItem current = screen->items().first();
        QVERIFY(!current.questionId.isEmpty());
        auto* show = reviewCta(screen, QStringLiteral("Show in exam"));
        QVERIFY(show);
        show->setFocus(Qt::TabFocusReason);
        QTest::keyClick(show, Qt::Key_Return);
        // world.opened records the opened routes with their arguments; the checks below read the
        // route name from first and the question id from second.
        QVERIFY(w.world.waitFor([&] { return !w.world.opened.isEmpty(); }, 3000));
        QCOMPARE(w.world.opened.last().first, QStringLiteral("mcqPassport"));
        QCOMPARE(w.world.opened.last().second.value(QStringLiteral("questionId")).toString(), current.questionId);
        QVERIFY(!screen->isVisible());
        // A second press while the question is open opens nothing more.
        QTest::keyClick(show, Qt::Key_Return);
        // That nothing opens cannot be waited for as an event, so a fixed pause gives a second
        // page time to appear before the count is taken.
        QTest::qWait(100);
        QCOMPARE(w.world.opened.size(), 1);

        w.world.back();
        QVERIFY(w.world.waitFor([&] { return screen->isVisible(); }, 3000));
        QCOMPARE(screen->items().first().id, current.id);
        // Focus is expected on the button with ease 0, the first of the bar, and the Tab count
        // below starts from there.
        QVERIFY(w.world.waitFor([&] { return reviewGradeButton(screen, 0)->hasFocus(); }, 2000));
        // Tab on to "Good" (Blackout, Hard, Good) and press it.
        for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(reviewGradeButton(screen, 4)));
        QSignalSpy settled(screen, &ReviewQueueScreen::settled);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(settled.wait(8000));
        QCOMPARE(screen->items().size(), 1);
        QVERIFY(screen->items().first().id != current.id);
        const Json stats = w.data(w.call("GET", QStringLiteral("/review-queue/stats")));
        QCOMPARE(stats.value("total_reviews", 0), 1);
    }

    // The picker offers three days ahead at the earliest; the plan's exam date is the calendar day
    // picked at midnight UTC; a toggle shows the server's copy with its count.
    void plansForThePickedDate() {
        ReviewQueueWorld w;
        QVERIFY(w.world.ready());
        w.submitAttempt();
        auto* screen = w.openScreen<StudyPlanScreen>(QStringLiteral("studyPlan"));
        QVERIFY(screen);
        // Before generation there is neither a plan nor a "Regenerate" button; both are expected
        // after the date is confirmed.
        QVERIFY(!screen->plan());
        QVERIFY(!reviewCta(w.world.window(), QStringLiteral("Regenerate")));
        QTest::mouseClick(reviewCta(screen, QStringLiteral("Generate plan")), Qt::LeftButton);
        DatePickerDialog* picker = nullptr;
        // The lambda assigns the pointer as well as testing it, so picker is set once the wait
        // succeeds.
        QVERIFY(w.world.waitFor([&] { return (picker = w.world.window()->findChild<DatePickerDialog*>()) != nullptr; }));
        // Taken from Clock, not from QDate::currentDate(), so the limits are worked out from the
        // application's own notion of now.
        const QDate today = Clock::now().date();
        QCOMPARE(picker->calendar()->minimumDate(), today.addDays(3));
        QCOMPARE(picker->calendar()->maximumDate(), today.addDays(365));
        const QDate exam = today.addDays(20);
        picker->calendar()->setSelectedDate(exam);
        QSignalSpy settled(screen, &StudyPlanScreen::settled);
        QTest::mouseClick(reviewCta(picker, QStringLiteral("OK")), Qt::LeftButton);
        QVERIFY(settled.wait(8000));
        QVERIFY(screen->plan());
        const Json plan = w.data(w.call("GET", QStringLiteral("/duzeri/study-plan")));
        // The picked calendar day must reach the server unshifted. Converting local midnight to
        // UTC instead would change the day east of Greenwich: at UTC+5:30 it would become 18:30 on
        // the day before.
        QCOMPARE(QString::fromStdString(plan.value("exam_date", "")), exam.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000Z"));
        QVERIFY(reviewCta(w.world.window(), QStringLiteral("Regenerate")));
        auto* count = screen->findChild<KitText*>(QStringLiteral("doneCount"));
        QCOMPARE(count->text(), QStringLiteral("0/%1 done").arg(screen->plan()->items.size()));
        // findChild() returns the first tile found, which the check below pairs with the first
        // item of the plan.
        QWidget* tile = screen->findChild<QWidget*>(QStringLiteral("planTile"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(settled.wait(8000));
        QCOMPARE(screen->plan()->items.first().status, QStringLiteral("completed"));
        // After the toggle a replaced label may still be waiting for deletion. Children are listed
        // in the order they were added, so last() takes the newest one.
        QCOMPARE(screen->findChildren<KitText*>(QStringLiteral("doneCount")).last()->text(), QStringLiteral("1/%1 done").arg(screen->plan()->items.size()));
        QVERIFY(w.world.shot(QStringLiteral("study_plan_light")));
    }

    void trendsShowTopicsAndCalibration() {
        ReviewQueueWorld w(true);
        QVERIFY(w.world.ready());
        w.submitAttempt();
        // Sure of both wrong answers, unsure of the right one: far from calibrated.
        const int ratings[] = {90, 90, 30};
        // The ratings are stored before the screen is opened, so that its first load already
        // includes them.
        for (int i = 0; i < 3; ++i)
            w.call("PATCH", QStringLiteral("/user-answer/confidence"),
                   Json{{"user_answer_id", w.answerIds[i].toStdString()}, {"confidence", ratings[i]}, {"time_spent_ms", 4000}});
        auto* screen = w.openScreen<PerformanceTrendsScreen>(QStringLiteral("performanceTrends"));
        QVERIFY(screen);
        QVERIFY(!screen->failed());
        QVERIFY(!screen->findChildren<QWidget*>(QStringLiteral("topicBar")).isEmpty());
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("calibrationChart")));
        // The score is the mean squared gap between confidence and outcome: (0.9² + 0.9² + (1 −
        // 0.3)²) ÷ 3 = (0.81 + 0.81 + 0.49) ÷ 3 = 0.703.
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("brierLine"))->text(), QStringLiteral("Brier score: 0.703 (lower = better)"));
        QVERIFY(w.world.shot(QStringLiteral("performance_trends_dark")));
    }

    // A rating goes to the server with the time spent and then reveals; the calibration counts it.
    void ratesAndReveals() {
        ReviewQueueWorld w;
        QVERIFY(w.world.ready());
        w.submitAttempt();
        int reveals = 0;
        // Built directly, without a route, and owned by the window passed as its parent. The start
        // time lies twelve seconds back, and the callback counts reveals so that a double one
        // would show.
        auto* rater = new ConfidenceRater(w.answerIds.first(), Clock::now().toUTC().addSecs(-12), [&] { ++reveals; }, 50,
                                          nullptr, nullptr, w.world.window());
        rater->resize(420, 200);
        rater->show();
        rater->slider()->setValue(83);  // snaps to 85
        QCOMPARE(rater->confidence(), 85);
        QCOMPARE(rater->findChild<KitText*>(QStringLiteral("confidenceBand"))->text(), QStringLiteral("Confident"));
        QSignalSpy settled(rater, &ConfidenceRater::settled);
        QTest::mouseClick(rater->revealButton(), Qt::LeftButton);
        // busy() must already be true when the click returns, since the next click relies on it to
        // be ignored.
        QVERIFY(rater->busy());
        QTest::mouseClick(rater->revealButton(), Qt::LeftButton);  // inert while sending
        QVERIFY(settled.wait(8000));
        QCOMPARE(reveals, 1);
        const Json calibration = w.data(w.call("GET", QStringLiteral("/analytics/calibration?days=30")));
        QCOMPARE(calibration.value("sample_size", 0), 1);
        // The rating of 85 is counted in the bucket labelled 90, and that bucket comes first in
        // the list.
        QCOMPARE(calibration["buckets"][0].value("bucket", 0), 90);
        // An answer the server does not know is refused, and the answer is revealed all the same.
        auto* unknown = new ConfidenceRater(QStringLiteral("no-such-answer"), Clock::now().toUTC(), [&] { ++reveals; }, 50,
                                            nullptr, nullptr, w.world.window());
        QSignalSpy unknownSettled(unknown, &ConfidenceRater::settled);
        // This rater is never shown, so reveal() is called directly instead of through a click.
        // The counter is shared with the first rater, hence the total of 2.
        unknown->reveal();
        QVERIFY(unknownSettled.wait(8000));
        QCOMPARE(reveals, 2);
    }

    // The summary grades from the counts, enrols the attempt, shows the weakest topics and keeps
    // the calibration line back until more than five ratings exist; Save & Exit closes it first.
    void summaryGradesEnrolsAndLeaves() {
        ReviewQueueWorld w;
        QVERIFY(w.world.ready());
        w.submitAttempt();
        // No route is opened in this test, so the window is shown by hand; the dialog inside it
        // could not be visible otherwise.
        w.world.window()->show();
        bool saved = false;
        bool closedFirst = false;
        // The task is started and not awaited, so the test can go on to operate the dialog. The
        // callback holds references to the local flags, which is why the test waits for saved
        // before it ends.
        startTask(QStringLiteral("summary test"), review_queue::showSmartSummary(w.world.window(),
            review_queue::SmartSummary{17, 3, 0, QString::fromStdString(w.attemptId), [&] {
                saved = true;
                // A dialog that is gone and one that is merely hidden both count as closed. The
                // empty check comes first, so the pointer in the second half is never null.
                closedFirst = w.world.window()->findChildren<SmartSummaryDialog*>().isEmpty() ||
                              !w.world.window()->findChild<SmartSummaryDialog*>()->isVisible();
            }}));
        SmartSummaryDialog* dialog = nullptr;
        QVERIFY(w.world.waitFor([&] { return (dialog = w.world.window()->findChild<SmartSummaryDialog*>()) && !dialog->loading(); }));
        QCOMPARE(dialog->findChild<KitText*>(QStringLiteral("gradeWord"))->text(), QStringLiteral("Excellent"));
        // The counts give 17 ÷ (17 + 3 + 0) = 85.0 %. They differ on purpose from the submitted
        // attempt's one right and two wrong, so the grade can come only from the numbers passed
        // in.
        QCOMPARE(dialog->findChild<KitText*>(QStringLiteral("accuracyLine"))->text(), QStringLiteral("85.0% accuracy · 20 of 20 attempted"));
        QVERIFY(!dialog->findChildren<QWidget*>(QStringLiteral("summaryTopic")).isEmpty());
        // No confidence has been rated in this world, so the count is 0 and the line must be
        // absent.
        QVERIFY(!dialog->findChild<KitText*>(QStringLiteral("calibrationLine")));
        // The window leaves room for the whole summary: the dialog grows to hold it, every chip
        // in view, rather than scrolling inside a box of its first height.
        sheet_parts::CtaButton* saveExit = reviewCta(dialog, QStringLiteral("Save & Exit"));
        QVERIFY(saveExit);
        QTest::qWait(50);
        // visibleRegion() leaves out what a parent clips, so its size equals the button's only
        // when the whole button is in view.
        QTRY_COMPARE(saveExit->visibleRegion().boundingRect().size(), saveExit->size());
        QVERIFY(w.world.shot(QStringLiteral("smart_summary_light")));
        QTest::mouseClick(saveExit, Qt::LeftButton);
        QVERIFY(w.world.waitFor([&] { return saved; }));
        QVERIFY(closedFirst);
        const Json stats = w.data(w.call("GET", QStringLiteral("/review-queue/stats")));
        // Two items became active, matching the two wrong answers of the attempt and not the 3
        // passed in the counts: enrolment goes by the attempt id.
        QCOMPARE(stats.value("active_count", 0), 2);
    }

    // A topic kind needs its topic; the picked time is sent as "07:05"; the server's next run and
    // status come back with the list; a pause is the server's state after the reload.
    void createsAndPausesASession() {
        ReviewQueueWorld w;
        QVERIFY(w.world.ready());
        auto* screen = w.openScreen<ScheduledSessionsScreen>(QStringLiteral("scheduledSessions"));
        QVERIFY(screen);
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("noSessions")));
        QTest::mouseClick(reviewCta(w.world.window(), QStringLiteral("New session")), Qt::LeftButton);
        ScheduledSessionSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.world.window()->findChild<ScheduledSessionSheet*>()) && sheet->isVisible(); }));
        sheet->save();  // deep-dive without a topic: nothing sent
        QVERIFY(!sheet->saving());
        sheet->setTopic(QStringLiteral("Obstructive jaundice"));
        // Typing into the field as well shows that keyboard input reaches the same topic text; the
        // saved session is expected to end in "!".
        QTest::keyClicks(sheet->findChild<QLineEdit*>(), QStringLiteral("!"));
        QTest::mouseClick(reviewCta(sheet, QStringLiteral("Time")), Qt::LeftButton);
        TimePickerDialog* picker = nullptr;
        QVERIFY(w.world.waitFor([&] { return (picker = w.world.window()->findChild<TimePickerDialog*>()) != nullptr; }));
        // 19:00 is the time a new session starts with, before anything has been picked.
        QCOMPARE(picker->time(), QTime(19, 0));
        picker->setTime(QTime(7, 5));
        QTest::keyClick(picker, Qt::Key_Return);
        QVERIFY(w.world.waitFor([&] { return sheet->timeOfDay() == QLatin1String("07:05"); }));
        QVERIFY(w.world.shot(QStringLiteral("session_sheet_light")));
        // The spy listens to the screen, not to the sheet, so a successful wait means that the
        // list has settled after saving.
        QSignalSpy reloaded(screen, &ScheduledSessionsScreen::settled);
        QTest::mouseClick(reviewCta(sheet, QStringLiteral("Schedule")), Qt::LeftButton);
        QVERIFY(reloaded.wait(8000));
        QCOMPARE(screen->sessions().size(), 1);
        const ScheduledSession s = screen->sessions().first();
        QCOMPARE(s.topic, QStringLiteral("Obstructive jaundice!"));
        QCOMPARE(s.timeOfDay, QStringLiteral("07:05"));
        // Days 1 to 5 are what the label below sums up as "Weekdays". The extra parentheses keep
        // the commas in the braces from being read as separate macro arguments.
        QCOMPARE(s.daysOfWeek, (QList<qint64>{1, 2, 3, 4, 5}));
        // The optional is tested before it is dereferenced; a session without a next run fails
        // here instead of being read.
        QVERIFY(s.nextRunAt && *s.nextRunAt > Clock::now().toUTC());
        // Clears rows that await deletion, so that findChild() meets the label of the reloaded
        // list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(screen->findChild<KitText*>(QStringLiteral("sessionWhen"))->text(), QStringLiteral("Weekdays · 07:05 · 15 min"));
        QVERIFY(w.world.shot(QStringLiteral("scheduled_sessions_light")));
        screen->findChild<KitSwitch*>()->click();
        QVERIFY(reloaded.wait(8000));
        QCOMPARE(screen->sessions().first().status, QStringLiteral("paused"));
    }

    // Turning auto-advance off hides its delay at once and keeps the stored seconds; a drag of
    // the pace keeps to steps of 25.
    void readingSettingsSaveAtOnce() {
        ReviewQueueWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("readingSettings"));
        ReadingSettingsScreen* screen = nullptr;
        QVERIFY(w.world.waitFor([&] { return (screen = w.world.window()->findChild<ReadingSettingsScreen*>()) && screen->isVisible(); }));
        // Auto-advance is off at the start, so its delay slider is hidden until the first click
        // below.
        QVERIFY(!screen->secondsSlider()->isVisible());
        screen->switchFor(QStringLiteral("Auto-advance after answer"))->click();
        QVERIFY(screen->secondsSlider()->isVisible());
        screen->secondsSlider()->setValue(12);
        // No wait separates the slider from this read, so the value must be stored synchronously.
        // Comparing optionals also tells a missing key from a stored number.
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("mcq_auto_advance_secs")), std::optional<qint64>(12));
        screen->switchFor(QStringLiteral("Auto-advance after answer"))->click();
        QVERIFY(!screen->secondsSlider()->isVisible());
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("mcq_auto_advance_secs")), std::optional<qint64>(12));
        screen->switchFor(QStringLiteral("Speed-reading mode"))->click();
        screen->wpmSlider()->setValue(437);
        // 437 lies between the steps 425 and 450 and is 12 from the lower, 13 from the upper, so
        // 425 is stored.
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("mcq_speed_wpm")), std::optional<qint64>(425));
        QVERIFY(w.world.shot(QStringLiteral("reading_settings_light")));
    }

    // Blank text is not sent; a post and a reply reach the thread; a refused upvote (one's own
    // post) leaves the post as it was.
    void discussesAQuestion() {
        ReviewQueueWorld w;
        QVERIFY(w.world.ready());
        w.world.window()->show();
        startTask(QStringLiteral("discussion test"), review_queue::showDiscussion(w.world.window(), QStringLiteral("q-card-001")));
        DiscussionSheet* sheet = nullptr;
        QVERIFY(w.world.waitFor([&] { return (sheet = w.world.window()->findChild<DiscussionSheet*>()) && !sheet->loading(); }));
        // It opens at 85 % of the window; its top edge drags between half and 95 %.
        OverlayLayer* layer = w.world.window()->findChildren<OverlayLayer*>().last();
        QCOMPARE(layer->sheetShare(), 0.85);
        layer->dragSheetTo(0.52);
        QCOMPARE(layer->sheetShare(), 0.52);
        // A drag to 1.0 stops at the upper limit of 0.95, while 0.52 lies within the range and was
        // kept as given.
        layer->dragSheetTo(1.0);
        QCOMPARE(layer->sheetShare(), 0.95);
        QVERIFY(sheet->posts().isEmpty());
        QSignalSpy settled(sheet, &DiscussionSheet::settled);
        sheet->setText(QStringLiteral("   "));
        sheet->send();
        QVERIFY(!sheet->sending());
        sheet->setText(QStringLiteral("Why is V4R the lead to record?"));
        sheet->send();
        QVERIFY(sheet->sending());
        QVERIFY(settled.wait(8000));
        QCOMPARE(sheet->posts().size(), 1);
        // A copy, because the sheet's list changes with the reply while the id is still needed for
        // the thread and upvote checks.
        const DiscussionPost first = sheet->posts().first();
        sheet->replyTo(first);
        QCOMPARE(sheet->replyTarget(), std::optional<QString>(first.id));
        sheet->setText(QStringLiteral("Because the right ventricle faces the right chest."));
        sheet->send();
        QVERIFY(settled.wait(8000));
        QCOMPARE(sheet->posts().size(), 2);
        // The target is cleared once the reply has been sent, so the next text would start a post
        // of its own.
        QVERIFY(!sheet->replyTarget());
        const Json thread = w.data(w.call("GET", QStringLiteral("/discussion/q/q-card-001?sort=new&page=1")));
        // With sort=new the latest post comes first, so index 0 is the reply and its parent must
        // be the first post.
        QCOMPARE(thread["posts"][0].value("parent_post_id", std::string()), first.id.toStdString());
        sheet->toggleUpvote(first.id);
        // settled is emitted for a refused upvote too, so the same spy serves for success and
        // refusal.
        QVERIFY(settled.wait(8000));
        for (const DiscussionPost& p : sheet->posts())
            if (p.id == first.id) {
                QVERIFY(!p.didIUpvote);
                QCOMPARE(p.replyCount, qint64(1));
            }
        QVERIFY(w.world.shot(QStringLiteral("discussion_light")));
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        ReviewQueueWorld w(dark);
        QVERIFY(w.world.ready());
        w.submitAttempt();
        const QString tone = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(w.openScreen<ReviewQueueScreen>(QStringLiteral("reviewQueueV3")));
        // The tone at the end of the name keeps the light and dark rows from writing to the same
        // picture.
        QVERIFY(w.world.shot(QStringLiteral("shot_review_queue_") + tone));
        auto* plan = w.openScreen<StudyPlanScreen>(QStringLiteral("studyPlan"));
        QVERIFY(plan);
        QSignalSpy settled(plan, &StudyPlanScreen::settled);
        // Calls the screen directly and skips the date picker, which plansForThePickedDate()
        // covers; 40 days ahead is within the picker's range of 3 to 365.
        plan->generateFor(Clock::now().date().addDays(40));
        QVERIFY(settled.wait(8000));
        QVERIFY(w.world.shot(QStringLiteral("shot_study_plan_") + tone));
        w.world.open(QStringLiteral("readingSettings"));
        QTest::qWait(100);
        QVERIFY(w.world.shot(QStringLiteral("shot_reading_settings_") + tone));
    }
};

REGISTER_TEST(ReviewScreensSandboxTest);
#include "review_screens_sandbox_test.moc"
