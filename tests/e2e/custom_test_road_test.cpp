/*
 * Each test slot drives the API client through one attempt, from start through answers to report,
 * and compares what comes back with the answers it gave. A sandbox session is built and signed in
 * before each slot and destroyed after it, so slots share no attempt ids and can run in any order.
 * Inside a slot the order is strict: the id returned when the attempt starts goes into every
 * answer, and asking for the report closes the attempt. Calls are asynchronous tasks, and
 * awaitTask blocks on each one so that the next step sees its result.
 */
#include <QTest>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/api_service/exam_analytics_api.h"
#include "app/helpers/service_roots.h"
#include "app/models/create_exam_model.h"
#include "app/models/create_quiz_exam_model.h"
#include "app/models/custom_test_model.h"
#include "app/models/custom_test_question_pallete_count_model.h"
#include "app/models/custom_test_question_pallete_model.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/exam_ans_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/get_notes_solution_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/mcq_analysis.h"
#include "app/models/quiz_exam_answer.h"
#include "app/models/quiz_exam_paper_data_model.h"
#include "app/models/quiz_model.h"
#include "app/models/quiz_question_pallete_count_model.h"
#include "app/models/quiz_report_by_category_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/test_data.h"
#include "app/models/user_custom_exam_answer.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/e2e/sandbox_session.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using e2e::isoIn;
using e2e::wrongOption;
using testing_support::awaitTask;

// The roads of the attempts that are not bank tests, through the app's own API client against
// the sandbox: a custom test from creation to its report and analysis, the daily quiz, and the
// calls around one question (doubt chat, similar questions, why-wrong, a question report),
// with every figure checked against the answers given.
class CustomTestRoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<e2e::SandboxSession> session_;

