/*
 * Shows one TimeVsAverage strip per row against a fake transport that gives the same reply to any
 * request, then compares the request path and the text. The strip asks for its figures through
 * McqReviewService, and its settled signal marks the point from which text() and shown() can be
 * read. A refusal settles too, with an empty text.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/view/time_vs_average.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

// The cohort's time strip over scripted replies: shown only for an average backed by five
// answers or more, the average formatted from whole milliseconds, nothing on a refusal.
class TimeVsAverageTest : public QObject {
    Q_OBJECT

private slots:
    void showsOnlyABackedAverage_data() {
        QTest::addColumn<QString>("questionId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");  // empty: the strip stays empty
        // The replies come both wrapped in "data" and bare, and both forms must be read. 75400 ms
        // is 75 s after rounding, shown as "1m 15s".
        QTest::newRow("four answers") << "q-1" << 200 << QByteArray(R"({"data":{"n":4,"avg_ms":75400}})") << "";
        QTest::newRow("five answers") << "q-1" << 200 << QByteArray(R"({"data":{"n":5,"avg_ms":75400}})") << "Avg: 1m 15s";
        QTest::newRow("no average") << "q-1" << 200 << QByteArray(R"({"n":12,"avg_ms":null})") << "";
        // The fraction is tolerated: 1234.9 ms still gives one second.
        QTest::newRow("a fraction of a millisecond") << "q-1" << 200 << QByteArray(R"({"n":9,"avg_ms":1234.9})") << "Avg: 1s";
        QTest::newRow("just under a minute") << "q-1" << 200 << QByteArray(R"({"n":9,"avg_ms":59400})") << "Avg: 59s";
        // Rounding comes before the split into minutes, so 59500 ms becomes 60 s and reads "1m
        // 0s", not "0m 60s".
        QTest::newRow("half a second rounds up") << "q-1" << 200 << QByteArray(R"({"n":9,"avg_ms":59500})") << "Avg: 1m 0s";
        QTest::newRow("refused") << "q-1" << 404 << QByteArray(R"({"n":9,"avg_ms":59500})") << "";
        // Minutes do not roll over into hours, and an empty id leaves the path ending in a slash.
        QTest::newRow("empty id still asked") << "" << 200 << QByteArray(R"({"n":30,"avg_ms":3600000})") << "Avg: 60m 0s";
    }
    void showsOnlyABackedAverage() {
        QFETCH(QString, questionId);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        testing_support::TempStorage storage;
        testing_support::FakeTransport net;
        net.setFallback(testing_support::FakeTransport::Answer::json(status, body));
        McqReviewService service;
        TimeVsAverage strip(questionId, &service);
        QSignalSpy settled(&strip, &TimeVsAverage::settled);
        strip.show();
        QTRY_COMPARE(settled.count(), 1);
        QCOMPARE(net.requests.size(), 1);
        // The fallback reply would answer a wrong path as well, so the path has to be compared
        // here.
        QCOMPARE(net.requests.first().url.path(), QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/analytics/question-time/") + questionId);
        QCOMPARE(strip.text(), shown);
        QCOMPARE(strip.shown(), !shown.isEmpty());
    }
};

REGISTER_TEST(TimeVsAverageTest);
#include "time_vs_average_test.moc"
