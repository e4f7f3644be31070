/*
 * Runs the review client against replies scripted by method and path, waits for each coroutine
 * with awaitTask, then checks the value returned or the requests the transport recorded. Each test
 * sets up its own TempStorage and FakeTransport before the first call, so stored replies and
 * request counts start fresh. Caching is proved by counting: a read answered from the store adds
 * nothing to net.count, while a read after a clearing change does. The table-driven tests carry
 * the call itself as a QueueChange column, so one body serves many endpoints.
 */
#include <QTest>
#include <QUrlQuery>

#include "app/helpers/clock.h"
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
// Only the path of the service root is kept, because replies are scripted and counted by path,
// without scheme, host or query.
QString mcqApiPath(const QString& endpoint) { return QUrl(ServiceRoots::apiRoot()).path() + endpoint; }
using Answer = testing_support::FakeTransport::Answer;
// One change that may touch the queue, run to its end (a refused report throws, which the
// caller's screen shows).
using QueueChange = std::function<void()>;
// Drops the task's result, so it suits the tests that look at what was sent or what stayed stored.
// An exception not derived from std::exception still gets out.
template <typename T>
void runToItsEnd(QCoro::Task<T> task) {
    // The task is moved in because the wait takes it over; a refusal thrown inside the coroutine
    // comes out of awaitTask here.
    try {
        testing_support::awaitTask(std::move(task));
    } catch (const std::exception&) {
    }
}
}  // namespace
// Lets QTest hold the callable as a column type. The macro specializes a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QueueChange)

