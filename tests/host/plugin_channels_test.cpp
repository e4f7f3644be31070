/*
 * Exercises the host's plugins through the interface a client uses: a test builds a PluginHarness,
 * registers a plugin on its registrar, sends named method calls with a map of arguments over a
 * channel, and checks the answer or the error code. Events coming back are caught by an
 * EventChannel on the same messenger with a QSignalSpy attached. Some tests skip the channel and
 * call a plugin's static rule directly, for links, page addresses or log text. Each harness is
 * local to its test, so what can leak between tests is process-wide: environment variables, the
 * launcher's opener and the clipboard.
 */
#include <QClipboard>
#include <QScopeGuard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QNetworkInformation>
#include <QDir>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QFile>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "host/plugins/app_links/app_links_plugin.h"
#include "host/plugins/battery/battery_plugin.h"
#include "host/plugins/connectivity/connectivity_plugin.h"
#include "host/plugins/firebase_core/log_redaction.h"
#include "host/plugins/firebase_remote_config/remote_config_plugin.h"
#include "host/plugins/pdf_view/pdf_pages_view.h"
#include "host/plugins/pdf_view/pdf_view_plugin.h"
#include "host/plugins/webview/web_page_policy.h"
#include "host/plugins/permissions/permissions_plugin.h"
#include "host/plugins/local_notifications/local_notifications_plugin.h"
#include "host/plugins/screen_info/screen_info_plugin.h"
#include "host/plugins/secure_storage/secure_storage_plugin.h"
#include "host/plugins/share/share_plugin.h"
#include "host/plugins/url_launcher/url_launcher_plugin.h"
#include "host/plugins/window_manager/window_manager_plugin.h"
#include "local_http_server.h"
#include "plugin_harness.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using namespace engine::channels;
using host::plugins::SecureStoragePlugin;

// Qt Test runs the private slots by name, in the order they are declared. A slot ending in _data
// fills a table first, and the slot of the same name then runs once per row, reading its columns
// with QFETCH. The class has no fields, so a test cannot hand a result to the next one through it.
class PluginChannelsTest : public QObject {
    Q_OBJECT
private slots:
    // The backend is forced to File, so the result does not depend on what secret service the
    // machine offers. The temporary directories are declared first, which means they exist before
    // the plugin is built and are destroyed after the harness.
    void secureStorageFallsBackToAnOwnerOnlyFile() {
        testing_support::TempAppDirs dirs;
        PluginHarness h;
        new SecureStoragePlugin(h.registrar, SecureStoragePlugin::Backend::File);
        QCOMPARE(h.call(kSecureStorage, "getBackend").toString(), QString("file"));
        // A key that was never written answers null, not an error, so a client can tell "absent"
        // from a stored text.
        QVERIFY(h.call(kSecureStorage, "read", QVariantMap{{"key", "token"}}).isNull());
        h.call(kSecureStorage, "write", QVariantMap{{"key", "token"}, {"value", "secret-1"}});
        h.call(kSecureStorage, "write", QVariantMap{{"key", "app_pin_hash"}, {"value", "abc"}});
        QCOMPARE(h.call(kSecureStorage, "read", QVariantMap{{"key", "token"}}).toString(), QString("secret-1"));
        QVERIFY(h.call(kSecureStorage, "containsKey", QVariantMap{{"key", "app_pin_hash"}}).toBool());
        QCOMPARE(h.call(kSecureStorage, "readAll").toMap(), (QVariantMap{{"token", "secret-1"}, {"app_pin_hash", "abc"}}));

        const QString path = SecureStoragePlugin::fallbackPath();
        QVERIFY(path.startsWith(dirs.path()));
        // In Qt's permission flags 0x0070 is the group's three bits and 0x0007 the others'. The
        // 0x0700 bits are left out of the mask because they repeat the rights of the current user:
        // a file of mode 0600 reads as 0x6600, and 0x6600 & 0x0077 is 0.
        QCOMPARE(QFile::permissions(path) & 0x0077, QFileDevice::Permissions());  // nothing for group or others
        QVERIFY(QFile::permissions(path).testFlag(QFileDevice::ReadOwner));

        // Writing null and deleting an unknown key must both leave the remaining entries alone, so
        // app_pin_hash is the one pair still there afterwards.
        h.call(kSecureStorage, "write", QVariantMap{{"key", "token"}, {"value", QVariant()}});  // null deletes
        h.call(kSecureStorage, "delete", QVariantMap{{"key", "missing"}});
        QCOMPARE(h.call(kSecureStorage, "readAll").toMap(), (QVariantMap{{"app_pin_hash", "abc"}}));
        h.call(kSecureStorage, "deleteAll");
        QVERIFY(h.call(kSecureStorage, "readAll").toMap().isEmpty());
    }

