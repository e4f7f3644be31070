/*
 * Checks that endpoint functions join their paths to the configured service root, that the
 * endpoint table has the expected size, and that a record id cannot change the path it is put
 * under. initTestCase points both roots at example hosts, and the expected URLs are built on them.
 * The roots come from environment variables shared by the whole process, so a change to a variable
 * here takes effect through ServiceRoots::reload(). Functions ending in _data supply the rows that
 * the test of the same name fetches one at a time.
 */
#include <QSet>
#include <QTest>
#include <QUrl>
#include <functional>

#include "app/helpers/end_points.h"
#include "app/helpers/service_roots.h"
#include "tests/support/test_registry.h"

class EndPointsTest : public QObject {
    Q_OBJECT
    QByteArray oldApi_, oldPrediction_;

private slots:
    void initTestCase() {
        oldApi_ = qgetenv("PELSKORA_API_ROOT");
        oldPrediction_ = qgetenv("PELSKORA_PREDICTION_ROOT");
        // This root ends in a slash and the other does not. The expected URLs hold no double
        // slash, so ".../api/" joined with "/v3/getByCategory" must give
        // ".../api/v3/getByCategory".
        qputenv("PELSKORA_API_ROOT", "https://api.example.org/api/");
        qputenv("PELSKORA_PREDICTION_ROOT", "https://predict.example.org");
        ServiceRoots::reload();
    }
    void cleanupTestCase() {
        // A null array means that qgetenv found no such variable, so it is removed again instead
        // of being left behind as an empty one.
        auto restore = [](const char* name, const QByteArray& v) { v.isNull() ? qunsetenv(name) : qputenv(name, v); };
        restore("PELSKORA_API_ROOT", oldApi_);
        restore("PELSKORA_PREDICTION_ROOT", oldPrediction_);
        ServiceRoots::reload();
    }

    void tableIsComplete() {
        const auto& table = EndPoints::table();
        // The size alone would not show a name listed twice, so the distinct names are counted as
        // well. Adding or removing an endpoint means changing both numbers.
        QCOMPARE(int(table.size()), 246);
        QSet<QString> names;
        for (const auto& [name, path] : table) {
            names.insert(QString::fromLatin1(name));
            QVERIFY2(QString::fromLatin1(path).startsWith(QLatin1Char('/')), name);
        }
        QCOMPARE(names.size(), 246);
    }

    void constantsJoinTheRoot_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const QString root = QStringLiteral("https://api.example.org/api");
        QTest::newRow("testCategory") << EndPoints::testCategory() << root + "/v3/getByCategory";
        QTest::newRow("getQuestionAnnotations") << EndPoints::getQuestionAnnotations() << root + "/getQuestionAnnotations";
        QTest::newRow("spelling kept") << EndPoints::clearNotifications() << root + "/CleareNotification";
        QTest::newRow("trailing slash path") << EndPoints::reportByStegthTopic() << root + "/getPercentWiseReport/";
        // The two endpoints are compared with each other, not with a literal, so this row fixes
        // only that they are equal.
        QTest::newRow("same path twice") << EndPoints::getCustomCountPracticeReport() << EndPoints::getCustomPracticeReport();
        QTest::newRow("live class") << EndPoints::liveClassDetailUrl("abc") << root + "/liveclass/abc";
        QTest::newRow("live class, empty id") << EndPoints::liveClassDetailUrl("") << root + "/liveclass/";
        QTest::newRow("prediction") << EndPoints::getNEETPrediction() << "https://predict.example.org/predict_by_marks";
        // Slash, question mark, hash and space are all escaped, so the id cannot open a further
        // segment, a query or a fragment.
        QTest::newRow("id is one encoded segment") << EndPoints::withId(EndPoints::getNote(), "a/b?c#d e")
                                                   << root + "/getNotes/a%2Fb%3Fc%23d%20e";
        QTest::newRow("plain id unchanged") << EndPoints::withId(EndPoints::getNote(), "65f0c2a1") << root + "/getNotes/65f0c2a1";
    }
    void constantsJoinTheRoot() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(value, expected);
    }

    // An id is always one segment below its endpoint: one that a server would read as the
    // endpoint's own folder or its parent is refused before any request is built.
    void idsThatClimbThePathAreRefused_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("refused");
        QTest::newRow("two dots") << ".." << true;
        QTest::newRow("one dot") << "." << true;
        // In a URL an escaped dot means the same as a plain one, so these forms must be refused
        // like "..", in either letter case.
        QTest::newRow("escaped dots") << "%2E%2E" << true;
        QTest::newRow("escaped dot, lower case") << "%2e" << true;
        QTest::newRow("climbing with slashes") << "../../user/logOutUser" << false;  // one encoded segment
        QTest::newRow("three dots") << "..." << false;
        QTest::newRow("dots inside") << "a..b" << false;
    }
    void idsThatClimbThePathAreRefused() {
        QFETCH(QString, id);
        QFETCH(bool, refused);
        const QString base = EndPoints::getMasterExamCount();
        const QList<std::function<QString()>> builders{
            [&] { return EndPoints::withId(base, id); },
            [&] { return EndPoints::appendId(base + QLatin1Char('/'), id); },
            [&] { return EndPoints::encodeSegment(id); },
        };
        for (const auto& build : builders) {
            if (refused) {
                QVERIFY_THROWS_EXCEPTION(UnsafePathSegment, build());
                continue;
            }
            // The first two builders return a whole URL; encodeSegment returns the bare segment,
            // which the prefix check below passes over.
            const QString built = build();
            // Whatever the id, the URL's path stays below the endpoint.
            if (built.startsWith(base)) {
                const QUrl url(built);
                // Normalising resolves dot segments as a server would. The slash added to the base
                // path rules out the endpoint itself and a sibling whose name merely starts the
                // same.
                QVERIFY2(url.adjusted(QUrl::NormalizePathSegments).path().startsWith(QUrl(base).path() + QLatin1Char('/')),
                         qPrintable(built));
            }
        }
    }

    void blankVariableFallsBackToTheBuildSetting() {
        qputenv("PELSKORA_API_ROOT", "  ");
        ServiceRoots::reload();
        // The build setting may end in slashes while apiRoot() returns none, so they are cut from
        // the expected value too.
        QString def = QStringLiteral(PELSKORA_API_ROOT_DEFAULT);
        while (def.endsWith(QLatin1Char('/'))) def.chop(1);
        QCOMPARE(ServiceRoots::apiRoot(), def);
        QCOMPARE(EndPoints::getUserDetails(), def + "/user/getUser");
        // initTestCase runs once for the class, so this test puts the example root back itself.
        qputenv("PELSKORA_API_ROOT", "https://api.example.org/api/");
        ServiceRoots::reload();
    }
};

// The moc output is included after this because a Q_OBJECT class defined in a source file needs
// its generated code in the same file.
REGISTER_TEST(EndPointsTest);
#include "end_points_test.moc"
