/*
 * Runs BrainService through scripted series of daily plans and compares the task ids it announces
 * with those expected. Each test queues fake replies built by completionPlan, calls
 * checkForCompletions once per step on a single service object, and reads the taskCompleted signal
 * and lastTaskStatus. The service must be the same object across the steps, since its memory of
 * the previous plan is what is being tested. Signals arrive through the event loop, so a test lets
 * the loop run before it judges what was heard.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/services/coach/brain_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/test_registry.h"

using namespace coach_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// A daily plan written as "id=status,id=status"; "!" stands for a plan that cannot be had.
Answer completionPlan(const QString& script) {
    if (script == QLatin1String("!")) return Answer::json(500, "{}");
    Json tasks = Json::array();
    // Only empty pieces between commas are dropped. A piece such as "=pending" stays and splits
    // into an empty id and a status, which is what the empty-id row relies on.
    for (const QString& pair : script.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        Json task{{"task_id", parts.value(0).toStdString()}, {"title", "Task"}};
        // A piece without "=" yields one part, so the status key is left out of the task
        // altogether instead of being sent empty.
        if (parts.size() > 1) task["status"] = parts.value(1).toStdString();
        tasks.push_back(task);
    }
    return CoachWorld::ok({{"success", true}, {"plan", {{"tasks", tasks}}}});
}

}  // namespace

// The coach learns that a task was finished elsewhere by comparing successive daily plans: the
// first check only remembers, each task turned "completed" is announced once, and a plan that
// cannot be had leaves the memory as it was.
class CompletionCheckTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CoachWorld> world_;

private slots:
    void init() { world_ = std::make_unique<CoachWorld>(); }
    void cleanup() { world_.reset(); }

    void events_data() {
        QTest::addColumn<QStringList>("plans");   // one plan per check
        QTest::addColumn<QStringList>("events");  // ids announced after each check ("" for none)
        QTest::newRow("first check only seeds") << QStringList{"a=completed,b=pending"} << QStringList{""};
        QTest::newRow("pending to completed, once") << QStringList{"a=pending", "a=completed", "a=completed"} << QStringList{"", "a", ""};
        QTest::newRow("completed again after in progress")
            << QStringList{"a=completed", "a=in_progress", "a=completed"} << QStringList{"", "", "a"};
        // Both a and b turn completed in one check, a from skipped; c becomes deferred and is not
        // announced. The expected "b a" follows the plan, where sorting by id would give "a b".
        QTest::newRow("two tasks at once, in plan order")
            << QStringList{"b=pending,a=skipped,c=pending", "b=completed,a=completed,c=deferred"} << QStringList{"", "b a"};
        QTest::newRow("missing status is pending") << QStringList{"a", "a=completed"} << QStringList{"", "a"};
        QTest::newRow("empty id never tracked") << QStringList{"=pending", "=completed"} << QStringList{"", ""};
        // A task seen for the first time has no earlier status to compare with, so b is remembered
        // without an event.
        QTest::newRow("new task already completed") << QStringList{"a=pending", "a=pending,b=completed"} << QStringList{"", ""};
        QTest::newRow("a failed plan keeps the memory") << QStringList{"a=pending", "!", "a=completed"} << QStringList{"", "", "a"};
        // The second plan drops a from the memory, so its return as completed counts as a first
        // sighting.
        QTest::newRow("a task that left the plan is forgotten")
            << QStringList{"a=pending", "b=pending", "a=completed"} << QStringList{"", "", ""};
    }
    void events() {
        QFETCH(QStringList, plans);
        QFETCH(QStringList, events);
        QList<Answer> answers;
        for (const QString& p : plans) answers.append(completionPlan(p));
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"), answers);
        BrainService service;
        QStringList heard;
        connect(&service, &BrainService::taskCompleted, this, [&heard](const QString& id) { heard.append(id); });
        for (int i = 0; i < plans.size(); ++i) {
            heard.clear();
            awaitTask(service.checkForCompletions());
            // Lets the signal of this check arrive now; otherwise it could be missed here and be
            // counted under the next step.
            QCoreApplication::processEvents();
            QCOMPARE(heard.join(QLatin1Char(' ')), events.at(i));
        }
        // One request per check, the one answered with a 500 included: a failed plan is not asked
        // for again within the check.
        QCOMPARE(world_->sent("GET", "/brain/daily-plan"), plans.size());
    }

    // Listeners hear an event after the check has finished, not from inside it.
    void deliveredAfterTheCheck() {
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"), QList<Answer>{completionPlan("a=pending"), completionPlan("a=completed")});
        BrainService service;
        QSignalSpy spy(&service, &BrainService::taskCompleted);
        awaitTask(service.checkForCompletions());
        QCOMPARE(service.lastTaskStatus().value("a"), QStringLiteral("pending"));
        awaitTask(service.checkForCompletions());
        QCOMPARE(service.lastTaskStatus().value("a"), QStringLiteral("completed"));
        // Waits on the event loop, because the signal may still be pending when the awaited check
        // returns.
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("a"));
    }

    // Another student signing in starts from an empty memory: their first check only seeds.
    void anotherStudentStartsUnseeded() {
        world_->net().on("GET", CoachWorld::path("/brain/daily-plan"),
                         QList<Answer>{completionPlan("a=pending"), completionPlan("a=completed"), completionPlan("a=completed")});
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("student-1"));
        BrainService service;
        QSignalSpy spy(&service, &BrainService::taskCompleted);
        awaitTask(service.checkForCompletions());
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("student-2"));
        // The memory reads as empty as soon as the stored user id changes, before the new
        // student's first check.
        QVERIFY(service.lastTaskStatus().isEmpty());
        awaitTask(service.checkForCompletions());
        QCoreApplication::processEvents();
        // Had the first student's "pending" been kept, this second plan would have announced a
        // once.
        QCOMPARE(spy.size(), 0);
        QCOMPARE(service.lastTaskStatus().value("a"), QStringLiteral("completed"));
    }
};

REGISTER_TEST(CompletionCheckTest);
#include "completion_check_test.moc"
