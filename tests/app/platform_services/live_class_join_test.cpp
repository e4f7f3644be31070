/*
 * Runs one join per table row and checks three results: what joinMeeting returns, which screen
 * callback fired, and whether an attendance entry was stored. Each row supplies the meeting JSON,
 * the sign-in state, the reply to the signature request and the answer of the URL launcher
 * channel. The network and that channel are faked through the PlatformWorld, so their handlers
 * must be set before the join is awaited.
 */
#include <QTest>

#include "app/services/live_class/live_class_service.h"
#include "app/services/live_class/zoom_launcher.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

// Joining a live class: which way the meeting opens, what the student is told, and what is
// recorded on the way.
class LiveClassJoinTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;

private slots:
    void init() { world_ = std::make_unique<PlatformWorld>(); }
    // Ends the old world before init builds the next; assignment in init alone would construct the
    // new one while the old still existed.
    void cleanup() { world_.reset(); }

    void joining_data() {
        QTest::addColumn<QByteArray>("meeting");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("signature");  // empty: the call is refused (500)
        QTest::addColumn<bool>("canLaunch");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<QString>("shown");  // "meeting", "launched", "install", or an error text
        QTest::newRow("nothing to join") << QByteArray(R"({"_id":"c1"})") << true << QByteArray() << true << false
                                         << "Meeting link missing — please refresh.";
        // The signature fields sit inside "data" here, and the link is present too, so "meeting"
        // shows that a usable signature wins over the link.
        QTest::newRow("in the program") << QByteArray("{\"_id\":\"c1\",\"meeting_id\":\"8123\",\"join_url\":\"https://zoom.us/j/8123\"}") << true
                                        << QByteArray(R"({"success":true,"data":{"signature":"sig","sdkKey":"key"}})") << true << true << "meeting";
        // The request succeeds with 200, yet an empty key counts as no signature and the join
        // falls back to join_url.
        QTest::newRow("empty sdk key: the link") << QByteArray("{\"_id\":\"c1\",\"meeting_id\":\"8123\",\"join_url\":\"https://zoom.us/j/8123\"}") << true
                                                 << QByteArray(R"({"signature":"sig","sdkKey":""})") << true << true << "launched";
        // A complete signature is on offer, so only the missing sign-in can send this row to the
        // link, which here comes from mobileAppUrl alone.
        QTest::newRow("signed out: the link") << QByteArray("{\"_id\":\"c1\",\"meeting_id\":\"8123\",\"mobileAppUrl\":\"zoomus://zoom.us/join?confno=8123\"}")
                                              << false << QByteArray(R"({"signature":"sig","sdkKey":"key"})") << true << true << "launched";
        // The signature call gets a 500 and there is no link to fall back on, so the join fails
        // even though the launcher would accept one.
        QTest::newRow("number without a link") << QByteArray(R"({"_id":"c1","meeting_id":"8123"})") << true << QByteArray() << true << false
                                               << "No meeting link available.";
        QTest::newRow("nothing opens the link") << QByteArray("{\"_id\":\"c1\",\"join_url\":\"https://zoom.us/j/8123\"}") << true << QByteArray() << false
                                                << false << "install";
        // The launcher answers true, so "install" here comes from the refused scheme, not from the
        // system.
        QTest::newRow("a link of another scheme") << QByteArray("{\"_id\":\"c1\",\"join_url\":\"file:///etc/passwd\"}") << true << QByteArray() << true
                                                  << false << "install";
    }
    void joining() {
        QFETCH(QByteArray, meeting);
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, signature);
        QFETCH(bool, canLaunch);
        QFETCH(bool, joined);
        QFETCH(QString, shown);
        if (signedIn) world_->signIn();
        // The padding is deliberate: the meeting must receive the name trimmed, as checked below.
        Preferences::instance().setString(QStringLiteral("name"), QStringLiteral(" Asha "));
        const QString sigPath = PlatformWorld::path(QStringLiteral("/liveclass/sdk-signature"));
        world_->net().on("POST", sigPath, signature.isEmpty() ? Answer::json(500, "{}") : Answer::json(200, signature));
        world_->net().on("POST", PlatformWorld::path(QStringLiteral("/liveclass/attendance")), Answer::json(200, "{}"));
        // Gives the same answer to every method called on the channel, whatever its arguments.
        testing_support::setFakeHandler(world_->messenger(), QString::fromLatin1(engine::channels::kUrlLauncher),
                                        [canLaunch](const engine::MethodCall&) { return QVariant(canLaunch); });
        LiveClassService classes;
        ZoomLauncher launcher(PlatformHttp(), classes, &world_->messenger());
        // Holds the last callback's outcome; the lambdas capture it by reference, which is sound
        // because the join is awaited before this function returns.
        QString seen;
        QVariantMap meetingArgs;
        ZoomLauncher::Screen screen;
        screen.stillShown = [] { return true; };
        screen.openMeeting = [&](QVariantMap args) -> QCoro::Task<void> {
            meetingArgs = args;
            seen = QStringLiteral("meeting");
            co_return;
        };
        screen.showError = [&](const QString& text) { seen = text; };
        screen.showSuccess = [&](const QString&) { seen = QStringLiteral("launched"); };
        screen.offerInstall = [&] { seen = QStringLiteral("install"); };
        QCOMPARE(awaitTask(launcher.joinMeeting(ZoomLiveModel::fromJson(json_kit::parse(meeting)), screen)), joined);
        QCOMPARE(seen, shown);
        if (shown == QLatin1String("meeting")) {
            QCOMPARE(meetingArgs.value("userName").toString(), QStringLiteral("Asha"));
            QCOMPARE(meetingArgs.value("signature").toString(), QStringLiteral("sig"));
        }
        // Shows that the signature is not even requested without a sign-in, rather than requested
        // and ignored.
        if (!signedIn) QCOMPARE(world_->net().count("POST", sigPath), 0);
        // Attendance depends on the meeting number, not on success: "number without a link" fails
        // to join but is recorded, while "nothing opens the link" has no meeting_id and is not.
        const bool recorded = shown != QLatin1String("Meeting link missing — please refresh.");
        QCOMPARE(Preferences::instance().contains(QLatin1String(LiveClassService::kAttendanceKey)), recorded && json_kit::parse(meeting).contains("meeting_id"));
    }
};

REGISTER_TEST(LiveClassJoinTest);
#include "live_class_join_test.moc"
