#include <QTest>

#include "app/modules/mock_attempt/store/linear_mock_backend.h"
#include "app/helpers/clock.h"
#include "app/services/storage/box_store.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

Q_DECLARE_METATYPE(McqSessionType)

namespace {

MockLaunch linearBackendLaunch(const QString& userExamId) {
    TestExamPaperListModel paper;
    paper.sId = QStringLiteral("mock-let-go");
    paper.examName = QStringLiteral("Grand mock");
    paper.timeDuration = QStringLiteral("00:30:00");
    QList<test_data::TestData> questions;
    for (int i = 1; i <= 3; ++i) {
        test_data::TestData q;
        q.sId = QStringLiteral("q-let-go-%1").arg(i);
        q.questionNumber = i;
        questions << q;
    }
    paper.test = questions;
    MockLaunch launch;
    launch.paper = paper;
    launch.userExamId = userExamId;
    launch.id = QStringLiteral("mock-let-go");
    return launch;
}

}  // namespace

// The app's wiring of the linear mock and the attempt's session record: the screens of one
// attempt (the palette opens a second one over the first) share it, and the last one to close
// lets go of it, saved as it stands, so no periodic save writes back an attempt that another
// sitting of the program has submitted since.
class LinearMockBackendTest : public QObject {
    Q_OBJECT

private slots:
    // The record a fresh attempt starts: every question's id in order (empty for one without),
    // the paper's duration, the mock exam named by the "id" argument, and nothing spent yet.
    void freshSessionRecord() {
        MockLaunch launch = linearBackendLaunch(QStringLiteral("ue-fresh"));
        auto questions = *launch.paper->test;
        questions[1].sId.reset();
        launch.paper->test = questions;
        const McqSessionState s = linear_mock_backend::freshSession(launch, 1800);
        QCOMPARE(s.sessionId, QStringLiteral("ue-fresh"));
        QCOMPARE(s.userExamId, std::optional<QString>(QStringLiteral("ue-fresh")));
        QCOMPARE(s.sessionType, McqSessionType::mock);
        QCOMPARE(s.totalQuestions, 3);
        QCOMPARE(s.questionIds, (QStringList{"q-let-go-1", "", "q-let-go-3"}));
        QCOMPARE(s.totalTimeLimitSeconds, qint64(1800));
        QCOMPARE(s.mockExamId, std::optional<QString>(QStringLiteral("mock-let-go")));
        QCOMPARE(s.examName, QStringLiteral("Grand mock"));
        QCOMPARE(s.elapsedSeconds, qint64(0));
        QCOMPARE(s.currentQuestionIndex, 0);
        QVERIFY(s.answers.isEmpty());
        QVERIFY(s.deviceId.isEmpty());
        launch.id.clear();
        launch.paper->examName.reset();
        const McqSessionState bare = linear_mock_backend::freshSession(launch, 0);
        QCOMPARE(bare.mockExamId.value_or(QStringLiteral("-")), QString());
        QCOMPARE(bare.examName, QString());
    }

