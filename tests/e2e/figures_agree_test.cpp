#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/models/create_exam_model.h"
#include "app/models/exam_ans_model.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/report_by_category_model.h"
#include "app/models/signup_with_phone_model.h"
#include "app/modules/exam_report/store/rank_zone.h"
#include "app/modules/mock_catalogue/store/schedule_card_state.h"
#include "app/modules/mock_report/store/readiness_content.h"
#include "app/modules/test_hub/store/show_test_rules.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/insights/exam_insights_service.h"
#include "app/services/insights/exam_readiness_service.h"
#include "app/services/mock/mock_schedule_service.h"
#include "app/services/storage/preferences.h"
#include "tests/e2e/sandbox_session.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using e2e::isoIn;
using e2e::wrongOption;
using testing_support::awaitTask;

namespace {

const QString kFiguresTest = QStringLiteral("exam-card-t1");
const QString kFiguresMock = QStringLiteral("mock-grand-1");

}  // namespace

// The road once, read the way the screens read it: a brand-new account, a timed test answered,
// left running, then submitted, and a mock. At each step every figure the test page, the report,
// the mock page, the catalogue's schedule and the home take from their replies (through the
// client's own readers and view rules) is compared with the sandbox's attempt book, read through
// its test-only "/__sandbox/figures".
class FiguresAgreeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<e2e::SandboxSession> session_;
    QString token_;
    const QString phone_ = QStringLiteral("9822200001");

    // The attempt book's figures of the signed-in student.
    Json book() {
        QNetworkAccessManager net;
        QNetworkReply* reply = net.get(QNetworkRequest(session_->sandbox().baseUrl().resolved(QUrl(QStringLiteral("/__sandbox/figures?phone=") + phone_))));
        QEventLoop wait;
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        if (!reply->isFinished()) wait.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        const Json all = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
        return all.is_object() ? all.value("data", Json::object()) : Json::object();
    }
    static Json attemptOf(const Json& book, const QString& id) {
        for (const Json& a : book.value("attempts", Json::array()))
            if (a.value("id", std::string()) == id.toStdString()) return a;
        return Json::object();
    }
    // Answers the paper's first questions by `plan` ('r' right, 'w' wrong) in one batch.
    bool answer(const QString& ue, const QList<ExamPaperDataModel>& paper, const QByteArray& plan, const QString& type) {
        QList<ExamAnsModel> batch;
        for (int i = 0; i < plan.size() && i < paper.size(); ++i) {
            ExamAnsModel a;
            a.userExamId = ue;
            a.questionId = paper[i].sId.value_or(QString());
            a.selectedOption = plan[i] == 'r' ? paper[i].correctOption.value_or(QString()) : wrongOption(paper[i]);
            a.attempted = true;
            a.time = QStringLiteral("00:02:%1").arg(i * 5, 2, 10, QLatin1Char('0'));
            a.timePerQuestion = QStringLiteral("00:00:20");
            batch.append(a);
        }
        return awaitTask(ApiService().saveExamQuestionsList(batch, type));
    }

