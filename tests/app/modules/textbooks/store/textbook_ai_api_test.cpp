/*
 * Checks the chapter AI tools against a fake transport: the scripted reply goes in, and the test
 * reads both what the caller gets back and what was sent. Each data row builds its own AiWorld, so
 * the first recorded request and the request counts belong to that row alone. In the tables "-" or
 * 0 stands for a missing value, because the columns hold plain types and not optionals.
 */
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/textbooks/store/textbook_ai_tools_loader.h"
#include "app/modules/textbooks/store/textbook_api.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using AiAnswerScript = FakeTransport::Answer;

namespace {

// Only the path is kept, because replies are scripted by method and path, without the host.
QString aiPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

struct AiWorld {
    // The members are built before this body runs, so the token is written with the temporary
    // storage already in place.
    AiWorld() {
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-ai"));
    }
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
};

// Parsing the body lets a test compare the dumped JSON without depending on the whitespace that
// was sent.
Json aiBody(const HttpRequest& request) { return json_kit::parse(request.body); }

}  // namespace

// The chapter AI tools: how their replies are read, what the loader keeps, what Ask and Teach Me
// Page send and show.
class TextbookAiApiTest : public QObject {
    Q_OBJECT
private slots:
    void toolsReply_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("summary");  // "-": no material
        QTest::newRow("wrapped in data") << 200 << QByteArray(R"({"success": true, "data": {"ai_summary": "S1"}})") << "S1";
        QTest::newRow("bare object") << 200 << QByteArray(R"({"ai_summary": "S1"})") << "S1";
        // The body is the same as in the row above; the status alone makes the loader drop it.
        QTest::newRow("server error") << 500 << QByteArray(R"({"ai_summary": "S1"})") << "-";
        // A list is refused even though its one item would be accepted on its own.
        QTest::newRow("a list") << 200 << QByteArray(R"([{"ai_summary": "S1"}])") << "-";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "-";
    }
    // Only material that came back is kept, so a failed load is asked again next time.
    void toolsReply() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, summary);
        AiWorld w;
        w.fake.on("GET", aiPath(QStringLiteral("/textbook/chapter/c1")), AiAnswerScript::json(status, body));
        TextbookAiToolsLoader loader;
        const std::optional<Json> first = awaitTask(loader.load(QStringLiteral("c1")));
        QCOMPARE(first ? QString::fromStdString(first->value("ai_summary", "")) : QStringLiteral("-"), summary);
        // The token goes out as it is stored, with no scheme word before it.
        QCOMPARE(w.fake.requests.first().headers.value("Authorization"), QByteArray("tok-ai"));
        awaitTask(loader.load(QStringLiteral("c1")));
        // The second load of the same chapter is answered from what was kept, so the count stays
        // 1; after a failed load nothing was kept and the count rises to 2.
        QCOMPARE(w.fake.count("GET", aiPath(QStringLiteral("/textbook/chapter/c1"))), first ? 1 : 2);
        // An empty chapter id gives no material and sends no request, so the total below does not
        // move.
        QVERIFY(!awaitTask(loader.load(QString())));
        QCOMPARE(w.fake.requests.size(), first ? 1 : 2);
    }

    void askReply_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("answer");  // "-": none
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("reason");  // "-": none
        QTest::newRow("answered") << 200 << QByteArray(R"({"data": {"ok": true, "answer": "Six hours", "cached": true}})") << "Six hours" << true << "-";
        // A numeric answer is turned into text, 6 to "6", while "cached" counts only as a real
        // boolean, so "yes" reads as false.
        QTest::newRow("answered, cached not true") << 200 << QByteArray(R"({"ok": true, "answer": 6, "cached": "yes"})") << "6" << false << "-";
        QTest::newRow("not ok, no reason") << 200 << QByteArray(R"({"ok": false})") << "-" << false << "unknown error";
        // The text "true" does not count as success, so the reply's own reason is shown.
        QTest::newRow("ok not a boolean") << 200 << QByteArray(R"({"ok": "true", "reason": "rate limited"})") << "-" << false << "rate limited";
        // Without a usable reply the reason is worded on the client side, here with the status in
        // it.
        QTest::newRow("server error") << 500 << QByteArray("{}") << "-" << false << "request failed (500)";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << "-" << false << "the reply is not a JSON object";
    }
    void askReply() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, answer);
        QFETCH(bool, cached);
        QFETCH(QString, reason);
        AiWorld w;
        w.fake.on("POST", aiPath(QStringLiteral("/textbook/chapter/c1/ask")), AiAnswerScript::json(status, body));
        const TextbookApi::AiAnswer got = awaitTask(TextbookApi().ask(QStringLiteral("c1"), QStringLiteral("What is a STEMI?")));
        QCOMPARE(got.text.value_or(QStringLiteral("-")), answer);
        QCOMPARE(got.cached, cached);
        QCOMPARE(got.reason.value_or(QStringLiteral("-")), reason);
        QCOMPARE(QString::fromStdString(aiBody(w.fake.requests.first()).dump()), QStringLiteral(R"({"question":"What is a STEMI?"})"));
    }

    // "book_page" goes only with a page, "force" only when regenerating.
    void explainBody_data() {
        QTest::addColumn<int>("page");  // 0: none
        QTest::addColumn<bool>("force");
        QTest::addColumn<QByteArray>("sent");
        // The bytes are compared exactly, so key order and compact spacing are part of the
        // expectation.
        QTest::newRow("page, not forced") << 212 << false << QByteArray(R"({"book_page":212})");
        QTest::newRow("page, forced") << 212 << true << QByteArray(R"({"book_page":212,"force":true})");
        // With neither field to send, the body is still an empty JSON object and not an empty
        // string.
        QTest::newRow("no page") << 0 << false << QByteArray("{}");
    }
    void explainBody() {
        QFETCH(int, page);
        QFETCH(bool, force);
        QFETCH(QByteArray, sent);
        AiWorld w;
        w.fake.on("POST", aiPath(QStringLiteral("/textbook/chapter/c1/explain-page")),
                  AiAnswerScript::json(200, R"({"ok": true, "explanation": "Page explained"})"));
        // A 0 from the table becomes an absent page, so that row tests leaving the field out and
        // not sending page 0.
        const TextbookApi::AiAnswer got = awaitTask(TextbookApi().explainPage(QStringLiteral("c1"), page ? std::optional<int>(page) : std::nullopt, force));
        QCOMPARE(got.text.value_or(QString()), QStringLiteral("Page explained"));
        QCOMPARE(w.fake.requests.first().body, sent);
    }
};

REGISTER_TEST(TextbookAiApiTest);
#include "textbook_ai_api_test.moc"