private slots:
    // Qt Test runs this before every test slot, and a failed check here keeps that slot from
    // running, so the tests can take a started server and a signed-in user for granted.
    void init() {
        session_ = std::make_unique<e2e::SandboxSession>();
        QVERIFY(session_->started());
        QVERIFY(session_->signInDemo());
    }
    // Destroys the session before the next init builds another. Without the reset, the assignment
    // in init would construct the new session while the old one was still alive.
    void cleanup() {
        session_.reset();
    }

    // Follows one attempt of six questions with a fixed answer plan: indexes 0, 2 and 4 right, 1
    // and 3 wrong, 5 left unopened. Every later count comes from this plan, so changing one answer
    // means recomputing the palette, report, analysis and summary figures together.
    void customTestFromCreationToReport() {
        ApiService api;
        ApiService::CustomTestRequest request;
        request.testName = QStringLiteral("Cardiology sprint");
        request.description = QStringLiteral("Six cardiology questions");
        request.numberOfQuestions = 6;
        request.timeDuration = QStringLiteral("00:15:00");
        // The category offers 20 questions while the request asks for 6, so the size checks on the
        // question ids and on the paper show that the requested number decides the length.
        request.category = Json::array({{{"category_id", "cat-card"}, {"category_name", "Cardiology"}, {"question_count", 20}}});
        const CustomTestModel test = awaitTask(api.createCustomTest(request));
        const QString testId = test.sId.value_or(QString());
        QVERIFY(!testId.isEmpty());
        QCOMPARE(test.questionId.value_or(QStringList()).size(), 6);

        const Json started = awaitTask(api.onCreateCustomeExamCreate(
            QStringLiteral("Custom"), Json{{"customTest_id", testId.toStdString()}, {"start_time", isoIn(0).toStdString()},
                                           {"end_time", isoIn(900).toStdString()}, {"isPractice", true}, {"isAllQSolve", false}}));
        // A reply without an id yields an empty string here, so the next check fails with a clear
        // cause instead of later calls running with no attempt.
        const QString ue = QString::fromStdString(started.value("_id", std::string()));
        QVERIFY(!ue.isEmpty());
        const QList<test_data::TestData> paper = awaitTask(api.getCustomMacqQuestionList(QStringLiteral("All Questions"), testId));
        // Besides checking the length, this guards the fixed indexes 0 to 5 used below: a failed
        // QCOMPARE returns from the slot before paper is indexed.
        QCOMPARE(paper.size(), 6);

        // Two answers one by one (right, wrong), two in a batch (right, wrong), one guessed
        // right; the sixth is never opened.
        const auto single = [&](int i, bool right, const QString& guess = {}) {
            ApiService::AnswerWrite a;
            a.userExamId = ue;
            a.questionId = *paper[i].sId;
            // The letter comes from the paper itself, so the test does not depend on which
            // questions the server picked.
            a.selectedOption = right ? *paper[i].correctOption : wrongOption(paper[i]);
            a.attempted = true;
            a.guess = guess;
            // The index becomes the minutes digit, so index 4 gives 00:05:00. The pattern has room
            // for one digit, which holds for indexes up to 8.
            a.time = QStringLiteral("00:0%1:00").arg(i + 1);
            const UserCustomExamAnswer saved = awaitTask(api.userAnswerExamCustomTest(a));
            // Checks the echoed option at once. A failure here returns from the lambda only: the
            // test is marked as failed, but the calling slot carries on with its next step.
            QCOMPARE(saved.selectedOption.value_or(QString()), a.selectedOption);
        };
        single(0, true);
        single(1, false);
        QList<ExamAnsModel> batch;
        for (const auto& [i, right] : QList<QPair<int, bool>>{{2, true}, {3, false}}) {
            ExamAnsModel a;
            a.userExamId = ue;
            a.questionId = *paper[i].sId;
            a.selectedOption = right ? *paper[i].correctOption : wrongOption(paper[i]);
            a.attempted = true;
            a.time = QStringLiteral("00:05:00");
            batch.append(a);
        }
        // The batch carries the same attempt id as the single writes, so both kinds add up in the
        // same counts below.
        QVERIFY(awaitTask(api.saveExamQuestionsList(batch, QStringLiteral("Custom"))));
        // The guess holds the same option as the answer, so this question counts as correct and
        // also as the one guessed answer in the analysis.
        single(4, true, *paper[4].correctOption);
        // An empty queue shows that no answer is still waiting to be sent, so the server-side
        // counts that follow cover all five.
        QCOMPARE(OfflineQueue::instance().pendingCount(), 0);

        const CustomTestQuestionPalleteCountModel counts = awaitTask(api.quesPalleteCountCustomTest(ue));
        // Falling back to -1 makes a missing field fail the comparison, since no real count is
        // negative. The same fallback is used for the report figures.
        QCOMPARE(counts.attempted.value_or(-1), 5);
        QCOMPARE(counts.notVisited.value_or(-1), 1);
        QCOMPARE(awaitTask(api.customTestQuestionPallete(ue)).size(), 6);
        // Reads back a wrong answer to show that the chosen option is stored, not just its
        // correctness. It relies on wrongOption giving the same option each time for the same
        // question.
        QCOMPARE(awaitTask(api.getAnsByCustomTestQuestion(ue, *paper[1].sId)).selectedOption.value_or(QString()), wrongOption(paper[1]));

        // Submitting through the report: 3 right, 2 wrong, +4 / −1 → 10 of 24.
        const CustomTestReportByCategoryModel report = awaitTask(api.reportsByCustomTestExam(ue));
        QCOMPARE(report.correctAnswers.value_or(-1), 3);
        QCOMPARE(report.incorrectAnswers.value_or(-1), 2);
        QCOMPARE(report.mymark.value_or(Json(-1)).get<double>(), 3 * 4.0 - 2 * 1.0);
        QCOMPARE(report.Attemptquetion.value_or(-1), 5);

        // A submitted attempt takes no more answers.
        ApiService::AnswerWrite late;
        late.userExamId = ue;
        late.questionId = *paper[5].sId;
        late.selectedOption = QStringLiteral("A");
        late.attempted = true;
        // A refusal may arrive as an exception or as a reply with no selected option, and either
        // one counts. The question used is the unopened one, so no earlier answer can be mistaken
        // for the late one.
        bool refused = false;
        try {
            const UserCustomExamAnswer answer = awaitTask(api.userAnswerExamCustomTest(late));
            refused = !answer.selectedOption.has_value() || answer.selectedOption->isEmpty();
        } catch (const std::exception&) {
            refused = true;
        }
        QVERIFY(refused);

        const QList<CustomTestSolutionReportsModel> solutions = awaitTask(api.solutionReportByCustomTestExam(ue));
        // Solutions cover the whole paper, including the unopened question, so the list has 6
        // entries of which 3 are marked correct.
        QCOMPARE(solutions.size(), 6);
        int right = 0;
        for (const auto& s : solutions) right += s.isCorrect.value_or(false) ? 1 : 0;
        QCOMPARE(right, 3);
        // Looked up by test id rather than attempt id, so the single entry matches the one attempt
        // made on this test.
        QCOMPARE(awaitTask(api.customTestReportsByCategory(testId)).size(), 1);

        // The analysis and its summary follow the same figures.
        const McqAnalysis analysis = awaitTask(api.mcqExamReport(ue));
        QCOMPARE(analysis.correctAnswers, 3);
        QCOMPARE(analysis.incorrectAnswers, 2);
        QCOMPARE(analysis.skippedAnswers, 1);
        QCOMPARE(analysis.guessedAnswersCount, 1);
        QCOMPARE(analysis.questionReview.size(), 6);
        // The topic totals must add up to the full paper of 6, not to the 5 answered, so the
        // skipped question has to be counted under a topic as well.
        qint64 topicTotal = 0;
        for (const auto& t : analysis.topicBreakdown) topicTotal += t.total;
        QCOMPARE(topicTotal, 6);
        const std::optional<QString> summary = awaitTask(api.mcqAnalysisAiSummary(ue));
        QVERIFY(summary.has_value());
        QVERIFY2(summary->contains(QLatin1String("10 of 24")), qPrintable(*summary));
        QVERIFY(summary->contains(QLatin1String("3 correct, 2 incorrect and 1 unanswered")));
    }

    // Answers 4 of the 10 questions, the first three right and the fourth wrong, and leaves the
    // rest untouched.
    void dailyQuizIsScoredAndTakenOnce() {
        ApiService api;
        const QuizModel quiz = awaitTask(api.getTodayQuizDetails());
        const QString quizId = quiz.quizId.value_or(QString());
        QVERIFY(!quizId.isEmpty());
        const CreateQuizExamModel started = awaitTask(api.startQuizExamTest(quizId, isoIn(0), isoIn(600)));
        const QString ue = started.sId.value_or(QString());
        QVERIFY(!ue.isEmpty());
        const QList<QuizExamPaperDataModel> paper = awaitTask(api.quizExamQuestionPaperData(quizId));
        QCOMPARE(paper.size(), 10);
        for (int i = 0; i < 4; ++i) {
            ApiService::AnswerWrite a;
            a.userExamId = ue;
            a.questionId = *paper[i].sId;
            a.selectedOption = i < 3 ? *paper[i].correctOption : wrongOption(paper[i]);
            a.attempted = true;
            // Gives 00:00:10, 00:00:20, 00:00:30 and 00:00:40 for the four answers.
            a.time = QStringLiteral("00:00:%1").arg(10 * (i + 1));
            const QuizExamAnswer saved = awaitTask(api.userAnswerQuizExamTest(a));
            QCOMPARE(saved.selectedOption.value_or(QString()), a.selectedOption);
        }
        QCOMPARE(awaitTask(api.quesPalleteCountQuiz(ue)).attempted.value_or(-1), 4);
        const QuizReportByCategoryModel report = awaitTask(api.reportsByQuizExam(ue));
        QCOMPARE(report.correctAnswers.value_or(-1), 3);
        QCOMPARE(report.incorrectAnswers.value_or(-1), 1);
        // Three right at 4 marks less one wrong at 1 mark gives 12 - 1 = 11; the six unanswered
        // questions neither add nor take away marks.
        QCOMPARE(report.myScore.value_or(Json(-1)).get<double>(), 11.0);
        QCOMPARE(awaitTask(api.solutionReportByQuizExam(ue)).size(), 10);
        // Checked after the report has been requested, so the completed flag reflects a finished
        // attempt rather than one just started.
        QVERIFY(awaitTask(api.getTodayQuizDetails()).isTodayQuizComplete.value_or(false));
        // A second attempt of the same quiz is refused with the server's error object.
        const CreateQuizExamModel again = awaitTask(api.startQuizExamTest(quizId, isoIn(0), isoIn(600)));
        QVERIFY(!again.sId || again.sId->isEmpty());
    }

    // Uses a sectional mock exam to get a real attempt with one wrong answer, which the doubt chat
    // and the why-wrong call then refer to.
    void questionCallsAroundAnAttempt() {
        ApiService api;
        const CreateExamModel created = awaitTask(api.startMasterExamTest(QStringLiteral("mock-sectional-1"), isoIn(0), isoIn(3600), false));
        const QString ue = created.sId.value_or(QString());
        QVERIFY(!ue.isEmpty());
        const QList<test_data::TestData> section =
            awaitTask(api.getRegularSectionQuestions(QStringLiteral("mock-sectional-1"), QStringLiteral("sec-1"), ue));
        QVERIFY(!section.isEmpty());
        const QString qid = *section[0].sId;
        ApiService::AnswerWrite a;
        a.userExamId = ue;
        a.questionId = qid;
        a.selectedOption = wrongOption(section[0]);
        a.attempted = true;
        a.time = QStringLiteral("00:01:00");
        a.timePerQuestion = QStringLiteral("00:01:00");
        awaitTask(api.userAnswerMasterExamTest(a));
        const QList<test_data::TestData> resumed =
            awaitTask(api.getRegularSectionQuestions(QStringLiteral("mock-sectional-1"), QStringLiteral("sec-1"), ue));
        // Fetching the section again with the same attempt id brings back the stored option. Index
        // 0 is compared, so the questions must come in the same order both times.
        QCOMPARE(resumed[0].selectedOption.value_or(QString()), a.selectedOption);

        ExamAnalyticsApi analytics;
        awaitTask(analytics.reportQuestion(QStringLiteral("Options B and C say the same"), qid, QStringLiteral("ambiguous"), ue));
        // The thread starts empty, which makes the later count of 2 exactly one question and one
        // reply.
        QCOMPARE(awaitTask(analytics.openDoubtChat(qid, ue)).messages.size(), 0);
        const DoubtChatThread thread = awaitTask(analytics.sendDoubtMessage(qid, QStringLiteral("Why not my option?"), ue));
        QCOMPARE(thread.messages.size(), 2);
        QCOMPARE(thread.messages[1].role, QStringLiteral("assistant"));
        QVERIFY(thread.messages[1].text.contains(section[0].correctOption.value_or(QString())));
        // Reopening the chat returns both messages, so the thread is kept between calls and not
        // only returned by the send.
        QCOMPARE(awaitTask(analytics.openDoubtChat(qid, ue)).messages.size(), 2);
        const SimilarQuestions similar = awaitTask(analytics.similarQuestions(qid));
        QVERIFY(!similar.questions.isEmpty());
        QVERIFY(similar.questions[0].options.contains(similar.questions[0].correct));
        const WhyWrongResult why = awaitTask(analytics.whyWrong(qid, ue));
        QCOMPARE(why.correctOption.value_or(QString()), section[0].correctOption.value_or(QString()));
        // The explanation has to name the option chosen above, so the wrong answer must be saved
        // before this call.
        QVERIFY(why.text.contains(a.selectedOption));
        // The repeated call with the same question and attempt must be served from the cache,
        // which the first call filled.
        QVERIFY(awaitTask(analytics.whyWrong(qid, ue)).cached);

        QCOMPARE(awaitTask(api.practiceExamQuestionPaperData()).size(), 20);
        awaitTask(api.onCreateNotes(qid, QStringLiteral("Re-read the section on this")));
        QVERIFY(awaitTask(api.getNotesData(qid)).Notes.value_or(QString()).contains(QLatin1String("Re-read the section")));
    }
};

// Q_OBJECT is used in a source file here, so the generated moc file has to be included after the
// class for its meta-object code to see the full definition.
REGISTER_TEST(CustomTestRoadTest);
#include "custom_test_road_test.moc"
