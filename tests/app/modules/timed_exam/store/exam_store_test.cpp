#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "tests/app/modules/timed_exam/store/scripted_exam_backend.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using test_data::TestData;

namespace {

using exam_fixture::paper;
using exam_fixture::question;
using exam_fixture::ScriptedBackend;

ExamAnsModel answer(const QString& q, const QString& option, bool marked = false, bool guess = false) {
    return makeExamAnswer({"ue1", q, option, marked, guess, "00:59:00", "00:00:00"});
}

}  // namespace

Q_DECLARE_METATYPE(AnswerBatchOutcome)

// The exam store's bookkeeping on a virtual clock: answers in and out of the list, the time
// booked to a question when it is left, the 60 s batch save with its outcomes, a batch never
// overlapping another, answers changed during a flight, and the loads.
class ExamStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<ScriptedBackend> server_;
    std::unique_ptr<ExamStore> store_;

    ExamStore& store() { return *store_; }
    // Answers question `n` (1-based) with `option` as the exam screen does: the flags, the
    // record, then onto the next question.
    void answerAndMove(int n, const QString& option) {
        store().onAns(answer(QStringLiteral("q%1").arg(n), option));
        store().changeIndex(n);
    }
    QStringList savedFlags() {
        QStringList out;
        for (const ExamAnsModel& r : store().ansList()) out << r.questionId + (r.isSaved ? "+" : "-");
        return out;
    }

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
        server_ = std::make_unique<ScriptedBackend>();
        store_ = std::make_unique<ExamStore>(server_->backend());
        store().setData(paper(5), QStringLiteral("MockExam"));
        store().changeIndex(0);
    }
    void cleanup() {
        store_.reset();
        server_.reset();
        Clock::setSource(nullptr);
        clock_.reset();
    }

    void onAnsAppendsThenReplaces() {
        ExamAnsModel first = answer("q1", "A");
        first.timeSpentMs = 4000;
        store().onAns(first, QStringLiteral("ignored for a new record"));
        QCOMPARE(store().ansList().size(), 1);
        QVERIFY(!store().ansList()[0].previousSelected);
        QCOMPARE(store().ansList()[0].timeSpentMs, std::optional<qint64>(4000));

        auto saveNow = store().saveUnsaved();
        QVERIFY(store().ansList()[0].isSaved);
        ExamAnsModel second = answer("q1", "C");
        second.timeSpentMs = 9000;
        store().onAns(second, QStringLiteral("A"));
        QCOMPARE(store().ansList().size(), 1);
        const ExamAnsModel& now = store().ansList()[0];
        QCOMPARE(now.selectedOption, QStringLiteral("C"));
        QCOMPARE(now.previousSelected, std::optional<QString>(QStringLiteral("A")));
        QVERIFY(!now.isSaved);
        QVERIFY(!now.timeSpentMs);
    }

    // Leaving a question without an answer records it as skipped with the time spent; coming
    // back shows no choice and the clock goes on from that time.
    void leavingAQuestionBooksItsTime() {
        store().onAns(answer("q1", "B", true, true));
        clock_->advance(12'000);
        store().changeIndex(1);
        QCOMPARE(store().answerFor("q1")->timePerQuestion, QStringLiteral("00:00:12"));
        clock_->advance(7000);
        store().changeIndex(2);
        const ExamAnsModel* left = store().answerFor("q2");
        QVERIFY(left);
        QVERIFY(left->skipped && !left->attempted && !left->markedForReview);
        QCOMPARE(left->userExamId, QStringLiteral("ue1"));
        QCOMPARE(left->timePerQuestion, QStringLiteral("00:00:07"));

        store().changeIndex(1);
        QCOMPARE(store().currentQuestionIndex(), 1);
        QCOMPARE(store().selectedOptionIndex(), -1);
        QVERIFY(!store().isGuess());
        clock_->advance(3000);
        QCOMPARE(store().tracker().getCurrentTime(), QStringLiteral("00:00:10"));

        store().changeIndex(0);
        QCOMPARE(store().selectedOptionIndex(), 1);
        QVERIFY(store().isMarkedForReview());
        QVERIFY(store().isGuess());
    }

    void restoredChoiceFollowsTheOptionValue_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("index");
        QTest::newRow("known option") << "D" << 3;
        QTest::newRow("option no longer on the question") << "E" << -1;
        QTest::newRow("no choice") << "" << -1;
    }
    void restoredChoiceFollowsTheOptionValue() {
        QFETCH(QString, selected);
        QFETCH(int, index);
        store().onAns(answer("q1", selected));
        store().changeIndex(1);
        store().changeIndex(0);
        QCOMPARE(store().selectedOptionIndex(), index);
    }

    // Without any record and without a known attempt id, no record can be made for the
    // question left, so the move does not happen; once the screen gave the attempt id it does.
    void firstMoveNeedsAnAttemptId() {
        store().changeIndex(1);
        QCOMPARE(store().currentQuestionIndex(), 0);
        QVERIFY(store().ansList().isEmpty());
        store().setUserExamId(QStringLiteral("ue7"));
        store().changeIndex(1);
        QCOMPARE(store().currentQuestionIndex(), 1);
        QCOMPARE(store().answerFor("q1")->userExamId, QStringLiteral("ue7"));
        QVERIFY(store().answerFor("q1")->skipped);
    }

    // What one batch outcome does to the records it carried and to the next firing.
    void batchOutcomes_data() {
        QTest::addColumn<AnswerBatchOutcome>("outcome");
        QTest::addColumn<QStringList>("flagsAfter");
        QTest::addColumn<int>("queued");
        QTest::addColumn<int>("sentAgain");  // records in the next firing's batch
        QTest::addColumn<int>("signInSignals");
        QTest::newRow("saved") << AnswerBatchOutcome::saved << QStringList{"q1+", "q2+"} << 0 << 0 << 0;
        QTest::newRow("queued is not saved") << AnswerBatchOutcome::queued << QStringList{"q1-", "q2-"} << 2 << 0 << 0;
        QTest::newRow("expired sign-in keeps them queued")
            << AnswerBatchOutcome::signInRequired << QStringList{"q1-", "q2-"} << 2 << 0 << 1;
        QTest::newRow("refused are sent again") << AnswerBatchOutcome::rejected << QStringList{"q1-", "q2-"} << 0 << 2 << 0;
    }
    void batchOutcomes() {
        QFETCH(AnswerBatchOutcome, outcome);
        QFETCH(QStringList, flagsAfter);
        QFETCH(int, queued);
        QFETCH(int, sentAgain);
        QFETCH(int, signInSignals);
        QSignalSpy signIn(&store(), &ExamStore::signInRequired);
        store().startTimer();
        store().onAns(answer("q1", "A"));
        store().onAns(answer("q2", "B"));
        server_->outcomes = {outcome};
        clock_->advance(ExamStore::kBatchSaveMs);
        QCOMPARE(server_->batches.size(), 1);
        QCOMPARE(server_->batches[0].ids(), (QStringList{"q1=A", "q2=B"}));
        QCOMPARE(server_->batches[0].type, QStringLiteral("MockExam"));
        QCOMPARE(savedFlags(), flagsAfter);
        QCOMPARE(store().queuedCount(), queued);
        QCOMPARE(signIn.size(), signInSignals);
        clock_->advance(ExamStore::kBatchSaveMs);
        QCOMPARE(server_->batches.size(), sentAgain ? 2 : 1);
        if (sentAgain) QCOMPARE(server_->batches[1].records.size(), sentAgain);
    }

    // An answer the server refused for good stays out of the batches while the record still
    // carries it: another choice, or the server taking it after all, lets it go again.
    void refusedAnswerIsHeldBackFromTheBatches_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("held back") << "" << QStringList{"q2=B"};
        QTest::newRow("its time booked on leaving, still held back") << "leave" << QStringList{"q2=B"};
        QTest::newRow("another choice goes") << "choose C" << QStringList{"q1=C", "q2=B"};
        QTest::newRow("a refusal of an older choice holds nothing") << "chose C before" << QStringList{"q1=C", "q2=B"};
        QTest::newRow("taken after all goes") << "taken" << QStringList{"q1=A", "q2=B"};
    }
    void refusedAnswerIsHeldBackFromTheBatches() {
        QFETCH(QString, then);
        QFETCH(QStringList, sent);
        store().startTimer();
        store().onAns(answer("q1", "A"));
        store().onAns(answer("q2", "B"));
        if (then == QLatin1String("chose C before")) store().onAns(answer("q1", "C"), QStringLiteral("A"));
        store().holdBackRefused(QStringLiteral("q1"), QStringLiteral("A"));
        if (then == QLatin1String("leave")) store().changeIndex(3);
        if (then == QLatin1String("choose C")) store().onAns(answer("q1", "C"), QStringLiteral("A"));
        if (then == QLatin1String("taken")) store().answerTaken(QStringLiteral("q1"), QStringLiteral("A"));
        clock_->advance(ExamStore::kBatchSaveMs);
        QCOMPARE(server_->batches.size(), 1);
        QCOMPARE(server_->batches[0].ids(), sent);
        // Nothing is left for the next minute, nor for the submission, which goes through.
        clock_->advance(ExamStore::kBatchSaveMs);
        QCOMPARE(server_->batches.size(), 1);
        QCOMPARE(store().unsavedCount(), 0);
        QVERIFY(testing_support::awaitTask(store().onAnsSave()));
        QCOMPARE(server_->batches.size(), 1);
    }

    void nothingUnsavedSendsNothing() {
        store().startTimer();
        clock_->advance(3 * ExamStore::kBatchSaveMs);
        QVERIFY(server_->batches.isEmpty());
    }

    // A record changed while its batch is in flight stays unsaved and goes in the next batch;
    // the submission save waits for the flight instead of sending the same records again.
    void answersChangedDuringAFlight() {
        server_->replyDelayMs = 5000;
        store().startTimer();
        store().onAns(answer("q1", "A"));
        store().onAns(answer("q2", "B"));
        clock_->advance(ExamStore::kBatchSaveMs);  // the batch is now in flight
        QVERIFY(store().batchInFlight());
        store().onAns(answer("q2", "D"), QStringLiteral("B"));
        store().onAns(answer("q3", "C"));
        auto submission = store().onAnsSave();  // waits for the flight
        QCOMPARE(server_->batches.size(), 1);
        QVERIFY(store().isSaving());
        clock_->advance(5000);  // first reply: q1 saved, q2 changed meanwhile
        QTRY_COMPARE(server_->batches.size(), 2);  // the waiting save goes on in the event loop
        QCOMPARE(server_->batches[1].ids(), (QStringList{"q2=D", "q3=C"}));
        clock_->advance(5000);
        QCOMPARE(savedFlags(), (QStringList{"q1+", "q2+", "q3+"}));
        QVERIFY(!store().isSaving());
        QCOMPARE(store().unsavedCount(), 0);
    }

    void submissionSave_data() {
        QTest::addColumn<AnswerBatchOutcome>("outcome");
        QTest::addColumn<bool>("ok");
        QTest::newRow("saved") << AnswerBatchOutcome::saved << true;
        QTest::newRow("queued") << AnswerBatchOutcome::queued << true;
        QTest::newRow("refused") << AnswerBatchOutcome::rejected << false;
    }
    void submissionSave() {
        QFETCH(AnswerBatchOutcome, outcome);
        QFETCH(bool, ok);
        QSignalSpy failed(&store(), &ExamStore::saveFailed);
        store().setSubmit(true);
        store().onAns(answer("q1", "A"));
        server_->outcomes = {outcome};
        std::optional<bool> result;
        auto run = [](ExamStore& s, std::optional<bool>& out) -> QCoro::Task<void> {
            auto save = s.onAnsSave();
            out = co_await std::move(save);
        }(store(), result);
        QCOMPARE(result, std::optional<bool>(ok));
        QCOMPARE(store().isSubmit(), !ok);
        QVERIFY(!store().isSaving());
        QCOMPARE(failed.size(), ok ? 0 : 1);
        if (!ok) QCOMPARE(failed[0][0].toString(), QStringLiteral("Facing error while saving answer"));
    }

    // After a reset, a reply of the old attempt marks nothing, the timer is off until started
    // again, and the type stays.
    void disposeEndsTheAttempt() {
        server_->replyDelayMs = 5000;
        store().startTimer();
        store().onAns(answer("q1", "A"));
        clock_->advance(ExamStore::kBatchSaveMs);
        store().disposeStore();
        QVERIFY(!store().batchTimerActive());
        QCOMPARE(store().type(), QStringLiteral("MockExam"));
        QVERIFY(store().questionList().isEmpty());
        QVERIFY(!store().question());
        QCOMPARE(store().selectedOptionIndex(), -1);
        store().setData(paper(2), QStringLiteral("MockExam"));
        store().onAns(answer("q1", "B"));
        clock_->advance(5000);
        QCOMPARE(savedFlags(), QStringList{"q1-"});
        clock_->advance(2 * ExamStore::kBatchSaveMs);
        QCOMPARE(server_->batches.size(), 1);
        store().startTimer();
        clock_->advance(ExamStore::kBatchSaveMs);
        QCOMPARE(server_->batches.size(), 2);
    }

    void loads_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("questionsAfter");
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("redirects");
        QTest::newRow("online") << true << false << 3 << 1 << 0;
        QTest::newRow("failed load empties the list") << true << true << 0 << 1 << 0;
        QTest::newRow("offline goes to the downloaded notes") << false << false << 5 << 0 << 1;
    }
    void loads() {
        QFETCH(bool, online);
        QFETCH(bool, fails);
        QFETCH(int, questionsAfter);
        QFETCH(int, loads);
        QFETCH(int, redirects);
        server_->online = online;
        if (!fails) server_->loadResult = paper(3);
        QSignalSpy routes(&store(), &ExamStore::routeRequested);
        QSignalSpy loading(&store(), &ExamStore::isLoadingChanged);
        auto call = store().onTestApiCall(QStringLiteral("MockExam"), QStringLiteral("exam-1"));
        QCOMPARE(store().questionList().size(), questionsAfter);
        QCOMPARE(server_->loads, loads);
        QCOMPARE(routes.size(), redirects);
        if (redirects) QCOMPARE(routes[0][0].toString(), QStringLiteral("downloadednotescategory"));
        QVERIFY(!store().isLoading());
        QCOMPARE(loading.size(), 2);
    }

    void failedMcqLoadKeepsTheList() {
        auto call = store().onMcqQuestionListCall(QStringLiteral("t1"), QStringLiteral("All Questions"));
        QCOMPARE(store().questionList().size(), 5);
        QVERIFY(!store().isLoading());
        server_->loadResult = paper(2);
        auto again = store().onMcqQuestionListCall(QStringLiteral("t1"), QStringLiteral("All Questions"));
        QCOMPARE(store().questionList().size(), 2);
        QCOMPARE(store().question()->sId, std::optional<QString>(QStringLiteral("q1")));
    }
};

REGISTER_TEST(ExamStoreTest);
#include "exam_store_test.moc"
