/*
 * Checks the device record that DeviceAnalytics gathers and posts: its key order and values, the
 * null size when there is no window, the request it travels in, and what happens when the post
 * fails. A test builds a DeviceWorld first, because that supplies the fake transport and the
 * clock, then runs collect or report to its end through awaitTask and looks at the record, the
 * recorded requests or the time gone by.
 */
#include <QTest>
#include <QWindow>
#include <QWidget>

#include "app/services/device/device_analytics.h"
#include "app/services/device/device_performance.h"
#include "app/services/storage/preferences.h"
#include "tests/app/device_services/device_world.h"
#include "tests/support/test_registry.h"

using device_testing::DeviceWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

const QString kDevicePath = QStringLiteral("/analytics/device");

// Keys come out in the map's own iteration order, so the result can be compared as a sequence. The
// expected lists are not alphabetical, so a Json type that sorted its keys would fail: "build"
// would come before "tier".
QStringList keysOf(const Json& map) {
    QStringList keys;
    for (const auto& item : map.items()) keys << QString::fromStdString(item.key());
    return keys;
}

}  // namespace

class DeviceAnalyticsTest : public QObject {
    Q_OBJECT
private slots:
    void collectGivesTheRecordInOrder() {
        DeviceWorld world;
        awaitTask(DevicePerformance::initialize());
        // Medium differs from the detected high, so a record that mixed up tier and detected_tier
        // would be noticed.
        awaitTask(DevicePerformance::setOverride(QStringLiteral("medium")));
        QWidget view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const Json record = awaitTask(DeviceAnalytics::collect());
        QCOMPARE(keysOf(record), (QStringList{"tier", "detected_tier", "override_mode", "screen_width", "screen_height", "pixel_ratio",
                                              "platform", "os_version", "build", "ram_mb"}));
        QCOMPARE(record["tier"].get<std::string>(), "medium");
        QCOMPARE(record["detected_tier"].get<std::string>(), "high");
        QCOMPARE(record["override_mode"].get<std::string>(), "medium");
        // The ratio comes from the record itself, so the size check holds at whatever scale the
        // display uses. Sizes are in physical pixels: at a ratio of 1.5 the 300 x 200 view must be
        // reported as 450 x 300.
        const double ratio = record["pixel_ratio"].get<double>();
        QCOMPARE(record["screen_width"].get<qint64>(), qRound(300 * ratio));
        QCOMPARE(record["screen_height"].get<qint64>(), qRound(200 * ratio));
        QCOMPARE(record["platform"].get<std::string>(), "windows");
        QVERIFY(record["os_version"].is_string());
        QVERIFY(record["build"].is_number_integer());
        QVERIFY(record["ram_mb"].get<qint64>() > 0);  // this machine's memory
    }

    void withoutAViewTheSizeIsNoneAndTheRatioOne() {
        DeviceWorld world;
        // Widgets released with deleteLater still own their windows until this event is handled.
        // Without the flush, a leftover from an earlier test could count as a view.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!QGuiApplication::topLevelWindows().isEmpty()) QSKIP("another test left a window behind");
        const Json record = awaitTask(DeviceAnalytics::collect());
        QVERIFY(record["screen_width"].is_null());
        QVERIFY(record["screen_height"].is_null());
        QCOMPARE(record["pixel_ratio"].get<double>(), 1.0);
    }

    void reportPostsTheRecord_data() {
        QTest::addColumn<QString>("token");  // empty: signed out
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("signed in: bare token") << "tok-abc" << QByteArray("tok-abc");
        QTest::newRow("signed out: no header") << "" << QByteArray();
    }
    void reportPostsTheRecord() {
        QFETCH(QString, token);
        QFETCH(QByteArray, authorization);
        DeviceWorld world;
        if (!token.isEmpty()) world.signIn(token);
        world.net().on("POST", DeviceWorld::path(kDevicePath), Answer::json(200, R"({"success":true})"));
        awaitTask(DeviceAnalytics::report());
        QCOMPARE(world.net().count("POST", DeviceWorld::path(kDevicePath)), 1);
        const HttpRequest& sent = world.net().requests.first();
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        // Presence is checked apart from the value, because an empty Authorization header would
        // compare equal to a missing one in the next line.
        QCOMPARE(sent.headers.contains("Authorization"), !authorization.isEmpty());
        QCOMPARE(sent.headers.value("Authorization"), authorization);
        const Json body = DeviceWorld::bodyOf(sent);
        QCOMPARE(keysOf(body).first(), QStringLiteral("tier"));
        QCOMPARE(body["platform"].get<std::string>(), "windows");
    }

    // Whatever the backend does, the start goes on: no failure reaches the caller, and a
    // backend that never answers is given up after 8 seconds.
    void reportSwallowsEveryFailure_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::newRow("server error") << Answer::json(500, "oops") << qint64(0);
        QTest::newRow("refused") << Answer::fail(Fault::Connection) << qint64(0);
        QTest::newRow("client failure") << Answer::fail(Fault::Client) << qint64(0);
        QTest::newRow("never answers") << Answer::fail(Fault::Hang) << DeviceAnalytics::kTimeoutMs;
    }
    void reportSwallowsEveryFailure() {
        QFETCH(Answer, answer);
        QFETCH(qint64, elapsedMs);
        DeviceWorld world;
        world.net().on("POST", DeviceWorld::path(kDevicePath), answer);
        const qint64 start = world.clock().nowMs();
        // An exception from report would come out of awaitTask and fail the test, so getting past
        // this line is part of the check.
        awaitTask(DeviceAnalytics::report());
        // Exactly one request in every row: a failed post is not tried again.
        QCOMPARE(world.net().count("POST", DeviceWorld::path(kDevicePath)), 1);
        QCOMPARE(world.clock().nowMs() - start, elapsedMs);
    }
};

REGISTER_TEST(DeviceAnalyticsTest);
#include "device_analytics_test.moc"
