#include <QSignalSpy>
#include <QTest>

#include "app/models/json_kit.h"
#include "tests/app/modules/test_store/test_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using namespace test_store_testing;

namespace {

ExamAnsModel answer(const QString& question, const QString& option) {
    ExamAnsModel a;
    a.userExamId = QStringLiteral("ue1");
    a.questionId = question;
    a.selectedOption = option;
    a.attempted = true;
    a.time = QStringLiteral("00:00:12");
    return a;
}

int unsavedCount(const TestCategoryStore& store) {
    int n = 0;
    for (const ExamAnsModel& a : store.ansList()) n += a.isSaved ? 0 : 1;
    return n;
}

int queuedWithTag(const QString& tag) {
    int n = 0;
    for (const OfflineQueueRow& row : OfflineQueue::instance().listAll()) n += (row.tag == tag && row.status == QLatin1String("pending")) ? 1 : 0;
    return n;
}

const QString kCreate = QStringLiteral("/v2/UserExam/create");
const QString kBatch = QStringLiteral("/createUserAnswerByType");
const QString kExplanation = QStringLiteral("/createExplAnnotation");

}  // namespace

// The attempt intents against the fake server: user-exam creation, the practice answer batches
// and their timer, counts, the AI summary and the explanation edits.
class AttemptStoreTest : public QObject {
    Q_OBJECT
private slots:
    void userExamCreation_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("created") << Answer::json(201, R"({"_id":"ue9","exam_id":"e1"})") << "ue9" << true << "";
        QTest::newRow("refused") << Answer::json(500, R"({"err":{"message":"Attempt limit reached"}})") << "" << true
                                 << "Attempt limit reached";
        QTest::newRow("unexpected status") << Answer::json(404, "{}") << "" << false << "";
        QTest::newRow("no network") << Answer::fail(FakeTransport::Fault::Connection) << "" << false << "";
    }
    // The new id comes back; a refusal stays in `startExam` with its message; any failure empties
    // `startExam`, so no caller starts the attempt of the previous creation.
    void userExamCreation() {
        QFETCH(Answer, reply);
        QFETCH(QString, id);
        QFETCH(bool, kept);
        QFETCH(QString, refusal);
        StoreWorld w;
        w.on("POST", kCreate, QList<Answer>{Answer::json(201, R"({"_id":"ue1"})"), reply});
        QCOMPARE(awaitTask(w.store->startCreateExam("e1", "s", "t", false, "", "")), QStringLiteral("ue1"));

        const QString got = awaitTask(w.store->startCreateExam("e1", "s", "t", true, "topic", "ue1"));
        QCOMPARE(got, id);
        QCOMPARE(w.store->startExam().has_value(), kept);
        if (kept) QCOMPARE(w.store->startExam()->sId.value_or(QString()), id);
        if (!refusal.isEmpty()) QCOMPARE(w.store->startExam()->err->message.value_or(QString()), refusal);
        QVERIFY(!w.store->isLoading());
        const Json body = json_kit::parse(w.requestsTo(kCreate).last().body);
        QCOMPARE(QString::fromStdString(body.value("userExamType", std::string())), QStringLiteral("All Questions"));
        QCOMPARE(QString::fromStdString(body.value("mainUserExam_id", std::string())), QStringLiteral("ue1"));
    }

    void userExamCreationOffline() {
        StoreWorld w;
        w.on("POST", kCreate, Answer::json(201, R"({"_id":"ue1"})"));
        awaitTask(w.store->startCreateExam("e1", "s", "t", false, "", ""));
        w.goOffline();
        QCOMPARE(awaitTask(w.store->startCreateExam("e2", "s", "t", false, "", "")), QString());
        QCOMPARE(w.store->startExam()->sId.value_or(QString()), QStringLiteral("ue1"));
        QCOMPARE(w.sent("POST", kCreate), 1);
    }

    void otherStartsForgetAFailedStart_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("mock") << "mock" << "/UserExam/createFullTestUserExam";
        QTest::newRow("section") << "section" << "/createUserSection";
        QTest::newRow("quiz") << "quiz" << "/QuizUserExam/create";
    }
    // The mock, section and quiz starts keep a created attempt and forget it when the next start
    // fails; the section start always asks for "in_progress".
    void otherStartsForgetAFailedStart() {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        StoreWorld w;
        w.on("POST", path, QList<Answer>{Answer::json(201, R"({"_id":"ue5"})"), Answer::json(404, "{}")});
        auto start = [&] {
            if (kind == QLatin1String("mock")) awaitTask(w.store->startCreateMaterExam("m1", "s", "t", false));
            else if (kind == QLatin1String("section")) awaitTask(w.store->startCreateSectionMaterExam("ue1", "sec1"));
            else awaitTask(w.store->startCreateQuizExam("q1", "s", "t"));
        };
        auto created = [&] {
            if (kind == QLatin1String("mock")) return w.store->startMasterExam().has_value();
            if (kind == QLatin1String("section")) return w.store->startSectionMasterExam().has_value();
            return w.store->startQuizExam().has_value();
        };
        start();
        QVERIFY(created());
        start();
        QVERIFY(!created());
        QVERIFY(!w.store->isLoading());
        if (kind == QLatin1String("section"))
            QCOMPARE(QString::fromStdString(json_kit::parse(w.requestsTo(path).first().body).value("status", std::string())),
                     QStringLiteral("in_progress"));
    }

    void answerBatch_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<int>("unsavedAfter");
        QTest::addColumn<int>("queued");
        QTest::newRow("accepted") << "McqExam" << kBatch << Answer::json(201, "{}") << 0 << 0;
        QTest::newRow("refused") << "McqExam" << kBatch << Answer::json(400, R"({"message":"bad"})") << 2 << 0;
        QTest::newRow("server error") << "McqExam" << kBatch << Answer::json(503, "{}") << 0 << 1;
        QTest::newRow("no network") << "McqExam" << kBatch << Answer::fail(FakeTransport::Fault::Connection) << 0 << 1;
        QTest::newRow("custom module") << "Custom" << QStringLiteral("/customUserAnswerCreate") << Answer::json(200, "{}") << 0 << 0;
    }
    // One request carries every unsaved answer under the store's type; a refused batch leaves
    // them for the next one, a batch that could not reach the server goes to the offline queue
    // and counts as saved; with nothing unsaved no request goes.
    void answerBatch() {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(Answer, reply);
        QFETCH(int, unsavedAfter);
        QFETCH(int, queued);
        StoreWorld w;
        w.on("POST", path, reply);
        w.store->setType(type);
        w.store->onAns(answer("q1", "A"));
        w.store->onAns(answer("q2", "B"));
        w.store->onAns(answer("q1", "C"));
        QCOMPARE(w.store->ansList().size(), 2);

        awaitTask(w.store->triggerAction());
        // One batch (sent again by the retrying client when the server or the network fails).
        const int requests = w.sent("POST", path);
        QVERIFY(requests >= 1);
        const HttpRequest sent = w.requestsTo(path).first();
        QCOMPARE(sent.url.query(), QStringLiteral("type=") + type);
        const Json body = json_kit::parse(sent.body);
        QVERIFY(body.is_array());
        QCOMPARE(int(body.size()), 2);
        QCOMPARE(QString::fromStdString(body[0].value("selected_option", std::string())), QStringLiteral("C"));
        QCOMPARE(unsavedCount(*w.store), unsavedAfter);
        QCOMPARE(queuedWithTag(QStringLiteral("exam_batch_save")), queued);

        if (unsavedAfter == 0) {
            awaitTask(w.store->triggerAction());
            QCOMPARE(w.sent("POST", path), requests);
        }
    }

    // Two batches of one practice that both wait for the network are both kept for the replay.
    void queuedBatchesAreKeptApart() {
        StoreWorld w;
        w.on("POST", kBatch, Answer::fail(FakeTransport::Fault::Connection));
        w.store->onAns(answer("q1", "A"));
        awaitTask(w.store->triggerAction());
        w.store->onAns(answer("q2", "B"));
        awaitTask(w.store->triggerAction());
        QCOMPARE(queuedWithTag(QStringLiteral("exam_batch_save")), 2);
        QCOMPARE(unsavedCount(*w.store), 0);
    }

    // The periodic save: restarting leaves one timer, a tick a minute; disposing stops the ticks
    // and empties the practice.
    void saveTimerTicksEveryMinute() {
        StoreWorld w;
        w.clock.setAutoAdvance(false);
        w.on("POST", kBatch, Answer::json(201, "{}"));
        w.store->startTimer();
        w.store->startTimer();
        w.store->onAns(answer("q1", "A"));
        w.clock.advance(59'000);
        QTest::qWait(20);
        QCOMPARE(w.sent("POST", kBatch), 0);
        w.clock.advance(1'000);
        QTRY_COMPARE(w.sent("POST", kBatch), 1);
        QTRY_COMPARE(unsavedCount(*w.store), 0);

        w.store->onAns(answer("q2", "B"));
        w.clock.advance(60'000);
        QTRY_COMPARE(w.sent("POST", kBatch), 2);

        w.store->setQutestionList({test_data::TestData{}});
        w.store->onAns(answer("q3", "C"));
        w.store->disposeStore();
        QVERIFY(w.store->ansList().isEmpty());
        QVERIFY(w.store->qutestionList().isEmpty());
        QVERIFY(!w.store->isPracticeTimerRunning());
        w.clock.advance(180'000);
        QTest::qWait(20);
        QCOMPARE(w.sent("POST", kBatch), 2);
        QCOMPARE(w.store->type(), QStringLiteral("McqExam"));
    }

    // The test-mode counts: an empty id sends nothing and keeps the map; a failure keeps it too.
    void testModeCounts() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/getCountTestMode/e1"), QList<Answer>{Answer::json(200, R"({"all":40,"wrong":3})"),
                                                                          Answer::json(404, "{}")});
        awaitTask(w.store->mcqExamCounts(QStringLiteral("e1"), QString()));
        QCOMPARE(w.store->mcqExamCount().value("all", 0), 40);
        awaitTask(w.store->mcqExamCounts(QString(), QString()));
        awaitTask(w.store->mcqExamCounts(QStringLiteral("e1"), QString()));
        QCOMPARE(w.net.requests.size(), 2);
        QCOMPARE(w.store->mcqExamCount().value("wrong", 0), 3);
        QVERIFY(!w.store->isLoadingCountLoading());
        QVERIFY(!w.store->isLoading());
    }

    // The AI summary: a second press while one is loading sends nothing, the answer lands in the
    // analysis, and an analysis that has its summary asks no more.
    void aiSummaryIsAskedOnce() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/getMcqAnalysis/ue1"), Answer::json(200, R"({"totalQuestions":10})"));
        w.on("POST", QStringLiteral("/getMcqAnalysisAiSummary/ue1"),
             Answer::json(200, R"({"data":{"ok":true,"text":"  Revise renal physiology.  "}})").after(300));
        awaitTask(w.store->mcqAnalysis(QStringLiteral("ue1")));
        QVERIFY(w.store->mcqExamReport().has_value());

        auto first = w.store->fetchMcqAnalysisAiSummary(QStringLiteral("ue1"));
        QVERIFY(w.store->isLoadingAiSummary());
        awaitTask(w.store->fetchMcqAnalysisAiSummary(QStringLiteral("ue1")));
        awaitTask(std::move(first));
        QCOMPARE(w.sent("POST", QStringLiteral("/getMcqAnalysisAiSummary/ue1")), 1);
        QCOMPARE(w.store->mcqExamReport()->aiQuickSummary.value_or(QString()), QStringLiteral("Revise renal physiology."));
        QVERIFY(!w.store->isLoadingAiSummary());
        awaitTask(w.store->fetchMcqAnalysisAiSummary(QStringLiteral("ue1")));
        QCOMPARE(w.sent("POST", QStringLiteral("/getMcqAnalysisAiSummary/ue1")), 1);
    }

    void explanationEdit_data() {
        QTest::addColumn<int>("noteLength");
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<int>("queued");
        QTest::newRow("small, saved") << 100 << Answer::json(201, "{}") << false << false << 0;
        QTest::newRow("large, saved") << 20'000 << Answer::json(200, "{}") << false << true << 0;
        QTest::newRow("refused") << 100 << Answer::json(400, "{}") << false << false << 0;
        QTest::newRow("server error") << 100 << Answer::json(502, "{}") << false << false << 1;
        QTest::newRow("no network") << 100 << Answer::fail(FakeTransport::Fault::Connection) << false << false << 1;
        QTest::newRow("offline") << 100 << Answer::json(201, "{}") << true << false << 1;
    }
    // An edit over 10 KiB travels gzip-compressed; one that cannot reach the server is kept in
    // the offline queue under its question instead of being lost.
    void explanationEdit() {
        QFETCH(int, noteLength);
        QFETCH(Answer, reply);
        QFETCH(bool, offline);
        QFETCH(bool, gzip);
        QFETCH(int, queued);
        StoreWorld w;
        w.on("POST", kExplanation, reply);
        if (offline) w.goOffline();
        const Json payload{{"question_id", "q7"},
                           {"annotation_data", Json::array({Json{{"insert", std::string(size_t(noteLength), 'x')}}})}};
        awaitTask(w.store->saveChangeExaplanation(nullptr, payload));
        QCOMPARE(w.sent("POST", kExplanation), offline ? 0 : 1);
        if (!offline)
            QCOMPARE(w.requestsTo(kExplanation).first().headers.value("Content-Encoding") == "gzip", gzip);
        QCOMPARE(queuedWithTag(QStringLiteral("expl_annotation")), queued);
        QCOMPARE(w.routes.contains(TestCategoryStore::offlineRoute()), offline);
        QVERIFY(!w.store->isLoading());
    }

    // A kept edit is the student's own write: the queue's replay carries the token of that
    // moment (a token changed since is the one sent), and the server's acceptance empties the
    // queue. A replay without a token is refused and the queue would drop the edit for good.
    void keptExplanationEditIsReplayedSignedIn_data() {
        QTest::addColumn<Answer>("firstReply");
        QTest::addColumn<bool>("offline");
        QTest::newRow("server error") << Answer::json(502, "{}") << false;
        QTest::newRow("no network") << Answer::fail(FakeTransport::Fault::Connection) << false;
        QTest::newRow("offline") << Answer::json(201, "{}") << true;
    }
    void keptExplanationEditIsReplayedSignedIn() {
        QFETCH(Answer, firstReply);
        QFETCH(bool, offline);
        StoreWorld w;
        w.on("POST", kExplanation, QList<Answer>{firstReply, Answer::json(201, "{}")});
        if (offline) w.goOffline();
        const Json payload{{"question_id", "q7"}, {"annotation_data", Json::array({Json{{"insert", "Note"}}})}};
        awaitTask(w.store->saveChangeExaplanation(nullptr, payload));
        QCOMPARE(queuedWithTag(QStringLiteral("expl_annotation")), 1);

        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-2"));
        QCOMPARE(awaitTask(OfflineQueue::instance().flush()), 1);
        const HttpRequest replay = w.requestsTo(kExplanation).last();
        QCOMPARE(replay.headers.value("Authorization"), QByteArray("tok-2"));
        QCOMPARE(Json::parse(replay.body.toStdString()).value("question_id", std::string()), std::string("q7"));
        QCOMPARE(queuedWithTag(QStringLiteral("expl_annotation")), 0);
    }
};

REGISTER_TEST(AttemptStoreTest);
#include "attempt_store_test.moc"
