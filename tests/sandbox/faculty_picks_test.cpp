#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// The faculty picks the custom module home lists can be sat like any module: every pick's
// questions come from both question lists a start asks, its hub's insight answers, a timed
// attempt of it is made, and it stays out of the student's own modules.
class FacultyPicksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
        auth_ = signIn("9876500001");
        QVERIFY(!auth_.isEmpty());
    }

    void everyPickCanBeSat() {
        const Json picks = get(QStringLiteral("/api/CustomTest/curated")).json().value("data", Json::array());
        QVERIFY(picks.size() >= 2);
        for (const Json& pick : picks) {
            const QString id = QString::fromStdString(pick.value("_id", std::string()));
            const size_t count = pick.value("numberOfQuestions", 0);
            QVERIFY2(count > 0, qPrintable(id));
            for (const QString& path : {QStringLiteral("/api/getCustomQuestionList/%1?type=All%20Questions"), QStringLiteral("/api/CustomTest/getAllQuestion/%1")}) {
                const HttpResult r = get(path.arg(id));
                QVERIFY2(r.status == 200, qPrintable(path.arg(id)));
                QCOMPARE(r.json().size(), count);
                QVERIFY(r.json()[0].contains("_id") && r.json()[0].contains("options"));
            }
            QVERIFY2(get(QStringLiteral("/api/custom-module/%1/insight").arg(id)).status == 200, qPrintable(id));
            const Json created = http_->postJson(QStringLiteral("/api/customUserExamCreate?type=Custom"),
                                                 Json{{"customTest_id", id.toStdString()}, {"start_time", "2026-01-01T10:00:00.000"},
                                                      {"end_time", "2026-01-01T10:25:00.000"}, {"isAll", true}, {"isAllQSolve", true}, {"isPractice", false}},
                                                 auth_).json();
            QVERIFY2(!created.value("_id", std::string()).empty(), created.dump().c_str());
        }
        // Opened and sat, yet not a module the student built.
        for (const Json& mine : get(QStringLiteral("/api/getAllMyCustomTest")).json().value("data", Json::array()))
            QVERIFY(!QString::fromStdString(mine.value("_id", std::string())).startsWith(QLatin1String("curated-")));
    }

    // Another student opens the same pick after the first: it is theirs too, with none of the
    // first student's attempts.
    void eachStudentHasTheirOwnCopy() {
        const Json picks = get(QStringLiteral("/api/CustomTest/curated")).json().value("data", Json::array());
        QVERIFY(!picks.empty());
        const QString id = QString::fromStdString(picks[0].value("_id", std::string()));
        const auto other = signIn("9876500002");
        QVERIFY(!other.isEmpty());
        const HttpResult r = http_->get(QStringLiteral("/api/CustomTest/meta/%1").arg(id), other);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json().value("data", Json::object()).value("attempts", -1), 0);
    }

    // A pick's accuracy is the signed-in student's own on it, over their judged answers in it:
    // none before they answered (others' answers to its questions do not count), then their
    // practice's right answers over its answered questions.
    void aPicksAccuracyIsTheStudentsOwn() {
        const auto fresh = registered("9876512741");
        QVERIFY(!fresh.isEmpty());
        const auto picksOf = [&] { return http_->get(QStringLiteral("/api/CustomTest/curated"), fresh).json().value("data", Json::array()); };
        // The bank's first cardiology paper practised, every answer right: some of its questions
        // are the cardiology pick's too, but answered outside the pick they are not its accuracy.
        const Json bank = http_->postJson(QStringLiteral("/api/v2/UserExam/create"),
                                          Json{{"exam_id", "exam-card-t1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                                               {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T10:15:00Z"}, {"isPractice", true}},
                                          fresh).json();
        const Json bankPaper = http_->get(QStringLiteral("/api/Exam/getAllQuestion/exam-card-t1"), fresh).json();
        Json right = Json::array();
        for (const Json& q : bankPaper)
            right.push_back({{"userExam_id", bank.value("_id", std::string())}, {"question_id", q["_id"]}, {"selected_option", q["correct_option"]},
                             {"attempted", true}, {"skipped", false}, {"marked_for_review", false}, {"time", "00:00:30"}});
        QCOMPARE(http_->postJson(QStringLiteral("/api/createUserAnswerByType?type=McqExam"), right, fresh).status, 201);
        const Json before = picksOf();
        QVERIFY(!before.empty());
        for (const Json& pick : before) QVERIFY2(!pick.contains("averageAccuracy"), pick.dump().c_str());

        const std::string id = before[0].value("_id", std::string());
        const Json paper = http_->get(QStringLiteral("/api/CustomTest/getAllQuestion/") + QString::fromStdString(id), fresh).json();
        QVERIFY(paper.size() >= 4);
        const Json created = http_->postJson(QStringLiteral("/api/customUserExamCreate?type=Custom"),
                                             Json{{"customTest_id", id}, {"start_time", "2026-01-01T10:00:00.000"},
                                                  {"end_time", "2026-01-01T10:25:00.000"}, {"isAll", true}, {"isPractice", true}},
                                             fresh).json();
        const std::string ue = created.value("_id", std::string());
        QVERIFY2(!ue.empty(), created.dump().c_str());
        // Three right, one wrong.
        Json batch = Json::array();
        for (int i = 0; i < 4; ++i) {
            const std::string key = paper[i].value("correct_option", std::string());
            QVERIFY2(!key.empty(), paper[i].dump().substr(0, 300).c_str());
            batch.push_back({{"userExam_id", ue}, {"question_id", paper[i]["_id"]}, {"selected_option", i < 3 ? key : key == "A" ? "B" : "A"},
                             {"attempted", true}, {"skipped", false}, {"marked_for_review", false}, {"time", "00:00:30"}});
        }
        QCOMPARE(http_->postJson(QStringLiteral("/api/createUserAnswerByType?type=Custom"), batch, fresh).status, 201);
        const Json after = picksOf();
        QCOMPARE(after[0].value("averageAccuracy", -1.0), 75.0);
        for (size_t i = 1; i < after.size(); ++i) QVERIFY2(!after[i].contains("averageAccuracy"), after[i].dump().c_str());
    }

    void unknownPickIsNotFound() {
        QCOMPARE(get(QStringLiteral("/api/getCustomQuestionList/curated-nope?type=All%20Questions")).status, 404);
        QCOMPARE(get(QStringLiteral("/api/custom-module/curated-nope/insight")).status, 404);
        QCOMPARE(http_->get(QStringLiteral("/api/CustomTest/getAllQuestion/curated-cat-neph")).status, 401);
    }

private:
    HttpResult get(const QString& path) { return http_->get(path, auth_); }
    // A newly registered student: a record that holds nothing yet.
    QList<std::pair<QByteArray, QByteArray>> registered(const char* phone) {
        const HttpResult r = http_->postJson(QStringLiteral("/api/user/register"),
                                             Json{{"fullname", "Dr. Pick Student"}, {"phone", phone}, {"username", phone}});
        if (r.status != 201) return {};
        return {{"Authorization", QByteArray::fromStdString(r.json()["data"].value("token", std::string()))}};
    }
    QList<std::pair<QByteArray, QByteArray>> signIn(const char* phone) {
        http_->postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", phone}});
        const Json r = http_->postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", phone}, {"userOTP", "1234"}}).json();
        const std::string token = r.value("token", std::string());
        if (token.empty()) return {};
        return {{"Authorization", QByteArray::fromStdString(token)}};
    }

    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    QList<std::pair<QByteArray, QByteArray>> auth_;
};

REGISTER_TEST(FacultyPicksTest);
#include "faculty_picks_test.moc"
