/*
 * Checks how server replies become update info, when the version check may ask the server at all,
 * and how the passive status merges the check's reply with the minimum-version reply. The network
 * tests queue replies or faults per path, build a service, move the fake clock across a throttle
 * and count the requests, because a throttled call often differs from a real one only in that
 * count. A second service over the same world plays a restarted app: what was stored is still
 * there, what was only in memory is not.
 */
#include <QTest>

#include "app/services/platform/version_check_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

// The version check's reply reading, its throttles (a failed check does not use one up), and
// the merged status of the passive views.
class VersionCheckTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    // The service reads this and exam_ through lambdas at the time of a check, so a change made
    // here reaches a service that already exists.
    QString installed_ = QStringLiteral("25.9.0");
    bool exam_ = false;

    // The lambdas capture this, so the service must not outlive the test object. Each call gives a
    // service without any remembered result, on top of the stores of the current world.
    std::unique_ptr<VersionCheckService> service() {
        return std::make_unique<VersionCheckService>(PlatformHttp(), VersionCheckService::Sources{[this] { return installed_; }, [this] { return exam_; }});
    }
    QString check() const { return PlatformWorld::path(QStringLiteral("/app/version-check")); }
    QString gate() const { return PlatformWorld::path(QStringLiteral("/app-meta/version-gate")); }

