/*
 * Exercises TestCategoryStore against a scripted transport and a controllable clock: starting
 * attempts, saving answers in batches, reading attempt state, loading papers and editing
 * explanations. A test builds its own StoreWorld, scripts replies for a path, awaits a store call
 * and then compares the store's values, the recorded requests and, where saving is involved, the
 * rows of the offline queue. Replies given as a list are used in order, so the sequence of calls
 * within a test decides which reply each one meets. The table of attempt reads feeds both the
 * general read test and the one about the quiz log lines.
 */
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/models/json_kit.h"
#include "tests/app/modules/test_store/test_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using namespace test_store_testing;

namespace {

// Leaves isSaved at its default, which the batch tests count as unsaved. The question id is what
// tells answers apart in the list: a second answer with the same id replaces the first.
ExamAnsModel attemptAnswer(const QString& question, const QString& option) {
    ExamAnsModel a;
    a.userExamId = QStringLiteral("ue1");
    a.questionId = question;
    a.selectedOption = option;
    a.attempted = true;
    a.time = QStringLiteral("00:00:12");
    return a;
}

// An answer handed to the offline queue also carries isSaved, so zero here means nothing is left
// for the next batch, not that the server has accepted everything.
int unsavedCount(const TestCategoryStore& store) {
    int n = 0;
    for (const ExamAnsModel& a : store.ansList()) n += a.isSaved ? 0 : 1;
    return n;
}

// Reads the one shared queue instead of something owned by a StoreWorld, and counts only rows
// still waiting. A row with another status doesn't count even when its tag matches.
int queuedWithTag(const QString& tag) {
    int n = 0;
    for (const OfflineQueueRow& row : OfflineQueue::instance().listAll()) n += (row.tag == tag && row.status == QLatin1String("pending")) ? 1 : 0;
    return n;
}

const QString kCreate = QStringLiteral("/v2/UserExam/create");
const QString kBatch = QStringLiteral("/createUserAnswerByType");
const QString kExplanation = QStringLiteral("/createExplAnnotation");

// One read of the attempt state: the request it makes for the user exam "ue1" and what it fills.
struct AttemptRead {
    QString path;
    QByteArray reply;
    // True for values that a failed request empties. Besides the palettes this covers the papers
    // and the section list; attemptReads expects filled to return the opposite of this flag after
    // a failure.
    bool isList = false;
    // Starts the read for the given user exam id. The entry for today's quiz ignores the id, since
    // its path has none.
    std::function<QCoro::Task<void>(TestCategoryStore&, QString)> run;
    // Tells whether the store holds the value: a non-empty list for the list reads, an optional
    // with a value for the others.
    std::function<bool(const TestCategoryStore&)> filled;
};

// The keys serve as row names in attemptReads_data and as lookup names in
// failedQuizReadsLogBodyAndLine_data. A key renamed in one place only makes value(name) return a
// default AttemptRead, whose empty run function throws when called. Each path must already contain
// the ids that its run lambda passes, because replies are scripted by path: "ue1" comes from the
// caller, while "q1" and "e1" are written into the lambdas.
QHash<QString, AttemptRead> attemptReadTable() {
    using S = TestCategoryStore;
    // Shared by the palettes whose entries are questions. The section palette needs a reply of its
    // own, since its entries are sections that hold a list of questions.
    const QByteArray entry = R"([{"question_id":"q1","question_number":1,"attempted":true}])";
    const QByteArray counts = R"({"attempted":3,"not_visited":7})";
    const QByteArray answerReply = R"({"_id":"a1","question_id":"q1","selected_option":"o2"})";
    const QByteArray report = R"({"userRank":4,"percentage":"62.5"})";
    const QByteArray practice = R"({"correctAnswers":5,"totalQuestions":20})";
    return {
        {"answer", {"/UserAnswer/getquestionAns/ue1/q1", answerReply, false,
                    [](S& s, QString id) { return s.questionAnswerById(id, QStringLiteral("q1")); },
                    [](const S& s) { return s.userAnswerExam().has_value(); }}},
        {"custom answer", {"/CustomUserAnswer/getquestionAns/ue1/q1", answerReply, false,
                           [](S& s, QString id) { return s.questionAnswerByIdCustomTest(id, QStringLiteral("q1")); },
                           [](const S& s) { return s.userCustomAnswerExam().has_value(); }}},
        {"quiz answer", {"/getquestionAns/ue1/q1", answerReply, false,
                         [](S& s, QString id) { return s.questionAnswerByIdQuiz(id, QStringLiteral("q1")); },
                         [](const S& s) { return s.quizAnswerExam().has_value(); }}},
        {"palette", {"/v2/questionPalleteV2/ue1", entry, true, [](S& s, QString id) { return s.getQuestionPallete(id); },
                     [](const S& s) { return !s.testQuePallete().isEmpty(); }}},
        {"mock palette", {"/v2/getFullTestquestionPallete/ue1", entry, true,
                          [](S& s, QString id) { return s.getMasterQuestionPallete(id); },
                          [](const S& s) { return !s.masterTestQuePallete().isEmpty(); }}},
        {"section palette", {"/getSectionQuestionPallete/ue1", R"([{"section":"A","status":"in_progress","questions":[]}])", true,
                             [](S& s, QString id) { return s.getSectionQuestionPallete(id); },
                             [](const S& s) { return !s.sectionTestQuePallete().isEmpty(); }}},
        {"custom palette", {"/CustomQuestionPallete/ue1", entry, true,
                            [](S& s, QString id) { return s.getCustomTestQuestionPallete(id); },
                            [](const S& s) { return !s.customTestQuePallete().isEmpty(); }}},
        {"quiz palette", {"/quizQuestionPallete/ue1", entry, true, [](S& s, QString id) { return s.getQuizQuestionPallete(id); },
                          [](const S& s) { return !s.quizQuePallete().isEmpty(); }}},
        {"palette counts", {"/v2/questionPalleteCountV2/ue1", counts, false,
                            [](S& s, QString id) { return s.getQuestionPalleteCount(id); },
                            [](const S& s) { return s.testQuePalleteCount().has_value(); }}},
        {"mock palette counts", {"/v2/getFullTestPalleteCount/ue1", counts, false,
                                 [](S& s, QString id) { return s.getQuestionMasterPalleteCount(id); },
                                 [](const S& s) { return s.testQueMasterPalleteCount().has_value(); }}},
        {"custom palette counts", {"/CustomQuestionPalleteCount/ue1", counts, false,
                                   [](S& s, QString id) { return s.getCustomTestQuestionPalleteCount(id); },
                                   [](const S& s) { return s.customTestQuePalleteCount().has_value(); }}},
        {"quiz palette counts", {"/quizQuestionPalleteCount/ue1", counts, false,
                                 [](S& s, QString id) { return s.getQuizQuestionPalleteCount(id); },
                                 [](const S& s) { return s.quizTestQuePalleteCount().has_value(); }}},
        {"report", {"/v2/getReportBySubmitV2/ue1", report, false, [](S& s, QString id) { return s.onReportExamApiCall(id); },
                    [](const S& s) { return s.reportsExam().has_value(); }}},
        {"mock report", {"/v2/getReportBySubmit/ue1", report, false,
                         [](S& s, QString id) { return s.onReportMasterExamApiCall(id); },
                         [](const S& s) { return s.reportsMasterExam().has_value(); }}},
        {"custom report", {"/getCustomReportBySubmit/ue1", report, false,
                           [](S& s, QString id) { return s.onReportCustomTestExamApiCall(id); },
                           [](const S& s) { return s.reportsCustomTestExam().has_value(); }}},
        {"quiz report", {"/QuizUserExam/getReportBySubmit/ue1", R"({"_id":"r1","myScore":8})", false,
                         [](S& s, QString id) { return s.onReportQuizExamApiCall(id); },
                         [](const S& s) { return s.reportsQuizExam().has_value(); }}},
        {"practice report counts", {"/getReportByPracticeSubmit2/ue1", practice, false,
                                    [](S& s, QString id) { return s.onGetReportPracticeCountApiCall(id, QStringLiteral("McqExam"), false); },
                                    [](const S& s) { return s.getReportPracticeCountData().has_value(); }}},
        {"custom practice report counts", {"/getCustomPracticeReport/ue1", practice, false,
                                           [](S& s, QString id) { return s.onGetCustomReportPracticeCountApiCall(id); },
                                           [](const S& s) { return s.getCustomReportPracticeCountData().has_value(); }}},
        {"mock practice report counts", {"/getMockPracticeReport/ue1", practice, false,
                                         [](S& s, QString id) { return s.onGetMockReportPracticeCountApiCall(id); },
                                         [](const S& s) { return s.getMockReportPracticeCountData().has_value(); }}},
        {"mock paper", {"/v2/getAllQuestion/ue1", R"([{"_id":"q1"}])", true,
                        [](S& s, QString id) { return s.onGetMaterExamPaperDataApiCall(id); },
                        [](const S& s) { return !s.materExamPaperData().isEmpty(); }}},
        {"section list", {"/getSectionTestList/e1/ue1", R"([{"section_id":"sec1","section":"Anatomy"}])", true,
                          [](S& s, QString id) { return s.onGetSectionListApiCall(QStringLiteral("e1"), id); },
                          [](const S& s) { return !s.getSectionList().isEmpty(); }}},
        {"section paper", {"/getAllSectionQuestion/e1/ue1", R"([{"_id":"q1"}])", true,
                           [](S& s, QString id) { return s.onGetSectionExamPaperDataApiCall(QStringLiteral("e1"), id); },
                           [](const S& s) { return !s.sectionExamPaperData().isEmpty(); }}},
        {"quiz paper", {"/getAllQuestionByQuizId/ue1", R"([{"_id":"q1"}])", true,
                        [](S& s, QString id) { return s.onGetQuizExamPaperDataApiCall(id); },
                        [](const S& s) { return !s.quizExamPaperData().isEmpty(); }}},
        {"today's quiz", {"/QuizUserExam/getTodayQuiz", R"({"quiz_id":"qz1","quiz_name":"Daily"})", false,
                          [](S& s, QString) { return s.onGetTodayQuizDataApiCall(); },
                          [](const S& s) { return s.getTodayQuizData().has_value(); }}},
    };
}

}  // namespace

