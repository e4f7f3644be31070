#include <QTest>

#include "app/helpers/clock.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/modules/shared_attempt/store/zoom_transform.h"
#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;
using testing_support::FakeTransport;

namespace {
// Two images read: one with a table, one whose table came back empty.
const QByteArray kTable = QByteArray::fromStdString(
    Json{{"success", true},
         {"data",
          {{"items",
            {{"https://cdn/t1.png", {{"markdown", "| a | b |\n|---|---|\n| 1 | 2 |"}, {"confidence", 0.9}, {"admin_curated", true}}},
             {"https://cdn/blank.png", {{"markdown", ""}}}}}}}}
        .dump());
// A stored cache: one entry without a fetch time, one long stale, one broken and one after it.
const char* const kStoredTables =
    R"({"https://cdn/a.png":{"markdown":"| a |","fetched_at_ms":0},"https://cdn/old.png":{"markdown":"| o |","fetched_at_ms":1},)"
    R"("https://cdn/bad.png":{"markdown":5},"https://cdn/c.png":{"markdown":"| c |"}})";
}  // namespace

// The image viewer's zoom (the double-tap threshold, zooming at a point, the 1 … 6 limits) and the
// tables read out of images (one request for what the cache lacks, a week's freshness, what is
// kept across runs, and failures that yield what was found).
class ZoomAndTablesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;
    const QString path = AttemptWorld::api("/content/extracted-tables");