// The review queue's client over a scripted transport: the cached due list and counters, the
// queue changes that clear them, the fixed defaults of refused replies and what is sent.
class McqReviewApiTest : public QObject {
    Q_OBJECT

private slots:
    // Counts GETs around a grade: two reads in a row cost one request, and the read after the
    // grade costs a second one, which shows that the stored list was dropped.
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
        // The scripted reply carries total_due but no figure for this member, so it must read as 0
        // rather than make the whole reply fail.
        QCOMPARE(first.totalActive, qint64(0));
        testing_support::awaitTask(api.getDueReviews());
        QCOMPARE(net.count("GET", due), 1);
        // getDueReviews was called without arguments, so this fixes its default page size.
        QVERIFY(net.requests.first().url.query().contains(QStringLiteral("limit=20")));
        const auto graded = testing_support::awaitTask(api.grade(QStringLiteral("rq-1"), 4));
        // The result may be empty, so it has to be checked before intervalDays is read through it.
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
        // The temporary client lives to the end of the full expression, and that includes the wait
        // inside runToItsEnd. Splitting the line so that the task outlives the client would leave
        // the coroutine with a dead object.
        const auto byExam = [] { runToItsEnd(ApiService().reportsByExam(QStringLiteral("ue-1"))); };
        const auto byMock = [] { runToItsEnd(ApiService().reportsByMasterExam(QStringLiteral("ue-1"))); };
        const auto fromAttempt = [] { runToItsEnd(McqReviewApi().enrollFromAttempt(QStringLiteral("ue-1"))); };
        // The endpoint column joins method and path with one space, which the test splits again.
        // Reading the report of a submitted paper is a GET, yet its success counts as a change to
        // the queue.
        QTest::newRow("timed test submitted") << QueueChange(byExam) << "GET /v2/getReportBySubmitV2/ue-1" << 200 << true;
        QTest::newRow("mock submitted") << QueueChange(byMock) << "GET /v2/getReportBySubmit/ue-1" << 200 << true;
        // Same call as the first row with only the status changed, so the status alone decides
        // whether the stored queue survives.
        QTest::newRow("submission refused") << QueueChange(byExam) << "GET /v2/getReportBySubmitV2/ue-1" << 404 << false;
        QTest::newRow("attempt enrolled") << QueueChange(fromAttempt) << "POST /review-queue/enroll-from-attempt" << 200 << true;
        QTest::newRow("enrolment refused") << QueueChange(fromAttempt) << "POST /review-queue/enroll-from-attempt" << 500 << false;
    }
    // Fills the store with both replies, proves that they are served from there, makes the change
    // and looks once more. The number of GETs at the end tells whether the change emptied the
    // store.
    void queueChangesDropTheStoredQueue() {
        QFETCH(QueueChange, change);
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        QFETCH(bool, dropped);
        testing_support::TempStorage storage;
        // Declared before followers, so it is destroyed after it.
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
        // Each look builds new clients, so a reply that the second look finds stored must be kept
        // outside the McqReviewApi object.
        const auto look = [] {
            testing_support::awaitTask(McqReviewApi().getDueReviews());
            testing_support::awaitTask(McqReviewApi().getReviewStats());
        };
        look();
        look();
        QCOMPARE(net.count("GET", due) + net.count("GET", stats), 2);  // the second look is stored
        const QStringList call = endpoint.split(QLatin1Char(' '));
        // All rows share this body. It is scripted only now, after the counts of the first two
        // looks have been checked.
        net.on(call[0].toLatin1(), mcqApiPath(call[1]), Answer::json(status, R"({"data":{"enrolled":1}})"));
        change();
        // Proves that the change reached its endpoint. Without it a refused row would also pass if
        // nothing had been sent, since the stored replies would stay then too.
        QCOMPARE(net.count(call[0].toLatin1(), mcqApiPath(call[1])), 1);
        look();
        // Two GETs come from the first look. A dropped store adds two more, 2 + 2 = 4; a sum of 3
        // would mean that only one of the two replies was cleared.
        QCOMPARE(net.count("GET", due) + net.count("GET", stats), dropped ? 4 : 2);
    }

    // The shapes go wrong one level deeper in each row: the whole body, then items, then a single
    // element. The last row has a failing status and a store that is still empty.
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
        // awaitTask passes exceptions on, so this unguarded call also checks that a bad due list
        // gives an empty result instead of throwing. Study plans behave differently, see
        // planRepliesAreReadOrRefused.
        const mcq_review::DueReviews due = testing_support::awaitTask(McqReviewApi().getDueReviews());
        QVERIFY(due.items.isEmpty());
        QCOMPARE(due.totalDue, qint64(0));
    }

    // The endpoints don't share one rule for a reply: a 201 counts as success for enrollManual,
    // while the 201 scripted for grade must give an empty result.
    void statusRules() {
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        net.on("POST", mcqApiPath(QStringLiteral("/review-queue/rq-2/grade")), Answer::json(201, R"({"_id":"rq-2"})"));
        net.on("POST", mcqApiPath(QStringLiteral("/review-queue/enroll")), Answer::json(201, R"({})"));
        // The count arrives as the JSON number 2.0, not an integer, and must still be read as 2.
        net.on("POST", mcqApiPath(QStringLiteral("/review-queue/enroll-from-attempt")), Answer::json(200, R"({"data":{"enrolled":2.0}})"));
        // The refused reply claims a vote and a count of 9. Neither may reach the caller, so the
        // result is checked against false and 0.
        net.on("POST", mcqApiPath(QStringLiteral("/discussion/post/p-1/upvote")), Answer::json(403, R"({"upvoted":true,"upvote_count":9})"));
        // An empty data object stands for a student without a plan, so the result is empty
        // although the status is 200.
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

    // What each write sends, byte for byte: optional members are left out when not given, the
    // session's zone is the platform's whatever the device's, and the plan asks for 60 minutes.
    void writesSendTheirBodies_data() {
        // Bodies are compared as text, so the order of the members counts too. They are not in
        // alphabetical order, for instance kind comes before days_of_week, so a Json type that
        // sorts its keys would break these rows.
        QTest::addColumn<QueueChange>("call");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("body");
        const auto grade = [] { runToItsEnd(McqReviewApi().grade(QStringLiteral("rq-1"), 4)); };
        // A plain date goes in and midnight UTC with milliseconds comes out; the daily minutes are
        // not passed here and so come from the client's default.
        const auto plan = [] { runToItsEnd(McqReviewApi().generateStudyPlan(QDate(2027, 3, 4))); };
        const auto session = [] {
            // The null topic must leave the topic member out altogether, not send it as an empty
            // text.
            runToItsEnd(McqReviewApi().createScheduledSession({QStringLiteral("review"), QString(), {1, 3}, QStringLiteral("07:30"), 20}));
        };
        const auto topical = [] {
            // The blanks around the topic have to survive, as the client sends the text untrimmed.
            // An empty list of days is sent as [] and not left out, unlike an empty topic.
            runToItsEnd(McqReviewApi().createScheduledSession({QStringLiteral("topic"), QStringLiteral(" Shock "), {}, QStringLiteral("21:00"), 45}));
        };
        // std::nullopt leaves brief_explanation out; the next call gives a text and the member
        // appears at the end.
        const auto audio = [] { runToItsEnd(McqReviewApi().audioExplain(QStringLiteral("Q?"), Json::array({"a", "b"}), QStringLiteral("b"), std::nullopt)); };
        const auto audioBrief = [] { runToItsEnd(McqReviewApi().audioExplain(QStringLiteral("Q?"), Json::array({"a"}), QStringLiteral("a"), QStringLiteral("why"))); };
        const auto post = [] { runToItsEnd(McqReviewApi().createPost(QStringLiteral("q-1"), QStringLiteral("hi"))); };
        // The third argument turns a post into a reply: same endpoint, with parent_post_id added
        // to the body.
        const auto reply = [] { runToItsEnd(McqReviewApi().createPost(QStringLiteral("q-1"), QStringLiteral("hi"), QStringLiteral("p-9"))); };
        const auto confidence = [] { runToItsEnd(McqReviewApi().updateConfidence(QStringLiteral("ua-1"), 3, 4200)); };
        const auto item = [] { runToItsEnd(McqReviewApi().updatePlanItem(QStringLiteral("it-1"), QStringLiteral("completed"))); };
        // The caller's Json is the whole body here, so the client adds no members of its own.
        const auto pause = [] { runToItsEnd(McqReviewApi().updateScheduledSession(QStringLiteral("s-1"), Json{{"status", "paused"}})); };
        const auto upvote = [] { runToItsEnd(McqReviewApi().toggleUpvote(QStringLiteral("p-1"))); };
        const auto report = [] { runToItsEnd(McqReviewApi().reportPost(QStringLiteral("p-1"), QStringLiteral("spam"))); };
        const auto enrol = [] { runToItsEnd(McqReviewApi().enrollManual(QStringLiteral("q-7"))); };
        QTest::newRow("grade") << QueueChange(grade) << "POST /review-queue/rq-1/grade" << QByteArray(R"({"ease":4})");
        QTest::newRow("study plan") << QueueChange(plan) << "POST /duzeri/study-plan"
                                    << QByteArray(R"({"exam_date":"2027-03-04T00:00:00.000Z","daily_minutes":60})");
        QTest::newRow("session without topic") << QueueChange(session) << "POST /duzeri/scheduled-session"
                                               << QByteArray(R"({"kind":"review","days_of_week":[1,3],"time_of_day":"07:30","timezone":"Asia/Kolkata","estimated_minutes":20})");
        QTest::newRow("one-time session on a topic") << QueueChange(topical) << "POST /duzeri/scheduled-session"
                                                     << QByteArray(R"({"kind":"topic","topic":" Shock ","days_of_week":[],"time_of_day":"21:00","timezone":"Asia/Kolkata","estimated_minutes":45})");
        QTest::newRow("audio without brief") << QueueChange(audio) << "POST /duzeri/audio-explain"
                                             << QByteArray(R"({"question_text":"Q?","options":["a","b"],"correct_option":"b"})");
        QTest::newRow("audio with brief") << QueueChange(audioBrief) << "POST /duzeri/audio-explain"
                                          << QByteArray(R"({"question_text":"Q?","options":["a"],"correct_option":"a","brief_explanation":"why"})");
        QTest::newRow("post") << QueueChange(post) << "POST /discussion/q/q-1/post" << QByteArray(R"({"content":"hi"})");
        QTest::newRow("reply") << QueueChange(reply) << "POST /discussion/q/q-1/post" << QByteArray(R"({"content":"hi","parent_post_id":"p-9"})");
        QTest::newRow("confidence") << QueueChange(confidence) << "PATCH /user-answer/confidence"
                                    << QByteArray(R"({"user_answer_id":"ua-1","confidence":3,"time_spent_ms":4200})");
        QTest::newRow("plan item") << QueueChange(item) << "PATCH /duzeri/study-plan/item/it-1" << QByteArray(R"({"status":"completed"})");
        QTest::newRow("pause session") << QueueChange(pause) << "PATCH /duzeri/scheduled-session/s-1" << QByteArray(R"({"status":"paused"})");
        // An upvote has nothing to tell beyond the id in its path, yet it sends an empty object,
        // so the content type checked below fits the body.
        QTest::newRow("upvote") << QueueChange(upvote) << "POST /discussion/post/p-1/upvote" << QByteArray("{}");
        QTest::newRow("report") << QueueChange(report) << "POST /discussion/post/p-1/report" << QByteArray(R"({"reason":"spam"})");
        QTest::newRow("enrol") << QueueChange(enrol) << "POST /review-queue/enroll" << QByteArray(R"({"question_id":"q-7"})");
    }
    void writesSendTheirBodies() {
        QFETCH(QueueChange, call);
        QFETCH(QString, request);
        QFETCH(QByteArray, body);
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        // Any path gets an answer, so a wrong path shows up as a clear difference in the
        // comparison below. What the client makes of the empty object doesn't matter, as the call
        // discards its result.
        net.setFallback(Answer::json(200, "{}"));
        call();
        // Exactly one request: a repeated send or an extra read after the write would fail here.
        QCOMPARE(net.requests.size(), 1);
        const HttpRequest& sent = net.requests.first();
        // section(' ', 0, 0) is the method and section(' ', 1) the rest, so "PATCH
        // /user-answer/confidence" is rebuilt with the service root's path between the two.
        QCOMPARE(QString::fromLatin1(sent.method) + QLatin1Char(' ') + sent.url.path(), request.section(' ', 0, 0) + ' ' + mcqApiPath(request.section(' ', 1)));
        QCOMPARE(sent.body, body);
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        // Only the presence of the header is checked, not its value.
        QVERIFY(sent.headers.contains("Authorization"));
    }

    // A plan reply: no plan for an empty object, the time of reading for a missing exam date, and
    // a misshapen item list refused rather than shown as a plan without its days.
    void planRepliesAreReadOrRefused() {
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        const QString plan = mcqApiPath(QStringLiteral("/duzeri/study-plan"));
        // The three replies are used up in turn, one for each read below, so the order of the
        // reads matters. It also means that a plan is asked for anew each time; a stored first
        // reply would keep the later reads from throwing.
        net.on("GET", plan, QList<Answer>{Answer::json(200, R"({"data":{"items":[{"_id":"i1","title":"Shock"}],"completed_count":1.9}})"),
                                          Answer::json(200, R"({"data":{"items":{"a":1}}})"), Answer::json(200, R"({"data":{"items":[3]}})")});
        McqReviewApi api;
        // Taken before the read, as the lower end of the span in which a filled-in exam date must
        // fall.
        const QDateTime before = Clock::now();
        const auto read = testing_support::awaitTask(api.getActiveStudyPlan());
        QVERIFY(read);
        QCOMPARE(read->items.size(), 1);
        // 1.9 is cut to 1; rounding would give 2.
        QCOMPARE(read->completedCount, qint64(1));
        // The reply has no status, and the plan then counts as active.
        QCOMPARE(read->status, QStringLiteral("active"));
        // One second of slack at both ends keeps a small loss of precision in either time from
        // failing the test.
        QVERIFY(read->examDate >= before.addSecs(-1) && read->examDate <= Clock::now().addSecs(1));
        // An object in place of the list is refused here, and the number 3 as an element in the
        // read after it. In the due list the same shapes quietly give an empty result.
        QVERIFY_THROWS_EXCEPTION(std::exception, testing_support::awaitTask(api.getActiveStudyPlan()));
        QVERIFY_THROWS_EXCEPTION(std::exception, testing_support::awaitTask(api.getActiveStudyPlan()));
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
        // The encoded form of the path has to be examined, because decoding would turn an escaped
        // slash of the id back into a real one and make a correct path look wrong.
        QVERIFY(!url.path(QUrl::FullyEncoded).contains(QStringLiteral("/../")));
        // The whole text comes back as the one value of sort, ampersand included.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("sort"), QUrl::FullyDecoded), QStringLiteral("top&page=9"));
        // Had the ampersand split the query, a second page member with 9 would exist. The 1 is the
        // page the client asks for by default.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
        const mcq_review::Calibration c = testing_support::awaitTask(api.calibration());
        // calibration() without an argument asks for 90 days.
        QVERIFY(net.requests.last().url.query().contains(QStringLiteral("days=90")));
        // The fallback reply has no score, and that must stay an empty optional rather than become
        // 0, which would read as a perfect Brier score.
        QVERIFY(!c.brierScore);
    }
};

REGISTER_TEST(McqReviewApiTest);
#include "mcq_review_api_test.moc"
