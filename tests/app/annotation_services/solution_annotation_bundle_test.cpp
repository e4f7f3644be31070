#include <QTest>

#include "app/services/annotations/solution_annotation_api.h"
#include "app/services/annotations/solution_annotation_bundle.h"
#include "tests/app/annotation_services/annotation_world.h"
#include "tests/support/test_registry.h"

using namespace solution_annotation;
using annotation_testing::AnnotationWorld;

// The bundle's JSON form read leniently and written in its fixed key order, the source hash,
// and the two requests (load address encoding, gzip above 10 KiB, which replies count).
class SolutionAnnotationBundleTest : public QObject {
    Q_OBJECT

private slots:
    void readsAndWritesBundles_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("written");
        QTest::newRow("only success") << R"({"success":true})" << true << R"({"highlights":[],"inks":[],"sticky_notes":[]})";
        QTest::newRow("truncated start, defaults")
            << R"({"highlights":[{"start_offset":4.9}]})" << true
            << R"({"highlights":[{"start_offset":4,"end_offset":0,"color":"yellow"}],"inks":[],"sticky_notes":[]})";
        QTest::newRow("end offset text fails") << R"({"highlights":[{"start_offset":1,"end_offset":"5"}]})" << false << "";
        QTest::newRow("colour number as text")
            << R"({"highlights":[{"id":7,"start_offset":0,"end_offset":2,"color":5,"source_hash":"2-9"}]})" << true
            << R"({"highlights":[{"id":"7","start_offset":0,"end_offset":2,"color":"5","source_hash":"2-9"}],"inks":[],"sticky_notes":[]})";
        QTest::newRow("non-objects skipped, inks untouched")
            << R"({"highlights":[3,"x"],"inks":[{"pts":[[1,2]],"zz":1},7],"sticky_notes":null})" << true
            << R"({"highlights":[],"inks":[{"pts":[[1,2]],"zz":1}],"sticky_notes":[]})";
        QTest::newRow("note anchor as text")
            << R"({"sticky_notes":[{"body":"b","anchor":"top"}]})" << true
            << R"({"highlights":[],"inks":[],"sticky_notes":[{"body":"b","color":"yellow","anchor":{}}]})";
        QTest::newRow("note anchor fields")
            << R"({"sticky_notes":[{"id":"n1","anchor":{"offset":3.7,"x":0.5,"y":1,"paragraph_index":2,"paragraph_quote":""}}]})" << true
            << R"({"highlights":[],"inks":[],"sticky_notes":[{"id":"n1","body":"","color":"yellow","anchor":{"offset":3,"x":0.5,"y":1.0,"paragraph_index":2}}]})";
        QTest::newRow("legacy list reads as none") << R"({"legacy":[1]})" << true << R"({"highlights":[],"inks":[],"sticky_notes":[]})";
        QTest::newRow("legacy object kept")
            << R"({"legacy":{"ops":[]}})" << true << R"({"highlights":[],"inks":[],"sticky_notes":[],"legacy":{"ops":[]}})";
        QTest::newRow("bundle under data is not read")
            << R"({"data":{"highlights":[{"start_offset":1,"end_offset":2}]}})" << true << R"({"highlights":[],"inks":[],"sticky_notes":[]})";
    }
    void readsAndWritesBundles() {
        QFETCH(QString, stored);
        QFETCH(bool, readable);
        QFETCH(QString, written);
        try {
            const AnnotationBundle b = AnnotationBundle::fromJson(json_kit::parse(stored.toStdString()));
            QVERIFY(readable);
            QCOMPARE(QString::fromStdString(b.toJson().dump()), written);
            QVERIFY(!b.anyDirty());
        } catch (const std::exception&) {
            QVERIFY(!readable);
        }
    }

    void hashesSourceText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hash");
        QTest::newRow("empty") << QString() << "0";
        QTest::newRow("abc") << "abc" << "3-96354";
        const QString head(256, QLatin1Char('a'));
        QTest::newRow("past 256 only length counts") << head + QString(44, QLatin1Char('b')) << QStringLiteral("300-") + sourceHash(head).section(QLatin1Char('-'), 1);
    }
    void hashesSourceText() {
        QFETCH(QString, text);
        QFETCH(QString, hash);
        QCOMPARE(sourceHash(text), hash);
    }

    void colourTables() {
        QCOMPARE(markBackground(QStringLiteral("yellow")), QStringLiteral("#66FFEB3B"));
        QCOMPARE(markBackground(QStringLiteral("blue")), QStringLiteral("#662196F3"));
        QCOMPARE(swatchArgb(QStringLiteral("5")), 0xFFFFEB3Bu);
        QCOMPARE(bundleKey("question", "a|b", "explanation"), QString());
        QCOMPARE(bundleKey("question", "q1", "explanation"), QStringLiteral("question|q1|explanation"));
    }

    // The three values travel percent-encoded, so an id with "&" or "#" cannot change the query.
    void loadAddressEncodesValues() {
        QCOMPARE(SolutionAnnotationApi::loadPath({"masterquestion", "q 1&x=#", "ai_insight:tldr"}),
                 QStringLiteral("/solution-annotation?question_id=q%201%26x%3D%23&collection=masterquestion&surface=ai_insight%3Atldr"));
    }

    void loadRepliesCountAsEmptyOrBundle_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("success") << 200 << QByteArray(R"({"success":true,"highlights":[{"start_offset":0,"end_offset":3}]})") << true;
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false})") << false;
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << false;
        QTest::newRow("unreadable highlight") << 200 << QByteArray(R"({"success":true,"highlights":[{"end_offset":"x"}]})") << false;
        QTest::newRow("created is not read") << 201 << QByteArray(R"({"success":true})") << false;
    }
    void loadRepliesCountAsEmptyOrBundle() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, loaded);
        AnnotationWorld world;
        world.clock().setAutoAdvance(true);
        world.net().on("GET", AnnotationWorld::endpoint(), testing_support::FakeTransport::Answer::json(status, body));
        SolutionAnnotationApi api;
        const auto result = testing_support::awaitTask(api.load({"question", "q1", "explanation"}));
        QCOMPARE(result.has_value(), loaded);
        if (loaded) QCOMPARE(result->highlights.size(), 1);
        QCOMPARE(world.net().requests.first().headers.value("Authorization"), QByteArray("tok-1"));
    }

    // Each try of the load has its own 30 s: a first try that never answers is tried again.
    void loadTriesAgainAfterAStalledTry() {
        using testing_support::FakeTransport;
        AnnotationWorld world;
        world.clock().setAutoAdvance(true);
        world.net().on("GET", AnnotationWorld::endpoint(),
                       {FakeTransport::Answer::fail(FakeTransport::Fault::Hang),
                        FakeTransport::Answer::json(200, R"({"success":true,"highlights":[{"start_offset":0,"end_offset":3}]})")});
        SolutionAnnotationApi api;
        const auto result = testing_support::awaitTask(api.load({"question", "q1", "explanation"}));
        QVERIFY(result.has_value());
        QCOMPARE(result->highlights.size(), 1);
        QCOMPARE(world.net().requests.size(), 2);
    }

    // Bodies up to 10240 bytes of UTF-8 go as they are; one byte more goes gzip-compressed.
    void savesLargeBodiesCompressed_data() {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("gzip");
        QTest::newRow("exactly 10240") << 0 << false;
        QTest::newRow("10241") << 1 << true;
    }
    void savesLargeBodiesCompressed() {
        QFETCH(int, extra);
        QFETCH(bool, gzip);
        AnnotationWorld world;
        world.clock().setAutoAdvance(true);
        world.net().on("PUT", AnnotationWorld::endpoint(), testing_support::FakeTransport::Answer::json(200, "{}"));
        const BundleAddress address{"question", "q1", "explanation"};
        // Pad one note's body so the whole request body is exactly 10240 + extra bytes.
        AnnotationBundle b;
        b.stickyNotes = {StickyNote{}};
        Json probe = Json::object();
        probe["question_id"] = "q1";
        probe["collection"] = "question";
        probe["surface"] = "explanation";
        probe["annotation_data"] = b.toJson();
        const int base = int(probe.dump().size());
        b.stickyNotes[0].body = QString(10240 + extra - base, QLatin1Char('x'));
        SolutionAnnotationApi api;
        QVERIFY(testing_support::awaitTask(api.save(address, b.toJson())));
        const HttpRequest sent = world.putRequests().first();
        QCOMPARE(sent.headers.value("Content-Encoding") == "gzip", gzip);
        QVERIFY(world.putBundle(0) == b.toJson());
    }

    void saveWithoutTokenSendsNothing() {
        AnnotationWorld world;
        world.signOut();
        SolutionAnnotationApi api;
        QVERIFY(!testing_support::awaitTask(api.save({"question", "q1", "explanation"}, AnnotationBundle().toJson())));
        QCOMPARE(world.puts(), 0);
    }
};

REGISTER_TEST(SolutionAnnotationBundleTest);
#include "solution_annotation_bundle_test.moc"
