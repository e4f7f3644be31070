#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// Every report reads one scoring and cohort model: the report's marks, rank and candidates and
// the analysis's percentile and peer count tell the same story for the same attempt, with the
// paper's marking (a wrong answer costs its negative mark) against the 24 seeded students.
class CohortStandingTest : public QObject {
    Q_OBJECT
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
        QTest::addColumn<int>("secondsEach");
        QTest::addColumn<double>("marks");
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("percentile");
        // Seeded marks (time): 36 (263, 442), 35 (338, 520), 32, 28 (349, 440, 533, 554, 580), 26 …
        QTest::newRow("tied marks rank by time") << 7 << 0 << 40 << 28.0 << 7 << 75;
        QTest::newRow("a wrong answer costs a mark") << 9 << 1 << 30 << 35.0 << 3 << 92;
        QTest::newRow("best of all") << 10 << 0 << 20 << 40.0 << 1 << 100;
        QTest::newRow("nothing right") << 0 << 4 << 10 << -4.0 << 25 << 0;
    }
    void reportsAgree() {
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(int, secondsEach);
        QFETCH(double, marks);
        QFETCH(int, rank);
        QFETCH(int, percentile);
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", token_}};
        const HttpResult created = http().postJson(QStringLiteral("/api/v2/UserExam/create"),
            Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                 {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", false}}, auth);
        QCOMPARE(created.status, 201);
        const std::string ue = created.json()["_id"].get<std::string>();
        const Json paper = http().get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), auth).json();
        QCOMPARE(paper.size(), size_t(10));
        Json batch = Json::array();
        const QString per = QStringLiteral("00:00:%1").arg(secondsEach, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < 10; ++i) {
            const std::string key = paper[i]["correct_option"].get<std::string>();
            const std::string chosen = i < correct ? key : i < correct + wrong ? (key == "A" ? "B" : "A") : "";
            batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", chosen},
                             {"attempted", !chosen.empty()}, {"attempted_marked_for_review", false}, {"skipped", chosen.empty()},
                             {"guess", ""}, {"previousSelected", nullptr}, {"isSaved", false}, {"marked_for_review", false},
                             {"time", "00:10:00"}, {"timePerQuestion", per.toStdString()}});
        }
        QCOMPARE(http().postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth).status, 201);

        const Json report = http().get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth).json();
        QCOMPARE(report["mymark"].get<double>(), marks);
        QCOMPARE(report["userRank"].get<int>(), rank);
        QCOMPARE(report["candidate"].get<int>(), 25);
        const Json peers = http().get(QStringLiteral("/api/getMcqAnalysis/") + QString::fromStdString(ue), auth).json()["peer_comparison"];
        QCOMPARE(peers["peer_count"].get<int>(), 24);
        QCOMPARE(peers["percentile"].get<int>(), percentile);
    }

private:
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
