/*
 * Checks how the performance tier is chosen and what follows from it, and how the set of tier
 * rules is parsed, cached and refreshed. DevicePerformance::initialize takes a valid stored
 * override or else the detected tier, setOverride switches later, and the constants, the snapshot
 * and the design-token shadows follow the active tier. DeviceTierRulesService is tested on its
 * own: hydrateFromCache loads the stored set, refreshFromBackend replaces it when a different
 * version arrives, and a failure keeps the old one. This state is shared through statics and a
 * single instance, so tests that touch it build a DeviceWorld first.
 */
#include <QRegularExpression>
#include <QTest>

#include "app/helpers/app_tokens.h"
#include "app/services/device/device_performance.h"
#include "app/services/device/device_tier_rules_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/device_services/device_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using device_testing::DeviceWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
const QString kRulesPath = QStringLiteral("/settings/device-tier-rules");
}

class DeviceTierTest : public QObject {
    Q_OBJECT
private slots:
    void startTierFollowsTheStoredOverride_data() {
        QTest::addColumn<QString>("stored");  // empty: nothing stored
        QTest::addColumn<QString>("tier");
        QTest::addColumn<QString>("mode");
        QTest::newRow("none") << QString() << "high" << "auto";
        QTest::newRow("auto") << "auto" << "high" << "auto";
        QTest::newRow("low") << "low" << "low" << "low";
        QTest::newRow("medium") << "medium" << "medium" << "medium";
        // An unknown name in the store is treated as if nothing were stored, without an error.
        // setOverride, by contrast, throws for a name it does not know.
        QTest::newRow("not a tier name") << "turbo" << "high" << "auto";
    }
    void startTierFollowsTheStoredOverride() {
        QFETCH(QString, stored);
        QFETCH(QString, tier);
        QFETCH(QString, mode);
        DeviceWorld world;
        // This has to be stored before initialize, which reads the key once and ignores later
        // changes to it.
        if (!stored.isEmpty()) Preferences::instance().setString(DevicePerformance::kOverrideKey, stored);
        awaitTask(DevicePerformance::initialize());
        QCOMPARE(performanceTierName(DevicePerformance::tier()), tier);
        // The detected tier stays high whatever the override says; only the active tier moves.
        QCOMPARE(DevicePerformance::detectedTier(), PerformanceTier::high);
        QCOMPARE(DevicePerformance::overrideMode(), mode);
        QCOMPARE(DevicePerformance::deviceLabel(), QStringLiteral("Windows"));
    }

    void initializeActsOnce() {
        DeviceWorld world;
        awaitTask(DevicePerformance::initialize());
        // Writing the key directly bypasses setOverride. The second initialize must not pick it
        // up, so the tier stays high although "low" is now stored.
        Preferences::instance().setString(DevicePerformance::kOverrideKey, QStringLiteral("low"));
        awaitTask(DevicePerformance::initialize());
        QCOMPARE(DevicePerformance::tier(), PerformanceTier::high);
    }

