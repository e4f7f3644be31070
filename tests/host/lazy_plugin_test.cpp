#include <QTest>

#include "engine/channel_names.h"
#include "host/plugins/lazy_plugin.h"
#include "plugin_harness.h"
#include "tests/support/test_registry.h"

namespace {
const QString kChannel = QStringLiteral("test/lazy");
const QString kEvents = QStringLiteral("test/lazy/events");
const QString kView = QStringLiteral("test/lazy_view");
}  // namespace

// The stand-ins that load a plug-in's module at its first use.
class LazyPluginTest : public QObject {
    Q_OBJECT
private slots:
    // Nothing loads at registration; the first call loads once, hands over and is answered by
    // the real handler, which then answers every later call itself.
    void firstCallLoadsAndHandsOver() {
        PluginHarness h;
        int loads = 0;
        host::plugins::registerLazyPlugin(
            h.registrar, {"test/lazy", "test/lazy/events", "test/lazy_view", [&](const engine::PluginRegistrar& r) {
                              ++loads;
                              r.setMethodHandler(kChannel, [](engine::MethodCall call) -> QCoro::Task<QVariant> {
                                  co_return QStringLiteral("real:") + call.method;
                              });
                              r.platformViews()->registerFactory(kView, [](const QVariantMap&, QWidget* parent) {
                                  return new QWidget(parent);
                              });
                              return true;
                          }});
        QCOMPARE(loads, 0);
        QVERIFY(h.views.has(kView));
        QCOMPARE(h.call(kChannel, QStringLiteral("first")).toString(), QStringLiteral("real:first"));
        QCOMPARE(h.call(kChannel, QStringLiteral("second")).toString(), QStringLiteral("real:second"));
        std::unique_ptr<QWidget> view(h.views.create(kView, {}, &h.window));
        QVERIFY(view);
        QCOMPARE(loads, 1);
    }

    // A build without the module: the channel answers "unavailable" and no view is made.
    void missingModuleIsUnavailable() {
        PluginHarness h;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the module pelskora_no_such_module is missing")));
        host::plugins::registerLazyPlugin(
            h.registrar, host::plugins::pluginInModule("pelskora_no_such_module", "x", "test/lazy", nullptr, "test/lazy_view"));
        QCOMPARE(h.errorOf(kChannel, QStringLiteral("anything")), QStringLiteral("unavailable"));
        QVERIFY(!h.views.create(kView, {}, &h.window));
    }

    // The program's own modules load and register their plug-ins by name.
    void programModulesRegisterTheirPlugins_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("method");
        QTest::newRow("speech") << "pelskora_speech" << "tts" << engine::channels::kTextToSpeech << "isAvailable";
        QTest::newRow("pdf") << "pelskora_pdf" << "pdf_view" << engine::channels::kPdfView << "getPageCount";
        QTest::newRow("media") << "pelskora_media" << "audio_player" << engine::channels::kAudioPlayer << "create";
        QTest::newRow("credential store") << "pelskora_keychain" << "secure_storage" << engine::channels::kSecureStorage
                                          << "getBackend";
    }
    void programModulesRegisterTheirPlugins() {
        QFETCH(QString, module);
        QFETCH(QString, plugin);
        QFETCH(QString, channel);
        QFETCH(QString, method);
        qputenv("PELSKORA_SECURE_STORAGE", "file");
        PluginHarness h;
        const QByteArray moduleName = module.toLatin1(), pluginName = plugin.toLatin1(), channelName = channel.toLatin1();
        host::plugins::registerLazyPlugin(
            h.registrar, host::plugins::pluginInModule(moduleName.constData(), pluginName.constData(), channelName.constData(), nullptr));
        // Any answer but "unavailable" comes from the real plug-in (a missing view id is refused).
        QVERIFY(h.errorOf(channel, method, QVariantMap{{QStringLiteral("viewId"), 1}}) != QStringLiteral("unavailable"));
        QCOMPARE(h.errorOf(channel, QStringLiteral("noSuchMethod")), QStringLiteral("not_implemented"));
        qunsetenv("PELSKORA_SECURE_STORAGE");
    }
};

REGISTER_TEST(LazyPluginTest);
#include "lazy_plugin_test.moc"
