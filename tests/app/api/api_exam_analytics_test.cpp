/*
 * Checks ExamAnalyticsApi against the fake transport: how a reply envelope is opened, how ids and
 * optional fields are placed in path, query and body, and how loosely typed values are read into
 * models. The decoding table runs one call over many answers, and the other two tests walk through
 * several calls in order, reading the latest request or result after each. Sending does not depend
 * on being signed in: after signing out, requests still go out, without the Authorization header.
 */
#include <QTest>

#include "app/api_service/exam_analytics_api.h"
#include "tests/app/api/api_world.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

class ApiExamAnalyticsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    // The envelope: "data" objects are unwrapped, failures carry the status and message.
    void decoding_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("data envelope") << Answer::json(200, R"({"success":true,"data":{"messages":[{"role":"tutor","text":"hi"}]}})") << "1:tutor";
        // Neither message has a role, and the first one is read as "user".
        QTest::newRow("bare thread") << Answer::json(200, R"({"messages":[{"text":"q"},{"text":"a"}]})") << "2:user";
        // Here "data" is a list, so it is not taken for the envelope and "messages" is read from
        // the top level: no entries, hence "0:".
        QTest::newRow("data list not unwrapped") << Answer::json(200, R"({"data":[1],"messages":[]})") << "0:";
        QTest::newRow("500 message") << Answer::json(500, R"({"message":"busy"})") << "!500: busy";
        QTest::newRow("500 empty") << Answer::json(500, "{}") << "!500: request failed";
        QTest::newRow("502 html") << Answer::json(502, "<html>bad gateway</html>") << "!invalid_json: 502";
    }
    void decoding() {
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        world_->net().setFallback(answer);
        // Joins the message count and the first role, as in "1:tutor". The isEmpty() check is
        // needed because first() must not be called on an empty list.
        QCOMPARE(api_testing::outcome([](QString* f) {
                     const auto t = attempt(ExamAnalyticsApi().openDoubtChat("q1", std::nullopt), f);
                     if (!t) return QString();
                     return QString::number(t->messages.size()) + ":" + (t->messages.isEmpty() ? QString() : t->messages.first().role);
                 }),
                 result);
        QCOMPARE(world_->net().requests.size(), 1);  // no retry
    }

    void requests() {
        world_->net().setFallback(Answer::json(200, "{}"));
        ExamAnalyticsApi api(&world_->net());
        attempt(api.reportQuestion(std::nullopt, "q1", "ambiguous", std::nullopt));
        // Compares the whole object, so absent details and exam id have to be left out; sending
        // them as null would fail.
        QVERIFY(world_->lastBody() == (Json{{"question_id", "q1"}, {"reason", "ambiguous"}}));
        attempt(api.reportQuestion(QStringLiteral("Key says B"), "q1", "wrong_correct_answer", QStringLiteral("ue1")));
        QCOMPARE(api_testing::keysOf(world_->lastBody()), (QStringList{"question_id", "reason", "details", "user_exam_id"}));
        attempt(api.openDoubtChat("q1", QStringLiteral("ue1")));
        QCOMPARE(world_->last().url.query(), QStringLiteral("user_exam_id=ue1"));
        // Ids from links and the server stay one path segment and one query value.
        attempt(api.openDoubtChat("q/1", QStringLiteral("ue1&user_exam_id=x")));
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path("/doubt-chat/q%2F1"));
        // Unescaped, the & and = inside the value would start a second user_exam_id parameter.
        QCOMPARE(world_->last().url.query(QUrl::FullyEncoded), QStringLiteral("user_exam_id=ue1%26user_exam_id%3Dx"));
        // A raw # would begin the URL fragment and cut "/message" off the path.
        attempt(api.sendDoubtMessage("q#1", "Why not B?", std::nullopt));
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path("/doubt-chat/q%231/message"));
        QVERIFY(world_->lastBody() == (Json{{"text", "Why not B?"}}));
        // The question comes first in the arguments, but the path puts the exam attempt first.
        attempt(api.whyWrong("q 1", "ue1"));
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path("/exam-attempt/ue1/why-wrong/q%201"));
        QCOMPARE(world_->last().body, QByteArray("{}"));
        attempt(api.similarQuestions("q1"));
        QCOMPARE(world_->last().url.path(), ApiWorld::path("/question/q1/ai/similar"));
        QCOMPARE(world_->last().headers.value("Authorization"), QByteArray("tok-1"));
        world_->signOut();
        // The same api object drops the header after signing out, so the token must be looked up
        // per request and not kept from construction.
        attempt(api.similarQuestions("q1"));
        QVERIFY(!world_->last().headers.contains("Authorization"));
    }

    void models() {
        // Option "A" is the number 1 and must come out as the text "1", as must the numeric
        // correct_option further down.
        world_->net().setFallback(Answer::json(200, R"({"questions":[{"stem":"s","options":{"A":1,"B":"x"},"correct":"B"}],"cached":true})"));
        const auto similar = attempt(ExamAnalyticsApi().similarQuestions("q1"));
        QVERIFY(similar && similar->questions.size() == 1);
        QCOMPARE(similar->questions[0].options.value("A"), QStringLiteral("1"));
        // No such leniency for flags: "yes" is not converted to a bool, and the whole call fails.
        world_->net().setFallback(Answer::json(200, R"({"questions":[],"cached":"yes"})"));
        QString failure;
        QVERIFY(!attempt(ExamAnalyticsApi().similarQuestions("q1"), &failure));
        world_->net().setFallback(Answer::json(200, R"({"data":{"text":"You mixed up…","cached":true,"correct_option":3}})"));
        const auto why = attempt(ExamAnalyticsApi().whyWrong("q1", "ue1"));
        QVERIFY(why && why->cached);
        QCOMPARE(why->correctOption.value_or(QString()), QStringLiteral("3"));
    }
};

REGISTER_TEST(ApiExamAnalyticsTest);
#include "api_exam_analytics_test.moc"
