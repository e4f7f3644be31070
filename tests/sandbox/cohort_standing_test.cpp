#include <QTest>
#include <cmath>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// Every report reads one scoring and cohort model: the report's marks, rank and candidates and
// the analysis's percentile and peer count tell the same story for the same attempt, with the
// paper's marking (a wrong answer costs its negative mark), against the paper's national field:
// the seeded students and the thousands of candidates across the country, so a rank and a zone
// mean what they would.
class CohortStandingTest : public QObject {
    Q_OBJECT
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    // A submitted attempt of exam-card-t1 with `correct` right and `wrong` wrong answers of its
    // ten, `secondsEach` on each; its id.
    QString sit(int correct, int wrong, int secondsEach) {
        const HttpResult created = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}}, auth());
        if (created.status != 201) return {};
        const std::string ue = created.json()["_id"].get<std::string>();
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth()).json();
        if (paper.size() != 10) return {};
        Json batch = Json::array();
        const QString per = QStringLiteral("00:00:%1").arg(secondsEach, 2, 10, QLatin1Char('0'));
        // Each answer carries the countdown's time left as it was saved: the questions' times on.
        const auto left = [secondsEach](int i) {
            const int s = 900 - (i + 1) * secondsEach;
            return QStringLiteral("00:%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0')).toStdString();
        };
        for (int i = 0; i < 10; ++i) {
            const std::string key = paper[i]["correct_option"].get<std::string>();
            const std::string chosen = i < correct ? key : i < correct + wrong ? (key == "A" ? "B" : "A") : "";
            batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", chosen},
                             {"attempted", !chosen.empty()}, {"attempted_marked_for_review", false}, {"skipped", chosen.empty()},
                             {"guess", ""}, {"previousSelected", nullptr}, {"isSaved", false}, {"marked_for_review", false},
                             {"time", left(i)}, {"timePerQuestion", per.toStdString()}});
        }
        if (http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth()).status != 201) return {};
        return QString::fromStdString(ue);
    }
    Json report(const QString& ue) { return http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + ue, auth()).json(); }
    // The attempt book's own figures of one attempt.
    Json bookFigures(const QString& ue) {
        const Json all = http().get(QStringLiteral("/__sandbox/figures?phone=9876500001")).json();
        for (const Json& a : all["data"]["attempts"])
            if (a.value("id", std::string()) == ue.toStdString()) return a;
        return Json::object();
    }