private slots:
    // Qt Test runs all functions and rows on one object, so members changed by one row have to be
    // put back before the next.
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        installed_ = QStringLiteral("25.9.0");
        exam_ = false;
    }
    void cleanup() { world_.reset(); }

    void repliesAreRead_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("bullets");
        QTest::addColumn<bool>("estimate");
        QTest::addColumn<int>("distribution");  // -1: none
        // The fields are read from inside "data". Empty and null bullets are dropped, so the four
        // entries "a", "", null and "b" leave two.
        QTest::newRow("wrapped") << QByteArray(R"({"data":{"update_type":"force","release_notes_bullets":["a","",null,"b"]}})") << int(UpdateType::force)
                                 << QStringList{"a", "b"} << false << -1;
        // A type the app does not know counts as no update, so a new server word cannot bring up a
        // dialog; the rest of the reply is still read.
        QTest::newRow("unknown type") << QByteArray(R"({"update_type":"urgent","windows_distribution":"microsoft_store"})") << int(UpdateType::none)
                                      << QStringList() << false << int(WindowsDistribution::microsoftStore);
        // An unknown distribution name falls back to self-distributed. That differs from a missing
        // one, which stays unset and shows as -1 in the other rows.
        QTest::newRow("maintenance") << QByteArray(R"({"update_type":"maintenance","maintenance":{"message":"m","estimated_end":"2026-12-17T10:00:00Z"},"windows_distribution":"x"})")
                                     << int(UpdateType::maintenance) << QStringList() << true << int(WindowsDistribution::selfDistributed);
        QTest::newRow("bad estimate") << QByteArray(R"({"update_type":"maintenance","maintenance":{"estimated_end":"soon"}})") << int(UpdateType::maintenance)
                                      << QStringList() << false << -1;
    }
    void repliesAreRead() {
        QFETCH(QByteArray, body);
        QFETCH(int, type);
        QFETCH(QStringList, bullets);
        QFETCH(bool, estimate);
        QFETCH(int, distribution);
        const UpdateInfo info = UpdateInfo::fromJson(json_kit::parse(body));
        QCOMPARE(int(info.updateType), type);
        QCOMPARE(info.releaseNotesBullets, bullets);
        // False covers two cases: no maintenance block at all, and a block whose end is missing or
        // unreadable. The && keeps the second part from being evaluated without a block.
        QCOMPARE(info.maintenance && info.maintenance->estimatedEnd.has_value(), estimate);
        QCOMPARE(info.windowsDistribution ? int(*info.windowsDistribution) : -1, distribution);
    }

    // The announcement is read with its defaults; anything but an object is none. (A link stays
    // out of raw strings here: the meta-object compiler takes its "//" for a comment.)
    void theAnnouncementIsRead() {
        const UpdateInfo full = UpdateInfo::fromJson(json_kit::parse(QByteArray(
            "{\"data\":{\"announcement\":{\"enabled\":true,\"title\":\"T\",\"body\":\"B\",\"cta_label\":\"Go\",\"cta_url\":\"https://x.example/a\",\"severity\":\"warning\"}}}")));
        QVERIFY(full.announcement);
        QVERIFY(full.announcement->enabled);
        QCOMPARE(full.announcement->title, QStringLiteral("T"));
        QCOMPARE(full.announcement->body, QStringLiteral("B"));
        QCOMPARE(full.announcement->ctaLabel, std::optional<QString>(QStringLiteral("Go")));
        QCOMPARE(full.announcement->ctaUrl, std::optional<QString>(QStringLiteral("https://x.example/a")));
        QCOMPARE(full.announcement->severity, QStringLiteral("warning"));

        // A sparse object still counts as an announcement. The empty address is treated as absent,
        // so no button can lead nowhere, and the severity falls back to "info".
        const UpdateInfo bare = UpdateInfo::fromJson(json_kit::parse(QByteArray(R"({"announcement":{"enabled":"true","cta_url":""}})")));
        QVERIFY(bare.announcement);
        QVERIFY(!bare.announcement->enabled);  // only the JSON true switches it on
        QCOMPARE(bare.announcement->title, QString());
        QVERIFY(!bare.announcement->ctaLabel);
        QVERIFY(!bare.announcement->ctaUrl);
        QCOMPARE(bare.announcement->severity, QStringLiteral("info"));

        QVERIFY(!UpdateInfo::fromJson(json_kit::parse(QByteArray(R"({"announcement":"soon"})"))).announcement);
    }

    void versionsCompare_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("missing part") << "1.2" << "1.2.0" << 0;
        QTest::newRow("numeric") << "1.10.0" << "1.9.9" << 1;
        // The tag is ignored, so a beta counts as equal to its release and is not told that the
        // release is newer.
        QTest::newRow("suffix") << "2.0.0-beta" << "2.0.0" << 0;
        QTest::newRow("below") << "25.9.0" << "26.0.0" << -1;
    }
    void versionsCompare() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // The result is compared directly, so this function has to return exactly -1, 0 or 1 and
        // not just any number with the right sign.
        QCOMPARE(version_compare::compare(a, b), order);
    }

    // One dialog-driving check per six hours, counted from before the server is asked, so a
    // failed check also holds the next one back.
    void theDialogThrottle() {
        auto s = service();
        // Three failed tries make one failed check.
        world_->net().on("GET", check(), QList<Answer>{Answer::fail(Fault::Connection), Answer::fail(Fault::Connection),
                                                       Answer::fail(Fault::Connection), Answer::json(200, R"({"update_type":"soft"})")});
        QVERIFY(!awaitTask(s->checkForDialogs()).has_value());
        QVERIFY(!s->dialogCheckDue());
        // Throttled, the service gives back the last info it has. The only check so far failed, so
        // there is none, and the request count stays at 3.
        QVERIFY(!awaitTask(s->checkForDialogs()).has_value());  // held back: no info yet
        QCOMPARE(world_->net().count("GET", check()), 3);
        // One millisecond past the interval, because a check exactly at its end is still held
        // back, as shown further down.
        world_->clock().advance(VersionCheckService::kDialogIntervalMs + 1);
        QCOMPARE(int(awaitTask(s->checkForDialogs())->updateType), int(UpdateType::soft));
        // The base for the counts below, so that they do not depend on the failed tries above.
        const int asked = world_->net().count("GET", check());
        world_->clock().advance(VersionCheckService::kDialogIntervalMs);  // exactly six hours: not yet
        QVERIFY(awaitTask(s->checkForDialogs()).has_value());  // lastInfo
        QCOMPARE(world_->net().count("GET", check()), asked);
        QVERIFY(awaitTask(s->checkForDialogs(true)).has_value());  // forced
        QCOMPARE(world_->net().count("GET", check()), asked + 1);
        // The interval is over again, so in the next step only the exam can be what holds the
        // check back.
        world_->clock().advance(VersionCheckService::kDialogIntervalMs + 1);
        exam_ = true;
        awaitTask(s->checkForDialogs());
        QCOMPARE(world_->net().count("GET", check()), asked + 1);  // held back during an exam
        exam_ = false;
        // The clock has not moved since the refused call. That this one goes out shows that a
        // check held back by an exam does not use up the interval.
        awaitTask(s->checkForDialogs());
        QCOMPARE(world_->net().count("GET", check()), asked + 2);
        const HttpRequest& last = world_->net().requests.last();
        // The version in the query comes from installed_, by way of the source lambda.
        QCOMPARE(last.url.query(QUrl::FullyDecoded), QStringLiteral("platform=windows&app_version=25.9.0"));
    }

    // The dialogs' check gives each try 15 s of its own, with nothing capping the whole: a first
    // try that hangs is given up and tried again. It carries no headers at all.
    void aHungFirstTryIsTriedAgain() {
        world_->net().on("GET", check(), QList<Answer>{Answer::fail(Fault::Hang), Answer::json(200, R"({"update_type":"force"})")});
        auto s = service();
        // Lets the fake clock run on by itself, so that the hung try reaches its time limit
        // without the test really waiting 15 s.
        world_->clock().setAutoAdvance(true);
        const std::optional<UpdateInfo> info = awaitTask(s->checkForDialogs(true));
        world_->clock().setAutoAdvance(false);
        QVERIFY(info);
        QCOMPARE(int(info->updateType), int(UpdateType::force));
        QCOMPARE(world_->net().count("GET", check()), 2);
        // The second try starts once the first's 15 s are up and the first pause is over.
        QCOMPARE(world_->net().startTimes[1] - world_->net().startTimes[0], 15'000 + 800);
        for (const HttpRequest& sent : world_->net().requests) QVERIFY2(sent.headers.isEmpty(), sent.headers.names().join(' ').constData());
    }

    void theMergedStatus_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<QByteArray>("gate");  // empty: unreachable
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("optional");
        // The server only suggests an update, but 25.9.0 is below the minimum of 26.0.0, and that
        // makes it forced. Forced and optional exclude each other, so optional is false.
        QTest::newRow("soft below the minimum") << "25.9.0" << QByteArray(R"({"data":{"update_type":"soft","latest_version":"26.1.0"}})")
                                                << QByteArray(R"({"min_supported_version" : "26.0.0"})") << true << true << false;
        // 26.0.5 meets the minimum of 26.0.0, so the recommended update stays optional.
        QTest::newRow("soft above the minimum") << "26.0.5" << QByteArray(R"({"update_type":"recommended"})") << QByteArray(R"({"min_supported_version":"26.0.0"})")
                                                << true << false << true;
        // A gate that cannot be reached sets no minimum, and with no update on offer all three
        // flags stay false.
        QTest::newRow("equal, gate down, none") << "26.0.0" << QByteArray(R"({"update_type":"none"})") << QByteArray() << false << false << false;
        // The gate answers but names no minimum; the check's own type is enough to force the
        // update.
        QTest::newRow("server forces") << "26.0.5" << QByteArray(R"({"update_type":"force"})") << QByteArray(R"({"other":1})") << true << true << false;
    }
    void theMergedStatus() {
        QFETCH(QString, installed);
        QFETCH(QByteArray, check);
        QFETCH(QByteArray, gate);
        QFETCH(bool, available);
        QFETCH(bool, force);
        QFETCH(bool, optional);
        installed_ = installed;
        // The fetched column has the same name as the method and hides it, hence the this-> here
        // and on the next line.
        world_->net().on("GET", this->check(), Answer::json(200, check));
        world_->net().on("GET", this->gate(), gate.isEmpty() ? Answer::json(503, "{}") : Answer::json(200, gate));
        auto s = service();
        const AppUpdateStatus status = awaitTask(s->status());
        QCOMPARE(status.currentVersion, installed);
        QCOMPARE(status.updateAvailable, available);
        QCOMPARE(status.forceUpdate, force);
        QCOMPARE(status.optionalUpdate, optional);
    }

    // The status takes the reply's "data" object, else the reply itself only when it names its
    // update type: another object gives it no version, address or notes.
    void whichReplyTheStatusReads_data() {
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<QString>("latest");  // empty: none
        QTest::newRow("wrapped") << QByteArray("{\"data\":{\"latest_version\":\"26.1.0\",\"store_url\":\"https://store.example/app\"}}") << "26.1.0";
        QTest::newRow("unwrapped with its type") << QByteArray("{\"update_type\":\"none\",\"latest_version\":\"26.1.0\",\"store_url\":\"https://store.example/app\"}")
                                                 << "26.1.0";
        // A bare object without update_type might be anything, so its fields are ignored although
        // their names fit.
        QTest::newRow("unwrapped without a type") << QByteArray("{\"latest_version\":\"26.1.0\",\"store_url\":\"https://store.example/app\"}") << "";
        // "data" is a string and the reply itself names no type, so neither level counts and the
        // status stays without version and address.
        QTest::newRow("data not an object") << QByteArray("{\"data\":\"soon\",\"latest_version\":\"26.1.0\",\"store_url\":\"https://store.example/app\"}") << "";
    }
    void whichReplyTheStatusReads() {
        QFETCH(QByteArray, check);
        QFETCH(QString, latest);
        world_->net().on("GET", this->check(), Answer::json(200, check));
        // The gate is kept down so that the version and address can only come from the check's
        // reply.
        world_->net().on("GET", gate(), Answer::json(503, "{}"));
        auto s = service();
        const AppUpdateStatus status = awaitTask(s->status());
        QCOMPARE(status.latestVersion, latest.isEmpty() ? std::nullopt : std::optional<QString>(latest));
        QCOMPARE(status.storeUrl, latest.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("https://store.example/app")));
    }

    // Callers at the same moment share one check; the next day's status asks again.
    void theDailyStatusIsSharedAndThrottled() {
        // The delay keeps the first check under way while the second caller arrives; an instant
        // reply could end it before there was anything to share.
        world_->net().on("GET", check(), Answer::json(200, R"({"update_type":"soft","latest_version":"26.1.0"})").after(50));
        world_->net().on("GET", gate(), Answer::json(200, R"({"min_supported_version":"1.0.0"})"));
        auto s = service();
        // Both tasks are started before either is awaited, which is what makes them overlap.
        auto a = s->status();
        auto b = s->status();
        QCOMPARE(awaitTask(std::move(a)).latestVersion, std::optional<QString>("26.1.0"));
        QCOMPARE(awaitTask(std::move(b)).latestVersion, std::optional<QString>("26.1.0"));
        QCOMPARE(world_->net().count("GET", check()), 1);
        // The shared check is over by now, so this call is held back by the daily throttle and not
        // by sharing.
        awaitTask(s->status());
        QCOMPARE(world_->net().count("GET", check()), 1);
        // A new start within the day: the base status, no request.
        auto restarted = service();
        // The mark of the last check was stored and still holds the new service back, but the
        // result lived only in the old one. So no update is reported, although the server had
        // offered one.
        QVERIFY(!awaitTask(restarted->status()).updateAvailable);
        QCOMPARE(world_->net().count("GET", check()), 1);
        world_->clock().advance(VersionCheckService::kStatusIntervalMs + 1);
        QVERIFY(awaitTask(restarted->status()).updateAvailable);
        QCOMPARE(world_->net().count("GET", check()), 2);
    }

    // Both requests failing only remove their parts: the merged check ran and uses the day.
    void failedRequestsStillUseTheDay() {
        world_->net().on("GET", check(), Answer::fail(Fault::Connection));
        world_->net().on("GET", gate(), Answer::fail(Fault::Connection));
        auto s = service();
        const AppUpdateStatus status = awaitTask(s->status());
        QVERIFY(!status.updateAvailable && !status.forceUpdate && !status.optionalUpdate);
        // The mark is written although nothing was learned, so a server that is down is not asked
        // again with each status call.
        QVERIFY(Preferences::instance().contains(QLatin1String(VersionCheckService::kStatusCheckKey)));
        // Taken from the counter, since a failing request may be tried several times; what matters
        // is that the second status adds nothing to it.
        const int asked = world_->net().count("GET", check());
        awaitTask(s->status());
        QCOMPARE(world_->net().count("GET", check()), asked);
    }
};

REGISTER_TEST(VersionCheckTest);
#include "version_check_test.moc"
