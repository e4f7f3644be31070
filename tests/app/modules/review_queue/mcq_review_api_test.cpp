#include <QTest>
#include <QUrlQuery>

#include "app/api_service/mcq_review_api.h"
#include "app/helpers/service_roots.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {
QString mcqApiPath(const QString& endpoint) { return QUrl(ServiceRoots::apiRoot()).path() + endpoint; }
using Answer = testing_support::FakeTransport::Answer;
}  // namespace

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
