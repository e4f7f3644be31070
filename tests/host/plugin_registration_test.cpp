/*
 * Calls one engine that carries the full set of plug-ins and judges each call by the error code
 * that comes back. The engine is built once before the first slot and shared by the rest, so a
 * slot must not leave it changed in a way a later one would notice. Two lists pin down what is
 * registered and in which order. The table-driven slots then tell three refusals apart: an unknown
 * method, arguments that do not fit, and a facility the machine lacks.
 */
#include <QTest>

#include "engine/channel_names.h"
#include "engine/engine.h"
#include "host/plugins/tts/tts_plugin.h"
#include "host/plugins/webview/lazy_web_view.h"
#include "host/src/register_all_plugins.h"
#include "plugin_harness.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using namespace engine::channels;

namespace {

// Compared as a whole with the messenger's own list, so the order counts as well as the names.
// There are 28 channels against 23 plug-in names, so a new channel needs its place here even when
// no plug-in is added.
const QStringList kMethodChannels{kAppLinks,         kAudioPlayer,         kAutoUpdater,   kBattery,
                                  kConnectivity,     kFileSelector,        kFirebaseCore,  kFirebaseAnalytics,
                                  kFirebaseCrashlytics, kFirebaseMessaging, kFirebasePerformance, kRemoteConfig,
                                  kInAppWebView,     kSecureStorage,       kTextToSpeech,  kLocalAuth,  kLocalNotifications,
                                  kPermissions,      kAudioRecorder,       kScreenInfo,    kShare,
                                  kSpeechToText,     kPdfView,             kUrlLauncher,   kVideoPlayer,
                                  kWebView,          kWindowManager, kWakeLock};

}  // namespace

// Every plug-in registered through RegisterAllPlugins on one engine, as the program does.
class PluginRegistrationTest : public QObject {
    Q_OBJECT
    testing_support::TempAppDirs* dirs_ = nullptr;
    QWidget* window_ = nullptr;
    engine::Engine* engine_ = nullptr;

    // The reply's value is dropped, as the tests ask only whether the call was refused and how. An
    // exception of another type is not caught and fails the test.
    QString errorOf(const QString& channel, const QString& method, const QVariant& args) {
        try {
            testing_support::awaitTask(engine::MethodChannel(channel, engine_->messenger()).invoke(method, args));
        } catch (const engine::ChannelError& error) {
            return error.code();
        }
        return QStringLiteral("ok");
    }

private slots:
    void initTestCase() {
        // Set before any plug-in exists, so secure storage finds it whenever it looks. The
        // environment belongs to the whole process, which is why the clean-up unsets it.
        qputenv("PELSKORA_SECURE_STORAGE", "file");
        dirs_ = new testing_support::TempAppDirs;
        window_ = new QWidget;
        engine::EngineProject project;
        project.entrypointArguments = {QStringLiteral("morventazqd://dashboard")};
        engine_ = new engine::Engine(project);
        host::RegisterAllPlugins(*engine_, window_);
    }
    void cleanupTestCase() {
        // The plug-ins registered on the engine were handed the window, so the engine goes first.
        // The temporary folders go last, after everything that could still write to them.
        delete engine_;
        delete window_;
        delete dirs_;
        qunsetenv("PELSKORA_SECURE_STORAGE");
    }

    void orderIsFixed() {
        QCOMPARE(host::pluginOrder(),
                 (QStringList{"app_links", "audio_player", "auto_updater", "battery", "connectivity", "file_selector",
                              "firebase_core", "firebase_remote_config", "inapp_webview", "secure_storage", "tts",
                              "local_auth", "local_notifications", "permissions", "audio_recorder", "screen_info", "share", "speech_to_text",
                              "pdf_view", "url_launcher", "video_player", "webview", "window_manager"}));
    }

    void everyChannelAndViewIsRegistered() {
        // An extra, missing or moved channel fails here. The views are only looked up by name, so
        // one more view would pass.
        QCOMPARE(engine_->messenger()->channels(), kMethodChannels);
        for (const char* view : {engine::views::kInAppWebView, engine::views::kWebView, engine::views::kPdfView,
                                 engine::views::kVideoPlayer})
            QVERIFY2(engine_->platformViews()->has(QString::fromLatin1(view)), view);
    }

    // The web views' stand-ins load the web-view module at their first use and hand over.
    void webViewModuleLoadsOnFirstUse() {
        QVERIFY(host::plugins::loadWebViewModuleForTesting());
        // No view 3 was made on this engine, so the known method fails on its arguments, while the
        // unknown one after it is turned down by name.
        QCOMPARE(errorOf(kInAppWebView, "getUrl", QVariantMap{{"viewId", 3}}), QString("bad_arguments"));
        QCOMPARE(errorOf(kInAppWebView, "noSuchMethod", {}), QString("not_implemented"));
    }

    void unknownMethodIsNotImplemented() {
        // Sent without arguments, so a channel has to judge the method name first; one that
        // checked arguments before it could answer bad_arguments instead.
        for (const QString& channel : kMethodChannels) QCOMPARE(errorOf(channel, "noSuchMethod", {}), QString("not_implemented"));
    }