    // Rows pair a URL with whether the launcher may open it. The refused ones fail for different
    // reasons: a scheme that is not on the list, a web scheme with an empty host, a blank inside
    // the host that makes QUrl invalid, and a text with no scheme, which QUrl parses as a relative
    // path.
    void urlLauncherOpensOnlyAllowedSchemes_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://example.org/a?b=1" << true;
        QTest::newRow("http") << "http://127.0.0.1:8787/x" << true;
        QTest::newRow("mailto") << "mailto:help@example.org" << true;
        QTest::newRow("tel") << "tel:+911234567890" << true;
        QTest::newRow("own scheme") << "morventazqd://dashboard" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("other handler") << "ms-settings:privacy" << false;
        QTest::newRow("http without host") << "http:///x" << false;
        QTest::newRow("malformed") << "https://exa mple.org" << false;
        QTest::newRow("no scheme") << "example.org" << false;
    }
    void urlLauncherOpensOnlyAllowedSchemes() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        PluginHarness h;
        host::plugins::UrlLauncherPlugin::registerWith(h.registrar);
        QList<QUrl> opened;
        // The replacement opener only records the URL and reports success. No program starts, and
        // a false answer from launch must therefore come from the launcher's own check and not
        // from a failed start.
        host::plugins::UrlLauncherPlugin::setOpenerForTesting([&](const QUrl& u) {
            opened << u;
            return true;
        });
        // Qt Test fails a row whose announced message never arrives, so this line also asserts
        // that a refusal is logged.
        if (!allowed) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[url_launcher\\] refused"));
        QCOMPARE(h.call(kUrlLauncher, "canLaunch", QVariantMap{{"url", url}}).toBool(), allowed);
        QCOMPARE(h.call(kUrlLauncher, "launch", QVariantMap{{"url", url}}).toBool(), allowed);
        // Both canLaunch and launch have run by now. A count of 1 and not 2 shows that canLaunch
        // only asks and opens nothing.
        QCOMPARE(opened.size(), allowed ? 1 : 0);
        host::plugins::UrlLauncherPlugin::setOpenerForTesting({});
    }

    // A desktop that names no program for a link's scheme has nothing to open it with: the
    // launcher says so (and the program then tells the student), not that the link opened.
    void urlLauncherAsksTheDesktopForAHandler_data() {
        QTest::addColumn<QString>("handler");  // what xdg-mime answers
        QTest::addColumn<QString>("browser");  // $BROWSER
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("handled");
        // With an empty handler the fake xdg-mime prints a blank line, which is how "no program is
        // registered" looks to the launcher.
        QTest::newRow("no browser") << "" << "" << "https://pelskora.test/guide/marking" << false;
        QTest::newRow("a browser") << "firefox.desktop" << "" << "https://pelskora.test/guide/marking" << true;
        // $BROWSER alone is enough for a web address even when xdg-mime names nothing.
        QTest::newRow("$BROWSER") << "" << "lynx" << "https://twitter.com/morventazqd/status/1" << true;
        // The same $BROWSER does not count for mailto, because a browser setting says nothing
        // about mail.
        QTest::newRow("no mail program") << "" << "lynx" << "mailto:help@pelskora.test" << false;
        // The program's own scheme counts as handled with neither a desktop handler nor a browser.
        QTest::newRow("the app's own scheme") << "" << "" << "morventazqd://liveclasses" << true;
    }
    void urlLauncherAsksTheDesktopForAHandler() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
        QFETCH(QString, handler);
        QFETCH(QString, browser);
        QFETCH(QString, url);
        QFETCH(bool, handled);
        // A directory holding a small script named xdg-mime takes the place of the real tool, so
        // the row decides what the desktop answers and the machine's own settings play no part.
        QTemporaryDir tools;
        QFile script(tools.filePath(QStringLiteral("xdg-mime")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho '%1'\n").arg(handler).toUtf8());
        // Closing writes the buffered text to disk, and Linux refuses to execute a file that is
        // still open for writing. The owner's execute bit is set afterwards, without which the
        // search along PATH would pass the script over.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH"), oldBrowser = qgetenv("BROWSER");
        // qgetenv gives an empty array both for an unset variable and for an empty one, so whether
        // BROWSER existed is remembered separately. Restoring by value alone would turn "unset"
        // into "set but empty".
        const bool hadBrowser = qEnvironmentVariableIsSet("BROWSER");
        // A failing QCOMPARE returns from the function at once. The guard restores both variables
        // on that path too, so the changed PATH does not reach later tests.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            if (hadBrowser) qputenv("BROWSER", oldBrowser);
            else qunsetenv("BROWSER");
        });
        // The temporary directory goes first so that its xdg-mime is found before an installed
        // one; the old PATH stays behind it so other programs can still be found.
        qputenv("PATH", tools.path().toUtf8() + ':' + path);
        if (browser.isEmpty()) qunsetenv("BROWSER");
        else qputenv("BROWSER", browser.toUtf8());
        QCOMPARE(host::plugins::UrlLauncherPlugin::systemHasHandler(QUrl(url)), handled);
#else
        QSKIP("only freedesktop systems ask xdg-mime");
