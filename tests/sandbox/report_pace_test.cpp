#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// A test's analysis gives a question's average time one meaning on every card: the seconds of the
// answered questions over how many were answered. Time spent looking at a question that was then
// left blank belongs to the attempt's total, not to any average.
class ReportPaceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        http_->postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500001"}});
        const Json r = http_->postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        auth_ = {{"Authorization", QByteArray::fromStdString(r.value("token", std::string()))}};
    }

    // Four acute coronary syndrome questions answered in 8 s each (two right, two wrong) and a
    // fifth of the same topic looked at for 19 s and skipped: 51 s on the topic, 8 s a question.
    void oneAverageAcrossTheCards() {
        const Json created = http_->postJson(QStringLiteral("/api/v2/UserExam/create"),
                                             Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                  {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T09:15:00.000Z"},
                                                  {"isPractice", false}},
                                             auth_)
                                 .json();
        const std::string ue = created.value("_id", std::string());
        QVERIFY(!ue.empty());
        const struct {
            const char* question;
            const char* option;  // the key of each is B
            const char* seconds;
        } answers[] = {{"q-card-001", "B", "00:00:08"}, {"q-card-002", "C", "00:00:08"}, {"q-card-003", "B", "00:00:08"},
                       {"q-card-004", "C", "00:00:08"}, {"q-card-005", "", "00:00:19"}};
        for (const auto& a : answers) {
            const bool blank = *a.option == '\0';
            const auto reply = http_->postJson(QStringLiteral("/api/UserAnswer/v2/createV2"),
                                               Json{{"userExam_id", ue}, {"question_id", a.question}, {"selected_option", a.option},
                                                    {"attempted", !blank}, {"skipped", blank}, {"timePerQuestion", a.seconds}},
                                               auth_);
            QCOMPARE(reply.status, 201);
        }
        QCOMPARE(http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_).status, 200);

        const Json analysis = http_->get(QStringLiteral("/api/getMcqAnalysis/") + QString::fromStdString(ue), auth_).json();
        const Json& time = analysis["time_analysis"];
        QVERIFY2(time.is_object(), analysis.dump().c_str());
        QCOMPARE(time.value("avg_correct_seconds", -1), 8);
        QCOMPARE(time.value("avg_wrong_seconds", -1), 8);
        QCOMPARE(time.value("total_time_seconds", -1) >= 51, true);
        Json acs;
        for (const Json& t : analysis.value("topic_breakdown", Json::array()))
            if (t.value("topic_id", std::string()) == "top-card-acs") acs = t;
        QVERIFY2(acs.is_object(), analysis.dump().c_str());
        QCOMPARE(acs.value("skipped", -1), 1);
        QCOMPARE(acs.value("avg_time_seconds", -1), 8);
    }

    // A countdown test's report takes the time its clock used (its 15 minutes less the least time
    // left its answers carry, the hand-in's last save included), whatever its questions' own times
    // add up to: they ran on while the countdown stood still for a pause, or fell short of it.
    void aCountdownTestTakesTheTimeItsClockUsed_data() {
        QTest::addColumn<QStringList>("timesLeft");
        QTest::addColumn<QStringList>("questionTimes");
        QTest::addColumn<QString>("reported");
        QTest::newRow("questions ran past the clock") << QStringList{"00:14:45", "00:14:31", "00:14:21"}
                                                      << QStringList{"00:00:17", "00:00:16", "00:00:12"} << QStringLiteral("00:00:39");
        QTest::newRow("questions short of the clock") << QStringList{"00:14:45", "00:14:31", "00:14:21"}
                                                      << QStringList{"00:00:15", "00:00:14", "00:00:05"} << QStringLiteral("00:00:39");
    }
    void aCountdownTestTakesTheTimeItsClockUsed() {
        QFETCH(QStringList, timesLeft);
        QFETCH(QStringList, questionTimes);
        QFETCH(QString, reported);
        const Json created = http_->postJson(QStringLiteral("/api/v2/UserExam/create"),
                                             Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                  {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T09:15:00.000Z"},
                                                  {"isPractice", false}},
                                             auth_)
                                 .json();
        const std::string ue = created.value("_id", std::string());
        QVERIFY(!ue.empty());
        const char* questions[] = {"q-card-001", "q-card-002", "q-card-003"};
        // Each answer alone with its time left, as the exam saves it; then the batch with the
        // questions' own times, as the hand-in sends it.
        Json batch = Json::array();
        for (int i = 0; i < 3; ++i) {
            const Json answer{{"userExam_id", ue}, {"question_id", questions[i]}, {"selected_option", "B"}, {"attempted", true},
                              {"skipped", false}, {"time", timesLeft[i].toStdString()}};
            QCOMPARE(http_->postJson(QStringLiteral("/api/UserAnswer/v2/createV2"), answer, auth_).status, 201);
            Json withTime = answer;
            withTime["timePerQuestion"] = questionTimes[i].toStdString();
            batch.push_back(withTime);
        }
        QCOMPARE(http_->postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), batch, auth_).status, 201);
        const Json report = http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue), auth_).json();
        QCOMPARE(QString::fromStdString(report.value("Time", std::string())), reported);
    }

    // A hand-in that says its clock ran no time (a paper whose duration read as none, timed up
    // as it opened) reports no time, however long the time-up took on the wall clock; one that
    // says nothing takes the wall clock's seconds.
    void aHandInOfNoClockTimeReportsNone_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("none");
        QTest::newRow("clock ran 0 s") << QStringLiteral("?time_used_seconds=0") << true;
        QTest::newRow("hand-in says nothing") << QString() << false;
    }
    void aHandInOfNoClockTimeReportsNone() {
        QFETCH(QString, query);
        QFETCH(bool, none);
        const Json created = http_->postJson(QStringLiteral("/api/v2/UserExam/create"),
                                             Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                                  {"start_time", "2026-01-01T09:00:00.000Z"}, {"end_time", "2026-01-01T09:15:00.000Z"},
                                                  {"isPractice", false}},
                                             auth_)
                                 .json();
        const std::string ue = created.value("_id", std::string());
        QVERIFY(!ue.empty());
        QTest::qWait(1200);  // the time-up dialog on the wall clock
        const Json report = http_->get(QStringLiteral("/api/v2/getReportBySubmitV2/") + QString::fromStdString(ue) + query, auth_).json();
        const QString time = QString::fromStdString(report.value("Time", std::string()));
        QVERIFY2((time == QLatin1String("00:00:00")) == none, qPrintable(time));
    }

private:
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QList<std::pair<QByteArray, QByteArray>> auth_;
};

REGISTER_TEST(ReportPaceTest);
#include "report_pace_test.moc"