    void constantsByTier_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<int>>("numbers");  // duration, image, banner, cache MB, page, min buffer, playback buffer
        QTest::addColumn<QList<bool>>("flags");   // animations, blur
        QTest::addColumn<QString>("quality");
        // The two video buffers run against the other numbers: a lower tier buffers longer, 30000
        // ms on low against 15000 on high, while image widths, cache and page size shrink.
        QTest::newRow("low") << "low" << QList<int>{0, 80, 400, 100, 10, 30000, 10000} << QList<bool>{false, false} << "360p";
        QTest::newRow("medium") << "medium" << QList<int>{200, 150, 800, 250, 20, 20000, 5000} << QList<bool>{true, false} << "480p";
        QTest::newRow("high") << "high" << QList<int>{300, 300, 1200, 500, 50, 15000, 3000} << QList<bool>{true, true} << "720p";
    }
    void constantsByTier() {
        QFETCH(QString, mode);
        QFETCH(QList<int>, numbers);
        QFETCH(QList<bool>, flags);
        QFETCH(QString, quality);
        DeviceWorld world;
        awaitTask(DevicePerformance::initialize());
        awaitTask(DevicePerformance::setOverride(mode));
        // The order has to match the "numbers" column, since the lists are compared position by
        // position.
        const QList<int> got{int(DevicePerformance::animationDuration().count()), DevicePerformance::imageMemCacheWidth(),
                             DevicePerformance::bannerMemCacheWidth(), DevicePerformance::maxCacheSizeMB(),
                             DevicePerformance::listPageSize(), DevicePerformance::videoMinBufferMs(),
                             DevicePerformance::videoBufferForPlaybackMs()};
        QCOMPARE(got, numbers);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QList<bool>{DevicePerformance::enableAnimations(), DevicePerformance::enableBlur()}), flags);
        QCOMPARE(DevicePerformance::defaultVideoQuality(), quality);
        const Json snap = DevicePerformance::snapshot();
        QCOMPARE(snap["tier"].get<std::string>(), mode.toStdString());
        // Shadows have no column of their own: they are on exactly where animations are. Medium
        // therefore has shadows but no blur.
        QCOMPARE(snap["enableShadows"].get<bool>(), flags[0]);
        QCOMPARE(snap["animationDurationMs"].get<int>(), numbers[0]);
    }

    // The start line names the active, measured and chosen tiers; an override names the tier it
    // made active; the diagnostics map keeps its key order for the support report.
    void startLineOverrideLineAndSnapshotKeys() {
        DeviceWorld world;
        Preferences::instance().setString(DevicePerformance::kOverrideKey, QStringLiteral("low"));
        // The capture has to exist before initialize runs, because that call writes the first of
        // the two expected lines.
        storage_services_testing::LogCapture log(QStringLiteral("[DevicePerformance]"));
        awaitTask(DevicePerformance::initialize());
        awaitTask(DevicePerformance::setOverride(QStringLiteral("auto")));
        // The first line shows the state at the start, with low active over a detected high. The
        // second is written after the switch, so it already names high as the active tier.
        QCOMPARE(log.lines(),
                 (QStringList{"[DevicePerformance] tier=PerformanceTier.low (detected=PerformanceTier.high override=low) device=Windows "
                              "animations=false shadows=false imageCache=80px",
                              "[DevicePerformance] override → auto (active tier now: PerformanceTier.high, detected was: PerformanceTier.high)"}));
        QStringList keys;
        const Json snap = DevicePerformance::snapshot();
        for (auto it = snap.begin(); it != snap.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"tier", "detectedTier", "overrideMode", "device", "sdkInt", "iosMachine", "enableAnimations",
                                    "enableShadows", "enableBlur", "imageMemCacheWidth", "maxCacheSizeMB", "listPageSize",
                                    "animationDurationMs"}));
        // Both keys stay in the map on Windows with null values, so the key list above does not
        // depend on whether they have a value.
        QVERIFY(snap["sdkInt"].is_null() && snap["iosMachine"].is_null());
        QCOMPARE(snap["device"].get<std::string>(), std::string("Windows"));
        QCOMPARE(snap["detectedTier"].get<std::string>(), std::string("high"));
    }

    void overrideToAutoRemovesTheKeyAndRestoresTheDetectedTier() {
        DeviceWorld world;
        awaitTask(DevicePerformance::initialize());
        awaitTask(DevicePerformance::setOverride(QStringLiteral("low")));
        QCOMPARE(Preferences::instance().getString(DevicePerformance::kOverrideKey), std::optional<QString>(QStringLiteral("low")));
        awaitTask(DevicePerformance::setOverride(QStringLiteral("auto")));
        // "auto" is not stored as a value; the key is removed, so the next start finds no
        // override. The detected tier is still held in memory, which is why the active tier
        // returns to high without a second initialize.
        QVERIFY(!Preferences::instance().contains(DevicePerformance::kOverrideKey));
        QCOMPARE(DevicePerformance::tier(), PerformanceTier::high);
        QCOMPARE(DevicePerformance::overrideMode(), QStringLiteral("auto"));
    }

    // The design tokens drop their shadows on the low tier and follow an override at once.
    void shadowsFollowTheTier() {
        DeviceWorld world;
        Preferences::instance().setString(DevicePerformance::kOverrideKey, QStringLiteral("low"));
        awaitTask(DevicePerformance::initialize());
        QVERIFY(AppTokens::isLowTier());
        QVERIFY(AppTokens::shadow1(nullptr).isEmpty());
        QVERIFY(AppTokens::cardDecoration(nullptr).shadows.isEmpty());
        // There is no second initialize between these checks: the tokens have to look up the tier
        // when asked and not keep an answer from the first call.
        awaitTask(DevicePerformance::setOverride(QStringLiteral("medium")));
        QVERIFY(!AppTokens::isLowTier());
        QVERIFY(!AppTokens::shadow2(nullptr).isEmpty());
        awaitTask(DevicePerformance::setOverride(QStringLiteral("low")));
        QVERIFY(AppTokens::shadow3(nullptr).isEmpty());
        QCOMPARE(DevicePerformance::snapshot()["enableShadows"].get<bool>(), false);
    }

    void unknownOverrideIsRefusedAndChangesNothing() {
        DeviceWorld world;
        awaitTask(DevicePerformance::initialize());
        // Medium is neither the detected tier nor the default mode, so a refused call that reset
        // the state to auto would show up below.
        awaitTask(DevicePerformance::setOverride(QStringLiteral("medium")));
        try {
            // The exception passes through awaitTask into the catch below. The name must be
            // checked before anything is changed or the two comparisons at the end would fail.
            awaitTask(DevicePerformance::setOverride(QStringLiteral("ultra")));
            QFAIL("expected an argument error");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("mode must be one of: auto / low / medium / high (got 'ultra')"));
        }
        QCOMPARE(DevicePerformance::tier(), PerformanceTier::medium);
        QCOMPARE(DevicePerformance::overrideMode(), QStringLiteral("medium"));
    }

    void rulesJsonRoundTripsWithDefaults() {
        const DeviceTierRules defaults = DeviceTierRules::defaults();
        // These sizes pin the built-in lists, so adding or removing a prefix there means changing
        // the number here.
        QCOMPARE(defaults.androidLowModelPrefixes.size(), 32);
        QCOMPARE(defaults.iosLowModelPrefixes.size(), 13);
        QCOMPARE(defaults.iosMidModelPrefixes.size(), 6);
        QCOMPARE(DeviceTierRules::fromJson(defaults.toJson()), defaults);
        // Each member is read leniently: 4.9 is cut to 4, the array in place of the "android"
        // object leaves the limits at 28 and 30, and the number 7 in a prefix list becomes the
        // text "7".
        const DeviceTierRules odd = DeviceTierRules::fromJson(
            json_kit::parse(QByteArray(R"({"rules_version": 4.9, "android": [1], "ios": {"low_model_prefixes": ["a", 7]}})")));
        QCOMPARE(odd.rulesVersion, qint64(4));
        QCOMPARE(odd.lowSdkMax, qint64(28));
        QCOMPARE(odd.midSdkMax, qint64(30));
        QCOMPARE(odd.iosLowModelPrefixes, (QStringList{"a", "7"}));
        // A default-constructed set is not the same as defaults(): it has the same two limits but
        // empty prefix lists. Comparing the dumped text also fixes the order of the keys.
        QCOMPARE(QString::fromStdString(DeviceTierRules{}.toJson().dump()),
                 QStringLiteral(R"({"rules_version":0,"android":{"low_sdk_max":28,"mid_sdk_max":30,"low_model_prefixes":[]},)"
                                R"("ios":{"low_model_prefixes":[],"mid_model_prefixes":[]}})"));
    }

    // A stored or fetched set with one bad list entry keeps every other entry.
    void aMalformedListEntryDropsOnlyThatEntry() {
        const DeviceTierRules rules = DeviceTierRules::fromJson(json_kit::parse(QByteArray(
            R"({"rules_version": 2, "android": {"low_sdk_max": "29", "low_model_prefixes": ["SM-M01", null, 12, {"x": 1}, true, "RMX3"]},)"
            R"( "ios": {"low_model_prefixes": "iPad6,11", "mid_model_prefixes": [["iPhone10,"], "iPad8,"]}})")));
        // Numbers and flags turn into text, while null, objects and nested arrays are dropped. The
        // order of the remaining entries is kept.
        QCOMPARE(rules.androidLowModelPrefixes, (QStringList{"SM-M01", "12", "true", "RMX3"}));
        QCOMPARE(rules.lowSdkMax, qint64(28));  // text is not a number
        // A single text where a list is expected gives an empty list; it is neither split at its
        // comma nor taken as one entry.
        QCOMPARE(rules.iosLowModelPrefixes, QStringList());
        QCOMPARE(rules.iosMidModelPrefixes, (QStringList{"iPad8,"}));
    }

    void hydrateReadsOnlyAStoredObject_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("version");
        QTest::newRow("object") << R"({"rules_version": 7})" << qint64(7);
        // Valid JSON is not enough, the top level has to be an object. In the rejected rows the
        // service keeps the version 0 it started with.
        QTest::newRow("array is ignored") << "[1,2]" << qint64(0);
        QTest::newRow("not JSON") << "{oops" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void hydrateReadsOnlyAStoredObject() {
        QFETCH(QString, stored);
        QFETCH(qint64, version);
        DeviceWorld world;
        Preferences::instance().setString(DeviceTierRulesService::kCacheKey, stored);
        awaitTask(DeviceTierRulesService::instance().hydrateFromCache());
        QCOMPARE(DeviceTierRulesService::instance().rules().rulesVersion, version);
    }

    void refreshOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("version");  // afterwards
        QTest::addColumn<bool>("stored");
        // The rules may sit under "data" or at the top level, as in the next row. A version alone
        // is enough for the set to be taken and stored.
        QTest::newRow("data object with only a version") << 200 << QByteArray(R"({"success":true,"data":{"rules_version":3}})") << qint64(3) << true;
        QTest::newRow("bare object") << 200 << QByteArray(R"({"rules_version":5,"android":{"low_sdk_max":26}})") << qint64(5) << true;
        // The versions are compared for difference, not for size: -1 is not 0, so the set is
        // replaced. A backend can thus return to a lower version.
        QTest::newRow("lower version still replaces") << 200 << QByteArray(R"({"rules_version":-1})") << qint64(-1) << true;
        // Version 0 equals that of the built-in set, so nothing is written to the store.
        QTest::newRow("same version") << 200 << QByteArray(R"({"data":{"rules_version":0}})") << qint64(0) << false;
        QTest::newRow("no version") << 200 << QByteArray(R"({"data":{"android":{}}})") << qint64(0) << false;
        QTest::newRow("list") << 200 << QByteArray("[]") << qint64(0) << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << qint64(0) << false;
        // The status outranks the body: version 9 is well formed here but arrives with a 500, so
        // it is ignored.
        QTest::newRow("server error") << 500 << QByteArray(R"({"rules_version":9})") << qint64(0) << false;
    }
    void refreshOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(qint64, version);
        QFETCH(bool, stored);
        DeviceWorld world;
        world.net().on("GET", DeviceWorld::path(kRulesPath), Answer::json(status, body));
        awaitTask(DeviceTierRulesService::instance().refreshFromBackend());
        // One request in every row, the server error included: the refresh does not try again by
        // itself.
        QCOMPARE(world.net().count("GET", DeviceWorld::path(kRulesPath)), 1);
        QVERIFY(!world.net().requests.first().headers.contains("Authorization"));
        QCOMPARE(DeviceTierRulesService::instance().rules().rulesVersion, version);
        QCOMPARE(Preferences::instance().contains(DeviceTierRulesService::kCacheKey), stored);
        if (stored) {
            // A failed check above returns from the method, so the optional is known to hold a
            // value when it is dereferenced here. The stored text must parse back to the set in
            // memory, or the next start would load different rules.
            const Json cached = json_kit::parse(Preferences::instance().getString(DeviceTierRulesService::kCacheKey)->toUtf8());
            QCOMPARE(DeviceTierRules::fromJson(cached), DeviceTierRulesService::instance().rules());
        }
    }

    // A hostile or broken server answers 200 with a version that is not a number: the refresh
    // fails and the good rules already fetched stay, in memory and in the store.
    void aWrongTypedVersionKeepsTheStoredRules_data() {
        QTest::addColumn<QByteArray>("body");
        // If this body were accepted, its empty list would wipe out SM-X1 and SM-X2. In the next
        // row the text "4" would pass for a new version if it were converted to a number.
        QTest::newRow("version as text") << QByteArray(R"({"rules_version":"3","android":{"low_model_prefixes":[]}})");
        QTest::newRow("version as text in data") << QByteArray(R"({"data":{"rules_version":"4"}})");
        QTest::newRow("version null") << QByteArray(R"({"rules_version":null})");
        QTest::newRow("version a flag") << QByteArray(R"({"rules_version":true})");
        QTest::newRow("version an object") << QByteArray(R"({"data":{"rules_version":{"v":3}}})");
    }
    void aWrongTypedVersionKeepsTheStoredRules() {
        QFETCH(QByteArray, body);
        DeviceWorld world;
        world.net().on("GET", DeviceWorld::path(kRulesPath),
                       Answer::json(200, R"({"rules_version":3,"android":{"low_model_prefixes":["SM-X1","SM-X2"]}})"));
        awaitTask(DeviceTierRulesService::instance().refreshFromBackend());
        const DeviceTierRules good = DeviceTierRulesService::instance().rules();
        QCOMPARE(good.rulesVersion, qint64(3));
        QCOMPARE(good.androidLowModelPrefixes, (QStringList{"SM-X1", "SM-X2"}));
        // The raw text is kept so that the last comparison notices any rewrite of the store, even
        // one that would parse to equal rules.
        const QString storedBefore = Preferences::instance().getString(DeviceTierRulesService::kCacheKey).value_or(QString());

        // Registering the same path again makes this body the answer to the second refresh, after
        // the good set has been fetched and stored.
        world.net().on("GET", DeviceWorld::path(kRulesPath), Answer::json(200, body));
        // This has to come before the refresh. QtTest also fails the test if the announced message
        // never appears, so the line checks the reason for the failure as well as hiding the
        // output.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("refresh failed: rules_version is not a number")));
        awaitTask(DeviceTierRulesService::instance().refreshFromBackend());
        QCOMPARE(DeviceTierRulesService::instance().rules(), good);
        QCOMPARE(Preferences::instance().getString(DeviceTierRulesService::kCacheKey).value_or(QString()), storedBefore);
    }

    void refreshGivesUpAfterSixSeconds() {
        DeviceWorld world;
        world.net().on("GET", DeviceWorld::path(kRulesPath), Answer::fail(testing_support::FakeTransport::Fault::Hang));
        const qint64 start = world.clock().nowMs();
        awaitTask(DeviceTierRulesService::instance().refreshFromBackend());
        // The wait passes on the world's clock, so the time gone by can be compared exactly and
        // the test does not really wait.
        QCOMPARE(world.clock().nowMs() - start, DeviceTierRulesService::kFetchTimeoutMs);
        // With no answer and nothing cached, the service still holds the built-in rules.
        QCOMPARE(DeviceTierRulesService::instance().rules(), DeviceTierRules::defaults());
    }
};

REGISTER_TEST(DeviceTierTest);
#include "device_tier_test.moc"