#endif
    }

    void remoteConfigDefaultsFetchAndActivate() {
        LocalHttpServer server;
        // Numbers and booleans arrive as texts here, and getInt and getBool are expected to
        // convert them: "3" reads as 3 and "true" as true. The key ota_show_on_launch is left out
        // on purpose of the later check that its default survives.
        server.body = R"({"entries": {"ui_skin": "winter", "show_seasonal_banner": "true", "ota_max_dismissals": "3"}})";
        // The address is in the environment only while the plugin is registered. The plugin has to
        // take it at that moment, because the fetches below run after the variable is gone.
        // Setting it after registration would leave the local server unasked.
        qputenv("PELSKORA_REMOTE_CONFIG_URL", server.url("/remote-config.json").toUtf8());
        PluginHarness h;
        host::plugins::RemoteConfigPlugin::registerWith(h.registrar);
        qunsetenv("PELSKORA_REMOTE_CONFIG_URL");

        h.call(kRemoteConfig, "setDefaults",
               QVariantMap{{"defaults", QVariantMap{{"ui_skin", "default"}, {"ota_max_dismissals", 2},
                                                    {"ota_show_on_launch", true}, {"show_seasonal_banner", false}}}});
        auto get = [&](const char* method, const char* key) { return h.call(kRemoteConfig, method, QVariantMap{{"key", key}}); };
        // Nothing has been fetched yet, so the values come from setDefaults. getValue also names
        // the source: "default" for a key with a default, "static" for a key known nowhere, whose
        // text is empty, and "remote" once a fetched value is active.
        QCOMPARE(get("getString", "ui_skin").toString(), QString("default"));
        QCOMPARE(get("getInt", "ota_max_dismissals").toLongLong(), 2);
        QCOMPARE(get("getValue", "ui_skin").toMap().value("source").toString(), QString("default"));
        QCOMPARE(get("getString", "absent").toString(), QString());
        QCOMPARE(get("getValue", "absent").toMap().value("source").toString(), QString("static"));

        // The answer is true because new values became active, not merely because the request
        // succeeded; the throttled call further down answers false without raising an error.
        QVERIFY(h.call(kRemoteConfig, "fetchAndActivate").toBool());
        QCOMPARE(get("getString", "ui_skin").toString(), QString("winter"));
        QVERIFY(get("getBool", "show_seasonal_banner").toBool());
        QCOMPARE(get("getInt", "ota_max_dismissals").toLongLong(), 3);
        QVERIFY(get("getBool", "ota_show_on_launch").toBool());  // default kept where the document is silent
        QCOMPARE(get("getValue", "ui_skin").toMap().value("source").toString(), QString("remote"));
        QCOMPARE(h.call(kRemoteConfig, "getInfo").toMap().value("lastFetchStatus").toString(), QString("success"));

        // Within the minimum interval the network is not asked again.
        QVERIFY(!h.call(kRemoteConfig, "fetchAndActivate").toBool());
        // The server counts the requests that really reach it. Still 1 after two fetchAndActivate
        // calls, it proves that the second was stopped before the network.
        QCOMPARE(server.hits, 1);
        QCOMPARE(h.call(kRemoteConfig, "getInfo").toMap().value("lastFetchStatus").toString(), QString("throttled"));

        // An interval of 0 lifts the throttle. Without it the next fetch would be held back like
        // the one before and never meet the status 500.
        h.call(kRemoteConfig, "setConfigSettings", QVariantMap{{"minimumFetchIntervalMs", 0}});
        server.status = 500;
        QCOMPARE(h.errorOf(kRemoteConfig, "fetch"), QString("failed"));
        QCOMPARE(h.call(kRemoteConfig, "getInfo").toMap().value("lastFetchStatus").toString(), QString("failure"));
        QCOMPARE(get("getString", "ui_skin").toString(), QString("winter"));  // active values survive a failure

        // The status is good again, so this time the body alone makes the fetch fail. Activating
        // afterwards answers false, since neither failed fetch left anything waiting to be
        // activated.
        server.status = 200;
        server.body = "not json";
        QCOMPARE(h.errorOf(kRemoteConfig, "fetch"), QString("failed"));
        QVERIFY(!h.call(kRemoteConfig, "activate").toBool());
    }

    // A hostile remote-config server can neither make the client hold a large document nor keep a
    // fetch open for ever by sending a byte now and then.
    void remoteConfigRefusesHostileServers_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("trickleMs");
        // The body carries 300 * 1024 = 307,200 filler bytes but is otherwise well-formed JSON of
        // the expected shape, so size is the only ground for refusing it.
        QTest::newRow("document above the limit")
            << QByteArray(R"({"entries": {"ui_skin": ")") + QByteArray(300 * 1024, 'x') + QByteArray(R"("}})") << 0;
        // The document is 34 bytes long, so at 50 ms a byte it takes about 1.7 s. Each gap is far
        // below the 500 ms timeout set in the test, so a timer restarted by every byte would never
        // fire and the fetch would succeed. The row passes only if the limit covers the whole
        // transfer.
        QTest::newRow("one byte every 50 ms") << QByteArray(R"({"entries": {"ui_skin": "winter"}})") << 50;
        // A wrong-typed document must not replace the values already fetched with defaults.
        QTest::newRow("parameters as a text") << QByteArray(R"({"parameters": "ui_skin=winter"})") << 0;
        // Valid JSON with a known key, but a list where an object is expected. It must count as a
        // failed fetch and not as an empty set of values.
        QTest::newRow("entries as a list") << QByteArray(R"({"entries": [{"ui_skin": "winter"}]})") << 0;
        // The brackets are balanced, so the depth and not the syntax is what is being tested.
        QTest::newRow("nested 2000 levels") << R"({"entries": {"ui_skin": )" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}}" << 0;
    }
    void remoteConfigRefusesHostileServers() {
        QFETCH(QByteArray, document);
        QFETCH(int, trickleMs);
        LocalHttpServer server;
        server.body = document;
        server.trickleMs = trickleMs;
        qputenv("PELSKORA_REMOTE_CONFIG_URL", server.url("/rc").toUtf8());
        PluginHarness h;
        host::plugins::RemoteConfigPlugin::registerWith(h.registrar);
        qunsetenv("PELSKORA_REMOTE_CONFIG_URL");
        // The short timeout must be in force before the fetch starts. The slow row depends on it;
        // the others are refused for their content.
        h.call(kRemoteConfig, "setConfigSettings", QVariantMap{{"fetchTimeoutMs", 500}});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(h.errorOf(kRemoteConfig, "fetch"), QString("failed"));
        // The bound is six times the timeout, which leaves room for a slow machine and still
        // catches a fetch that hangs.
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(h.call(kRemoteConfig, "getInfo").toMap().value("lastFetchStatus").toString(), QString("failure"));
    }

    void remoteConfigTellsListenersOfNewValues() {
        LocalHttpServer server;
        server.body = R"({"ui_skin": "default"})";
        qputenv("PELSKORA_REMOTE_CONFIG_URL", server.url("/rc").toUtf8());
        PluginHarness h;
        // The plugin is built directly because the test needs the pointer to shorten its poll
        // interval; 50 ms lets a poll come round well within the 5 s wait.
        auto* plugin = new host::plugins::RemoteConfigPlugin(h.registrar);
        qunsetenv("PELSKORA_REMOTE_CONFIG_URL");
        plugin->setPollInterval(50);
        // This makes the first document the active one, the baseline that later polls are compared
        // with. The values stand at the top level here, without an "entries" object, and are
        // accepted in that form too.
        h.call(kRemoteConfig, "fetchAndActivate");

        // The new document is in place before the listener exists, so the first event already
        // describes the change from "default" to "diwali".
        server.body = R"({"ui_skin": "diwali", "extra": 1})";
        engine::EventChannel updates(kRemoteConfigUpdates, nullptr, &h.messenger);
        QSignalSpy spy(&updates, &engine::EventChannel::event);
        QVERIFY(spy.wait(5000));
        QStringList keys = spy.first().first().toMap().value("updatedKeys").toStringList();
        // Sorted so that the check does not depend on the order in which the keys are reported.
        // Both a changed key (ui_skin) and a new one (extra) count as updated.
        keys.sort();
        QCOMPARE(keys, (QStringList{"extra", "ui_skin"}));
        // An update is only announced. Readers keep the old value until activate is called, so a
        // running screen does not change under its user.
        QCOMPARE(h.call(kRemoteConfig, "getString", QVariantMap{{"key", "ui_skin"}}).toString(), QString("default"));
        QVERIFY(h.call(kRemoteConfig, "activate").toBool());
        QCOMPARE(h.call(kRemoteConfig, "getString", QVariantMap{{"key", "ui_skin"}}).toString(), QString("diwali"));
    }

    void windowManagerDrivesTheWindow() {
        PluginHarness h;
        host::plugins::WindowManagerPlugin::registerWith(h.registrar);
        h.call(kWindowManager, "setTitle", QVariantMap{{"title", "Exam"}});
        QCOMPARE(h.call(kWindowManager, "getTitle").toString(), QString("Exam"));
        // The minimum has to be set before the size. The request for 400 x 700 then comes out as
        // 800 x 700: the width is raised to the minimum, while the height is already above 600 and
        // stays.
        h.call(kWindowManager, "setMinimumSize", QVariantMap{{"width", 800}, {"height", 600}});
        h.call(kWindowManager, "setSize", QVariantMap{{"width", 400}, {"height", 700}});
        QCOMPARE(h.call(kWindowManager, "getSize").toMap(), (QVariantMap{{"width", 800}, {"height", 700}}));
        h.call(kWindowManager, "setPosition", QVariantMap{{"x", 40}, {"y", 30}});
        QCOMPARE(h.call(kWindowManager, "getPosition").toMap(), (QVariantMap{{"x", 40}, {"y", 30}}));
        // Title, size and position were all set on a hidden window, and none of those calls may
        // show it as a side effect.
        QVERIFY(!h.call(kWindowManager, "isVisible").toBool());
        h.call(kWindowManager, "show");
        QVERIFY(h.window.isVisible());
        h.call(kWindowManager, "setFullScreen", QVariantMap{{"isFullScreen", true}});
        QVERIFY(h.call(kWindowManager, "isFullScreen").toBool());
        h.call(kWindowManager, "setFullScreen", QVariantMap{{"isFullScreen", false}});
        QVERIFY(!h.call(kWindowManager, "isFullScreen").toBool());
        h.call(kWindowManager, "close");
        // Closing may finish only after events have been processed, so the condition is polled and
        // not checked once.
        QTRY_VERIFY(!h.window.isVisible());
    }

    // The real numbers depend on the machine, so the test checks that they are positive and that
    // the screen count agrees with Qt's own list. For the cursor only the presence of "x" is
    // checked, since its position is arbitrary.
    void screenInfoDescribesTheScreens() {
        PluginHarness h;
        host::plugins::ScreenInfoPlugin::registerWith(h.registrar);
        const QVariantMap primary = h.call(kScreenInfo, "getPrimaryDisplay").toMap();
        QVERIFY(primary.value("size").toMap().value("width").toInt() > 0);
        QVERIFY(primary.value("scaleFactor").toDouble() > 0);
        QVERIFY(primary.value("primary").toBool());
        QCOMPARE(h.call(kScreenInfo, "getAllDisplays").toList().size(), QGuiApplication::screens().size());
        QVERIFY(h.call(kScreenInfo, "getCursorScreenPoint").toMap().contains("x"));
    }

    void appLinksGiveTheStartingLinkAndLaterOnes() {
        PluginHarness h;
        // The list plays the part of the command line. The link is picked out of it, and "--x" is
        // passed over as an option.
        host::plugins::AppLinksPlugin::registerWith(h.registrar, {"morventazqd://mcq/topic/42/classic", "--x"});
        QCOMPARE(h.call(kAppLinks, "getInitialLink").toString(), QString("morventazqd://mcq/topic/42/classic"));
        engine::EventChannel links(kAppLinksEvents, nullptr, &h.messenger);
        QSignalSpy spy(&links, &engine::EventChannel::event);
        QFileOpenEvent open(QUrl("morventazqd://dashboard"));
        // sendEvent delivers the event before it returns, so the spy can be checked straight away
        // without waiting. The channel and the spy have to exist by then or the link would be
        // missed.
        QCoreApplication::sendEvent(qApp, &open);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), QString("morventazqd://dashboard"));
        // The latest link follows the event and is no longer the one the program was started with.
        QCOMPARE(h.call(kAppLinks, "getLatestLink").toString(), QString("morventazqd://dashboard"));
    }

    void appLinksIgnoreMalformedOrMissingLinks_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("logged");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("option") << QStringList{"--verbose"} << false;
        // The "logged" column separates two kinds of rejection. An argument that looks like a link
        // but cannot be used is reported, such as a blank in the host or a drive letter that reads
        // like a scheme. Options and bare words are ordinary arguments and pass silently.
        QTest::newRow("blank in link") << QStringList{"morventazqd://a b"} << true;
        QTest::newRow("windows path") << QStringList{R"(C:\x\y)"} << true;
        QTest::newRow("relative") << QStringList{"dashboard"} << false;
    }
    void appLinksIgnoreMalformedOrMissingLinks() {
        QFETCH(QStringList, args);
        QFETCH(bool, logged);
        if (logged) QTest::ignoreMessage(QtWarningMsg, "[app_links] ignoring a malformed link argument");
        QVERIFY(host::plugins::AppLinksPlugin::linkFromArguments(args).isEmpty());
    }

    // Only the program's own links become the initial link: its scheme, or http(s) to one of the
    // platform's web hosts. A file, another site or a script address from the command line never
    // does.
    void appLinksAcceptOnlyTheProgramsLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("own scheme") << "morventazqd://mcq/topic/t1?count=10" << true;
        // The scheme is compared without regard to case, and the accepted link comes back exactly
        // as it was given, capitals included.
        QTest::newRow("own scheme in capitals") << "MORVENTAZQD://dashboard" << true;
        QTest::newRow("web host") << "https://www.morventazqd.com/mocks/m1" << true;
        QTest::newRow("bare web host over http") << "http://MorventaZQD.com/dashboard" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The host begins with the platform's name but belongs to another domain. A comparison by
        // prefix would accept it, so the host has to be matched as a whole.
        QTest::newRow("another site") << "https://www.morventazqd.com.evil.example/dashboard" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    }
    void appLinksAcceptOnlyTheProgramsLinks() {
        QFETCH(QString, link);
        QFETCH(bool, accepted);
        // The pattern covers only the start of the message, because the wording may differ with
        // the reason for the refusal.
        if (!accepted) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[app_links\\] ignoring"));
        QCOMPARE(host::plugins::AppLinksPlugin::linkFromArguments({link}), accepted ? link : QString());
    }

    // A web view shows web pages, "about:blank" and files inside the program's own folders only.
    void webViewsShowOnlyWebPagesAndOwnFiles_data() {
        QTest::addColumn<QString>("url");  // "{own}": the program's data folder
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://player.vimeo.com/video/1" << true;
        QTest::newRow("http") << "http://127.0.0.1:8787/media/page.html" << true;
        QTest::newRow("about:blank") << "about:blank" << true;
        QTest::newRow("own file") << "file://{own}/diagram/index.html" << true;
        // Read as plain text this path starts with the program's folder. The ".." parts have to be
        // resolved before comparing, and they then lead two levels above it.
        QTest::newRow("own folder left by ..") << "file://{own}/../../secrets.txt" << false;
        QTest::newRow("other file") << "file:///etc/hosts" << false;
        QTest::newRow("data") << "data:text/html,<script>x</script>" << false;
        // The https address inside a blob URL does not count; the outer scheme decides.
        QTest::newRow("blob") << "blob:https://a.example/123" << false;
        QTest::newRow("qrc") << "qrc:/assets/page.html" << false;
        QTest::newRow("about:config") << "about:config" << false;
    }
    void webViewsShowOnlyWebPagesAndOwnFiles() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        testing_support::TempAppDirs dirs;
        const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        url.replace("{own}", own);
        QVERIFY(QDir().mkpath(own + "/diagram"));
        // This file and secrets.txt are both really created. A refusal of the second one is then
        // due to where it lies and not to its being missing.
        QFile page(own + "/diagram/index.html");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        QFile outside(own + "/../../secrets.txt");
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        QCOMPARE(host::plugins::WebPagePolicy::allowsPage(QUrl(url)), allowed);
        // The base address goes with the page rule: it is empty exactly for the pages that are
        // refused, so the two answers cannot disagree.
        QCOMPARE(host::plugins::WebPagePolicy::baseFor(QUrl(url)).isEmpty(), !allowed);
    }

    void batteryReadsTheSystemSupply() {
        QTemporaryDir sys;
        // Builds a tree shaped like the kernel's power supply directory, one folder per supply and
        // one small file per property, each text ending in a newline that the reader must strip.
        // The file is closed when the lambda ends, so its text is on disk before the plugin reads
        // it.
        auto put = [&](const QString& file, const QByteArray& text) {
            QDir().mkpath(QFileInfo(sys.filePath(file)).absolutePath());
            QFile f(sys.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        // A mains supply stands beside the battery and has no capacity file. It must be told apart
        // by its type and not be taken for the battery.
        put("AC/type", "Mains\n");
        put("BAT0/type", "Battery\n");
        put("BAT0/capacity", "57\n");
        put("BAT0/status", "Charging\n");
        qputenv("PELSKORA_POWER_SUPPLY_DIR", sys.path().toLocal8Bit());
        PluginHarness h;
        host::plugins::BatteryPlugin::registerWith(h.registrar);
        QCOMPARE(h.call(kBattery, "getBatteryLevel").toInt(), 57);
        QCOMPARE(h.call(kBattery, "getBatteryState").toString(), QString("charging"));
        // Only the mains supply remains, and the answers change without a new registration, so the
        // folder is read again after the first calls. A missing battery gives a null level, which
        // cannot be mistaken for an empty one at 0.
        QDir(sys.filePath("BAT0")).removeRecursively();
        QVERIFY(h.call(kBattery, "getBatteryLevel").isNull());
        QCOMPARE(h.call(kBattery, "getBatteryState").toString(), QString("unknown"));
        qunsetenv("PELSKORA_POWER_SUPPLY_DIR");
    }

    void connectivityNamesTheLink() {
        PluginHarness h;
        host::plugins::ConnectivityPlugin::registerWith(h.registrar);
        // The answer depends on the machine, so the test checks rules that hold anywhere: the list
        // is never empty, its words come from a fixed set, and "none" stands alone, since it would
        // contradict any other entry.
        const QStringList types = h.call(kConnectivity, "check").toStringList();
        const QStringList known{"wifi", "ethernet", "mobile", "bluetooth", "vpn", "other", "none"};
        QVERIFY(!types.isEmpty());
        for (const QString& t : types) QVERIFY2(known.contains(t), qPrintable(t));
        QVERIFY(!types.contains("none") || types.size() == 1);
    }

    // Without NetworkManager on the system bus no network information plug-in is loaded (the
    // default backend could not start, and asking for it loads every plug-in installed).
    void connectivityLoadsNoBackendWithoutNetworkManager() {
        const QDBusConnection bus = QDBusConnection::systemBus();
        // interface() is null when the bus is not connected, so that is tested before it is used.
        // With NetworkManager running a backend may rightly be loaded, and the test would have
        // nothing to prove.
        if (bus.isConnected() && bus.interface() &&
            bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.NetworkManager")).value())
            QSKIP("NetworkManager runs on this machine");
        PluginHarness h;
        host::plugins::ConnectivityPlugin::registerWith(h.registrar);
        QVERIFY(!h.call(kConnectivity, "check").toStringList().isEmpty());
        // instance() stays null until a backend has been loaded, so null here means that the check
        // above found its answer without one.
        QCOMPARE(QNetworkInformation::instance(), nullptr);
        // On Linux this file lists every library mapped into the process. It also reveals a
        // plug-in that was loaded and then gave no instance, which the null check alone would
        // miss.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("/networkinformation/"));
    }

    void pdfViewShowsAGeneratedDocument() {
        QTemporaryDir dir;
        const QString path = dir.filePath("two.pdf");
        {
            // The painter is destroyed before the writer at the end of the block, which completes
            // the PDF on disk. Opening the path inside the block would find an unfinished file.
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.drawText(100, 100, "one");
            writer.newPage();
            painter.drawText(100, 100, "two");
        }
        PluginHarness h;
        host::plugins::PdfViewPlugin::registerWith(h.registrar);
        // The listener is set up before the view is created, so that the "loaded" event cannot
        // slip past it.
        engine::EventChannel events(kPdfViewEvents, nullptr, &h.messenger);
        QSignalSpy spy(&events, &engine::EventChannel::event);
        // The view is both owned by this pointer and a child of the harness window. The pointer is
        // declared after the harness and so deletes the view first, and a deleted widget removes
        // itself from its parent, so it is not deleted twice.
        std::unique_ptr<QWidget> view(h.views.create(engine::views::kPdfView, {{"viewId", 7}, {"path", path}}, &h.window));
        QVERIFY(view);
        // The document opens in the reader process: no pages until it reports them.
        QCOMPARE(h.call(kPdfView, "getPageCount", QVariantMap{{"viewId", 7}}).toInt(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 10000);
        QCOMPARE(h.call(kPdfView, "getPageCount", QVariantMap{{"viewId", 7}}).toInt(), 2);
        // Pages are numbered from 0. In this document of two pages 1 is the last valid number, and
        // 2 is refused as a bad argument and not clamped.
        h.call(kPdfView, "setPage", QVariantMap{{"viewId", 7}, {"page", 1}});
        QCOMPARE(h.call(kPdfView, "getCurrentPage", QVariantMap{{"viewId", 7}}).toInt(), 1);
        QCOMPARE(h.errorOf(kPdfView, "setPage", QVariantMap{{"viewId", 7}, {"page", 2}}), QString("bad_arguments"));
        QCOMPARE(spy.first().first().toMap().value("event").toString(), QString("loaded"));

        // Without a viewId no call could ever be addressed to the view, so the factory logs a
        // warning and gives back null.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("needs an integer \"viewId\""));
        QVERIFY(!h.views.create(engine::views::kPdfView, {{"path", path}}, &h.window));
        // Destroying the view also withdraws its id: a call that answered 2 before now ends in an
        // error.
        view.reset();
        QCOMPARE(h.errorOf(kPdfView, "getPageCount", QVariantMap{{"viewId", 7}}), QString("bad_arguments"));
    }

    // What the notes reader asks of a shown document: a page's text (read-aloud), its size in
    // points and where the visible pages are drawn (overlays), the dark page, and a page report
    // when the student scrolls rather than jumps.
    void pdfViewServesTheReader() {
        QTemporaryDir dir;
        const QString path = dir.filePath("reader.pdf");
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.drawText(100, 100, "first page words");
            writer.newPage();
            painter.drawText(100, 100, "second page words");
        }
        PluginHarness h;
        host::plugins::PdfViewPlugin::registerWith(h.registrar);
        engine::EventChannel events(kPdfViewEvents, nullptr, &h.messenger);
        QSignalSpy spy(&events, &engine::EventChannel::event);
        std::unique_ptr<QWidget> view(h.views.create(engine::views::kPdfView, {{"viewId", 8}, {"path", path}, {"darkPage", true}}, &h.window));
        QVERIFY(view);
        // The window is made a little larger than the view so that the whole view fits inside it.
        // The view's width of 400 is what bounds the page width checked below.
        h.window.resize(420, 520);
        view->resize(400, 500);
        h.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 10000);
        QCOMPARE(spy.first().first().toMap().value("event").toString(), QString("loaded"));
        auto* pages = qobject_cast<host::plugins::PdfPagesView*>(view.get());
        QVERIFY(pages);
        // Pages are drawn some time after loading. A picture taken earlier could show a page that
        // is still blank and make the colour checks meaningless.
        QTRY_VERIFY_WITH_TIMEOUT(pages->isPageDrawn(0), 10000);
        QVERIFY(h.call(kPdfView, "getPageText", QVariantMap{{"viewId", 8}, {"page", 1}}).toString().contains("second page words"));
        QCOMPARE(h.errorOf(kPdfView, "getPageText", QVariantMap{{"viewId", 8}, {"page", 2}}), QString("bad_arguments"));
        // A4 is 210 x 297 mm, or about 595.3 x 841.9 points at 72 to the inch. The tolerance of 2
        // absorbs rounding.
        const QVariantMap size = h.call(kPdfView, "getPageSize", QVariantMap{{"viewId", 8}, {"page", 0}}).toMap();
        QVERIFY(qAbs(size.value("width").toDouble() - 595) < 2 && qAbs(size.value("height").toDouble() - 842) < 2);

        const QVariantList visible = h.call(kPdfView, "getVisiblePages", QVariantMap{{"viewId", 8}}).toList();
        QVERIFY(!visible.isEmpty());
        const QVariantMap first = visible.first().toMap();
        QCOMPARE(first.value("page").toInt(), 0);
        // "width" is in pixels on the screen and "pointWidth" in the document's points; an overlay
        // needs their ratio to place its marks.
        QVERIFY(first.value("width").toInt() > 300 && first.value("width").toInt() <= 400);
        QVERIFY(qAbs(first.value("pointWidth").toDouble() - 595) < 2);

        // Dark page: the paper's middle is dark, and white again once it is turned off.
        auto paperAt = [&](const QVariantMap& page) {
            // The wait gives the page time to be repainted after the dark setting changes; without
            // it the picture could still show the former colours.
            QTest::qWait(200);
            const QImage shot = view->grab().toImage();
            // The sample lies 20 pixels in from the right edge and 20 down from the top, away from
            // the text, so it reads bare paper. Lightness runs from 0 for black to 255 for white,
            // and the limits of 60 and 200 leave room for shades near either end.
            return shot.pixelColor(page.value("x").toInt() + page.value("width").toInt() - 20, page.value("y").toInt() + 20).lightness();
        };
        QVERIFY(paperAt(first) < 60);
        h.call(kPdfView, "setDarkPage", QVariantMap{{"viewId", 8}, {"dark", false}});
        QVERIFY(paperAt(first) > 200);

        // Scrolling to the end reports the second page.
        auto* scroll = view->findChild<QScrollBar*>();
        QVERIFY(scroll);
        // Drops "loaded" and whatever followed it, so that only events caused by the scrolling are
        // searched.
        spy.clear();
        // The view can have a horizontal bar as well, and only the vertical one moves through the
        // pages. Nothing waits afterwards, so the page report must be sent while setValue runs.
        for (QScrollBar* bar : view->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical) bar->setValue(bar->maximum());
        // Scrolling may produce more than one event, so all of them are searched. Page 1 is the
        // second page, counted from 0.
        bool second = false;
        for (const QList<QVariant>& e : spy)
            if (e.first().toMap().value("event") == "pageChanged" && e.first().toMap().value("page").toInt() == 1) second = true;
        QVERIFY(second);
    }

    // A document with its annotations embedded (an older app's annotated copy) is drawn with
    // them when the view is asked to; QtPdf's own drawing leaves them out.
    void pdfViewDrawsEmbeddedAnnotations_data() {
        QTest::addColumn<bool>("embedded");
        QTest::newRow("asked") << true;
        QTest::newRow("not asked") << false;
    }
    void pdfViewDrawsEmbeddedAnnotations() {
        QFETCH(bool, embedded);
        QTemporaryDir dir;
        const QString path = dir.filePath("annotated.pdf");
        {
            // One A4 page whose only mark is a yellow highlight 400 points wide, 108-128 from the top.
            const QList<QByteArray> objects = {
                "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Annots [4 0 R] >>",
                "<< /Type /Annot /Subtype /Highlight /Rect [70 714 470 734] /QuadPoints [70 734 470 734 70 714 470 714] /C [1 0.85 0.2] /F 4 >>"};
            QByteArray pdf = "%PDF-1.4\n";
            QList<qsizetype> offsets;
            // The offset is noted just before each object is added, since the table that follows
            // must hold exact byte positions. The first is 9, the length of the header line.
            // Objects are numbered from 1 because number 0 is reserved.
            for (int i = 0; i < objects.size(); ++i) {
                offsets << pdf.size();
                pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
            }
            const qsizetype xref = pdf.size();
            // Five entries: the reserved object 0 and the four above.
            pdf += "xref\n0 5\n0000000000 65535 f \n";
            // An entry must be exactly 20 bytes, the blank before the newline included, because
            // readers find entries by multiplication. Offset 9 becomes "0000000009 00000 n " and a
            // newline.
            for (qsizetype o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
            pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pdf);
        }
        PluginHarness h;
        host::plugins::PdfViewPlugin::registerWith(h.registrar);
        std::unique_ptr<QWidget> view(
            h.views.create(engine::views::kPdfView, {{"viewId", 9}, {"path", path}, {"embeddedAnnotations", embedded}}, &h.window));
        QVERIFY(view);
        h.window.resize(620, 520);
        view->resize(600, 500);
        h.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        auto* pages = qobject_cast<host::plugins::PdfPagesView*>(view.get());
        QVERIFY(pages);
        QTRY_VERIFY_WITH_TIMEOUT(pages->isPageDrawn(0), 10000);
        const QVariantMap page = h.call(kPdfView, "getVisiblePages", QVariantMap{{"viewId", 9}}).toList().first().toMap();
        // Pixels per point. A page drawn 580 pixels wide gives about 0.975, and the sample point
        // (270, 118) then falls at (263, 115) from the page's corner.
        const double scale = page.value("width").toDouble() / 595.0;
        const QImage shot = view->grab().toImage();
        // The point is the middle of the highlight: 270 is halfway between 70 and 470, and 118
        // halfway between 108 and 128. The highlight's blue of 0.2 is about 51 of 255, far below
        // the limit of 150, while white paper has 255.
        const QColor mark = shot.pixelColor(page.value("x").toInt() + int(270 * scale), page.value("y").toInt() + int(118 * scale));
        // Yellow has little blue; the bare paper is white.
        if (embedded) QVERIFY2(mark.blue() < 150 && mark.red() > 200, qPrintable(mark.name()));
        else QVERIFY2(mark.blue() > 200, qPrintable(mark.name()));
    }

    // Downloaded bytes are counted without a view: a real document gives its pages, bytes that
    // are no PDF or none at all answer an error instead of a count.
    void pdfViewCountsDownloadedBytes() {
        QTemporaryDir dir;
        const QString path = dir.filePath("three.pdf");
        {
            QPdfWriter writer(path);
            QPainter painter(&writer);
            for (int page = 0; page < 3; ++page) {
                // The writer starts on its first page by itself, so a new page is begun only from
                // the second round on. Three rounds make three pages and not four.
                if (page > 0) writer.newPage();
                painter.drawText(100, 100, QString::number(page));
            }
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        PluginHarness h;
        host::plugins::PdfViewPlugin::registerWith(h.registrar);
        // The call carries the bytes and no viewId, and no view has been created in this test.
        QCOMPARE(h.call(kPdfView, "countPages", QVariantMap{{"bytes", file.readAll()}}).toInt(), 3);
        QCOMPARE(h.errorOf(kPdfView, "countPages", QVariantMap{{"bytes", QByteArray("<html>not found</html>")}}),
                 QString("bad_arguments"));
        QCOMPARE(h.errorOf(kPdfView, "countPages", QVariantMap{{"bytes", QByteArray()}}), QString("bad_arguments"));
    }

    void shareCopiesToTheClipboard() {
        PluginHarness h;
        host::plugins::SharePlugin::registerWith(h.registrar);
        // The answer reports "copied" and brings a message for the user, so the client does not
        // claim that the text was sent to anyone.
        const QVariantMap answer = h.call(kShare, "share", QVariantMap{{"text", "My score: 82%"}, {"subject", "Result"}}).toMap();
        QCOMPARE(answer.value("status").toString(), QString("copied"));
        QVERIFY(!answer.value("message").toString().isEmpty());
        // The subject comes first on a line of its own, followed by the text.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Result\nMy score: 82%"));
    }

    void permissionsAreGrantedOnTheDesktop() {
        PluginHarness h;
        host::plugins::PermissionsPlugin::registerWith(h.registrar);
        // The answer has one entry for each permission asked for, so a client can look each up by
        // name.
        QCOMPARE(h.call(kPermissions, "requestPermissions", QVariantMap{{"permissions", QStringList{"microphone", "camera"}}}).toMap(),
                 (QVariantMap{{"microphone", "granted"}, {"camera", "granted"}}));
        QCOMPARE(h.call(kPermissions, "checkPermissionStatus", QVariantMap{{"permission", "storage"}}).toString(), QString("granted"));
    }

    // Offscreen there is no system tray: notifications answer "unavailable" instead of
    // pretending to show, and a cancel of an unknown id withdraws nothing.
    void notificationsWithoutATray() {
        PluginHarness h;
        host::plugins::LocalNotificationsPlugin::registerWith(h.registrar);
        const QString channel = QString::fromLatin1(engine::channels::kLocalNotifications);
        QCOMPARE(h.errorOf(channel, "initialize", QVariantMap{}), QString("unavailable"));
        QCOMPARE(h.errorOf(channel, "show", QVariantMap{{"id", 7}, {"title", "Live class"}, {"body", "In 5 min"}}), QString("unavailable"));
        // A missing id is reported as a bad argument although there is no tray either, so the
        // arguments are checked before the tray.
        QCOMPARE(h.errorOf(channel, "show", QVariantMap{{"title", "no id"}}), QString(engine::kBadArguments));
        // Id 7 was refused above and never shown, so there is nothing to withdraw. The answer is a
        // plain false and not an error.
        QCOMPARE(h.call(channel, "cancel", QVariantMap{{"id", 7}}).toBool(), false);
    }

    void logLayerRedactsSecrets_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // A map is written as compact JSON. QVariantMap keeps its keys sorted, which makes the
        // expected text stable.
        QTest::newRow("plain event") << QVariant(QVariantMap{{"exam_id", "e1"}, {"score", 7}}) << R"({"exam_id":"e1","score":7})";
        // Here the key decides: a telling name hides its value whatever that is, and the next row
        // shows that this reaches into nested maps.
        QTest::newRow("token key") << QVariant(QVariantMap{{"auth_token", "abc"}}) << R"({"auth_token":"<redacted>"})";
        QTest::newRow("nested phone") << QVariant(QVariantMap{{"user", QVariantMap{{"phone", "98765"}}}})
                                      << R"({"user":{"phone":"<redacted>"}})";
        // The key "note" is harmless, so the value has to be recognised by its form: three parts
        // joined by dots.
        QTest::newRow("jwt value") << QVariant(QVariantMap{{"note", "eyJhbGciOi.eyJzdWIiOiIx.c2lnbmF0dXJl"}})
                                   << R"({"note":"<redacted>"})";
        // A bare text is replaced as a whole and written without quotes, the word "Bearer"
        // included.
        QTest::newRow("bearer text") << QVariant("Bearer abc.def") << "<redacted>";
    }
    void logLayerRedactsSecrets() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(host::plugins::logText(value), text);
    }
};
// The .moc include that follows is needed because a Q_OBJECT class defined in a source file gets
// its generated code from there; without it the test would not link.
REGISTER_TEST(PluginChannelsTest);

#include "plugin_channels_test.moc"
