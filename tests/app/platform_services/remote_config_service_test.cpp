/*
 * Checks what RemoteConfigService answers once setValues() has replaced its values: the named
 * getters, the keyed getInt(), getBool() and getString(), and shouldServeFromCdn(). The service is
 * one shared instance, so each test sets the values it needs before reading, and cleanup() empties
 * them again afterwards. The table-driven tests take their input and expected answer from the
 * matching _data() method, one run per row.
 */
#include <QMap>
#include <QTest>

#include "app/services/platform/remote_config_service.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using storage_services_testing::LogCapture;

// The typed readers over the active configuration: the in-app defaults under the remote values,
// the skin, the countdown value's reading and the CDN rule.
class RemoteConfigServiceTest : public QObject {
    Q_OBJECT
    static RemoteConfigService& config() { return RemoteConfigService::instance(); }

private slots:
    // Qt Test runs this after every test function and every data row, so values left in the shared
    // service do not reach the next run.
    void cleanup() { config().setValues({}); }

    // With nothing fetched, each named reader answers its key's in-app default.
    void namedReadersAnswerTheDefaults() {
        // cleanup() runs only after a test, so this first one empties the service itself.
        config().setValues({});
        QCOMPARE(config().splashTagline(), QStringLiteral("Zonal Quest Digest"));
        QCOMPARE(config().splashDurationMs(), qint64(1500));
        QCOMPARE(config().splashBackgroundColor(), QStringLiteral("#FFFFFF"));
        QCOMPARE(config().splashLogoUrl(), QString());
        QCOMPARE(config().splashSubtitle(), QString());
        QCOMPARE(config().forceUpdateMinVersion(), QStringLiteral("26.0.0"));
        QCOMPARE(config().showSeasonalBanner(), false);
        QCOMPARE(config().seasonalBannerText(), QString());
        QCOMPARE(config().seasonalBannerUrl(), QString());
        QCOMPARE(config().maintenanceMode(), false);
        QCOMPARE(config().maintenanceMessage(), QString());
        QCOMPARE(config().uiSkin(), QStringLiteral("default"));
        // The 9 is a caller's fallback that must lose: the key has an in-app default, so the
        // answer is 2.
        QCOMPARE(config().getInt(QStringLiteral("ota_max_dismissals"), 9), qint64(2));
        QCOMPARE(config().getBool(QStringLiteral("enable_practice_session_persistence")), true);
        // A key without a default still answers, with an empty string here and false below.
        QCOMPARE(config().getString(QStringLiteral("no_such_key")), QString());
        QCOMPARE(config().getBool(QStringLiteral("no_such_key")), false);
    }

    // A fetched value wins over the default, and an unreadable integer gives the caller's
    // fallback (the patch manager's two dismissals).
    void fetchedValuesWinAndUnreadableIntegersFallBack() {
        config().setValues({{"splash_tagline", "Exam week"}, {"maintenance_mode", true}, {"ota_max_dismissals", "many"}});
        QCOMPARE(config().splashTagline(), QStringLiteral("Exam week"));
        QCOMPARE(config().maintenanceMode(), true);
        QCOMPARE(config().getInt(QStringLiteral("ota_max_dismissals"), 2), qint64(2));
    }