private slots:
    void initTestCase() {
        session_ = std::make_unique<e2e::SandboxSession>();
        QVERIFY(session_->started());
        ApiService::Registration form;
        form.fullname = QStringLiteral("Dr. Fresh Start");
        form.username = phone_;
        const SignupWithPhoneModel created = awaitTask(ApiService().registerWithPhoneUsers(form));
        QVERIFY(created.data && created.data->token && !created.data->token->isEmpty());
        token_ = *created.data->token;
        Preferences::instance().setString(QStringLiteral("token"), token_);
    }
    void cleanupTestCase() { session_.reset(); }

    // A brand-new account: the home's today pill and streak, the readiness card and the test page
    // have nothing to show but zeros.
    void aNewAccountStartsAtZero() {
        QVERIFY(book().value("attempts", Json::array()).empty());
        DailyStreakService streak{PlatformHttp()};
        const auto today = awaitTask(streak.get(true));
        QVERIFY(today);
        QCOMPARE(today->mcqsSolved, 0);
        QCOMPARE(today->currentStreakDays, 0);
        QCOMPARE(today->longestStreakDays, 0);
        QCOMPARE(today->mocksCompleted, 0);
        QVERIFY(!today->todayAccuracy);
        const auto readiness = awaitTask(ExamReadinessService().fetch(token_, kFiguresTest));
        QVERIFY(readiness);
        QCOMPARE(readiness->totalMcqsAttempted, 0);
        QVERIFY(readiness->insufficientData);
        const McqExamData history = awaitTask(ApiService().allMcqExamAttemptList(kFiguresTest));
        QVERIFY(history.attemptList.isEmpty());
        QVERIFY(!history.isAttempt);
    }

    // A timed test answered and left running shows no verdict: the test page's history counts the
    // answers but no right or wrong, the readiness, the day's solved count and the streak's
    // accuracy wait. Submitted, the
    // test page, the report and the book agree on marks, accuracy, rank, field and time.
    void aTimedTestCountsOnceSubmitted() {
        ApiService api;
        const CreateExamModel created = awaitTask(api.startExamTest(kFiguresTest, isoIn(0), isoIn(900), false, QStringLiteral("All Questions"), QString()));
        const QString ue = created.sId.value_or(QString());
        QVERIFY(!ue.isEmpty());
        const QList<ExamPaperDataModel> paper = awaitTask(api.materExamQuestionPaperData(kFiguresTest));
        QCOMPARE(paper.size(), 10);
        QVERIFY(answer(ue, paper, "rrrrwr", QStringLiteral("McqExam")));

        const McqExamData running = awaitTask(api.allMcqExamAttemptList(kFiguresTest));
        QCOMPARE(running.attemptList.size(), 1);
        QCOMPARE(running.attemptList[0].attemptedQuestion, 6);
        QCOMPARE(running.attemptList[0].correctAnswersCount, 0);
        QCOMPARE(running.attemptList[0].incorrectAnswersCount, 0);
        QVERIFY(running.attemptList[0].isExit);
        QVERIFY(show_test_rules::shownAttempts(running, {}).isEmpty());  // the test page lists no running test
        QCOMPARE(awaitTask(ExamReadinessService().fetch(token_, kFiguresTest))->totalMcqsAttempted, 0);
        DailyStreakService streak{PlatformHttp()};
        QCOMPARE(awaitTask(streak.get(true))->mcqsSolved, 0);
        QVERIFY(!streak.snapshot()->todayAccuracy);
        QCOMPARE(attemptOf(book(), ue).value("judged", true), false);

        const ReportByCategoryModel report = awaitTask(api.reportsByExam(ue));
        QCOMPARE(awaitTask(streak.get(true))->mcqsSolved, 6);
        const Json mine = attemptOf(book(), ue);
        const Json paperFigures = book()["exams"][kFiguresTest.toStdString()];
        QCOMPARE(mine.value("marks", 0.0), 19.0);
        QCOMPARE(report.mymark.value_or(Json(0)).get<double>(), mine.value("marks", -1.0));
        QCOMPARE(report.userRank.value_or(Json(0)).get<double>(), mine.value("rank", -1.0));
        QCOMPARE(report.candidate.value_or(0), mine.value("candidates", -1));
        QCOMPARE(report.candidate.value_or(0), paperFigures.value("field", -1));
        QCOMPARE(report.accuracyPercentage.value_or(QString()).toStdString(), mine.value("accuracy", std::string()));
        QCOMPARE(report.Time.value_or(QString()).toStdString(), mine.value("time", std::string()));
        QCOMPARE(report.isDeclaration.value_or(true), paperFigures.value("results_pending", true));
        QCOMPARE(rank_zone::labelFor(qint64(mine.value("rank", 0))), rank_zone::labelFor(qint64(report.userRank->get<double>())));

        // The test page: one attempt, its marks over the paper's marks and the report's accuracy.
        const McqExamData after = awaitTask(api.allMcqExamAttemptList(kFiguresTest));
        const QList<mcq_exam_data::Attempt> shown = show_test_rules::shownAttempts(after, {});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(show_test_rules::scoreText(shown[0]), QStringLiteral("19 / 40"));
        QCOMPARE(shown[0].accuracyPercentage.toStdString(), mine.value("accuracy", std::string()));
        QCOMPARE(shown[0].correctAnswersCount, mine.value("correct", -1));
        QCOMPARE(shown[0].incorrectAnswersCount, mine.value("incorrect", -1));

        // The home and the readiness card now count the judged answers.
        const auto today = awaitTask(streak.get(true));
        QCOMPARE(today->todayAccuracy.value_or(-1), book()["today"].value("accuracy", -2));
        QCOMPARE(today->currentStreakDays, 1);
        const auto readiness = awaitTask(ExamReadinessService().fetch(token_, kFiguresTest));
        QCOMPARE(readiness->totalMcqsAttempted, 6);
        QVERIFY(readiness_content::subtitle(*readiness).endsWith(QStringLiteral("Based on 6 MCQ Bank attempts")));
    }

    // A mock: its page's attempt list, the report, the leaderboard preview and the book agree on
    // marks, rank and time; the report is not "pending" while its declaration date has passed.
    void aMockAgreesEverywhere() {
        ApiService api;
        const CreateExamModel created = awaitTask(api.startMasterExamTest(kFiguresMock, isoIn(0), isoIn(3600), false));
        const QString ue = created.sId.value_or(QString());
        QVERIFY(!ue.isEmpty());
        const QList<ExamPaperDataModel> paper = awaitTask(api.materExamQuestionPaperData(kFiguresMock));
        QVERIFY(answer(ue, paper, "rrrrrwwrrr", QStringLiteral("MockExam")));
        const ReportByCategoryModel report = awaitTask(api.reportsByMasterExam(ue));
        const Json mine = attemptOf(book(), ue);
        const Json paperFigures = book()["exams"][kFiguresMock.toStdString()];
        QCOMPARE(mine.value("marks", 0.0), 30.0);
        QCOMPARE(report.mymark.value_or(Json(0)).get<double>(), 30.0);
        QCOMPARE(report.userRank.value_or(Json(0)).get<double>(), mine.value("rank", -1.0));
        QCOMPARE(report.Time.value_or(QString()).toStdString(), mine.value("time", std::string()));
        QVERIFY(mine.value("seconds", 0) >= 10 * 20);  // the answers' time, not a wall clock of moments
        QVERIFY(!report.isDeclaration.value_or(true));

        const ExamAttemptsModel listed = awaitTask(api.allExamAttemptList(kFiguresMock));
        QCOMPARE(listed.attemptList.size(), 1);
        QCOMPARE(qint64(listed.attemptList[0].userRank), qint64(mine.value("rank", -1)));
        QCOMPARE(double(listed.attemptList[0].mymark), 30.0);

        const auto preview = awaitTask(ExamInsightsService().fetchLeaderboardPreview(token_, kFiguresMock));
        QVERIFY(preview && preview->available);
        QCOMPARE(preview->yourRank.value_or(-1), qint64(mine.value("rank", -2)));
        QCOMPARE(preview->yourBest.value_or(-1), 30);
        QCOMPARE(preview->topScore, qint64(paperFigures.value("top_marks", -1.0)));
        QCOMPARE(preview->totalAttempters, qint64(paperFigures.value("field", -1)));
        QVERIFY(preview->topScore <= preview->maxScore);

        // The catalogue's schedule: an upcoming mock claims no submissions; a declared one's top
        // score is its field's, within its marks.
        MockScheduleService schedules;
        const QList<MockScheduleData> list = awaitTask(schedules.list(20));
        QVERIFY(!list.isEmpty());
        for (const MockScheduleData& s : list) {
            const ScheduleCardState card = ScheduleCardState::of(s, false, false, QDateTime::currentDateTimeUtc());
            if (s.visibility.status == QLatin1String("scheduled")) {
                QVERIFY2(!card.meta.contains(QLatin1String("submitted")), qPrintable(card.meta));
                continue;
            }
            const auto field = awaitTask(ExamInsightsService().fetchLeaderboardPreview(token_, s.mockExamId));
            QVERIFY(field);
            QCOMPARE(s.stats.totalSubmissions, field->totalAttempters);
            QCOMPARE(qint64(s.stats.topScore), field->topScore);
            QVERIFY(s.stats.topScore <= double(field->maxScore));
        }

        // The home: one mock finished today, and the day's answers of both papers.
        DailyStreakService streak{PlatformHttp()};
        const auto today = awaitTask(streak.get(true));
        QCOMPARE(today->mocksCompleted, 1);
        QCOMPARE(today->mcqsSolved, book()["today"].value("answered", -1));
    }
};

REGISTER_TEST(FiguresAgreeTest);
#include "figures_agree_test.moc"
