#include <QTest>
#include <QUrlQuery>

#include "app/api_service/api_service.h"
#include "app/api_service/figure_reply_caches.h"
#include "app/api_service/mcq_review_api.h"
#include "app/models/report_by_category_model.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"
#include "engine/messenger.h"

namespace {
QString mcqApiPath(const QString& endpoint) { return QUrl(ServiceRoots::apiRoot()).path() + endpoint; }
using Answer = testing_support::FakeTransport::Answer;
// One change that may touch the queue, run to its end (a refused report throws, which the
// caller's screen shows).
using QueueChange = std::function<void()>;
template <typename T>
void runToItsEnd(QCoro::Task<T> task) {
    try {
        testing_support::awaitTask(std::move(task));
    } catch (const std::exception&) {
    }
}
}  // namespace
Q_DECLARE_METATYPE(QueueChange)

// The review queue's client over a scripted transport: the cached due list and counters, the
// queue changes that clear them, the fixed defaults of refused replies and what is sent.
class McqReviewApiTest : public QObject {
    Q_OBJECT

private slots:
    void dueListIsCachedUntilAGradeClearsIt() {
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        const QString due = mcqApiPath(QStringLiteral("/review-queue/due"));
        net.on("GET", due, Answer::json(200, R"({"success":true,"data":{"items":[{"_id":"rq-1","topic_name":"Shock"}],"total_due":3}})"));
        net.on("POST", mcqApiPath(QStringLiteral("/review-queue/rq-1/grade")), Answer::json(200, R"({"data":{"_id":"rq-1","interval_days":6}})"));
        McqReviewApi api;
        const mcq_review::DueReviews first = testing_support::awaitTask(api.getDueReviews());
        QCOMPARE(first.items.size(), 1);
        QCOMPARE(first.totalDue, qint64(3));
        QCOMPARE(first.totalActive, qint64(0));
        testing_support::awaitTask(api.getDueReviews());
        QCOMPARE(net.count("GET", due), 1);
        QVERIFY(net.requests.first().url.query().contains(QStringLiteral("limit=20")));
        const auto graded = testing_support::awaitTask(api.grade(QStringLiteral("rq-1"), 4));
        QVERIFY(graded);
        QCOMPARE(graded->intervalDays, qint64(6));
        testing_support::awaitTask(api.getDueReviews());
        QCOMPARE(net.count("GET", due), 2);
    }

    // A paper the server took puts its wrong answers in the queue, and so does an enrolment from
    // an attempt: the stored due list and counters go, so the queue screen and the daily review
    // read the server again. A refused submission or enrolment keeps them.
    void queueChangesDropTheStoredQueue_data() {
        QTest::addColumn<QueueChange>("change");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dropped");
        const auto byExam = [] { runToItsEnd(ApiService().reportsByExam(QStringLiteral("ue-1"))); };
        const auto byMock = [] { runToItsEnd(ApiService().reportsByMasterExam(QStringLiteral("ue-1"))); };
        const auto fromAttempt = [] { runToItsEnd(McqReviewApi().enrollFromAttempt(QStringLiteral("ue-1"))); };
        QTest::newRow("timed test submitted") << QueueChange(byExam) << "GET /v2/getReportBySubmitV2/ue-1" << 200 << true;
        QTest::newRow("mock submitted") << QueueChange(byMock) << "GET /v2/getReportBySubmit/ue-1" << 200 << true;
        QTest::newRow("submission refused") << QueueChange(byExam) << "GET /v2/getReportBySubmitV2/ue-1" << 404 << false;
        QTest::newRow("attempt enrolled") << QueueChange(fromAttempt) << "POST /review-queue/enroll-from-attempt" << 200 << true;
        QTest::newRow("enrolment refused") << QueueChange(fromAttempt) << "POST /review-queue/enroll-from-attempt" << 500 << false;
    }
    void queueChangesDropTheStoredQueue() {
        QFETCH(QueueChange, change);
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        QFETCH(bool, dropped);
        testing_support::TempStorage storage;
        engine::Messenger messenger;
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        // As the program's start does: the stored replies follow the student's work.
        QObject followers;
        FigureReplyCaches::followStudentActivity(&followers);
        testing_support::FakeTransport net;
        const QString due = mcqApiPath(QStringLiteral("/review-queue/due"));
        const QString stats = mcqApiPath(QStringLiteral("/review-queue/stats"));
        net.on("GET", due, Answer::json(200, R"({"data":{"items":[{"_id":"rq-1"}],"total_due":1}})"));
        net.on("GET", stats, Answer::json(200, R"({"data":{"due_today":1}})"));
        const auto look = [] {
            testing_support::awaitTask(McqReviewApi().getDueReviews());
            testing_support::awaitTask(McqReviewApi().getReviewStats());
        };
        look();
        look();
        QCOMPARE(net.count("GET", due) + net.count("GET", stats), 2);  // the second look is stored
        const QStringList call = endpoint.split(QLatin1Char(' '));
        net.on(call[0].toLatin1(), mcqApiPath(call[1]), Answer::json(status, R"({"data":{"enrolled":1}})"));
        change();
        QCOMPARE(net.count(call[0].toLatin1(), mcqApiPath(call[1])), 1);
        look();
        QCOMPARE(net.count("GET", due) + net.count("GET", stats), dropped ? 4 : 2);
    }

