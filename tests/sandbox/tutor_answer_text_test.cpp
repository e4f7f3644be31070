#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// The tutor quotes the seeded explanations line by line: a heading that labels its paragraph
// ("Clinical Pearl") is set off from the sentence under it, as the bold labels are, instead of
// running into it ("Clinical Pearl Record V4R in every …").
class TutorAnswerTextTest : public QObject {
    Q_OBJECT
private slots:
    void aLabelIsSetOffFromItsSentence() {
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        SandboxHttp http(sandbox.baseUrl());
        const Json signedIn = http.postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}}).json();
        const QByteArray token = QByteArray::fromStdString(signedIn.value("token", std::string()));
        QVERIFY(!token.isEmpty());
        const QList<std::pair<QByteArray, QByteArray>> auth{{"Authorization", token}};
        const Json chat = http.postJson(QStringLiteral("/api/duzeri/chat"), Json{{"context_kind", "general"}}, auth).json();
        const std::string chatId = chat.value("data", Json::object()).value("chat", Json::object()).value("_id", std::string());
        QVERIFY(!chatId.empty());
        const HttpResult answered = http.send("POST", QStringLiteral("/api/duzeri/chat/%1/message").arg(QString::fromStdString(chatId)),
                                              R"({"content":"Why is V4R used in inferior MI?"})",
                                              {{"Authorization", token}, {"Content-Type", "application/json"}}, 20'000);
        QCOMPARE(answered.status, 200);
        const QString text = QString::fromUtf8(answered.body);
        QVERIFY2(!text.contains(QStringLiteral("Clinical Pearl Record")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Clinical Pearl: Record V4R")), qPrintable(text));
    }
};

REGISTER_TEST(TutorAnswerTextTest);
#include "tutor_answer_text_test.moc"
