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

    void unknownPickIsNotFound() {
        QCOMPARE(get(QStringLiteral("/api/getCustomQuestionList/curated-nope?type=All%20Questions")).status, 404);
        QCOMPARE(get(QStringLiteral("/api/custom-module/curated-nope/insight")).status, 404);
        QCOMPARE(http_->get(QStringLiteral("/api/CustomTest/getAllQuestion/curated-cat-neph")).status, 401);
    }

private:
    HttpResult get(const QString& path) { return http_->get(path, auth_); }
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