    // Time-up of a real attempt queues its automatic submission under the mock exam; a choice is
    // mirrored into the local answers of the daily review, a cleared one is not.
    void timeUpAndMirror() {
        attempt_testing::AttemptWorld world;
        world.signIn();
        world.services().sessions().bootstrap();
        Box& progress = BoxStore::instance().openBox(QStringLiteral("user_progress"));
        const MockLaunch launch = linearBackendLaunch(QStringLiteral("ue-time-up"));
        LinearMockBackend backend = linear_mock_backend::production(nullptr, &world.services());
        testing_support::awaitTask(backend.boot(launch, 1800));

        backend.mirrorAnswer(launch, 1, QStringLiteral("C"));
        backend.mirrorAnswer(launch, 2, QString());
        attempt_testing::AttemptWorld::settle();
        QVERIFY(progress.containsKey(QStringLiteral("ue-time-up_q-let-go-2")));
        QVERIFY(!progress.containsKey(QStringLiteral("ue-time-up_q-let-go-3")));
        const Json local = progress.get(QStringLiteral("ue-time-up_q-let-go-2")).value_or(Json());
        QCOMPARE(QString::fromStdString(local.value("selected_option_id", "")), QStringLiteral("C"));
        QCOMPARE(QString::fromStdString(local.value("attempt_type", "")), QStringLiteral("mock"));
        QCOMPARE(QString::fromStdString(local.value("mock_exam_id", "")), QStringLiteral("mock-let-go"));
        QCOMPARE(QString::fromStdString(local.value("session_id", "")), QStringLiteral("ue-time-up"));

        backend.timeUp(launch, true);
        attempt_testing::AttemptWorld::settle();
        const auto rows = world.services().pendingSubmissions().rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].sessionId, QStringLiteral("ue-time-up"));
        QCOMPARE(rows[0].mockExamId, QStringLiteral("mock-let-go"));
        JSON_COMPARE(rows[0].payload, (Json{{"userExam_id", "ue-time-up"}, {"auto_submitted", true}, {"auto_submit_reason", "timer_expired"}}));
        backend.detach();
    }

    // A staged resume of a real mock counts the time since the attempt began: its timer ran on
    // while its screen was closed, whatever the last save booked. Another kind of session keeps
    // the time it booked; another attempt's staging is not this one's.
    void stagedResumeCountsTheWallClock_data() {
        QTest::addColumn<McqSessionType>("type");
        QTest::addColumn<qint64>("startedAgo");
        QTest::addColumn<qint64>("booked");
        QTest::addColumn<qint64>("spent");
        QTest::newRow("mock left ten minutes after two") << McqSessionType::mock << qint64(600) << qint64(120) << qint64(600);
        QTest::newRow("mock booked just now") << McqSessionType::mock << qint64(300) << qint64(300) << qint64(300);
        QTest::newRow("a custom test's booked time") << McqSessionType::customTest << qint64(600) << qint64(120) << qint64(120);
    }
    void stagedResumeCountsTheWallClock() {
        QFETCH(McqSessionType, type);
        QFETCH(qint64, startedAgo);
        QFETCH(qint64, booked);
        QFETCH(qint64, spent);
        attempt_testing::AttemptWorld world;
        McqSessionState s = linear_mock_backend::freshSession(linearBackendLaunch(QStringLiteral("ue-staged")), 1800);
        s.sessionType = type;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - startedAgo * 1000);
        s.elapsedSeconds = booked;
        s.wallClockElapsedSeconds = booked;
        world.services().resume().setPendingResume(s);
        const LinearMockBackend backend = linear_mock_backend::production(nullptr, &world.services());
        const auto staged = backend.stagedSpent(QStringLiteral("ue-staged"));
        QVERIFY(staged);
        QCOMPARE(staged->first, spent);
        QCOMPARE(staged->second, booked);
        QVERIFY(!backend.stagedSpent(QStringLiteral("ue-other")));
    }

    void lastScreenLetsGoOfTheSession() {
        attempt_testing::AttemptWorld world;
        McqSessionPersistence& sessions = world.services().sessions();
        sessions.bootstrap();
        const MockLaunch launch = linearBackendLaunch(QStringLiteral("ue-mock-let-go"));
        LinearMockBackend first = linear_mock_backend::production(nullptr, &world.services());
        LinearMockBackend second = linear_mock_backend::production(nullptr, &world.services());
        testing_support::awaitTask(first.boot(launch, 1800));
        testing_support::awaitTask(second.boot(launch, 1800));
        QVERIFY(sessions.currentSession());

        // The palette's screen closes: the one below still runs the attempt.
        second.detach();
        QVERIFY(sessions.currentSession());
        first.detach();
        QVERIFY(!sessions.currentSession());
        Box& records = BoxStore::instance().openBox(QStringLiteral("active_mcq_sessions"));
        QVERIFY(records.containsKey(launch.userExamId));

        records.remove(launch.userExamId);
        world.advance(3 * McqSessionPersistence::kMockSaveMs);
        QVERIFY(!records.containsKey(launch.userExamId));
    }
};

REGISTER_TEST(LinearMockBackendTest);
#include "linear_mock_backend_test.moc"
