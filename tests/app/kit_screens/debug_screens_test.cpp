#include <QNetworkAccessManager>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/helpers/admin_access.h"
#include "app/helpers/service_roots.h"
#include "app/modules/debug/view/catalog_editor_sheet.h"
#include "app/modules/debug/store/debug_context.h"
#include "app/modules/debug/view/offline_queue_debug_screen.h"
#include "app/modules/debug/view/screen_catalog_screen.h"
#include "app/modules/debug/store/screen_catalog_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/debug_overlay.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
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

// One request to the sandbox; the status and the JSON body (null when not JSON).
std::pair<int, Json> call(const QByteArray& verb, const QString& url, const QString& token, const Json& body = Json()) {
    QNetworkAccessManager net;
    QNetworkRequest req{QUrl(url)};
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!token.isEmpty()) req.setRawHeader("Authorization", token.toUtf8());
    QNetworkReply* reply = net.sendCustomRequest(req, verb, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()));
    for (int waited = 0; waited < 10000 && !reply->isFinished(); waited += 20) QTest::qWait(20);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const Json json = Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    return {status, json.is_discarded() ? Json() : json};
}

// Signs the demo student in; the session token.
QString signInDemo(const QString& apiRoot) {
    const auto [status, body] = call("POST", apiRoot + "user/LoginWithOtp2", QString(), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
    return body.is_object() && body.contains("token") ? QString::fromStdString(body["token"].get<std::string>()) : QString();
}

// The texts the screen shows now (cards rebuilt by a refresh replace the old ones).
QStringList shownTexts(QWidget* screen) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (const KitText* t : screen->findChildren<KitText*>()) out << t->text();
    return out;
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
        // Nothing is polled: the new rows show after a pull (F5 on the list) refreshes.
        QCOMPARE(screen->contentState(), QStringLiteral("empty"));
        auto* pull = screen->findChild<AppRefresh*>();
        QVERIFY(pull);
        QTest::keyClick(pull, Qt::Key_F5);
        QTRY_COMPARE(screen->contentState(), QStringLiteral("list"));
        QCOMPARE(screen->rows().size(), 4);
        // What waits (what the banner counts) first, then the others newest first.
        QCOMPARE(screen->rows().first().idempotencyKey, QStringLiteral("k1"));
        QCOMPARE(screen->rows().at(1).idempotencyKey, QStringLiteral("k4"));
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

    // Replays that the server answers with 500 stay pending with their tries and last-try
    // age on the card; a 4xx fails them for good, after which "Clear failed" removes them.
    void queueRetriesThenClear() {
        ScreensWorld world;
        auto sender = std::make_shared<StatusSender>();
        OfflineQueue::instance().setSender(sender);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok"));
        enqueue(QStringLiteral("mcq_answer_submit"), QStringLiteral("idem-1"));
        ScreenHost host;
        auto* screen = new OfflineQueueDebugScreen;
        host.showPage(screen);
        QTRY_COMPARE(screen->contentState(), QStringLiteral("list"));
        QVERIFY(shownTexts(screen).contains(QStringLiteral("idem: idem-1")));
        QVERIFY(shownTexts(screen).contains(QStringLiteral("mcq_answer_submit")));

        sender->status = 500;
        awaitTask(screen->flush());
        QCOMPARE(BottomToast::visibleToasts(&host).last()->message(), QStringLiteral("Flushed 0 row(s)"));
        QCOMPARE(screen->rows().first().retryCount, 1);
        QCOMPARE(screen->counts().pending, 1);
        const QStringList texts = shownTexts(screen);
        QVERIFY(texts.contains(QStringLiteral("1 retries")));
        QVERIFY(texts.contains(QStringLiteral("queued 0s ago · last try 0s ago")));

        sender->status = 422;
        awaitTask(screen->flush());
        QCOMPARE(screen->rows().first().status, QStringLiteral("failed_permanent"));
        QCOMPARE(screen->counts().failed, 1);
        answerDialog(&host, "clear");
        awaitTask(screen->clearFailed());
        QCOMPARE(screen->contentState(), QStringLiteral("empty"));
        QCOMPARE(sender->sent, 2);

        // One row replayed reads the same way: the count, then "row(s)".
        enqueue(QStringLiteral("mcq_answer_submit"), QStringLiteral("idem-2"));
        sender->status = 200;
        awaitTask(screen->flush());
        QCOMPARE(BottomToast::visibleToasts(&host).last()->message(), QStringLiteral("Flushed 1 row(s)"));
    }

    // The developer screens in light and dark, saved under build/screenshots/: the debug panel
    // whose buttons send the bug report, the queue inspector with rows in each state, the
    // catalogue with a category picked, and its editor sheet.
    void shots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void shots() {
        QFETCH(bool, dark);
        const QString shade = dark ? QStringLiteral("dark") : QStringLiteral("light");
        ScreensWorld world;
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok"));
        {
            awaitTask(DebugOverlayController::instance().setEnabled(true));
            DebugOverlayController::instance().setRoute(QStringLiteral("dashboard"));
            ScreenHost host(dark);
            auto* overlay = new DebugOverlay(new QWidget);
            host.showPage(overlay);
            overlay->setPanelOpen(true);
            settle();
            QVERIFY(saveShot(&host, QStringLiteral("debug_panel_") + shade));
            awaitTask(DebugOverlayController::instance().setEnabled(false));
        }
        {
            auto sender = std::make_shared<StatusSender>();
            sender->status = 500;
            OfflineQueue::instance().setSender(sender);
            enqueue(QStringLiteral("mcq_answer_submit"), QStringLiteral("idem-answer-01"));
            awaitTask(OfflineQueue::instance().flush());
            enqueue(QStringLiteral("note_save"), QStringLiteral("idem-note-02"));
            enqueue(QStringLiteral("bookmark_toggle"), QStringLiteral("idem-bookmark-03"));
            setStatus(QStringLiteral("idem-bookmark-03"), QStringLiteral("failed_permanent"));
            ScreenHost host(dark);
            auto* queue = new OfflineQueueDebugScreen;
            host.showPage(queue);
            QTRY_COMPARE(queue->contentState(), QStringLiteral("list"));
            settle();
            QVERIFY(saveShot(&host, QStringLiteral("debug_offline_queue_") + shade));
        }
        {
            qputenv("PELSKORA_ADMIN_USER_IDS", "u1");
            ScreenCatalogService service;
            ScreenHost host(dark);
            auto* catalog = new ScreenCatalogScreen(&service);
            host.showPage(catalog);
            QTRY_COMPARE(catalog->view(), ScreenCatalogScreen::View::allowed);
            QTRY_VERIFY(!catalog->entries().isEmpty());
            catalog->selectCategory(catalog->categories().value(0));
            settle();
            QVERIFY(saveShot(&host, QStringLiteral("debug_screen_catalog_") + shade));
            auto editor = catalog->openEditor(catalog->filtered().first());
            settle(600);
            QVERIFY(saveShot(&host, QStringLiteral("debug_catalog_editor_") + shade));
            if (auto* sheet = host.findChild<CatalogEditorSheet*>()) sheet->cancel();
            awaitTask(std::move(editor));
            qunsetenv("PELSKORA_ADMIN_USER_IDS");
        }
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
        const QDateTime now = Clock::now();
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

    // Search reaches file paths, screen classes and deep links; a picked category narrows the
    // list but not the strip; the editor keeps an emptied name and clears an emptied
    // description; a route value is copied with its toast.
    void catalogSearchFilterAndEdit_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("route");
        QTest::newRow("file path") << "modules/debug/offline_queue" << "offlineQueueDebug";
        QTest::newRow("screen class, any case") << "  offlinequeuedebugSCREEN " << "offlineQueueDebug";
        QTest::newRow("deep link") << "debug/scr" << "screenCatalog";
    }
    void catalogSearchFilterAndEdit() {
        QFETCH(QString, query);
        QFETCH(QString, route);
        ScreensWorld world;
        qputenv("PELSKORA_ADMIN_USER_IDS", "u1");
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        ScreenCatalogService service;
        ScreenHost host;
        auto* screen = new ScreenCatalogScreen(&service);
        host.showPage(screen);
        QTRY_COMPARE(screen->view(), ScreenCatalogScreen::View::allowed);
        QTRY_VERIFY(!screen->entries().isEmpty());
        qunsetenv("PELSKORA_ADMIN_USER_IDS");

        QTest::keyClicks(screen->searchField()->lineEdit(), query);
        QVERIFY(screen->shownRoutes().contains(route));
        const QStringList all = screen->categories();
        screen->searchField()->lineEdit()->clear();
        screen->selectCategory(QStringLiteral("Debug"));
        QCOMPARE(screen->categories(), all);
        QVERIFY(screen->shownRoutes().contains(QStringLiteral("screenCatalog")));
        QVERIFY(screen->shownRoutes().size() < screen->entries().size());
        for (const EnrichedScreenEntry& e : screen->filtered()) QCOMPARE(e.category, QStringLiteral("Debug"));

        const QList<EnrichedScreenEntry> entries = screen->entries();
        const EnrichedScreenEntry entry = *std::find_if(entries.cbegin(), entries.cend(), [](const EnrichedScreenEntry& e) {
            return e.routeName == QLatin1String("screenCatalog");
        });
        CatalogEditorSheet sheet(entry);
        sheet.nameField()->lineEdit()->setText(QStringLiteral("   "));
        sheet.descriptionField()->setText(QString());
        sheet.deepLinkField()->lineEdit()->setText(QStringLiteral(" /qa/screens "));
        const EnrichedScreenEntry edited = sheet.edited();
        QCOMPARE(edited.displayName, entry.displayName);
        QCOMPARE(edited.description, QString());
        QCOMPARE(edited.deepLink, QStringLiteral("/qa/screens"));

        screen->copyValue(QStringLiteral("Route"), entry.routeName);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("screenCatalog"));
        QCOMPARE(BottomToast::visibleToasts(&host).last()->message(), QStringLiteral("Route copied"));
    }

    // The sandbox decides on every admin write by the account, whatever the client shows:
    // no session 401, a student 403 (and the catalogue stays as it was), an admin 200.
    void adminWritesAuthorisedByServer_data() {
        QTest::addColumn<QByteArray>("adminIds");
        QTest::addColumn<bool>("signIn");
        QTest::addColumn<int>("status");
        QTest::newRow("signed out") << QByteArray() << false << 401;
        QTest::newRow("student") << QByteArray() << true << 403;
        QTest::newRow("admin") << QByteArray("u-demo") << true << 200;
    }
    void adminWritesAuthorisedByServer() {
        QFETCH(QByteArray, adminIds);
        QFETCH(bool, signIn);
        QFETCH(int, status);
        testing_support::SandboxProcess sandbox;
        if (adminIds.isEmpty()) qunsetenv("SANDBOX_ADMIN_USER_IDS");
        else qputenv("SANDBOX_ADMIN_USER_IDS", adminIds);
        const bool started = sandbox.start();
        qunsetenv("SANDBOX_ADMIN_USER_IDS");
        QVERIFY(started);
        const QString root = sandbox.apiRoot().toString();
        const QString token = signIn ? signInDemo(root) : QString();
        const Json entry{{"route_name", "dashboard"}, {"display_name", "Renamed"}};
        QCOMPARE(call("POST", root + "admin/screen-catalog", token, entry).first, status);
        QCOMPARE(call("POST", root + "admin/screen-catalog/bulk-seed", token, Json{{"entries", {entry, {{"route_name", "videos"}}}}}).first,
                 status);
        if (!signIn) return;
        const auto [readStatus, body] = call("GET", root + "screen-catalog", token);
        QCOMPARE(readStatus, 200);
        QCOMPARE(int(body["data"]["entries"].size()), status == 200 ? 2 : 0);
    }

    // A student whose client was made to show the catalogue (its own admin list holds the
    // student's id) still cannot change the shared catalogue: the edit stays on the device and
    // the screen says so.
    void clientGateBypassedServerStillRefuses() {
        ScreensWorld world;
        testing_support::SandboxProcess sandbox;
        qunsetenv("SANDBOX_ADMIN_USER_IDS");
        QVERIFY(sandbox.start());
        qputenv("PELSKORA_API_ROOT", sandbox.apiRoot().toString().toUtf8());
        qputenv("PELSKORA_ADMIN_USER_IDS", "u-demo");
        ServiceRoots::reload();
        Preferences::instance().setString(QStringLiteral("token"), signInDemo(sandbox.apiRoot().toString()));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u-demo"));

        ScreenCatalogService service;
        ScreenHost host;
        auto* screen = new ScreenCatalogScreen(&service);
        host.showPage(screen);
        QTRY_COMPARE(screen->view(), ScreenCatalogScreen::View::allowed);
        QTRY_COMPARE_WITH_TIMEOUT(service.syncState(), CatalogSyncState::error, 10000);
        QCOMPARE(service.statusMessage().value_or(QString()), QStringLiteral("Auth rejected — sign in again and retry"));

        const EnrichedScreenEntry entry = screen->entries().first();
        QTimer::singleShot(100, &host, [&host] {
            auto* sheet = host.findChild<CatalogEditorSheet*>();
            if (!sheet) return;
            sheet->nameField()->lineEdit()->setText(QStringLiteral("Renamed by a student"));
            sheet->save();
        });
        awaitTask(screen->openEditor(entry));
        QCOMPARE(BottomToast::visibleToasts(&host).last()->message(), QStringLiteral("Saved locally — backend sync failed"));
        QCOMPARE(service.overrides().value(entry.routeName).displayName, QStringLiteral("Renamed by a student"));
        const auto [readStatus, body] = call("GET", sandbox.apiRoot().toString() + "screen-catalog",
                                             Preferences::instance().getString(QStringLiteral("token")).value_or(QString()));
        QCOMPARE(readStatus, 200);
        QCOMPARE(int(body["data"]["entries"].size()), 0);
        qunsetenv("PELSKORA_ADMIN_USER_IDS");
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
