#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/helpers/app_build_settings.h"
#include "app/modules/debug/view/bug_reporter.h"
#include "app/modules/debug/view/debug_context_collector.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/widgets/bottom_toast.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using namespace kit_screens_testing;
using testing_support::awaitTask;

namespace {

// Credentials as a signed-in device holds them. A report may say that they exist, and carry
// the last 4 characters of the device id, nothing more.
const QString kToken = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJfaWQiOiJ1LWRlbW8ifQ.Zk3qP9sWv7TxLmN2bQe8");
const QString kPushToken = QStringLiteral("fcm:APA91bHk2XwQpLr7TnVc5sYd0uJ3mZeGq8");
const QString kDeviceId = QStringLiteral("DEV-4F1C9A7E-22B8-4D0A-9C31-7E55A0B1D3F6");

void signedInDevice(const QString& deviceKey) {
    Preferences& p = Preferences::instance();
    p.setString(QStringLiteral("token"), kToken);
    p.setString(QStringLiteral("fcmtoken"), kPushToken);
    p.setString(deviceKey, kDeviceId);
}

// Every run of `n` characters of `secret` that appears in `text`.
QStringList leakedRuns(const QString& text, const QString& secret, int n = 5) {
    QStringList runs;
    for (int i = 0; i + n <= secret.size(); ++i)
        if (text.contains(secret.mid(i, n))) runs << secret.mid(i, n);
    return runs;
}

QCoro::Task<QStringList> wifi() { co_return QStringList{QStringLiteral("ConnectivityResult.wifi")}; }

// What the share channel saw of the one report it was handed.
struct SharedReport {
    QString method;
    QString text;
    QString subject;
    QStringList paths;
    bool fileExisted = false;
};

}  // namespace

