#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <map>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// What a mock's page reads of the cohort and of the student: the leaderboard preview is worked
// out from the seeded cohort and every submitted attempt, and the student's own best and rank
// appear once they have submitted; readiness needs MCQ-bank answers on the paper's topics.
class ExamInsightsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        http_->postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500001"}});
        const Json r = http_->postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        auth_ = {{"Authorization", QByteArray::fromStdString(r.value("token", std::string()))}};
    }

    void previewFollowsTheCohort() {
        const Json before = get(QStringLiteral("/api/student/exam/mock-grand-1/leaderboard-preview"));
        QCOMPARE(before.value("success", false), true);
        QCOMPARE(before.value("available", false), true);
        // The national field: the seeded students and the thousands across the country.
        const int field = before.value("total_attempters", 0);
        QVERIFY(field > 2000);
        QCOMPARE(before.value("total_attempts", 0), field);
        QCOMPARE(before.value("max_score", 0), 160);      // 40 questions at 4 marks
        QCOMPARE(before["top3"].size(), size_t(3));
        QVERIFY(before["top3"][0].value("score", 0) >= before["top3"][1].value("score", 0));
        QVERIFY(before.value("top_score", 0) >= before.value("top10_threshold", 0));
        QVERIFY(before.value("top10_threshold", 0) >= before.value("median_score", 0));
        QVERIFY(!before.contains("your_best"));
        // No answers on the paper's topics yet: too little to rate readiness.
        const Json unready = get(QStringLiteral("/api/student/exam/mock-grand-1/readiness"));
        QCOMPARE(unready.value("insufficient_data", false), true);
        QVERIFY(unready["weakest_topic"].is_null());

        const QString ue = takeMock(QStringLiteral("mock-grand-1"), 20);
        QVERIFY(!ue.isEmpty());
        const Json after = get(QStringLiteral("/api/student/exam/mock-grand-1/leaderboard-preview"));
        QCOMPARE(after.value("total_attempts", 0), field + 1);
        QCOMPARE(after.value("total_attempters", 0), field + 1);
        QVERIFY(after.contains("your_best") && after.contains("your_rank"));
        QVERIFY(after.value("your_rank", 0) >= 1 && after.value("your_rank", 0) <= field + 1);
        // Readiness is measured on the MCQ bank: the mock's own answers do not count, answers in
        // the bank's papers on the mock's topics do.
        QCOMPARE(get(QStringLiteral("/api/student/exam/mock-grand-1/readiness")).value("total_mcqs_attempted", -1), 0);
        // The right and wrong answers, as the bank tests' reports count them.
        int right = 0, wrong = 0;
        for (const char* test : {"exam-card-t1", "exam-neph-t1", "exam-neuro-t1", "exam-gastro-t1"}) {
            const Json report = takeTest(QLatin1String(test));
            QVERIFY(report.is_object());
            right += countIn(report, "correctAnswers");
            wrong += countIn(report, "incorrectAnswers");
        }
        const Json ready = get(QStringLiteral("/api/student/exam/mock-grand-1/readiness"));
        QCOMPARE(ready.value("insufficient_data", true), false);
        QVERIFY(ready.value("total_mcqs_attempted", 0) >= 5);
        QVERIFY(ready["weakest_topic"].is_object());
        // The readiness is the app's one accuracy, a whole percent with halves away from zero,
        // as the bank's reports read it: two right of three is 67 %, not 66 %.
        // (The student's whole-bank readiness: every one of these answers is on its topics.)
        const Json whole = http_->get(QStringLiteral("/__sandbox/figures?phone=9876500001")).json()["data"]["readiness"];
        QCOMPARE(whole.value("attempted", 0), right + wrong);
        QCOMPARE(whole.value("correct", 0), right);
        const double exact = 100.0 * right / (right + wrong);
        QVERIFY2(exact - std::floor(exact) >= 0.5, qPrintable(QString::number(exact)));  // truncating would differ
        QCOMPARE(whole.value("pct", -1), int(std::lround(exact)));
    }

    // The student's best on a mock is her best attempt with enough answers to be scored (a fifth
    // of the paper): an attempt the mock's page calls incomplete is nobody's best on the page's
    // preview or its path to a better rank, and names no rank on any, the series progress included.
    void anIncompleteAttemptIsNoBest() {
        const QString paper = QStringLiteral("/api/student/exam/mock-grand-2");
        const auto progressRow = [&] {
            const Json progress = get(QStringLiteral("/api/student/exam-series/cat-mocks/progress"));
            for (const Json& row : progress.value("exams", Json::array()))
                if (row.value("exam_id", std::string()) == "mock-grand-2") return row;
            return Json::object();
        };
        QVERIFY(!get(paper + QStringLiteral("/leaderboard-preview")).contains("your_best"));
        QVERIFY(!takeMock(QStringLiteral("mock-grand-2"), 7).isEmpty());  // 7 of 40: incomplete
        const Json incomplete = get(paper + QStringLiteral("/leaderboard-preview"));
        QVERIFY2(!incomplete.contains("your_best") && !incomplete.contains("your_rank"), incomplete.dump().c_str());
        const Json noPath = get(paper + QStringLiteral("/rank-improvement"));
        QVERIFY2(!noPath.value("available", true), noPath.dump().c_str());
        // The series progress counts the scored attempts, as the series page's Completed tab
        // does: an incomplete one gives the mock no best score and no rank there either.
        QVERIFY2(!progressRow().contains("best_score") && progressRow().value("best_rank", 0) == 0, progressRow().dump().c_str());

        QVERIFY(!takeMock(QStringLiteral("mock-grand-2"), 8).isEmpty());  // 8 of 40: a fifth
        const Json after = get(paper + QStringLiteral("/leaderboard-preview"));
        QVERIFY2(after.contains("your_best") && after.value("your_rank", 0) >= 1, after.dump().c_str());
        const int best = after.value("your_best", 0), rank = after.value("your_rank", 0);
        const Json path = get(paper + QStringLiteral("/rank-improvement"));
        QVERIFY2(path.value("available", false), path.dump().c_str());
        QCOMPARE(path.value("current_best", best + 1), best);
        QCOMPARE(path.value("current_rank", rank + 1), rank);
        const Json row = progressRow();
        QCOMPARE(row.value("best_score", best + 1), best);
        QCOMPARE(row.value("best_rank", rank + 1), rank);
    }

    // The rank service's what-ifs follow the paper's marks: N more correct answers add N right
    // answers' marks (+4 each), on the score the answers given earn (+4 right, −1 wrong).
    void whatIfsFollowThePapersMarks() {
        const Json analysis = http_->postJson(QStringLiteral("/predict/mock_analysis"), Json{{"attempted", 20}, {"correct", 10}}, auth_).json();
        const Json& scenarios = analysis["what_if_scenarios"];
        QCOMPARE(scenarios.size(), size_t(2));
        const int score = 10 * 4 - 10;
        for (const Json& s : scenarios) {
            const int more = std::stoi(s.value("scenario", std::string("0")));
            QVERIFY2(more == 5 || more == 10, s.dump().c_str());
            QCOMPARE(s.value("score_gain", 0), more * 4);
            QCOMPARE(s.value("new_score", 0), score + more * 4);
        }
    }

    // A submitted mock's rank waits for its results: a mock of the live series (declared after
    // the series closes) shows the student's best but no rank on its preview, series progress
    // and series bundle; a declared mock ranks the same attempt at once.
    void ranksWaitForTheDeclaration_data() {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("series");
        QTest::addColumn<bool>("declared");
        QTest::newRow("declared grand mock") << QStringLiteral("mock-grand-2") << QStringLiteral("cat-mocks") << true;
        QTest::newRow("live mock, results pending") << QStringLiteral("mock-live-1") << QStringLiteral("cat-mocks-live") << false;
    }
    void ranksWaitForTheDeclaration() {
        QFETCH(QString, exam);
        QFETCH(QString, series);
        QFETCH(bool, declared);
        const QString ue = takeMock(exam, 8);  // a fifth of a 40-question paper: scored
        QVERIFY(!ue.isEmpty());
        const QString paper = QStringLiteral("/api/student/exam/") + exam;
        const Json preview = get(paper + QStringLiteral("/leaderboard-preview"));
        QVERIFY(preview.contains("your_best"));
        QCOMPARE(preview.contains("your_rank"), declared);

        // The mock page's insight answers keep the same silence on the rank.
        const Json story = get(QStringLiteral("/api/student/attempt/") + ue + QStringLiteral("/narrative"));
        QCOMPARE(story["facts"].value("rank", 0) > 0, declared);
        QCOMPARE(QString::fromStdString(story.value("narrative_text", std::string())).contains(QLatin1String("places you #")), declared);
        const Json path = get(paper + QStringLiteral("/rank-improvement"));
        QVERIFY2(path.value("available", false), path.dump().c_str());
        QCOMPARE(path["current_rank"].is_number(), declared);
        // The gap never asks for more than the paper's marks.
        QVERIFY2(path["target"].value("score_needed", 0) <= path.value("max_score", 0), path.dump().c_str());
        QCOMPARE(path["target"].value("marks_gap", -1), std::max(0, path["target"].value("score_needed", 0) - path.value("current_best", 0)));
        const Json predicted = get(paper + QStringLiteral("/prediction"));
        QVERIFY2(predicted.contains("predicted_score"), predicted.dump().c_str());
        QCOMPARE(predicted["predicted_rank"].value("low", 0) > 0, declared);

        const auto row = [&exam](const Json& list, const char* key) {
            for (const Json& r : list)
                if (r.value(key, std::string()) == exam.toStdString()) return r;
            return Json();
        };
        const Json progress = row(get(QStringLiteral("/api/student/exam-series/") + series + QStringLiteral("/progress"))["exams"], "exam_id");
        QVERIFY2(progress.contains("best_score"), progress.dump().c_str());
        QCOMPARE(progress.value("best_rank", 0) > 0, declared);

        const Json bundle = get(QStringLiteral("/api/exam-series/") + series + QStringLiteral("/list-bundle"));
        const Json test = row(bundle.value("tests", Json::array()), "exam_id");
        QVERIFY2(!test.value("attempts", Json::array()).empty(), bundle.dump().substr(0, 400).c_str());
        QCOMPARE(test["attempts"][0].value("rank", 0) > 0, declared);
        QCOMPARE(test["best"].value("rank", 0) > 0, declared);
        QCOMPARE(bundle["overview"].value("best_rank", 0) > 0, declared);
    }

    // The what-if of a handed-in mock offers no more correct answers than the paper left
    // unanswered or wrong, each worth a right answer's 4 marks.
    void whatIfMoreCorrectAnswersFitThePaper_data() {
        QTest::addColumn<int>("answers");
        QTest::newRow("every question answered") << 10;
        QTest::newRow("two answered") << 2;
    }
    void whatIfMoreCorrectAnswersFitThePaper() {
        QFETCH(int, answers);
        const QString ue = takeMock(QStringLiteral("mock-live-1"), answers);
        QVERIFY(!ue.isEmpty());
        const Json report = get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue);
        const Json& figures = report.contains("data") ? report["data"] : report;
        const int questions = figures.value("Question", 0), correct = figures.value("correctAnswers", -1);
        QVERIFY2(questions == 10 && correct >= 0, report.dump().substr(0, 300).c_str());
        const int more = std::min(5, questions - correct);
        const Json whatIf = get(QStringLiteral("/api/mock-exam/attempt/") + ue + QStringLiteral("/what-if"));
        const Json& gain = whatIf["scenarios"].back();
        QVERIFY2(QString::fromStdString(gain.value("title", std::string())).contains(QLatin1String("more correct answer")), whatIf.dump().c_str());
        QCOMPARE(gain.value("delta_marks", 0.0), double(more * 4));
    }

    // One rank per attempt: its report, its story and the page's preview name the same one, and
    // an attempt too thin to be scored names none anywhere.
    void oneRankPerAttempt() {
        const QString exam = QStringLiteral("mock-grand-1");  // declared; a scored attempt sat above
        const QString scored = takeMock(exam, 20);
        const QString thin = takeMock(exam, 3);  // sat last, under a fifth of the paper answered
        const auto reportRank = [&](const QString& ue) {
            return get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue).value("userRank", -1);
        };
        const auto storyRank = [&](const QString& ue) {
            return get(QStringLiteral("/api/student/attempt/") + ue + QStringLiteral("/narrative"))["facts"].value("rank", -1);
        };
        QVERIFY(reportRank(scored) >= 1);
        QCOMPARE(storyRank(scored), reportRank(scored));
        QCOMPARE(reportRank(thin), 0);
        QCOMPARE(storyRank(thin), 0);
        const Json preview = get(QStringLiteral("/api/student/exam/") + exam + QStringLiteral("/leaderboard-preview"));
        const int best = preview.value("your_rank", 0);
        QVERIFY2(best >= 1, preview.dump().c_str());
    }

    // The mock's page labels its prediction a pre-attempt figure, "Based on your MCQ Bank
    // accuracy on this exam's topics and the cohort average": it is read from the bank, not
    // from the student's sittings of the paper. A sitting that scores next to nothing and one
    // that scores well leave it where it was (the field's average moves by a hair), and its
    // figures are the readiness and the cohort average the caption names.
    void thePredictionIsReadBeforeTheAttempt() {
        const QString exam = QStringLiteral("mock-grand-1");
        const QString path = QStringLiteral("/api/student/exam/") + exam + QStringLiteral("/prediction");
        const Json before = get(path);
        QCOMPARE(before.value("insufficient_data", true), false);  // the bank tests sat above
        const int readiness = get(QStringLiteral("/api/student/exam/") + exam + QStringLiteral("/readiness")).value("overall_pct", -1);
        QCOMPARE(before.value("readiness_pct", -2), readiness);
        const int averagePct = before["cohort"].value("cohort_avg_pct", 0);
        QVERIFY2(averagePct > 0 && averagePct < 100, before.dump().c_str());
        for (const int answers : {3, 40}) {
            QVERIFY(!takeMock(exam, answers).isEmpty());
            const Json after = get(path);
            for (const char* end : {"low", "high"})
                QVERIFY2(std::abs(after["predicted_score"].value(end, -999.0) - before["predicted_score"].value(end, 999.0)) <= 1,
                         (before.dump() + " / " + after.dump()).c_str());
            QCOMPARE(after.value("readiness_pct", -2), readiness);
        }
    }

    // Too few answers in the bank on the paper's topics: no prediction yet, whatever the
    // student has sat of the paper itself.
    void noPredictionWithoutBankAnswers() {
        SandboxHttp other(sandbox.baseUrl());
        const HttpResult made = other.postJson(QStringLiteral("/api/user/register"),
                                               Json{{"fullname", "Dr. Fresh"}, {"phone", "9876500077"}, {"username", "9876500077"}});
        QCOMPARE(made.status, 201);
        const QList<std::pair<QByteArray, QByteArray>> fresh{{"Authorization", QByteArray::fromStdString(made.json()["data"].value("token", std::string()))}};
        const auto mine = auth_;
        auth_ = fresh;
        const auto restore = qScopeGuard([&] { auth_ = mine; });
        QVERIFY(!takeMock(QStringLiteral("mock-grand-1"), 40).isEmpty());
        const Json prediction = get(QStringLiteral("/api/student/exam/mock-grand-1/prediction"));
        QCOMPARE(prediction.value("insufficient_data", false), true);
        QVERIFY2(!prediction.contains("predicted_score"), prediction.dump().c_str());
    }

    // The rank-prediction service's zone names the zone of the rank it states, on the bands the
    // report's rank rows use, so the two never disagree about one student.
    void theZoneFollowsTheRank_data() {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("zone");
        QTest::newRow("top thousand") << 400.0 << QStringLiteral("SAFE");
        QTest::newRow("within five thousand") << 200.0 << QStringLiteral("COMPETITIVE");
        QTest::newRow("just past five thousand") << 120.0 << QStringLiteral("BELOW AVG");
        QTest::newRow("past ten thousand") << 30.0 << QStringLiteral("RISKY");
    }
    void theZoneFollowsTheRank() {
        QFETCH(double, score);
        QFETCH(QString, zone);
        const Json reply = http_->postJson(QStringLiteral("/predict/zone_classifier"), Json{{"score", score}}, auth_).json();
        const QString description = QString::fromStdString(reply.value("current_zone_description", std::string()));
        const int rank = description.section(QLatin1Char(' '), 1, 1).toInt();
        QVERIFY2(rank >= 1, reply.dump().c_str());
        const QString band = rank <= 1000 ? QStringLiteral("SAFE") : rank <= 5000 ? QStringLiteral("COMPETITIVE")
                           : rank <= 10000 ? QStringLiteral("BELOW AVG") : QStringLiteral("RISKY");
        QCOMPARE(band, zone);
        QCOMPARE(QString::fromStdString(reply.value("current_zone", std::string())), zone);
    }

    void unknownExamOrNoSignIn() {
        QCOMPARE(http_->get(QStringLiteral("/api/student/exam/nope/leaderboard-preview"), auth_).status, 404);
        QCOMPARE(http_->get(QStringLiteral("/api/student/exam/mock-grand-1/readiness")).status, 401);
    }