    void uiSkinIsTrimmed_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("skin");
        // Blanks trim to an empty name, and an empty name counts as no skin, hence "default".
        QTest::newRow("blanks only") << QVariant("   ") << "default";
        QTest::newRow("empty") << QVariant("") << "default";
        QTest::newRow("padded") << QVariant("  festive \n") << "festive";
        // Only the ends are trimmed: capitals and the underscore come back as sent.
        QTest::newRow("as sent") << QVariant("Mock_Day") << "Mock_Day";
    }
    void uiSkinIsTrimmed() {
        QFETCH(QVariant, value);
        QFETCH(QString, skin);
        config().setValues({{"ui_skin", value}});
        QCOMPARE(config().uiSkin(), skin);
    }

    void examCountdownIsReadAsAnObject_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<int>("logLines");
        QTest::newRow("object") << R"({"exam_name":"Finals","enabled":true})" << QVariantMap{{"exam_name", "Finals"}, {"enabled", true}} << 0;
        QTest::newRow("empty text") << "" << QVariantMap() << 0;
        // Text that holds a value but not an object, here and in the next row, gives an empty map
        // silently; a log line is expected only for text that cannot be parsed, as in the last
        // row.
        QTest::newRow("a list") << R"([1,2])" << QVariantMap() << 0;
        QTest::newRow("a number") << "3" << QVariantMap() << 0;
        QTest::newRow("not JSON") << "{exam" << QVariantMap() << 1;
    }
    void examCountdownIsReadAsAnObject() {
        QFETCH(QString, text);
        QFETCH(QVariantMap, map);
        QFETCH(int, logLines);
        config().setValues({{"exam_countdown", text}});
        // Made after setValues() and before the read: the expected line comes from examCountdown()
        // itself, not from storing the text.
        const LogCapture log(QStringLiteral("RemoteConfig.exam_countdown parse failed: "));
        QCOMPARE(config().examCountdown(), map);
        QCOMPARE(log.lines().size(), logLines);
    }

    // Each CDN switch reads its own key, off by default; a switch left on for one folder
    // does not turn on its neighbours.
    void cdnSwitchesReadTheirOwnKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("master") << "use_cdn_assets";
        // The folder name serves as both row name and key suffix; + binds tighter than <<, so the
        // joined key is what goes into the row.
        for (const char* folder : {"brand", "image", "icons", "demo", "zoom"})
            QTest::newRow(folder) << QStringLiteral("use_cdn_assets_") + QLatin1String(folder);
    }
    void cdnSwitchesReadTheirOwnKeys() {
        QFETCH(QString, key);
        // Reads all six getters afresh on each call, keyed by the config key each should follow,
        // so the same check can run before and after a switch is set.
        const auto switches = [] {
            const RemoteConfigService& c = config();
            return QMap<QString, bool>{{"use_cdn_assets", c.useCdnAssets()},          {"use_cdn_assets_brand", c.useCdnAssetsBrand()},
                                       {"use_cdn_assets_image", c.useCdnAssetsImage()}, {"use_cdn_assets_icons", c.useCdnAssetsIcons()},
                                       {"use_cdn_assets_demo", c.useCdnAssetsDemo()},   {"use_cdn_assets_zoom", c.useCdnAssetsZoom()}};
        };
        config().setValues({});
        for (bool on : switches()) QVERIFY(!on);
        config().setValues({{key, true}});
        // Kept in a local so that cbegin() and cend() below belong to the same map.
        const QMap<QString, bool> now = switches();
        // With use_cdn_assets_icons set, icons must read true and the other five false. With the
        // master key set, the five folder getters must stay false: they report their own key, not
        // the master's value.
        for (auto it = now.cbegin(); it != now.cend(); ++it) QCOMPARE(it.value(), it.key() == key);
    }

    // The master switch decides: off keeps every asset on the app's own files whatever the
    // folder switches say; on serves every asset from the CDN.
    void cdnFollowsTheMasterSwitch_data() {
        QTest::addColumn<bool>("master");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("cdn");
        QTest::newRow("off, folder on") << false << true << "assets/image/loading.json" << false;
        QTest::newRow("off, other folder") << false << true << "assets/fonts/x.ttf" << false;
        // Master on with every folder switch off: a rule that asked for both would fail here.
        QTest::newRow("on, folder off") << true << false << "assets/brand/logo.png" << true;
        QTest::newRow("on, folder on") << true << true << "assets/zoom/a.png" << true;
        QTest::newRow("on, other folder") << true << false << "assets/fonts/x.ttf" << true;
        QTest::newRow("on, no folder") << true << false << "logo.png" << true;
    }
    void cdnFollowsTheMasterSwitch() {
        QFETCH(bool, master);
        QFETCH(bool, folder);
        QFETCH(QString, path);
        QFETCH(bool, cdn);
        QVariantMap values{{"use_cdn_assets", master}};
        // All five folder switches get the same value, so in the "off, folder on" row the image
        // switch is on and assets/image/loading.json must still stay local.
        for (const char* name : {"brand", "image", "icons", "demo", "zoom"}) values.insert(QStringLiteral("use_cdn_assets_") + QLatin1String(name), folder);
        config().setValues(values);
        QCOMPARE(config().shouldServeFromCdn(path), cdn);
    }
};

// The .moc include comes last because the Q_OBJECT class is defined in this .cpp, and the
// generated code needs its full definition.
REGISTER_TEST(RemoteConfigServiceTest);
#include "remote_config_service_test.moc"