// The bug report: what identifies the tester stays out of it, the screenshot lives in the
// app's private temporary folder only while the share needs it, and a share that cannot open
// falls back to the clipboard.
class BugReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { loadFonts(); }
    void init() {
        DebugContextCollector::instance().resetForTests();
        DebugContextCollector::instance().setConnectivityQuery(&wifi);
        DebugOverlayController::instance().resetForTests();
    }
    void cleanup() { DebugContextCollector::instance().resetForTests(); }

    void reportCarriesNoCredentials_data() {
        QTest::addColumn<QString>("deviceKey");
        QTest::newRow("device_id") << QStringLiteral("device_id");
        QTest::newRow("deviceId (older key)") << QStringLiteral("deviceId");
    }
    void reportCarriesNoCredentials() {
        QFETCH(QString, deviceKey);
        ScreensWorld world;
        signedInDevice(deviceKey);
        const DebugContext c = awaitTask(DebugContextCollector::instance().collect(
            nullptr, QStringLiteral("lib/home"), QStringLiteral("dashboard"), {}, QStringLiteral("HomeScreen")));
        const QString text = c.formatted();
        QVERIFY(text.contains(QStringLiteral("\nLogged in: Yes\n")));
        QVERIFY(text.contains(QStringLiteral("\nFCM token:   present\n")));
        QVERIFY(text.contains(QStringLiteral("\nDevice tail: …D3F6\n")));
        QCOMPARE(leakedRuns(text, kToken), QStringList());
        QCOMPARE(leakedRuns(text, kPushToken), QStringList());
        QCOMPARE(leakedRuns(text, kDeviceId), QStringList());
        QVERIFY(!text.contains(QStringLiteral("Token tail")));
    }

    // No stored token: "No" and no identity lines at all.
    void signedOutReport() {
        ScreensWorld world;
        const DebugContext c = awaitTask(DebugContextCollector::instance().collect(nullptr, QStringLiteral("lib/app/routes"),
                                                                                   QStringLiteral("x"), {}, QStringLiteral("—")));
        const QString text = c.formatted();
        QVERIFY(text.contains(QStringLiteral("\nLogged in: No\n\n──── App ────")));
        QVERIFY(text.contains(QStringLiteral("\nNetwork:   wifi\n")));
    }

    // The text handed to the share sheet is the template and the same redacted block; the
    // screenshot is a PNG in the private folder while the share runs and gone after it.
    void sharedReportAndScreenshot() {
        ScreensWorld world;
        signedInDevice(QStringLiteral("device_id"));
        SharedReport seen;
        testing_support::setFakeHandler(world.messenger(), QString::fromLatin1(engine::channels::kShare),
                                        [&seen](const engine::MethodCall& call) {
                                            const QVariantMap a = call.argMap();
                                            seen = {call.method, a.value(QStringLiteral("text")).toString(),
                                                    a.value(QStringLiteral("subject")).toString(),
                                                    a.value(QStringLiteral("paths")).toStringList(), false};
                                            seen.fileExisted = !seen.paths.isEmpty() && QFileInfo::exists(seen.paths.first());
                                            return QVariant(QVariantMap{{QStringLiteral("status"), QStringLiteral("shared")}});
                                        });
        ScreenHost host;
        host.showPage(new QWidget);
        awaitTask(BugReporter::reportBug(&host, QStringLiteral("HomeScreen"), QStringLiteral("lib/home"), QStringLiteral("dashboard")));

        QCOMPARE(seen.method, QStringLiteral("shareFiles"));
        QCOMPARE(seen.subject, QStringLiteral("Morventa ZQD bug — HomeScreen"));
        QVERIFY(seen.text.startsWith(QStringLiteral("🐛 Bug report — Morventa ZQD\n\nSend this to ") +
                                     AppBuildSettings::supportWhatsAppGrouped() + QStringLiteral(" on WhatsApp.\n")));
        QVERIFY(seen.text.contains(QStringLiteral("[expected vs actual]\n\n──── Where ────\nScreen:    HomeScreen\n")));
        QCOMPARE(leakedRuns(seen.text, kToken), QStringList());
        QCOMPARE(leakedRuns(seen.text, kPushToken), QStringList());

        QCOMPARE(seen.paths.size(), 1);
        const QFileInfo shot(seen.paths.first());
        QVERIFY(seen.fileExisted);
        QCOMPARE(shot.absolutePath(), QDir(AppSupportFolder::path()).absoluteFilePath(QStringLiteral("bug_reports_tmp")));
        QVERIFY(!shot.absoluteFilePath().startsWith(QDir::tempPath() + QStringLiteral("/morventazqd_bug_")));
        QVERIFY(shot.fileName().startsWith(QStringLiteral("morventazqd_bug_")) && shot.fileName().endsWith(QStringLiteral(".png")));
        QCOMPARE(QFileInfo(shot.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QVERIFY(!shot.exists());  // the share sheet took it
    }

    // The desktop share puts the file on the clipboard: the file stays while the clipboard
    // offers it, and goes when the clipboard moves on.
    void screenshotOnClipboardGoesWhenClipboardChanges() {
        ScreensWorld world;
        QString path;
        testing_support::setFakeHandler(world.messenger(), QString::fromLatin1(engine::channels::kShare),
                                        [&path](const engine::MethodCall& call) {
                                            path = call.argMap().value(QStringLiteral("paths")).toStringList().value(0);
                                            auto* data = new QMimeData;
                                            data->setUrls({QUrl::fromLocalFile(path)});
                                            QGuiApplication::clipboard()->setMimeData(data);
                                            return QVariant(QVariantMap{{QStringLiteral("status"), QStringLiteral("copied")}});
                                        });
        ScreenHost host;
        host.showPage(new QWidget);
        awaitTask(BugReporter::reportBug(&host, QStringLiteral("HomeScreen"), QStringLiteral("lib/home"), QStringLiteral("dashboard")));
        QVERIFY(!path.isEmpty());
        QVERIFY(QFileInfo::exists(path));
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        QTRY_VERIFY(!QFileInfo::exists(path));
    }

    // No share sheet: the report goes to the clipboard with the compact number, and no
    // screenshot is left behind.
    void shareFailureFallsBackToClipboard() {
        ScreensWorld world;
        signedInDevice(QStringLiteral("device_id"));
        QString path;
        testing_support::setFakeHandler(world.messenger(), QString::fromLatin1(engine::channels::kShare),
                                        [&path](const engine::MethodCall& call) -> QVariant {
                                            path = call.argMap().value(QStringLiteral("paths")).toStringList().value(0);
                                            throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("no share sheet"));
                                        });
        ScreenHost host;
        host.showPage(new QWidget);
        awaitTask(BugReporter::reportBug(&host, QStringLiteral("HomeScreen"), QStringLiteral("lib/home"), QStringLiteral("dashboard")));
        const QString clip = QGuiApplication::clipboard()->text();
        QVERIFY(clip.startsWith(QStringLiteral("🐛 Bug report — Morventa ZQD\n")));
        QCOMPARE(leakedRuns(clip, kToken), QStringList());
        QVERIFY(!path.isEmpty() && !QFileInfo::exists(path));
        const auto toasts = BottomToast::visibleToasts(&host);
        QVERIFY(!toasts.isEmpty());
        QCOMPARE(toasts.last()->message(),
                 QStringLiteral("Couldn't open share sheet — bug report copied to clipboard. Paste it to ") +
                     AppBuildSettings::supportWhatsAppCompact() + QLatin1Char('.'));
    }

    // "Copy debug info" copies the block alone (no template), just as redacted.
    void copyAllCopiesTheBlockOnly() {
        ScreensWorld world;
        signedInDevice(QStringLiteral("device_id"));
        DebugOverlayController::instance().setRoute(QStringLiteral("nowhere-known"));
        ScreenHost host;
        host.showPage(new QWidget);
        awaitTask(BugReporter::copyAll(&host));
        const QString clip = QGuiApplication::clipboard()->text();
        QVERIFY(clip.startsWith(QStringLiteral("──── Where ────\nScreen:    —\nFile:      lib/app/routes\nRoute:     nowhere-known\n")));
        QCOMPARE(leakedRuns(clip, kToken), QStringList());
        QCOMPARE(BottomToast::visibleToasts(&host).last()->message(), QStringLiteral("Debug info copied to clipboard"));
    }
};

REGISTER_TEST(BugReportTest);
#include "bug_report_test.moc"