// The attempt intents against the fake server: user-exam creation, the practice answer batches
// and their timer, counts, the AI summary and the explanation edits.
class AttemptStoreTest : public QObject {
    Q_OBJECT
private slots:
    // kept says whether startExam holds a value after the second creation. The 500 row carries an
    // "err" object and is kept, although it yields no id; the 404 and the lost connection leave
    // nothing behind.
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
        // The first reply fills startExam with "ue1", and the second is the one under test.
        // Without that first success, an emptied startExam would look the same as one that was
        // never filled.
        w.on("POST", kCreate, QList<Answer>{Answer::json(201, R"({"_id":"ue1"})"), reply});
        QCOMPARE(awaitTask(w.store->startCreateExam("e1", "s", "t", false, "", "")), QStringLiteral("ue1"));

        const QString got = awaitTask(w.store->startCreateExam("e1", "s", "t", true, "topic", "ue1"));
        QCOMPARE(got, id);
        QCOMPARE(w.store->startExam().has_value(), kept);
        // In the refused row startExam has a value but no sId, so value_or gives an empty string,
        // which equals the expected empty id. The check therefore also shows that "ue1" is no
        // longer there.
        if (kept) QCOMPARE(w.store->startExam()->sId.value_or(QString()), id);
        if (!refusal.isEmpty()) QCOMPARE(w.store->startExam()->err->message.value_or(QString()), refusal);
        QVERIFY(!w.store->isLoading());
        // last() picks the body of the second creation, the one that passed "ue1" as its final
        // argument; that value is expected back under mainUserExam_id.
        const Json body = json_kit::parse(w.requestsTo(kCreate).last().body);
        QCOMPARE(QString::fromStdString(body.value("userExamType", std::string())), QStringLiteral("All Questions"));
        QCOMPARE(QString::fromStdString(body.value("mainUserExam_id", std::string())), QStringLiteral("ue1"));
    }

    // Being offline differs from a failed request: the call returns an empty id but leaves the
    // earlier startExam in place. A caller must go by the returned id, because startExam still
    // names "ue1" here although the creation asked for "e2".
    void userExamCreationOffline() {
        StoreWorld w;
        w.on("POST", kCreate, Answer::json(201, R"({"_id":"ue1"})"));
        awaitTask(w.store->startCreateExam("e1", "s", "t", false, "", ""));
        w.goOffline();
        QCOMPARE(awaitTask(w.store->startCreateExam("e2", "s", "t", false, "", "")), QString());
        QCOMPARE(w.store->startExam()->sId.value_or(QString()), QStringLiteral("ue1"));
        QCOMPARE(w.sent("POST", kCreate), 1);
    }

    // The three kinds share one test body, so each row supplies only its name and endpoint; the
    // lambdas in the test choose the matching store call and the matching optional.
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
        // The last branch takes whatever isn't "mock" or "section", so a new kind needs a branch
        // both here and in created, or it would be run as a quiz.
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
        // Proves that the 201 filled the value; otherwise the check after the 404 would pass on an
        // optional that had been empty from the start.
        QVERIFY(created());
        start();
        QVERIFY(!created());
        QVERIFY(!w.store->isLoading());
        if (kind == QLatin1String("section"))
            QCOMPARE(QString::fromStdString(json_kit::parse(w.requestsTo(path).first().body).value("status", std::string())),
                     QStringLiteral("in_progress"));
    }

    // unsavedAfter and queued together tell the outcomes apart. A 400 leaves both answers unsaved
    // and queues nothing, while a 503 or a lost connection marks both as saved and adds one row,
    // since the two answers travel in a single batch. The "Custom" row has its own endpoint and
    // shows that a 200 is accepted as well as a 201.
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
        w.store->onAns(attemptAnswer("q1", "A"));
        w.store->onAns(attemptAnswer("q2", "B"));
        // Replaces the first answer to q1 instead of adding a third entry. The list holds q1 and
        // q2, and q1 keeps its place at the front, which is why body[0] must show "C" and not "A".
        w.store->onAns(attemptAnswer("q1", "C"));
        QCOMPARE(w.store->ansList().size(), 2);

        awaitTask(w.store->triggerAction());
        // One batch (sent again by the retrying client when the server or the network fails).
        const int requests = w.sent("POST", path);
        // Only a lower bound is possible here, as the server error and network rows may send the
        // same batch more than once. The count is kept so that the second trigger can be compared
        // with it.
        QVERIFY(requests >= 1);
        const HttpRequest sent = w.requestsTo(path).first();
        // The store's type decides the endpoint and is also repeated in the query, so "Custom"
        // appears as type=Custom on the custom path.
        QCOMPARE(sent.url.query(), QStringLiteral("type=") + type);
        const Json body = json_kit::parse(sent.body);
        QVERIFY(body.is_array());
        QCOMPARE(int(body.size()), 2);
        QCOMPARE(QString::fromStdString(body[0].value("selected_option", std::string())), QStringLiteral("C"));
        QCOMPARE(unsavedCount(*w.store), unsavedAfter);
        QCOMPARE(queuedWithTag(QStringLiteral("exam_batch_save")), queued);

        // The refused row is left out, because its two answers are still unsaved and another
        // trigger would rightly send them again. For the other rows the request count must not
        // move.
        if (unsavedAfter == 0) {
            awaitTask(w.store->triggerAction());
            QCOMPARE(w.sent("POST", path), requests);
        }
    }

    // Two batches of one practice that both wait for the network are both kept for the replay.
    void queuedBatchesAreKeptApart() {
        StoreWorld w;
        w.on("POST", kBatch, Answer::fail(FakeTransport::Fault::Connection));
        w.store->onAns(attemptAnswer("q1", "A"));
        // After this call q1 counts as saved, so the next batch carries q2 alone. If the second
        // queue row replaced the first, q1 would be lost even though the store no longer regards
        // it as unsaved; hence the expected count of 2.
        awaitTask(w.store->triggerAction());
        w.store->onAns(attemptAnswer("q2", "B"));
        awaitTask(w.store->triggerAction());
        QCOMPARE(queuedWithTag(QStringLiteral("exam_batch_save")), 2);
        QCOMPARE(unsavedCount(*w.store), 0);
    }

    // The periodic save: restarting leaves one timer, a tick a minute; disposing stops the ticks
    // and empties the practice.
    void saveTimerTicksEveryMinute() {
        StoreWorld w;
        // With auto-advance off, time moves only through advance, so a tick can't come from the
        // test simply waiting.
        w.clock.setAutoAdvance(false);
        w.on("POST", kBatch, Answer::json(201, "{}"));
        w.store->startTimer();
        // The second start has to replace the first timer. If both kept running, a minute could
        // bring more than one save.
        w.store->startTimer();
        w.store->onAns(attemptAnswer("q1", "A"));
        // Stops one second short of the minute. The real 20 ms wait gives the event loop a chance
        // to deliver an early tick before its absence is checked; the next 1'000 ms complete the
        // 60'000.
        w.clock.advance(59'000);
        QTest::qWait(20);
        QCOMPARE(w.sent("POST", kBatch), 0);
        w.clock.advance(1'000);
        QTRY_COMPARE(w.sent("POST", kBatch), 1);
        // Waits until the reply has marked q1 as saved. The request is recorded before its reply
        // is handled, so q2 should not be added on the strength of the request count alone.
        QTRY_COMPARE(unsavedCount(*w.store), 0);

        w.store->onAns(attemptAnswer("q2", "B"));
        w.clock.advance(60'000);
        QTRY_COMPARE(w.sent("POST", kBatch), 2);

        // Gives disposeStore something to clear. The unsaved q3 matters for the timer check too:
        // with nothing to save, a tick that survived the disposal would send no request and go
        // unnoticed.
        w.store->setQutestionList({test_data::TestData{}});
        w.store->onAns(attemptAnswer("q3", "C"));
        w.store->disposeStore();
        QVERIFY(w.store->ansList().isEmpty());
        QVERIFY(w.store->qutestionList().isEmpty());
        QVERIFY(!w.store->isPracticeTimerRunning());
        // Three minutes would be enough for three ticks, yet the request count must stay at 2.
        w.clock.advance(180'000);
        QTest::qWait(20);
        QCOMPARE(w.sent("POST", kBatch), 2);
        // No type was set in this test, so this is the value a store is expected to have by
        // default, still in place after disposal.
        QCOMPARE(w.store->type(), QStringLiteral("McqExam"));
    }

    // Only the practice counts survive a failed load. For the others the row expects an empty
    // value, which lets a caller tell that the latest load brought nothing.
    void loadFailure_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("keptOnFailure");
        QTest::newRow("test paper") << "paper" << "/Exam/getAllQuestion/e1" << QByteArray(R"([{"_id":"q1"},{"_id":"q2"}])")
                                    << false;
        QTest::newRow("practice paper") << "practice" << "/getPracticeQuestionList/e1" << QByteArray(R"([{"_id":"q1"}])")
                                        << false;
        QTest::newRow("attempt history") << "history" << "/getMcqUserTestList/s1" << QByteArray(R"({"data":[]})") << false;
        QTest::newRow("attempts of an exam") << "attempts" << "/getUserAttemptList/e1"
                                             << QByteArray(R"({"lastTime":"","examId":"e1","declarationTime":"","totime":"","fromtime":"","attemptList":[]})")
                                             << false;
        QTest::newRow("practice counts") << "counts" << "/getQuestionCountForPractice2/e1"
                                         << QByteArray(R"({"attempted":4,"notVisited":6})") << true;
    }
    // Each load fills its value from a reply; when the next load fails, a paper or an attempt
    // list is emptied (the callers tell a missing paper by its length) while the practice counts
    // keep the last ones. Offline nothing is asked and nothing changes.
    void loadFailure() {
        QFETCH(QString, what);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, keptOnFailure);
        StoreWorld w;
        // The third reply is a valid one on purpose: if the offline load did reach the server, an
        // emptied value could be filled again and the last check would catch it.
        w.on("GET", path, QList<Answer>{Answer::json(200, reply), Answer::json(404, "{}"), Answer::json(200, reply)});
        // A paper is kept as a copy once loaded, so its failure is shown on a paper never loaded.
        QString paperId = QStringLiteral("e1");
        auto load = [&] {
            if (what == QLatin1String("paper")) awaitTask(w.store->onGetExamPaperDataApiCall(paperId));
            else if (what == QLatin1String("practice"))
                awaitTask(w.store->onGetPracticeExamPaperDataApiCall(paperId, QStringLiteral("All Questions")));
            else if (what == QLatin1String("history")) awaitTask(w.store->onExamAttemptList(QStringLiteral("s1")));
            else if (what == QLatin1String("attempts")) awaitTask(w.store->onAllExamAttemptList(QStringLiteral("e1")));
            else awaitTask(w.store->onGetPracticeCountApiCall(QStringLiteral("e1"), QStringLiteral("All Questions"), false));
        };
        auto filled = [&] {
            if (what == QLatin1String("paper")) return !w.store->examPaperData().isEmpty();
            if (what == QLatin1String("practice")) return !w.store->examPracticePaperData().isEmpty();
            if (what == QLatin1String("history")) return w.store->mcqExamData().has_value();
            if (what == QLatin1String("attempts")) return w.store->examAttemptsModel().has_value();
            return w.store->getPracticeCountData().has_value();
        };
        load();
        QVERIFY(filled());
        if (what == QLatin1String("paper")) QCOMPARE(w.store->examPaperData().size(), 2);
        if (what == QLatin1String("paper") || what == QLatin1String("practice")) {
            // Asking for "e1" again could be answered from the stored copy, and the 404 would go
            // unused. The path is rewritten to match, for example "/Exam/getAllQuestion/e1"
            // becomes "/Exam/getAllQuestion/e2".
            paperId = QStringLiteral("e2");
            w.on("GET", QString(path).replace(QLatin1String("e1"), QLatin1String("e2")), Answer::json(404, "{}"));
        }
        load();
        QCOMPARE(filled(), keptOnFailure);
        QVERIFY(!w.store->isLoading());
        // The type contains a space, which a URL carries in encoded form, so the query is decoded
        // before it is compared with the plain text.
        if (what == QLatin1String("practice"))
            QCOMPARE(w.requestsTo(QStringLiteral("/getPracticeQuestionList/e1")).first().url.query(QUrl::FullyDecoded),
                     QStringLiteral("type=All Questions"));

        w.goOffline();
        // Counts requests to all paths, not just the scripted one, so a request to a different
        // endpoint would also be noticed. For the papers this last load still uses "e2", which has
        // no stored copy, and the list therefore stays empty.
        const int asked = w.net.requests.size();
        load();
        QCOMPARE(w.net.requests.size(), asked);
        QCOMPARE(filled(), keptOnFailure);
    }

    // The history entry names the test under both keys with its type; offline it is not sent.
    void historyEntry() {
        StoreWorld w;
        const QString path = QStringLiteral("/CreateWatchingTest");
        w.on("POST", path, Answer::json(201, "{}"));
        awaitTask(w.store->onCreateTestHistoryCall(QStringLiteral("e1"), QStringLiteral("mockExam")));
        const Json body = json_kit::parse(w.requestsTo(path).first().body);
        // Compares the whole object, so an additional key fails the test just as a missing one
        // does. The key mockExam_id doesn't depend on the type argument alone: exam_id carries the
        // same "e1" beside it.
        QVERIFY(body == (Json{{"mockExam_id", "e1"}, {"exam_id", "e1"}, {"test_type", "mockExam"}}));
        QVERIFY(!w.store->isLoading());
        w.goOffline();
        awaitTask(w.store->onCreateTestHistoryCall(QStringLiteral("e1"), QStringLiteral("exam")));
        // The count of 1 belongs to the online call; the offline one must add nothing.
        QCOMPARE(w.sent("POST", path), 1);
    }

    // Answers change the list in place without a notification; only a new list (disposing the
    // practice) is announced.
    void answersChangeInPlace() {
        // Anything that shows the answers can't rely on changed to learn about a new one, as onAns
        // stays silent about ansList. This test pins that down together with the one case that is
        // announced.
        StoreWorld w;
        QSignalSpy changes(w.store.get(), &TestCategoryStore::changed);
        w.store->onAns(attemptAnswer("q1", "A"));
        w.store->onAns(attemptAnswer("q1", "B"));
        QCOMPARE(w.store->ansList().size(), 1);
        // An entry of the spy is the argument list of one emission, so this looks for the ansList
        // field alone. Announcements of other fields would not fail the check.
        QVERIFY(!changes.contains(QVariantList{QVariant::fromValue(TestCategoryStore::Field::ansList)}));
        w.store->disposeStore();
        QVERIFY(changes.contains(QVariantList{QVariant::fromValue(TestCategoryStore::Field::ansList)}));
    }

    // Builds one row for each table entry, so a read added to attemptReadTable is tested without a
    // change here. The table is a QHash, and the rows therefore come in no fixed order.
    void attemptReads_data() {
        QTest::addColumn<QString>("name");
        const auto table = attemptReadTable();
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    // Every read of an attempt's answers, palettes, counts and reports: the reply fills its
    // value; a failed request empties a palette and keeps any other value as it was; offline
    // nothing is asked, nothing changes and no page opens.
    void attemptReads() {
        QFETCH(QString, name);
        const AttemptRead read = attemptReadTable().value(name);
        StoreWorld w;
        // The success comes first so that the 404 meets a filled value; only then can emptied and
        // kept be told apart. The clock keeps its default auto-advance, which lets reads that
        // publish after a short delay finish without the test moving time.
        w.on("GET", read.path, QList<Answer>{Answer::json(200, read.reply), Answer::json(404, "{}")});
        awaitTask(read.run(*w.store, QStringLiteral("ue1")));
        QVERIFY(read.filled(*w.store));
        awaitTask(read.run(*w.store, QStringLiteral("ue1")));
        QCOMPARE(w.sent("GET", read.path), 2);
        // For a palette such as "quiz palette" isList is true and filled must now be false; for
        // "quiz report" isList is false and the first reply must still be there.
        QCOMPARE(read.filled(*w.store), !read.isList);
        QVERIFY(!w.store->isLoading());

        // Scripts a good reply again before going offline. A request that slipped through would
        // refill an emptied list and raise the count to 3, so either check would expose it.
        w.on("GET", read.path, Answer::json(200, read.reply));
        w.goOffline();
        awaitTask(read.run(*w.store, QStringLiteral("ue1")));
        QCOMPARE(w.sent("GET", read.path), 2);
        QCOMPARE(read.filled(*w.store), !read.isList);
        // These reads stay quiet when offline, unlike onCustomTestApiCall and
        // saveChangeExaplanation, which open the offline route.
        QVERIFY(w.routes.isEmpty());
    }

    // An attempt read without a user exam still asks the endpoint, with an empty last segment.
    void attemptReadWithoutAnId() {
        // The path ends in a slash because the empty id still takes its place as the last segment.
        // A guard that returned early on an empty id would make this test fail.
        StoreWorld w;
        w.on("GET", QStringLiteral("/v2/questionPalleteV2/"), Answer::json(200, "[]"));
        awaitTask(w.store->getQuestionPallete(QString()));
        QCOMPARE(w.sent("GET", QStringLiteral("/v2/questionPalleteV2/")), 1);
    }

    // A failed quiz read logs the raw reply body it got and then its own error line; the report
    // has a line of its own, apart from the answers and palettes.
    void failedQuizReadsLogBodyAndLine_data() {
        // name selects the entry in attemptReadTable, call is the label expected in the reply log
        // and errorLine is the start of the line that follows. The report and the paper each have
        // their own wording; the other three share one.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("errorLine");
        QTest::newRow("answer") << QStringLiteral("quiz answer") << QStringLiteral("getAnsByQuizQuestion")
                                << QStringLiteral("Error fetching exam: ");
        QTest::newRow("palette") << QStringLiteral("quiz palette") << QStringLiteral("quizQuestionPalletes")
                                 << QStringLiteral("Error fetching exam: ");
        QTest::newRow("counts") << QStringLiteral("quiz palette counts") << QStringLiteral("quesPalleteCountQuiz")
                                << QStringLiteral("Error fetching exam: ");
        QTest::newRow("report") << QStringLiteral("quiz report") << QStringLiteral("reportsByQuizExam")
                                << QStringLiteral("Error fetching subscription: ");
        QTest::newRow("paper") << QStringLiteral("quiz paper") << QStringLiteral("quizExamQuestionPaperData")
                               << QStringLiteral("Error fetching testlist: ");
    }
    void failedQuizReadsLogBodyAndLine() {
        QFETCH(QString, name);
        QFETCH(QString, call);
        QFETCH(QString, errorLine);
        const AttemptRead read = attemptReadTable().value(name);
        StoreWorld w;
        w.on("GET", read.path, Answer::json(404, R"({"reason":"gone-404"})"));
        // The reply log is quiet unless asked for.
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.api.debug=true"));
        // Restores the default rules when the function is left, including when a check fails and
        // returns early. The rules apply to the whole process, so they would otherwise spill over
        // into the tests that run afterwards.
        const auto quiet = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        // These two calls are the actual assertions: Qt Test fails a test function when a message
        // announced through ignoreMessage does not arrive. They must come before the read, and
        // "gone-404" ties the first message to the body scripted above.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^response ") + call + QStringLiteral(" .*gone-404")));
        // The fixed text is escaped so that it is matched literally, and the trailing ".+" demands
        // that some detail follows it.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(errorLine) + QStringLiteral(".+")));
        awaitTask(read.run(*w.store, QStringLiteral("ue1")));
        QVERIFY(!w.store->isLoading());
    }

    // The first two rows share the type "McqBookmark" and differ only in the flag, which shows
    // that the flag is looked at first. The custom and bookmark paths carry the type in the query;
    // the plain one is expected to have no query at all.
    void practiceReportRoute_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("isCustom");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("custom wins over a bookmark type") << "McqBookmark" << true << "/getCustomPracticeReport/ue1"
                                                          << "type=McqBookmark";
        QTest::newRow("question bookmarks") << "McqBookmark" << false << "/getBookmarkPracticeReport/ue1" << "type=McqBookmark";
        QTest::newRow("mock bookmarks") << "MockBookmark" << false << "/getBookmarkPracticeReport/ue1" << "type=MockBookmark";
        QTest::newRow("plain practice") << "McqExam" << false << "/getReportByPracticeSubmit2/ue1" << "";
    }
    // The practice report counts: the custom flag first, then the bookmark types, then the plain
    // report; the counts are published a moment after the reply, not with it.
    void practiceReportRoute() {
        QFETCH(QString, type);
        QFETCH(bool, isCustom);
        QFETCH(QString, path);
        QFETCH(QString, query);
        StoreWorld w;
        // Freezes time so that the gap between the reply and the published counts can be observed;
        // with auto-advance on, the delay would pass unseen.
        w.clock.setAutoAdvance(false);
        w.on("GET", path, Answer::json(200, R"({"correctAnswers":5,"totalQuestions":20})"));
        // The task is kept instead of awaited, because it can't finish until the clock is moved
        // further down. Awaiting it here would block the test before that line.
        auto task = w.store->onGetReportPracticeCountApiCall(QStringLiteral("ue1"), type, isCustom);
        QTRY_COMPARE(w.sent("GET", path), 1);
        QCOMPARE(w.requestsTo(path).first().url.query(), query);
        // Gives the reply real time to arrive while the clock stands still. The counts are still
        // missing after that, so it is the clock and not the network that holds them back.
        QTest::qWait(20);
        QVERIFY(!w.store->getReportPracticeCountData().has_value());
        w.clock.advance(1);
        // The task is moved, not copied, into the helper, which waits for the part that runs after
        // the delay.
        awaitTask(std::move(task));
        QCOMPARE(w.store->getReportPracticeCountData()->totalQuestions.value_or(0), 20);
    }

    // An empty summary means that the analysis must have gained none. In the "not ok" row data.ok
    // is false and the text beside data is used instead; in the "only spaces" row trimming leaves
    // nothing, so the reply counts as having no text. The status 400 row shows that a text alone
    // isn't enough.
    void aiSummaryReply_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<QString>("summary");
        QTest::newRow("wrapped") << Answer::json(200, R"({"data":{"ok":true,"text":" Revise the heart. "}})") << "Revise the heart.";
        QTest::newRow("not ok: the top-level text") << Answer::json(200, R"({"data":{"ok":false},"text":"Top level"})")
                                                    << "Top level";
        QTest::newRow("plain text") << Answer::json(201, R"({"text":"Plain"})") << "Plain";
        QTest::newRow("only spaces") << Answer::json(200, R"({"data":{"ok":true,"text":"   "}})") << "";
        QTest::newRow("no text") << Answer::json(200, R"({"data":{"ok":true}})") << "";
        QTest::newRow("status 400") << Answer::json(400, R"({"text":"Refused"})") << "";
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << "";
    }
    // The AI summary: a non-empty text (trimmed) lands on the analysis on screen; anything else
    // leaves the analysis as it was. It is asked even offline, and the flag always drops.
    void aiSummaryReply() {
        QFETCH(Answer, reply);
        QFETCH(QString, summary);
        StoreWorld w;
        w.on("GET", QStringLiteral("/getMcqAnalysis/ue1"), Answer::json(200, R"({"totalQuestions":10})"));
        w.on("POST", QStringLiteral("/getMcqAnalysisAiSummary/ue1"), reply);
        // The analysis has to be loaded first, since the summary is stored inside mcqExamReport.
        // Going offline only after this keeps the load itself working while the summary request is
        // made without a connection.
        awaitTask(w.store->mcqAnalysis(QStringLiteral("ue1")));
        w.goOffline();
        awaitTask(w.store->fetchMcqAnalysisAiSummary(QStringLiteral("ue1")));
        QCOMPARE(w.sent("POST", QStringLiteral("/getMcqAnalysisAiSummary/ue1")), 1);
        QCOMPARE(w.requestsTo(QStringLiteral("/getMcqAnalysisAiSummary/ue1")).first().body, QByteArray("{}"));
        QCOMPARE(w.store->mcqExamReport()->aiQuickSummary.value_or(QString()), summary);
        // Shows that the summary is added to the loaded analysis and doesn't replace it, and that
        // a bad reply leaves the other fields alone.
        QCOMPARE(w.store->mcqExamReport()->totalQuestions, 10);
        QVERIFY(!w.store->isLoadingAiSummary());
    }

    // The exam report needs both analyses: when the first-ranked one fails, neither changes.
    void analysisNeedsBothReports() {
        StoreWorld w;
        // The second pair of replies is mixed: the student's own analysis succeeds with a mark of
        // 420 while the first-ranked one returns 404. Storing the own report as soon as it arrived
        // would leave 420 beside the old 610.
        w.on("GET", QStringLiteral("/getAnalysis/ue1"),
             QList<Answer>{Answer::json(200, R"({"userRank":12,"mymark":140})"), Answer::json(200, R"({"userRank":3,"mymark":420})")});
        w.on("GET", QStringLiteral("/getFirstRankAnalysis2/e1"),
             QList<Answer>{Answer::json(200, R"({"userRank":1,"mymark":610})"), Answer::json(404, "{}")});
        awaitTask(w.store->analysis(QStringLiteral("ue1"), QStringLiteral("e1")));
        QCOMPARE(w.store->examReport()->mymark.value_or(0), 140);
        QCOMPARE(w.store->examReport2()->mymark.value_or(0), 610);
        awaitTask(w.store->analysis(QStringLiteral("ue1"), QStringLiteral("e1")));
        // Confirms that the second round did ask for the student's report, so the unchanged 140
        // comes from discarding the new reply and not from skipping the request.
        QCOMPARE(w.sent("GET", QStringLiteral("/getAnalysis/ue1")), 2);
        QCOMPARE(w.store->examReport()->mymark.value_or(0), 140);
        QCOMPARE(w.store->examReport2()->mymark.value_or(0), 610);
        QVERIFY(!w.store->isLoading());
    }

    // Two neighbouring sizes pin the limit down: 10240 is the last size sent plain and 10241 the
    // first one compressed, so the comparison has to be "greater than".
    void explanationSizeBoundary_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("gzip");
        QTest::newRow("exactly 10240 bytes: plain") << 10240 << false;
        QTest::newRow("10241 bytes: compressed") << 10241 << true;
    }
    // The explanation body is compressed only when its UTF-8 JSON is longer than 10240 bytes.
    void explanationSizeBoundary() {
        QFETCH(int, bytes);
        QFETCH(bool, gzip);
        StoreWorld w;
        w.on("POST", kExplanation, Answer::json(201, "{}"));
        // Each 'x' adds exactly one byte to the JSON, because it needs neither escaping nor more
        // than one byte in UTF-8. That makes the size of the body easy to steer.
        auto payloadOf = [](size_t n) {
            return Json{{"question_id", "q7"}, {"annotation_data", Json::array({Json{{"insert", std::string(n, 'x')}}})}};
        };
        // The size of everything around the text. With a frame of f bytes, a text of 10240 - f
        // characters gives a body of exactly 10240 bytes; changing the keys in payloadOf changes
        // f, and the text adjusts by itself.
        const size_t frame = payloadOf(0).dump().size();
        const Json payload = payloadOf(size_t(bytes) - frame);
        // Guards the arithmetic, so that a wrong body size fails here and isn't mistaken for a
        // wrong limit.
        QCOMPARE(int(payload.dump().size()), bytes);
        awaitTask(w.store->saveChangeExaplanation(nullptr, payload));
        QCOMPARE(w.requestsTo(kExplanation).first().headers.value("Content-Encoding") == "gzip", gzip);
    }

    // The custom-test categories: one request a day (the stored copy answers meanwhile); offline
    // the downloads open and the loading flag is down again.
    void customTestCategories() {
        StoreWorld w;
        const QString path = QStringLiteral("/getCategoryForCusom");
        w.on("GET", path, Answer::json(200, R"([{"_id":"c1","category_name":"Anatomy"}])"));
        awaitTask(w.store->onCustomTestApiCall(nullptr));
        QCOMPARE(w.store->customtestcategory().size(), 1);
        // At 23 hours the stored copy still answers and the count stays at 1. The 2 hours added
        // later make 25 since the first request, past a day, and the next call asks again.
        w.clock.advance(23LL * 3600 * 1000);
        awaitTask(w.store->onCustomTestApiCall(nullptr));
        QCOMPARE(w.sent("GET", path), 1);
        w.clock.advance(2LL * 3600 * 1000);
        awaitTask(w.store->onCustomTestApiCall(nullptr));
        QCOMPARE(w.sent("GET", path), 2);
        // Checked before going offline, so the single route found at the end can only come from
        // the offline call.
        QVERIFY(w.routes.isEmpty());

        w.goOffline();
        // The copy stored moments ago is still fresh, yet the offline call opens the offline
        // route. No request is added, so the count remains 2.
        awaitTask(w.store->onCustomTestApiCall(nullptr));
        QCOMPARE(w.routes, QStringList{TestCategoryStore::offlineRoute()});
        QCOMPARE(w.sent("GET", path), 2);
        QVERIFY(!w.store->isLoading());
    }

    // Today's quiz is published a moment (1 ms) after its reply, not with it.
    void todayQuizLandsAMomentLater() {
        StoreWorld w;
        // Keeps the clock still, so the millisecond between the reply and the publication doesn't
        // pass until the test advances it.
        w.clock.setAutoAdvance(false);
        w.on("GET", QStringLiteral("/QuizUserExam/getTodayQuiz"), Answer::json(200, R"({"quiz_id":"qz1","quiz_name":"Daily"})"));
        auto task = w.store->onGetTodayQuizDataApiCall();
        QTRY_COMPARE(w.sent("GET", QStringLiteral("/QuizUserExam/getTodayQuiz")), 1);
        QTest::qWait(20);
        QVERIFY(!w.store->getTodayQuizData().has_value());
        // The loading flag covers the delay as well as the request: it stays up while the reply
        // has arrived but the quiz isn't published yet, and drops once the task has finished.
        QVERIFY(w.store->isLoading());
        w.clock.advance(1);
        awaitTask(std::move(task));
        QCOMPARE(w.store->getTodayQuizData()->quizName.value_or(QString()), QStringLiteral("Daily"));
        QVERIFY(!w.store->isLoading());
    }

    // The test-mode counts: an empty id sends nothing and keeps the map; a failure keeps it too.
    void testModeCounts() {
        StoreWorld w;
        // Just two replies are scripted for three calls, as the middle call must not reach the
        // server. The 404 is meant for the third.
        w.on("GET", QStringLiteral("/getCountTestMode/e1"), QList<Answer>{Answer::json(200, R"({"all":40,"wrong":3})"),
                                                                          Answer::json(404, "{}")});
        awaitTask(w.store->mcqExamCounts(QStringLiteral("e1"), QString()));
        QCOMPARE(w.store->mcqExamCount().value("all", 0), 40);
        awaitTask(w.store->mcqExamCounts(QString(), QString()));
        awaitTask(w.store->mcqExamCounts(QStringLiteral("e1"), QString()));
        // One request for the first call and one for the third; a request for the empty id would
        // make it 3.
        QCOMPARE(w.net.requests.size(), 2);
        // Reads another key than the first check, which shows that the map as a whole outlived
        // both the skipped call and the failed one.
        QCOMPARE(w.store->mcqExamCount().value("wrong", 0), 3);
        QVERIFY(!w.store->isLoadingCountLoading());
        QVERIFY(!w.store->isLoading());
    }

    // The AI summary: a second press while one is loading sends nothing, the answer lands in the
    // analysis, and an analysis that has its summary asks no more.
    void aiSummaryIsAskedOnce() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/getMcqAnalysis/ue1"), Answer::json(200, R"({"totalQuestions":10})"));
        // The reply is held back by 300 so that the first request is still under way when the
        // second press comes. An immediate reply could finish the first call early, and the test
        // would no longer cover the overlap.
        w.on("POST", QStringLiteral("/getMcqAnalysisAiSummary/ue1"),
             Answer::json(200, R"({"data":{"ok":true,"text":"  Revise renal physiology.  "}})").after(300));
        awaitTask(w.store->mcqAnalysis(QStringLiteral("ue1")));
        QVERIFY(w.store->mcqExamReport().has_value());

        auto first = w.store->fetchMcqAnalysisAiSummary(QStringLiteral("ue1"));
        // Already true right after the call returns, before the task is awaited. That is what lets
        // a second press be recognised at once.
        QVERIFY(w.store->isLoadingAiSummary());
        // Finishes without waiting for the first call's answer and without sending anything; the
        // count below has to stay at 1 for this to hold.
        awaitTask(w.store->fetchMcqAnalysisAiSummary(QStringLiteral("ue1")));
        awaitTask(std::move(first));
        QCOMPARE(w.sent("POST", QStringLiteral("/getMcqAnalysisAiSummary/ue1")), 1);
        QCOMPARE(w.store->mcqExamReport()->aiQuickSummary.value_or(QString()), QStringLiteral("Revise renal physiology."));
        QVERIFY(!w.store->isLoadingAiSummary());
        // By now nothing is loading, so it is the stored summary and not the loading flag that
        // stops this third call.
        awaitTask(w.store->fetchMcqAnalysisAiSummary(QStringLiteral("ue1")));
        QCOMPARE(w.sent("POST", QStringLiteral("/getMcqAnalysisAiSummary/ue1")), 1);
    }

    // noteLength is the length of the text, not of the whole body: 100 stays far below the
    // 10240-byte limit with the keys added, and 20'000 is above it by itself. queued is 1 for the
    // 502, the lost connection and the offline row, but 0 for the 400, since a refused edit is not
    // kept for later.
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
        // Exactly one request is expected even for the 502 and the lost connection, so this save
        // isn't repeated on the spot; a later attempt is left to the queue. The offline row has a
        // 201 scripted that no request must reach.
        QCOMPARE(w.sent("POST", kExplanation), offline ? 0 : 1);
        if (!offline)
            QCOMPARE(w.requestsTo(kExplanation).first().headers.value("Content-Encoding") == "gzip", gzip);
        QCOMPARE(queuedWithTag(QStringLiteral("expl_annotation")), queued);
        // The offline route opens only when the device is known to be offline. A server error or a
        // lost connection queues the edit as well, but opens no such page.
        QCOMPARE(w.routes.contains(TestCategoryStore::offlineRoute()), offline);
        QVERIFY(!w.store->isLoading());
    }

    // A kept edit is the student's own write: the queue's replay carries the token of that
    // moment (a token changed since is the one sent), and the server's acceptance empties the
    // queue. A replay without a token is refused and the queue would drop the edit for good.
    void keptExplanationEditIsReplayedSignedIn_data() {
        // Covers the three ways an edit ends up in the queue, as each of them has to produce a row
        // that can be replayed with a token.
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
        // In the two online rows the first reply meets the save and the 201 is left for the
        // replay. In the offline row the save sends nothing, so the replay takes the first reply,
        // which is a 201 there too.
        w.on("POST", kExplanation, QList<Answer>{firstReply, Answer::json(201, "{}")});
        if (offline) w.goOffline();
        const Json payload{{"question_id", "q7"}, {"annotation_data", Json::array({Json{{"insert", "Note"}}})}};
        awaitTask(w.store->saveChangeExaplanation(nullptr, payload));
        QCOMPARE(queuedWithTag(QStringLiteral("expl_annotation")), 1);

        // Changes the token between queuing and replaying. A header stored together with the edit
        // would still hold the earlier value, so finding "tok-2" shows that it is read when the
        // replay is sent.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-2"));
        // flush is called directly and is expected to report one row delivered. In the offline row
        // the world hasn't been brought back online, and the replay is still expected to go out.
        QCOMPARE(awaitTask(OfflineQueue::instance().flush()), 1);
        const HttpRequest replay = w.requestsTo(kExplanation).last();
        QCOMPARE(replay.headers.value("Authorization"), QByteArray("tok-2"));
        // The small body was sent uncompressed, so it can be parsed as it is. The question id
        // shows that the replay carries the edit itself and not merely a request to the right
        // path.
        QCOMPARE(Json::parse(replay.body.toStdString()).value("question_id", std::string()), std::string("q7"));
        QCOMPARE(queuedWithTag(QStringLiteral("expl_annotation")), 0);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated meta-object code has to be included
// after the class definition, as the last line does.
REGISTER_TEST(AttemptStoreTest);
#include "attempt_store_test.moc"
