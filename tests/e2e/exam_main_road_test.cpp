#include <QFile>
#include <QTest>
#include <QTime>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/helpers/service_roots.h"
#include "app/models/create_exam_model.h"
#include "app/models/exam_ans_model.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/merit_list_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/user_exam_answer.h"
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
#include "tests/support/build_paths.h"

using e2e::isoIn;
using e2e::wrongOption;
using testing_support::awaitTask;

namespace {

const QString kMock = QStringLiteral("mock-grand-1");

// The seeded cohort of an exam, as the sandbox ranks against it.
Json cohortOf(const QString& examId) {
    QFile file(build_paths::source(QStringLiteral("sandbox/data/exams.json")));
    if (!file.open(QIODevice::ReadOnly)) return Json::array();
    const QByteArray bytes = file.readAll();
    const Json seed = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!seed.is_object() || !seed.contains("cohort")) return Json::array();
    return seed["cohort"].value(examId.toStdString(), Json::array());
}

}  // namespace

// The main road of one mock attempt against the sandbox: sign in with the one-time code, start
// the attempt, answer singly and in a batch, read the palette, submit through the report, read
// the solutions and the attempt list, and check every figure against the answers given.
class ExamMainRoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<e2e::SandboxSession> session_;

private slots:
    void init() {
        session_ = std::make_unique<e2e::SandboxSession>();
        QVERIFY(session_->started());
    }
    void cleanup() {
        session_.reset();
    }

    void mockAttemptFromSignInToSolutions() {
        ApiService api;

        // Sign in with the demo account's code.
        const LoginWithPhoneModel sent = awaitTask(api.loginWithPhoneUsers(QStringLiteral("9876500001")));
        QVERIFY(!sent.err);
        const LoginWithPhoneModel wrong = awaitTask(api.verifyOtpPhone("9876500001", "0000", "dev-1", "desk", "Windows"));
        QVERIFY(!wrong.token);
        const LoginWithPhoneModel signedIn = awaitTask(api.verifyOtpPhone("9876500001", "1234", "dev-1", "desk", "Windows"));
        QVERIFY(signedIn.token && !signedIn.token->isEmpty());
        Preferences::instance().setString(QStringLiteral("token"), *signedIn.token);

        const int attemptsBefore = awaitTask(api.allExamAttemptList(kMock)).attemptList.size();

        // Start the mock and load its paper.
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        const QString end = QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate);
        const CreateExamModel created = awaitTask(api.startMasterExamTest(kMock, now, end, false));
        QVERIFY(!created.err);
        const QString ue = created.sId.value_or(QString());
        QVERIFY(!ue.isEmpty());
        // The attempt is created with the times it was started with.
        QCOMPARE(QDateTime::fromString(created.startTime.value_or(QString()), Qt::ISODate).toSecsSinceEpoch(),
                 QDateTime::fromString(now, Qt::ISODate).toSecsSinceEpoch());
        QCOMPARE(QDateTime::fromString(created.endTime.value_or(QString()), Qt::ISODate).toSecsSinceEpoch(),
                 QDateTime::fromString(end, Qt::ISODate).toSecsSinceEpoch());
        const QList<ExamPaperDataModel> paper = awaitTask(api.materExamQuestionPaperData(kMock));
        QVERIFY(paper.size() >= 21);

        // Answer: two singly (right, wrong), three in one batch (right, right, wrong), one
        // skipped; the rest stay unvisited.
        QHash<QString, QString> chosen;
        const auto single = [&](const ExamPaperDataModel& q, const QString& option) {
            ApiService::AnswerWrite a;
            a.userExamId = ue;
            a.questionId = *q.sId;
            a.selectedOption = option;
            a.attempted = true;
            a.time = QStringLiteral("00:05:00");
            a.timePerQuestion = QStringLiteral("00:00:40");
            const UserExamAnswer saved = awaitTask(api.userAnswerMasterExamTest(a));
            QCOMPARE(saved.selectedOption.value_or(QString()), option);
            chosen.insert(*q.sId, option);
        };
        single(paper[0], *paper[0].correctOption);
        single(paper[1], wrongOption(paper[1]));

        QList<ExamAnsModel> batch;
        const QList<QPair<int, bool>> plan{{2, true}, {3, true}, {4, false}};
        for (const auto& [index, right] : plan) {
            ExamAnsModel a;
            a.userExamId = ue;
            a.questionId = *paper[index].sId;
            a.selectedOption = right ? *paper[index].correctOption : wrongOption(paper[index]);
            a.attempted = true;
            a.time = QStringLiteral("00:09:00");
            a.timePerQuestion = QStringLiteral("00:01:00");
            chosen.insert(a.questionId, a.selectedOption);
            batch.append(a);
        }
        ExamAnsModel skipped;
        skipped.userExamId = ue;
        skipped.questionId = *paper[5].sId;
        skipped.skipped = true;
        batch.append(skipped);
        QVERIFY(awaitTask(api.saveExamQuestionsList(batch, QStringLiteral("MockExam"))));
        QCOMPARE(OfflineQueue::instance().pendingCount(), 0);

        // The palette follows the stored answers.
        const QuestionPalleteCountModel counts = awaitTask(api.quesMasterPalleteCount(ue));
        QCOMPARE(counts.attempted.value_or(-1), 5);
        QCOMPARE(counts.skipped.value_or(-1), 1);
        QCOMPARE(counts.notVisited.value_or(-1), paper.size() - 6);
        const QList<QuestionPalleteModel> rows = awaitTask(api.masterQuestionPallete(ue));
        QCOMPARE(rows.size(), paper.size());
        int attemptedRows = 0;
        for (const auto& row : rows) attemptedRows += row.attempted.value_or(false) ? 1 : 0;
        QCOMPARE(attemptedRows, 5);

        // A second batch answers fifteen more questions right, which puts the student among the
        // seeded cohort rather than at either end of it.
        QList<ExamAnsModel> more;
        for (int i = 6; i < 21; ++i) {
            ExamAnsModel a;
            a.userExamId = ue;
            a.questionId = *paper[i].sId;
            a.selectedOption = *paper[i].correctOption;
            a.attempted = true;
            a.time = QStringLiteral("00:30:00");
            a.timePerQuestion = QStringLiteral("00:01:00");
            chosen.insert(a.questionId, a.selectedOption);
            more.append(a);
        }
        QVERIFY(awaitTask(api.saveExamQuestionsList(more, QStringLiteral("MockExam"))));

        // Submitting through the report: 18 right, 2 wrong, +4 / −1, 40 s + 40 s + 18 × 60 s on
        // the questions; the rank counts the cohort members who scored more (or as much, faster).
        const ReportByCategoryModel report = awaitTask(api.reportsByMasterExam(ue));
        const double marks = 18 * 4.0 - 2 * 1.0;
        const int seconds = 40 + 40 + 18 * 60;
        QCOMPARE(report.correctAnswers.value_or(-1), 18);
        QCOMPARE(report.incorrectAnswers.value_or(-1), 2);
        QCOMPARE(report.Attemptquetion.value_or(-1), 20);
        QCOMPARE(report.mymark.value_or(Json(-1)).get<double>(), marks);
        QCOMPARE(report.accuracyPercentage.value_or(QString()), QStringLiteral("90.00"));
        QCOMPARE(report.percentage.value_or(QString()), QString::number(marks * 100.0 / (4.0 * paper.size()), 'f', 2));
        QCOMPARE(report.TimeOnQuestion.value_or(QString()), QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss")));
        const Json cohort = cohortOf(kMock);
        QVERIFY(cohort.size() >= 10);
        int ahead = 0;
        for (const Json& row : cohort) {
            const double score = row.value("score", 0.0);
            ahead += score > marks || (score == marks && row.value("time_seconds", 0) < seconds) ? 1 : 0;
        }
        QVERIFY(ahead > 0 && ahead < int(cohort.size()));
        // The field is national: the seeded students ahead rank ahead, and so do the candidates
        // across the country who scored more; the merit list shows this attempt at the same rank.
        const double rank = report.userRank.value_or(Json(0)).get<double>();
        QVERIFY2(rank >= ahead + 1.0, qPrintable(QString::number(rank)));
        QVERIFY(report.candidate.value_or(-1) > qint64(cohort.size()) + 1000);
        QVERIFY(rank <= double(report.candidate.value_or(-1)));
        int meritRank = 0;
        for (const MeritListModel& row : awaitTask(api.meritListByMasterExam(kMock)))
            if (row.isMyRank.value_or(false)) meritRank = int(row.rank.value_or(0));
        QCOMPARE(double(meritRank), rank);

        // The solutions show the student's answers and whether each was right.
        const QList<MasterSolutionReportsModel> groups = awaitTask(api.solutionReportByMasterExam(ue));
        int seen = 0, right = 0;
        for (const auto& group : groups) {
            for (const auto& q : group.questions.value_or(QList<master_solution_reports_model::Questions>())) {
                const QString id = q.questionId.value_or(QString());
                if (!chosen.contains(id)) continue;
                ++seen;
                QCOMPARE(q.selectedOption.value_or(QString()), chosen.value(id));
                right += q.isCorrect.value_or(false) ? 1 : 0;
            }
        }
        QCOMPARE(seen, 20);
        QCOMPARE(right, 18);

        // The attempt list grew by this attempt, with the report's figures.
        const ExamAttemptsModel attempts = awaitTask(api.allExamAttemptList(kMock));
        QCOMPARE(attempts.attemptList.size(), attemptsBefore + 1);
        bool listed = false;
        for (const auto& a : attempts.attemptList) {
            if (a.userExamId != ue) continue;
            listed = true;
            QCOMPARE(a.correctAnswers, 18);
            QCOMPARE(a.incorrectAnswers, 2);
            QCOMPARE(double(a.mymark), marks);
            QCOMPARE(double(a.userRank), rank);
        }
        QVERIFY(listed);
    }
};

REGISTER_TEST(ExamMainRoadTest);
#include "exam_main_road_test.moc"