private:
    Json get(const QString& path) { return http_->get(path, auth_).json(); }

    // Answers the first `answers` questions of the paper and submits.
    QString takeMock(const QString& examId, int answers) {
        const Json created = http_->postJson(QStringLiteral("/api/UserExam/createFullTestUserExam"),
                                             Json{{"exam_id", examId.toStdString()}, {"start_time", "2026-01-01T09:00:00.000Z"},
                                                  {"end_time", "2026-01-01T10:00:00.000Z"}},
                                             auth_)
                                 .json();
        const std::string ue = created.value("_id", std::string());
        const Json paper = get(QStringLiteral("/api/Exam/getAllQuestion/") + examId);
        for (size_t i = 0; i < paper.size() && int(i) < answers; ++i)
            http_->postJson(QStringLiteral("/api/UserAnswer/v2/createFullTestAnswer"),
                            Json{{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", "A"}, {"timePerQuestion", "00:00:30"}}, auth_);
        http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_);
        return QString::fromStdString(ue);
    }

    // A paper nobody has sat yet (a new mock of a series) has no field: its prediction names a
    // score but no rank and no top tenth, however many bank answers stand behind the score.
    void aPaperNobodySatPredictsNoRank() {
        for (const char* test : {"exam-card-t1", "exam-neph-t1", "exam-neuro-t1", "exam-gastro-t1"}) QVERIFY(!takeTest(QLatin1String(test)).is_null());
        const Json added = http_->postJson(QStringLiteral("/__sandbox/mocks/series"), Json{{"from", "mock-grand-1"}, {"category", "cat-unsat"}, {"count", 1}}).json();
        QVERIFY2(added.value("success", false), added.dump().c_str());
        const Json predicted = get(QStringLiteral("/api/student/exam/cat-unsat-1/prediction"));
        QVERIFY2(!predicted.value("insufficient_data", true) && predicted.contains("predicted_score"), predicted.dump().c_str());
        QVERIFY2(!predicted.contains("predicted_rank"), predicted.dump().c_str());
        const Json cohort = predicted["cohort"];
        QCOMPARE(cohort.value("total_attempters", -1), 0);
        QCOMPARE(cohort.value("max_score", 0), 160);
        for (const char* key : {"top10_threshold", "top_score", "avg_score"}) QVERIFY2(!cohort.contains(key), key);
        // The seeded paper it was copied from keeps its field's figures.
        const Json seeded = get(QStringLiteral("/api/student/exam/mock-grand-1/prediction"));
        QVERIFY2(seeded["predicted_rank"].value("low", 0) > 0 && seeded["cohort"].value("top10_threshold", 0.0) > 0, seeded.dump().c_str());
    }

    // A count of a report, wherever the report keeps it.
    static int countIn(const Json& report, const char* key) {
        if (report.contains(key) && report[key].is_number()) return report[key].get<int>();
        for (const auto& [name, value] : report.items())
            if (value.is_object())
                if (const int n = countIn(value, key); n >= 0) return n;
        return -1;
    }

    // Sits a bank test, answering every question "A", and submits it: its report.
    Json takeTest(const QString& examId) {
        const Json created = http_->postJson(QStringLiteral("/api/v2/UserExam/create"),
                                             Json{{"exam_id", examId.toStdString()}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                  {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T09:15:00.000Z"},
                                                  {"isPractice", false}},
                                             auth_)
                                 .json();
        const std::string ue = created.value("_id", std::string());
        if (ue.empty()) return Json();
        for (const Json& q : get(QStringLiteral("/api/Exam/getAllQuestion/") + examId))
            http_->postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                            Json{{"userExam_id", ue}, {"question_id", q["_id"]}, {"selected_option", "A"}, {"attempted", true}, {"time", "00:01:00"}},
                            auth_);
        const auto reply = http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_);
        return reply.status == 200 ? reply.json() : Json();
    }

    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QList<std::pair<QByteArray, QByteArray>> auth_;
};

REGISTER_TEST(ExamInsightsTest);
#include "exam_insights_test.moc"