private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500001"}});
        token_ = QByteArray::fromStdString(http()
                                               .postJson(QStringLiteral("/api/user/LoginWithOtp2"),
                                                         Json{{"phone", "9876500001"}, {"userOTP", "1234"}})
                                               .json()
                                               .value("token", std::string()));
        QVERIFY(!token_.isEmpty());
    }

    void reportsAgree_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<double>("marks");
        QTest::addColumn<bool>("first");
        QTest::newRow("full marks lead the field") << 10 << 0 << 40.0 << true;
        QTest::newRow("a wrong answer costs a mark") << 9 << 1 << 35.0 << false;
        QTest::newRow("half right") << 5 << 3 << 17.0 << false;
        QTest::newRow("nothing right") << 0 << 4 << -4.0 << false;
    }
    void reportsAgree() {
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(double, marks);
        QFETCH(bool, first);
        const QString ue = sit(correct, wrong, 20);
        QVERIFY(!ue.isEmpty());
        const Json shown = report(ue);
        const Json book = bookFigures(ue);
        QVERIFY(!book.empty());
        QCOMPARE(shown["mymark"].get<double>(), marks);
        QCOMPARE(shown["userRank"].get<int>(), book.value("rank", -1));
        const int candidates = shown["candidate"].get<int>();
        QCOMPARE(candidates, book.value("candidates", -1));
        QVERIFY2(candidates > 1000, "a national field");
        QCOMPARE(shown["userRank"].get<int>() == 1, first);
        const Json peers = http().get(QStringLiteral("/api/getMcqAnalysis/") + ue, auth()).json()["peer_comparison"];
        QCOMPARE(peers["peer_count"].get<int>(), candidates - 1);
        // The share of the others behind this attempt (a tie in marks and time is neither).
        const double behind = 100.0 * (candidates - shown["userRank"].get<int>()) / (candidates - 1);
        QVERIFY2(std::abs(peers["percentile"].get<int>() - behind) <= 1.0, qPrintable(QString::number(behind)));
    }

    // The analysis compares with peers only when somebody else sat the paper: a seeded paper's
    // attempt has its comparison, a custom test of the student's own questions none.
    void aPaperNobodyElseSatHasNoPeerComparison() {
        const QString seeded = sit(6, 2, 30);
        QVERIFY(!seeded.isEmpty());
        QVERIFY(report(seeded).contains("userRank"));  // handed in
        QVERIFY(http().get(QStringLiteral("/api/getMcqAnalysis/") + seeded, auth()).json().contains("peer_comparison"));

        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth()).json();
        Json ids = Json::array();
        for (int i = 0; i < 3; ++i) ids.push_back(paper[i]["_id"]);
        const Json made = http().postJson(QStringLiteral("/api/custom-module/quick-create-from-ids"), Json{{"question_ids", ids}}, auth()).json();
        const std::string test = made["custom_test"].value("_id", std::string());
        QVERIFY2(!test.empty(), made.dump().c_str());
        const HttpResult started = http().postJson(QStringLiteral("/api/customUserExamCreate?type=Custom"),
            Json{{"customTest_id", test}, {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false},
                 {"isAllQSolve", false}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""}}, auth());
        QCOMPARE(started.status, 201);
        const QString ue = QString::fromStdString(started.json().value("_id", std::string()));
        Json batch = Json::array();
        for (int i = 0; i < 3; ++i)
            batch.push_back({{"userExam_id", ue.toStdString()}, {"question_id", paper[i]["_id"]},
                             {"selected_option", paper[i]["correct_option"]}, {"attempted", true}, {"skipped", false},
                             {"guess", ""}, {"time", "00:01:00"}});
        QCOMPARE(http().postJson(QStringLiteral("/api/customUserAnswerCreate?type=Custom"), batch, auth()).status, 201);
        QCOMPARE(http().get(QStringLiteral("/api/getCustomReportBySubmit/") + ue, auth()).status, 200);
        const HttpResult analysis = http().get(QStringLiteral("/api/getMcqAnalysis/") + ue, auth());
        QCOMPARE(analysis.status, 200);
        QVERIFY2(!analysis.json().contains("peer_comparison"), analysis.json().dump().substr(0, 400).c_str());
    }

    // As many marks in less time rank ahead.
    void tiedMarksRankByTime() {
        const int fast = report(sit(7, 0, 20))["userRank"].get<int>();
        const int slow = report(sit(7, 0, 55))["userRank"].get<int>();
        QVERIFY2(fast < slow, qPrintable(QStringLiteral("%1 / %2").arg(fast).arg(slow)));
    }

    // An ordinary score ranks in the hundreds, not among the toppers; the merit list shows the
    // field's first hundred and the student's own place at its true rank.
    void anOrdinaryScoreRanksInTheField() {
        http().postJson(QStringLiteral("/__sandbox/reset"), Json::object());
        initTestCase();
        const QString ue = sit(5, 3, 40);
        const int rank = report(ue)["userRank"].get<int>();
        QVERIFY2(rank > 100, qPrintable(QString::number(rank)));
        const Json merit = http().get(QStringLiteral("/api/v2/getMeritList2/exam-card-t1"), auth()).json();
        QCOMPARE(int(merit.size()), 101);
        QCOMPARE(merit[99].value("rank", 0), 100);
        QCOMPARE(merit[100].value("isMyRank", false), true);
        QCOMPARE(merit[100].value("rank", 0), rank);
        QVERIFY(merit[0].value("score", 0) >= merit[99].value("score", 0));
        QVERIFY(merit[0].value("fullname", std::string()) != "Student");
    }

private:
    Headers auth() const { return {{"Authorization", token_}}; }
    SandboxHttp& http() {
        if (!http_) http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        return *http_;
    }
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QByteArray token_;
};
REGISTER_TEST(CohortStandingTest);

#include "cohort_standing_test.moc"
