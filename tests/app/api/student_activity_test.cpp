#include <QSignalSpy>
#include <QTest>

#include "app/api_service/api_service.h"
#include "app/api_service/error_book_api.h"
#include "app/api_service/figure_reply_caches.h"
#include "app/models/exam_ans_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/test_category_model.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/progress/student_activity.h"
#include "tests/app/api/api_world.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// One answer of a running test, as the exam page saves it.
QList<ExamAnsModel> oneAnswer() {
    ExamAnsModel a;
    a.userExamId = QStringLiteral("ue1");
    a.questionId = QStringLiteral("q1");
    a.selectedOption = QStringLiteral("B");
    a.attempted = true;
    return {a};
}

// A piece of the student's work, handed to the server the way the program hands it.
enum class Work { answerSaved, paperSubmitted };

void doWork(ApiWorld& world, Work work) {
    if (work == Work::answerSaved) {
        world.net().on("POST", ApiWorld::path(QStringLiteral("/createUserAnswerByType")), Answer::json(201, R"({"message":"saved"})"));
        QVERIFY(attempt(ApiService().saveExamQuestionsList(oneAnswer(), QStringLiteral("McqExam"))).value_or(false));
    } else {
        world.net().on("GET", ApiWorld::path(QStringLiteral("/v2/getReportBySubmitV2/ue1")), Answer::json(200, R"({"mymark":12})"));
        QVERIFY(attempt(ApiService().reportsByExam(QStringLiteral("ue1"))));
    }
    // The caches follow once the burst of work is over.
    QCoreApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Work)

// The student's work told to the caches that keep figures of it: the error book's counts, the
// MCQ bank's solved counts and the home's streak are read again after the work that moves them,
// and only after it.
class StudentActivityTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;
    std::unique_ptr<QObject> owner_;

private slots:
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
        owner_ = std::make_unique<QObject>();
        FigureReplyCaches::followStudentActivity(owner_.get());
    }
    void cleanup() {
        owner_.reset();
        world_.reset();
    }

    // Answers saved in one go are one event; a submission is told at once, and is work too.
    void aBurstOfWorkIsOneEvent() {
        StudentActivity& events = StudentActivity::instance();
        QSignalSpy activity(&events, &StudentActivity::activityRecorded);
        QSignalSpy submitted(&events, &StudentActivity::attemptSubmitted);
        const int before = events.attemptsSubmitted();
        for (int i = 0; i < 3; ++i) events.recordActivity();
        QCOMPARE(activity.count(), 0);
        QTRY_COMPARE(activity.count(), 1);
        events.recordAttemptSubmitted();
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(events.attemptsSubmitted(), before + 1);
        QTRY_COMPARE(activity.count(), 2);
    }

    void cachedFiguresFollowTheWork_data() {
        QTest::addColumn<int>("cache");
        QTest::addColumn<Work>("work");
        QTest::addColumn<int>("requests");
        // 0: the MCQ bank's subjects (kept a day), 1: the error book's summary (half an hour).
        QTest::newRow("an answer moves the bank's solved counts") << 0 << Work::answerSaved << 2;
        QTest::newRow("a submission moves them too") << 0 << Work::paperSubmitted << 2;
        // A practice answer is judged as it is saved: a wrong one is in the book at once.
        QTest::newRow("an answer may put an error in the book") << 1 << Work::answerSaved << 2;
        QTest::newRow("a submission judges into the error book") << 1 << Work::paperSubmitted << 2;
    }
    void cachedFiguresFollowTheWork() {
        QFETCH(int, cache);
        QFETCH(Work, work);
        QFETCH(int, requests);
        const QString path = cache == 0 ? ApiWorld::path(QStringLiteral("/v3/getByCategory"))
                                        : ApiWorld::path(QStringLiteral("/student/error-book/summary"));
        world_->net().on("GET", path, Answer::json(200, cache == 0 ? R"([{"_id":"c1","category_name":"Cardiology"}])" : R"({"active":1})"));
        const auto read = [&] {
            if (cache == 0) return attempt(ApiService().testCategoryList(false)).has_value();
            return attempt(ErrorBookApi().cachedGet(QStringLiteral("/summary"), {}, 1800'000)).has_value();
        };
        QVERIFY(read());
        QVERIFY(read());
        QCOMPARE(world_->net().count("GET", path), 1);  // the second look is the stored reply
        doWork(*world_, work);
        QVERIFY(read());
        QCOMPARE(world_->net().count("GET", path), requests);
    }

    // The home's streak card lives under the page the work is done on: the service publishes the
    // day's new counts to it without waiting for its two minutes to pass.
    void theStreakFollowsTheWork() {
        const QString path = ApiWorld::path(QStringLiteral("/daily-streak"));
        world_->net().on("GET", path,
                         QList<Answer>{Answer::json(200, R"({"mcqs_solved":1,"current_streak_days":1})"),
                                       Answer::json(200, R"({"mcqs_solved":2,"current_streak_days":1})")});
        DailyStreakService streak{PlatformHttp()};
        QCOMPARE(attempt(streak.get()).value_or(std::nullopt).value_or(DailyStreakSnapshot{}).mcqsSolved, 1);
        QSignalSpy published(&streak, &DailyStreakService::snapshotChanged);
        doWork(*world_, Work::answerSaved);
        QTRY_COMPARE(published.count(), 1);
        QCOMPARE(streak.snapshot()->mcqsSolved, 2);
        QCOMPARE(world_->net().count("GET", path), 2);
    }
};

REGISTER_TEST(StudentActivityTest);
#include "student_activity_test.moc"