    void wrongArgumentsAreRefused_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("args");
        QTest::newRow("arguments not a map") << kSecureStorage << "read" << QVariant("token");
        // QVariant would turn 5 into the text "5" and, further down, 1.5 into 2 and "yes" into
        // true, so such rows are refused only if the type is checked before the value is
        // converted.
        QTest::newRow("key not a text") << kSecureStorage << "read" << QVariant(QVariantMap{{"key", 5}});
        QTest::newRow("value not a text") << kSecureStorage << "write" << QVariant(QVariantMap{{"key", "a"}, {"value", 1}});
        QTest::newRow("url missing") << kUrlLauncher << "launch" << QVariant(QVariantMap{});
        QTest::newRow("url not a text") << kUrlLauncher << "canLaunch" << QVariant(QVariantMap{{"url", 3}});
        QTest::newRow("key missing") << kRemoteConfig << "getString" << QVariant(QVariantMap{});
        QTest::newRow("defaults not a map") << kRemoteConfig << "setDefaults" << QVariant(QVariantMap{{"defaults", "x"}});
        QTest::newRow("width not a number") << kWindowManager << "setSize" << QVariant(QVariantMap{{"width", "a"}, {"height", 2}});
        QTest::newRow("width not whole") << kWindowManager << "setSize" << QVariant(QVariantMap{{"width", 1.5}, {"height", 2}});
        QTest::newRow("negative minimum") << kWindowManager << "setMinimumSize" << QVariant(QVariantMap{{"width", -1}, {"height", 2}});
        QTest::newRow("flag not a bool") << kWindowManager << "setFullScreen" << QVariant(QVariantMap{{"isFullScreen", "yes"}});
        // A well-formed id that belongs to nothing counts as a bad argument too and has no code of
        // its own. The same holds for the views and traces below.
        QTest::newRow("unknown player") << kAudioPlayer << "play" << QVariant(QVariantMap{{"id", 99}});
        QTest::newRow("list of numbers") << kPermissions << "requestPermissions" << QVariant(QVariantMap{{"permissions", QVariantList{1}}});
        QTest::newRow("unknown pdf view") << kPdfView << "setPage" << QVariant(QVariantMap{{"viewId", 404}, {"page", 1}});
        QTest::newRow("unknown web view") << kWebView << "loadUrl" << QVariant(QVariantMap{{"viewId", 1}, {"url", "https://x"}});
        QTest::newRow("event name missing") << kFirebaseAnalytics << "logEvent" << QVariant(QVariantMap{});
        QTest::newRow("feed not http") << kAutoUpdater << "setFeedUrl" << QVariant(QVariantMap{{"url", "file:///etc/passwd"}});
        QTest::newRow("speak number") << kTextToSpeech << "speak" << QVariant(QVariantMap{{"text", 1}});
        QTest::newRow("reason missing") << kLocalAuth << "authenticate" << QVariant(QVariantMap{});
        QTest::newRow("relative recording path") << kAudioRecorder << "start" << QVariant(QVariantMap{{"path", "a.m4a"}});
        QTest::newRow("share paths not a list") << kShare << "shareFiles" << QVariant(QVariantMap{{"paths", "a"}});
        QTest::newRow("unknown trace") << kFirebasePerformance << "stopTrace" << QVariant(QVariantMap{{"handle", 7}});
        QTest::newRow("attribute of unknown trace")
            << kFirebasePerformance << "putAttribute" << QVariant(QVariantMap{{"handle", 7}, {"name", "screen"}, {"value", "home"}});
        // Infinity is a double like any other number, so a check of the type alone would let it
        // in, yet it has no whole value in milliseconds.
        QTest::newRow("infinite number") << kRemoteConfig << "setConfigSettings" << QVariant(QVariantMap{{"fetchTimeoutMs", qInf()}});
    }
    void wrongArgumentsAreRefused() {
        QFETCH(QString, channel);
        QFETCH(QString, method);
        QFETCH(QVariant, args);
        QCOMPARE(errorOf(channel, method, args), QString("bad_arguments"));
    }

    void missingFacilitiesAnswerUnavailable_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariant>("args");
        // The arguments in this table are meant to be acceptable, so that the refusal comes from
        // the missing facility and not from the argument checks.
        QTest::newRow("local auth") << kLocalAuth << "authenticate" << QVariant(QVariantMap{{"localizedReason", "Unlock"}});
        QTest::newRow("speech to text") << kSpeechToText << "listen" << QVariant();
#if !defined(Q_OS_WIN)
        QTest::newRow("install update") << kAutoUpdater << "installUpdate" << QVariant();
#endif
        // Speech depends on the machine, so the row exists only where no speech engine is found.
        if (!host::plugins::TtsPlugin::engineAvailable())
            QTest::newRow("text to speech") << kTextToSpeech << "speak" << QVariant(QVariantMap{{"text", "hello"}});
    }
    void missingFacilitiesAnswerUnavailable() {
        QFETCH(QString, channel);
        QFETCH(QString, method);
        QFETCH(QVariant, args);
        QCOMPARE(errorOf(channel, method, args), QString("unavailable"));
    }
};
REGISTER_TEST(PluginRegistrationTest);

#include "plugin_registration_test.moc"
