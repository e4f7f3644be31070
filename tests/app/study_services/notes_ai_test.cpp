/*
 * Runs NotesAiService::explain against a scripted network held by a StudyWorld and checks both the
 * request sent and the response handed back. Each test scripts the POST reply first, then makes
 * the service and waits for its task, because the reply must be in place when the request goes
 * out. Data rows pass the reply and the expected outcome to the test of the same name. Failures
 * come back as an ordinary response with success false and an error text, not as an exception.
 */
#include <QTest>

#include "app/services/enrichment/notes_ai_service.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

// The explain sheet's question: the body it sends, and how every reply (failures included)
// becomes one response with a text to show.
class NotesAiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;

private slots:
    // QtTest calls init and cleanup around each data row, so one row's scripted replies and
    // recorded requests don't reach the next.
    void init() { world_ = std::make_unique<StudyWorld>(); }
    void cleanup() { world_.reset(); }

    void replies_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("response");
        QTest::addColumn<std::optional<QString>>("error");
        const auto none = std::optional<QString>();
        const auto err = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
        QTest::newRow("answer") << StudyWorld::ok({{"success", true}, {"mode", "ask"}, {"response", "Because."}, {"input_tokens", 12}})
                                << true << "Because." << none;
        QTest::newRow("refusal as read") << StudyWorld::ok({{"success", false}, {"error", "Too long"}}) << false << "" << err("Too long");
        // Status 200 with a body that isn't JSON gives a fixed text. The next two rows show the
        // order for a refusal: the body's own error wins, and with an empty body the status number
        // stands in.
        QTest::newRow("html page") << Answer::json(200, "<html>oops</html>") << false << "" << err("Empty response");
        QTest::newRow("500 with error") << Answer::json(500, R"({"error":"Model down"})") << false << "" << err("Model down");
        QTest::newRow("500 empty") << Answer::json(500, "") << false << "" << err("HTTP 500");
        // The reply itself says success, so the failure can come only from its delay, which
        // outlasts the service's wait.
        QTest::newRow("late answer") << StudyWorld::ok({{"success", true}}).after(61'000) << false << ""
                                     << err("Request timed out");
    }
    void replies() {
        QFETCH(Answer, reply);
        QFETCH(bool, success);
        QFETCH(QString, response);
        QFETCH(std::optional<QString>, error);
        world_->net().on("POST", StudyWorld::path("/ai/notes/explain"), reply);
        NotesAiService service;
        const NotesAiResponse r = awaitTask(service.explain(AiExplainMode::clinical, QString(), "page"));
        QCOMPARE(r.success, success);
        QCOMPARE(r.response, response);
        QCOMPARE(r.error, error);
    }

    // A reply whose member has the wrong type fails with the reader's own message.
    void wronglyTypedAnswer_data() {
        QTest::addColumn<Answer>("reply");
        QTest::newRow("answer a number") << StudyWorld::ok({{"success", true}, {"response", 3}});
        QTest::newRow("tokens a text") << StudyWorld::ok({{"success", true}, {"output_tokens", "9"}});
        QTest::newRow("refusal's error a number") << Answer::json(400, R"({"error":5})");
    }
    void wronglyTypedAnswer() {
        QFETCH(Answer, reply);
        world_->net().on("POST", StudyWorld::path("/ai/notes/explain"), reply);
        storage_services_testing::LogCapture log(QStringLiteral("NotesAiService POST "));
        NotesAiService service;
        const NotesAiResponse r = awaitTask(service.explain(AiExplainMode::simplify));
        QCOMPARE(log.lines().size(), 1);
        // The logged reason must be the same text the caller gets in error.
        QVERIFY(log.lines().first().contains(QStringLiteral("/ai/notes/explain failed: ") + r.error.value_or(QString())));
        QVERIFY(!r.success);
        QVERIFY(r.error && !r.error->isEmpty());
        // Rules out the two fallback texts, which leaves the reader's message. In the 400 row the
        // error key is present but holds a number, so falling back to the status would hide the
        // bad type.
        QVERIFY(!r.error->startsWith(QLatin1String("HTTP")) && *r.error != QLatin1String("Empty response"));
    }

    void bodyKeys_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("texts");  // question, page, chapter, content id
        QTest::addColumn<QString>("body");
        // Empty texts leave their keys out of the body, even the question in ask mode.
        QTest::newRow("ask without a question") << int(AiExplainMode::ask) << QStringList{"", "", "ch", ""}
                                                << R"({"mode":"ask","chapterContext":"ch"})";
        // The texts go in as question, page, chapter, content id but come out in a different key
        // order, and the spaces around q must survive.
        QTest::newRow("all, untrimmed") << int(AiExplainMode::mnemonic) << QStringList{" q ", "p", "c", "65f0"}
                                        << R"({"mode":"mnemonic","pageContext":"p","chapterContext":"c","question":" q ","contentId":"65f0"})";
        QTest::newRow("compare") << int(AiExplainMode::compare) << QStringList{"", "", "", ""} << R"({"mode":"compare"})";
    }
    void bodyKeys() {
        QFETCH(int, mode);
        QFETCH(QStringList, texts);
        QFETCH(QString, body);
        world_->net().on("POST", StudyWorld::path("/ai/notes/explain"), StudyWorld::ok({{"success", true}}));
        NotesAiService service;
        awaitTask(service.explain(AiExplainMode(mode), texts[0], texts[1], texts[2], texts[3]));
        // Compares the raw text, so the order of the keys counts as well as their values.
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), body);
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-1"));
    }

    void signedOutSendsNothing() {
        world_->signOut();
        NotesAiService service;
        const NotesAiResponse r = awaitTask(service.explain(AiExplainMode::ask, "why?"));
        QCOMPARE(r.error, std::optional<QString>(QStringLiteral("Not authenticated")));
        QVERIFY(!r.success);
        // The missing sign-in has to be noticed before a request is made, not learned from a
        // refusal.
        QCOMPARE(world_->net().requests.size(), 0);
    }
};

REGISTER_TEST(NotesAiTest);
#include "notes_ai_test.moc"
