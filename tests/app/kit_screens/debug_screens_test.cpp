#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/admin_access.h"
#include "app/helpers/service_roots.h"
#include "app/modules/debug/debug_context.h"
#include "app/modules/debug/offline_queue_debug_screen.h"
#include "app/modules/debug/screen_catalog_screen.h"
#include "app/modules/debug/screen_catalog_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/overlays.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace kit_screens_testing;
using testing_support::awaitTask;

namespace {

QString jwt(const Json& claims) {
    const auto enc = [](const QByteArray& b) { return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals); };
    return QString::fromLatin1(enc(R"({"alg":"HS256"})") + '.' + enc(QByteArray::fromStdString(claims.dump())) + ".sig");
}

void enqueue(const QString& tag, const QString& key) {
    OfflineQueue::instance().enqueue(key, QueuedMethod::post, tag, QUrl(QStringLiteral("http://api.test/api/x")), Json{{"k", 1}});
}

void setStatus(const QString& key, const QString& status) {
    SQLite::Statement u(AppDatabase::instance().database(), "UPDATE offline_queue SET status = ? WHERE idempotency_key = ?");
    u.bind(1, status.toStdString());
    u.bind(2, key.toStdString());
    u.exec();
}

// Answers the clear-failed question with the named button ("clear" or "cancel").
void answerDialog(QWidget* host, const char* button) {
    QTimer::singleShot(50, host, [host, button] {
        if (auto* b = host->findChild<sheet_parts::CtaButton*>(QString::fromLatin1(button))) b->click();
    });
}

}  // namespace