    void refusedOrMisshapenRepliesGiveTheDefaults_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("a list") << QByteArray("[1,2]") << 200;
        QTest::newRow("items not a list") << QByteArray(R"({"items":{"a":1}})") << 200;
        QTest::newRow("an element not an object") << QByteArray(R"({"items":[1]})") << 200;
        QTest::newRow("a failure with nothing stored") << QByteArray("{}") << 500;
    }
    void refusedOrMisshapenRepliesGiveTheDefaults() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        net.on("GET", mcqApiPath(QStringLiteral("/review-queue/due")), Answer::json(status, body));
        const mcq_review::DueReviews due = testing_support::awaitTask(McqReviewApi().getDueReviews());
        QVERIFY(due.items.isEmpty());
        QCOMPARE(due.totalDue, qint64(0));
    }

    void statusRules() {
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        net.on("POST", mcqApiPath(QStringLiteral("/review-queue/rq-2/grade")), Answer::json(201, R"({"_id":"rq-2"})"));
        net.on("POST", mcqApiPath(QStringLiteral("/review-queue/enroll")), Answer::json(201, R"({})"));
        net.on("POST", mcqApiPath(QStringLiteral("/review-queue/enroll-from-attempt")), Answer::json(200, R"({"data":{"enrolled":2.0}})"));
        net.on("POST", mcqApiPath(QStringLiteral("/discussion/post/p-1/upvote")), Answer::json(403, R"({"upvoted":true,"upvote_count":9})"));
        net.on("GET", mcqApiPath(QStringLiteral("/duzeri/study-plan")), Answer::json(200, R"({"data":{}})"));
        McqReviewApi api;
        QVERIFY(!testing_support::awaitTask(api.grade(QStringLiteral("rq-2"), 5)));
        QVERIFY(testing_support::awaitTask(api.enrollManual(QStringLiteral("q-1"))));
        QCOMPARE(testing_support::awaitTask(api.enrollFromAttempt(QStringLiteral("ue-1"))), 2);
        const mcq_review::UpvoteResult vote = testing_support::awaitTask(api.toggleUpvote(QStringLiteral("p-1")));
        QVERIFY(!vote.upvoted);
        QCOMPARE(vote.upvoteCount, qint64(0));
        QVERIFY(!testing_support::awaitTask(api.getActiveStudyPlan()));
    }

    // Query values and ids in paths are percent-encoded, so a sort or an id cannot add a query
    // member or climb a path segment.
    void queryAndIdsAreEncoded() {
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        net.setFallback(Answer::json(200, R"({"posts":[],"total":0})"));
        McqReviewApi api;
        testing_support::awaitTask(api.getThread(QStringLiteral("q/../1"), QStringLiteral("top&page=9")));
        const QUrl url = net.requests.last().url;
        QVERIFY(!url.path(QUrl::FullyEncoded).contains(QStringLiteral("/../")));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("sort"), QUrl::FullyDecoded), QStringLiteral("top&page=9"));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
        const mcq_review::Calibration c = testing_support::awaitTask(api.calibration());
        QVERIFY(net.requests.last().url.query().contains(QStringLiteral("days=90")));
        QVERIFY(!c.brierScore);
    }
};

REGISTER_TEST(McqReviewApiTest);
#include "mcq_review_api_test.moc"
