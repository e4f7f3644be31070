/*
 * Checks the ordering of versions, the reading of an appcast and the updater plug-in that answers
 * from one. The same fixture feed goes straight to the parser in one test and through a local HTTP
 * server in another. There the server's body and status change between calls, which leads the
 * plug-in from an available update to an empty feed and then to a failed request.
 */
#include <QFile>
#include <QTest>

#include "engine/channel_names.h"
#include "host/plugins/auto_updater/appcast.h"
#include "host/plugins/auto_updater/auto_updater_plugin.h"
#include "local_http_server.h"
#include "plugin_harness.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

namespace {

QByteArray feed() {
    // A file that cannot be opened gives empty bytes without a message; the tests then fail on the
    // items they expect.
    QFile file(build_paths::source(QStringLiteral("tests/host/fixtures/appcast.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class AutoUpdaterTest : public QObject {
    Q_OBJECT
private slots:
    void comparesVersions_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "26.0.0+72" << "26.0.0+72" << 0;
        QTest::newRow("build number") << "26.0.0+72" << "26.0.0+80" << -1;
        // As text "10" sorts before "9"; compared as numbers, 10 is the larger, hence 1.
        QTest::newRow("numeric not text") << "26.10.0" << "26.9.0" << 1;
        // Parts left out count as zero, so 26 equals 26.0.0.
        QTest::newRow("missing parts") << "26" << "26.0.0" << 0;
        // The build number decides only between equal dotted parts: here 1 against 0 settles it
        // before 99 matters.
        QTest::newRow("patch beats build") << "26.0.1" << "26.0.0+99" << 1;
        QTest::newRow("four parts") << "26.0.0.1" << "26.0.0" << 1;
    }
    void comparesVersions() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(host::plugins::compareVersions(a, b), order);
        // Swapping the sides must flip the sign, which covers the opposite case of each row; 0
        // stays 0.
        QCOMPARE(host::plugins::compareVersions(b, a), -order);
    }

    void picksTheNewestItemForThisSystem() {
        const auto items = host::plugins::parseAppcast(feed());
        QVERIFY(items);
        QCOMPARE(items->size(), 3);
        QCOMPARE(host::plugins::newestFor(*items, "windows")->version, QString("26.1.0+80"));
        QCOMPARE(host::plugins::newestFor(*items, "linux")->downloadUrl, QString("https://example.org/pelskora_lms-26.0.5.tar.gz"));
        // Well-formed XML that is no feed and text that is no XML both give no list at all.
        QVERIFY(!host::plugins::parseAppcast("<html/>"));
        QVERIFY(!host::plugins::parseAppcast("not xml"));
    }

    void checksTheFeed() {
        LocalHttpServer server;
        server.contentType = "application/xml";
        server.body = feed();
        PluginHarness h;
        host::plugins::AutoUpdaterPlugin::registerWith(h.registrar);
        h.call(engine::channels::kAutoUpdater, "setFeedUrl", QVariantMap{{"url", server.url("/appcast.xml")}});
        QCOMPARE(h.call(engine::channels::kAutoUpdater, "getFeedUrl").toString(), server.url("/appcast.xml"));
        const QVariantMap result = h.call(engine::channels::kAutoUpdater, "checkForUpdates").toMap();
        QCOMPARE(result.value("currentVersion").toString(), QString("26.0.0+72"));
        QVERIFY(result.value("updateAvailable").toBool());
#if defined(Q_OS_WIN)
        QCOMPARE(result.value("latestVersion").toString(), QString("26.1.0+80"));
#else
        QCOMPARE(result.value("latestVersion").toString(), QString("26.0.5+75"));
        QCOMPARE(result.value("releaseNotes").toString(), QString("Fixes"));
#endif
        // A feed without items is still a valid answer: no update is available, and the call does
        // not fail.
        server.body = "<rss><channel></channel></rss>";
        QVERIFY(!h.call(engine::channels::kAutoUpdater, "checkForUpdates").toMap().value("updateAvailable").toBool());
        // The body stays the valid empty feed, so the status alone has to turn the call into an
        // error.
        server.status = 404;
        QCOMPARE(h.errorOf(engine::channels::kAutoUpdater, "checkForUpdates"), QString("failed"));
    }
};
REGISTER_TEST(AutoUpdaterTest);

#include "auto_updater_test.moc"