private slots:
    void init() {
        world_ = std::make_unique<AttemptWorld>(true);
        world_->signIn();
        Preferences::instance().remove(QString::fromLatin1(ExtractedTableService::kPreferenceKey));
    }
    void cleanup() {
        Clock::setSource(nullptr);
        world_.reset();
    }

    void doubleTap_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("after");
        QTest::newRow("1.05 zooms in") << 1.05 << 2.5;
        QTest::newRow("1.06 zooms out") << 1.06 << 1.0;
        QTest::newRow("identity zooms in") << 1.0 << 2.5;
    }
    void doubleTap() {
        QFETCH(double, scale);
        QFETCH(double, after);
        const QTransform t = zoom_transform::doubleTap(QTransform::fromScale(scale, scale), QPointF(100, 40));
        QCOMPARE(zoom_transform::maxScale(t), after);
        if (after > 1) QCOMPARE(t.map(QPointF(100, 40)), QPointF(100, 40));  // the tapped point stays put
        QCOMPARE(zoom_transform::doubleTap(QTransform(), std::nullopt), QTransform::fromScale(2.5, 2.5));
    }

    void zoomLimits() {
        QTransform t;
        for (int i = 0; i < 20; ++i) t = zoom_transform::zoomBy(t, 1.5, QPointF(50, 50));
        QCOMPARE(zoom_transform::maxScale(t), 6.0);
        QCOMPARE(t.map(QPointF(50, 50)), QPointF(50, 50));
        t = zoom_transform::panBy(t, QPointF(-300, 20));  // pans freely
        QCOMPARE(t.map(QPointF(50, 50)), QPointF(-250, 70));
        for (int i = 0; i < 20; ++i) t = zoom_transform::zoomBy(t, 0.5, QPointF(0, 0));
        QVERIFY(t.isIdentity());
    }

    // One request for the images the cache lacks; a table known less than a week is answered
    // from memory; one exactly a week old is still fresh, a second older is asked again.
    void fetchAndFreshness() {
        VirtualClock clock;
        Clock::setSource(&clock);
        world_->net().on("POST", path, FakeTransport::Answer::json(200, kTable));
        ExtractedTableService tables(Preferences::instance());
        QVERIFY(!tables.peek(QStringLiteral("https://cdn/t1.png")));
        const auto found = awaitTask(tables.fetchMany({"https://cdn/t1.png", "https://cdn/blank.png", "https://cdn/photo.png"}, "tok-1"));
        QCOMPARE(found.keys(), QList<QString>{"https://cdn/t1.png"});  // empty Markdown and no table are left out
        QVERIFY(Json::parse(world_->net().requests.at(0).body.toStdString()) ==
                (Json{{"image_urls", {"https://cdn/t1.png", "https://cdn/blank.png", "https://cdn/photo.png"}}}));
        QCOMPARE(world_->net().requests.at(0).headers.value("Authorization"), QByteArray("tok-1"));
        QVERIFY(tables.peek(QStringLiteral("https://cdn/t1.png"))->markdown.startsWith(QStringLiteral("| a | b |")));
        awaitTask(tables.fetchMany({"https://cdn/t1.png"}, "tok-1"));
        QCOMPARE(world_->net().count("POST", path), 1);
        clock.advance(ExtractedTableService::kFreshMs);
        QVERIFY(tables.peek(QStringLiteral("https://cdn/t1.png")));
        clock.advance(1);
        QVERIFY(!tables.peek(QStringLiteral("https://cdn/t1.png")));
        awaitTask(tables.fetchMany({"https://cdn/t1.png"}, QString()));
        QCOMPARE(world_->net().count("POST", path), 2);
        QVERIFY(!world_->net().requests.at(1).headers.contains("Authorization"));
    }

    // Kept across runs: a new service answers from the stored cache without a request.
    void keptAcrossRuns() {
        world_->net().on("POST", path, FakeTransport::Answer::json(200, kTable));
        {
            ExtractedTableService first(Preferences::instance());
            awaitTask(first.fetchMany({"https://cdn/t1.png"}, "tok-1"));
        }
        ExtractedTableService second(Preferences::instance());
        QVERIFY(!second.peek(QStringLiteral("https://cdn/t1.png")));  // peek never reads the store
        const auto found = awaitTask(second.fetchMany({"https://cdn/t1.png"}, "tok-1"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(world_->net().count("POST", path), 1);
    }

    // The debug line each failure leaves: a refusal by status names it, a broken reply says why.
    void failureLines_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        QTest::newRow("404") << 404 << QByteArray("{}") << "[extracted_tables] fetch status=404";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << "[extracted_tables] fetch failed: ";
        QTest::newRow("gateway") << 502 << QByteArray("{}") << "[extracted_tables] fetch failed: ";
    }
    void failureLines() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        world_->net().on("POST", path, FakeTransport::Answer::json(status, body));
        ExtractedTableService tables(Preferences::instance());
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (m.startsWith(QStringLiteral("[extracted_tables]"))) lines << m;
        });
        awaitTask(tables.fetchMany({"https://cdn/t1.png"}, "tok-1"));
        qInstallMessageHandler(previous);
        QCOMPARE(lines.size(), 1);
        if (line.endsWith(QStringLiteral(": "))) QVERIFY2(lines.first().startsWith(line), qPrintable(lines.first()));
        else QCOMPARE(lines.first(), line);
    }

    // What the store holds is what the next run reads: an entry without a fetch time counts from
    // the loading; a broken entry ends the loading and keeps what came before it.
    void storedForm() {
        VirtualClock clock;
        Clock::setSource(&clock);
        clock.advance(ExtractedTableService::kFreshMs * 3);
        const qint64 loadedAt = Clock::nowMs();
        Preferences::instance().setString(QString::fromLatin1(ExtractedTableService::kPreferenceKey),
                                          QString::fromUtf8(kStoredTables));
        world_->net().on("POST", path, FakeTransport::Answer::json(200, kTable));
        ExtractedTableService tables(Preferences::instance());
        const auto found = awaitTask(tables.fetchMany({"https://cdn/a.png", "https://cdn/old.png", "https://cdn/c.png", "https://cdn/t1.png"}, "tok-1"));
        QCOMPARE(found.value("https://cdn/a.png").markdown, QStringLiteral("| a |"));
        QVERIFY(!found.contains("https://cdn/old.png"));  // loaded, but a week old long ago
        QVERIFY(!found.contains("https://cdn/c.png"));    // after the broken entry: never loaded
        QVERIFY(Json::parse(world_->net().requests.at(0).body.toStdString()) ==
                (Json{{"image_urls", {"https://cdn/old.png", "https://cdn/c.png", "https://cdn/t1.png"}}}));
        const Json stored = Json::parse(Preferences::instance().getString(QString::fromLatin1(ExtractedTableService::kPreferenceKey))->toStdString());
        QVERIFY(stored["https://cdn/a.png"] == (Json{{"markdown", "| a |"}, {"confidence", 0.0}, {"admin_curated", false}, {"fetched_at_ms", loadedAt}}));
        QVERIFY(stored["https://cdn/t1.png"] ==
                (Json{{"markdown", "| a | b |\n|---|---|\n| 1 | 2 |"}, {"confidence", 0.9}, {"admin_curated", true}, {"fetched_at_ms", loadedAt}}));
        QVERIFY(stored.contains("https://cdn/old.png"));  // stale entries are written too
    }

    void failuresYieldWhatWasFound_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("requests");  // the shim tries a refused connection again
        QTest::newRow("server error") << 500 << QByteArray("{}") << 1;
        QTest::newRow("not an object") << 200 << QByteArray("[1,2]") << 1;
        QTest::newRow("wrong markdown type") << 200 << QByteArray("{\"data\":{\"items\":{\"https://cdn/t1.png\":{\"markdown\":7}}}}") << 1;
        QTest::newRow("refused") << 0 << QByteArray() << 3;
    }
    void failuresYieldWhatWasFound() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, requests);
        world_->net().on("POST", path, status ? FakeTransport::Answer::json(status, body) : FakeTransport::Answer::fail(FakeTransport::Fault::Connection));
        ExtractedTableService tables(Preferences::instance());
        QVERIFY(awaitTask(tables.fetchMany({"https://cdn/t1.png"}, "tok-1")).isEmpty());
        QVERIFY(awaitTask(tables.fetchMany({}, "tok-1")).isEmpty());
        QCOMPARE(world_->net().count("POST", path), requests);  // an empty list asks nothing
    }
};

REGISTER_TEST(ZoomAndTablesTest);
#include "zoom_and_tables_test.moc"
