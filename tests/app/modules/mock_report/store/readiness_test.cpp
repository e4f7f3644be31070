/*
 * Checks how a readiness reply becomes what the card shows. Literal JSON and hand-built values go
 * through the parser and the text, band and dot functions, with no server involved. The last test
 * fetches from the sandbox and checks the reply against its own attempt counts, then that an empty
 * token or an unknown exam gives nothing.
 */
#include <QTest>

#include "app/modules/mock_report/store/readiness_content.h"
#include "app/services/insights/exam_readiness_service.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using namespace readiness_content;
using testing_support::awaitTask;

// The readiness answer as the card reads it: thresholds, buckets and texts as tables, and the
// service against the sandbox.
class ReadinessTest : public QObject {
    Q_OBJECT
private slots:
    void reading() {
        // The reply mixes good and odd values: 69.9 is cut to 69, not rounded to 70, which would
        // also move it from the middle band to the high one. The bare 7 among the topics is
        // dropped, leaving two.
        const ExamReadiness r = ExamReadiness::fromJson(json_kit::parse(QByteArray(R"({"success": true, "overall_pct": 69.9,
            "topics": [{"topic_name": "Valves", "bucket": "Strong", "total_attempted": 0, "accuracy_pct": 80},
                       {"topic_name": "Heart failure", "bucket": "weak", "total_attempted": 12, "accuracy_pct": 41, "weight": 0.25}, 7],
            "weakest_topic": {"topic_name": "Heart failure", "bucket": "developing", "accuracy_pct": 41},
            "insufficient_data": "true", "total_mcqs_attempted": 48})")));
        QCOMPARE(r.overallPct, qint64(69));
        QCOMPARE(r.topics.size(), 2);
        QCOMPARE(int(r.topics[0].bucket), int(ReadinessBucket::noData));  // letter case counts
        QCOMPARE(r.topics[1].weight, 0.25);
        // The flag was sent as the text "true", and only a real JSON boolean would set it.
        QVERIFY(!r.insufficientData);
        QVERIFY(!showsCallout(r));  // the weakest is developing
        // An accuracy of 80 was sent, but the topic has no attempts and its bucket read as noData,
        // so a dash stands in for the percentage.
        QCOMPARE(accuracyText(r.topics[0]), QStringLiteral("—"));
        QCOMPARE(accuracyText(r.topics[1]), QStringLiteral("41%"));
        QCOMPARE(subtitle(r), QStringLiteral("69%  ·  Based on 48 MCQ Bank attempts"));
        // A high percentage alone does not bring the card up: without topics it stays hidden.
        QVERIFY(!shows(ExamReadiness::fromJson(json_kit::parse(QByteArray(R"({"topics": [], "overall_pct": 90})")))));
        QVERIFY(!shows(std::nullopt));
    }

    void thresholds_data() {
        QTest::addColumn<qint64>("pct");
        QTest::addColumn<int>("band");
        // Each pair sits on either side of a limit: 50 is the first middle value and 70 the first
        // high one.
        QTest::newRow("49") << qint64(49) << int(Band::low);
        QTest::newRow("50") << qint64(50) << int(Band::middle);
        QTest::newRow("69") << qint64(69) << int(Band::middle);
        QTest::newRow("70") << qint64(70) << int(Band::high);
    }
    void thresholds() {
        QFETCH(qint64, pct);
        // QTEST reads the expected value from the column by name. Fetching it into a local called
        // band would hide the function band() called here.
        QTEST(int(band(pct)), "band");
    }

    void dotsAndCallout() {
        QCOMPARE(QList<int>({filledDots(ReadinessBucket::strong), filledDots(ReadinessBucket::developing), filledDots(ReadinessBucket::weak),
                             filledDots(ReadinessBucket::noData)}),
                 QList<int>({4, 3, 2, 0}));
        ExamReadiness r;
        TopicReadiness weak;
        weak.bucket = ReadinessBucket::weak;
        weak.accuracyPct = 41;
        r.weakestTopic = weak;
        QVERIFY(showsCallout(r));
        QCOMPARE(calloutTail(weak), QStringLiteral(" (41%) — practice this before attempting."));
        // The same report now has too little data, and that flag replaces the percentage and
        // attempt count in the subtitle.
        r.insufficientData = true;
        QCOMPARE(subtitle(r), QStringLiteral("Practice more MCQs to unlock"));
    }

    // The sandbox answers with the exam's topics for the demo student; failures are nothing.
    void serviceAgainstSandbox() {
        testing_support::SandboxApiRoot sandbox;
        QVERIFY(sandbox.started());
        const QString token = sandbox.demoToken();
        // An empty token makes fetch give nothing, as checked further down, so a failed sign-in is
        // caught here first.
        QVERIFY(!token.isEmpty());
        const auto readiness = awaitTask(ExamReadinessService().fetch(token, QStringLiteral("exam-card-t1")));
        QVERIFY(readiness && !readiness->topics.isEmpty());
        // The expected flag is worked out from the reply itself, so the demo student's history may
        // change: 4 attempts over all topics must set it, 5 must not.
        qint64 attempted = 0;
        for (const auto& t : readiness->topics) attempted += t.totalAttempted;
        QCOMPARE(readiness->insufficientData, attempted < 5);
        QVERIFY(!awaitTask(ExamReadinessService().fetch(QString(), QStringLiteral("exam-card-t1"))));
        QVERIFY(!awaitTask(ExamReadinessService().fetch(token, QStringLiteral("no-such-exam"))));
    }
};

REGISTER_TEST(ReadinessTest);
#include "readiness_test.moc"