// The offline queue inspector over a real (temporary) database, the admin gate of the QA
// catalogue (client and server) and the bug report's context block.
class DebugScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { loadFonts(); }

    void queueInspector() {
        ScreensWorld world;
        auto sender = std::make_shared<StatusSender>();
        OfflineQueue::instance().setSender(sender);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok"));
        ScreenHost host;
        auto* screen = new OfflineQueueDebugScreen;
        host.showPage(screen);
        QTRY_COMPARE(screen->contentState(), QStringLiteral("empty"));
        QCOMPARE(screen->counts().pending + screen->counts().failed + screen->counts().completed, 0);

        enqueue(QStringLiteral("answer"), QStringLiteral("k1"));
        enqueue(QStringLiteral("note"), QStringLiteral("k2"));
        enqueue(QStringLiteral("bookmark"), QStringLiteral("k3"));
        enqueue(QStringLiteral("odd"), QStringLiteral("k4"));
        setStatus(QStringLiteral("k2"), QStringLiteral("failed_permanent"));
        setStatus(QStringLiteral("k3"), QStringLiteral("failed"));
        setStatus(QStringLiteral("k4"), QStringLiteral("parked"));
        awaitTask(screen->refresh());
        QCOMPARE(screen->contentState(), QStringLiteral("list"));
        QCOMPARE(screen->rows().size(), 4);
        QCOMPARE(screen->rows().first().idempotencyKey, QStringLiteral("k4"));  // newest first
        QCOMPARE(screen->counts().pending, 1);
        QCOMPARE(screen->counts().failed, 2);
        QCOMPARE(OfflineQueueDebugScreen::statusTone(screen, QStringLiteral("parked")), AppTokens::muted(screen));

        // Cancel keeps the failed rows; Clear drops them.
        answerDialog(&host, "cancel");
        awaitTask(screen->clearFailed());
        QCOMPARE(screen->rows().size(), 4);
        answerDialog(&host, "clear");
        awaitTask(screen->clearFailed());
        QCOMPARE(screen->rows().size(), 2);
        QCOMPARE(screen->counts().failed, 0);

        // Flush replays the pending row through the queue and lists the result.
        awaitTask(screen->flush());
        QCOMPARE(sender->sent, 1);
        QCOMPARE(screen->counts().pending, 0);
        QVERIFY(!screen->loading());
    }

    void queueAges_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "59s ago";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        QTest::newRow("23 h 59 m") << qint64(23 * 3600 + 59 * 60) << "23h ago";
        QTest::newRow("24 h") << qint64(24 * 3600) << "1d ago";
    }
    void queueAges() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(OfflineQueueDebugScreen::relativeTime(now.addSecs(-seconds), now), text);
    }

    void userIdFromToken_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("id");
        QTest::newRow("key before colon") << jwt({{"key", "65f1c0a7e4b0d2a9c3f81e52:device:9"}, {"_id", "other"}}) << "65f1c0a7e4b0d2a9c3f81e52";
        QTest::newRow("_id over id") << jwt({{"id", "b"}, {"_id", "a"}}) << "a";
        QTest::newRow("userId") << jwt({{"userId", "c"}}) << "c";
        QTest::newRow("no id") << jwt({{"iat", 5}}) << "";
        QTest::newRow("not a token") << "garbage" << "";
        QTest::newRow("payload not json") << "a.!!!.c" << "";
        QTest::newRow("empty") << "" << "";
    }
    void userIdFromToken() {
        QFETCH(QString, token);
        QFETCH(QString, id);
        QCOMPARE(AdminAccess::userIdFromJwt(token).value_or(QString()), id);
    }

    // The client shows the catalogue only to a configured admin; an empty stored "user_id" is
    // not replaced by "userId" but by the id in the token.
    void adminGateOnClient() {
        ScreensWorld world;
        qputenv("PELSKORA_ADMIN_USER_IDS", "aaaaaaaaaaaaaaaaaaaaaaaa, 65f1c0a7e4b0d2a9c3f81e52");
        Preferences& p = Preferences::instance();
        QVERIFY(!awaitTask(AdminAccess::isAllowed()));
        p.setString(QStringLiteral("user_id"), QString());
        p.setString(QStringLiteral("userId"), QStringLiteral("65f1c0a7e4b0d2a9c3f81e52"));
        p.setString(QStringLiteral("token"), jwt({{"_id", "bbbbbbbbbbbbbbbbbbbbbbbb"}}));
        QCOMPARE(awaitTask(AdminAccess::currentUserId()), std::optional<QString>(QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbb")));
        QVERIFY(!awaitTask(AdminAccess::isAllowed()));
        ScreenHost host;
        auto* denied = new ScreenCatalogScreen;
        host.showPage(denied);
        QTRY_COMPARE(denied->view(), ScreenCatalogScreen::View::denied);

        p.setString(QStringLiteral("user_id"), QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaa"));
        QVERIFY(awaitTask(AdminAccess::isAllowed()));
        qunsetenv("PELSKORA_ADMIN_USER_IDS");
    }

    // The server refuses every admin write of a non-admin account, whatever the client shows.
    void adminWritesRefusedByServer() {
        ScreensWorld world;
        testing_support::SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        qputenv("PELSKORA_API_ROOT", sandbox.apiRoot().toString().toUtf8());
        ServiceRoots::reload();
        // Sign in the demo student (not an admin) through the sandbox.
        QNetworkAccessManager net;
        QNetworkRequest req(QUrl(sandbox.apiRoot().toString() + QStringLiteral("user/LoginWithOtp2")));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = net.post(req, R"({"phone":"9876500001","userOTP":"1234"})");
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        const Json body = Json::parse(reply->readAll().toStdString());
        reply->deleteLater();
        Preferences::instance().setString(QStringLiteral("token"), QString::fromStdString(body["token"].get<std::string>()));

        ScreenCatalogService service;
        EnrichedScreenEntry entry = ScreenRegistry::allEnriched().first();
        entry.displayName = QStringLiteral("Renamed by a student");
        QVERIFY(!awaitTask(service.save(entry)));  // 403: kept on the device only
        QCOMPARE(service.overrides().value(entry.routeName).displayName, QStringLiteral("Renamed by a student"));
        awaitTask(service.forceReseed());
        QCOMPARE(service.syncState(), CatalogSyncState::error);
        QCOMPARE(service.statusMessage().value_or(QString()), QStringLiteral("Auth rejected — sign in again and retry"));
        qunsetenv("PELSKORA_API_ROOT");
        ServiceRoots::reload();
    }

    void debugContextBlock() {
        DebugContext c;
        c.screen = QStringLiteral("HomeScreen");
        c.file = QStringLiteral("lib/home/home_screen");
        c.route = QStringLiteral("dashboard");
        c.trail = {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")};
        c.size = QSizeF(1280.6, 720.2);
        c.pixelRatio = 1.5;
        c.textScale = 1.25;
        c.version = QStringLiteral("3.2.0");
        c.loggedIn = true;
        c.deviceTail = DebugContext::tail(QStringLiteral("device-1234567890"), DebugContext::kDeviceTailLength);
        c.network = DebugContext::networkLabel({QStringLiteral("ConnectivityResult.ethernet"), QStringLiteral("vpn")});
        const QString text = c.formatted();
        QVERIFY(text.contains(QStringLiteral("\nRecent:    A ← B ← C\n")));
        QVERIFY(text.contains(QStringLiteral("\nVersion:   3.2.0\n")));
        QVERIFY(text.contains(QStringLiteral("\nText scale: 1.25×\n")));
        QVERIFY(text.contains(QStringLiteral("\nScreen:    1280×720 @ 1.5×\n")));
        QVERIFY(text.contains(QStringLiteral("\nNetwork:   ethernet+vpn\n")));
        QVERIFY(text.contains(QStringLiteral("\nDevice tail: …7890\n")));
        QVERIFY(!text.contains(QStringLiteral("Token")));
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
        c.trail = {QStringLiteral("only")};
        QVERIFY(!c.formatted().contains(QStringLiteral("Recent:")));
        QCOMPARE(DebugContext::networkLabel({QStringLiteral("none")}), QStringLiteral("offline"));
    }
};

REGISTER_TEST(DebugScreensTest);
#include "debug_screens_test.moc"
