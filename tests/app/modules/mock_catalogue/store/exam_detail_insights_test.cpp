#include <QTest>

#include "app/modules/mock_catalogue/store/exam_detail_insights.h"
#include "tests/support/test_registry.h"

// How the exam page reads the cohort's scores and the weakest topic from the server's replies:
// leniently, so an odd value hides a number rather than the page.
class ExamDetailInsightsTest : public QObject {
    Q_OBJECT
private slots:
    void cohort() {
        const auto read = [](const char* reply) { return ExamDetailInsights::cohortOf(exam_insights::LeaderboardPreview::fromJson(Json::parse(reply))); };
        const auto facts = read(R"({"available": true, "total_attempts": 26.9, "median_score": "70", "max_score": 160})");
        QVERIFY(facts.available);
        QCOMPARE(facts.totalAttempts, 26);  // a real number is cut towards zero
        QCOMPARE(facts.medianScore, 0);     // text is not a number
        QCOMPARE(facts.maxScore, 160);
        // Only the literal true makes it available.
        QVERIFY(!read(R"({"available": "true", "total_attempts": 50})").available);
        QVERIFY(!read(R"({"available": 1})").available);
    }

    void weakestTopic_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("accuracy");
        QTest::newRow("named") << R"({"weakest_topic": {"topic_name": "Acute kidney injury", "accuracy_pct": 41}})" << "Acute kidney injury" << 41;
        QTest::newRow("blank name") << R"({"weakest_topic": {"topic_name": "  ", "accuracy_pct": 41}})" << "" << 0;
        QTest::newRow("no topic") << R"({"weakest_topic": null})" << "" << 0;
        QTest::newRow("not an object") << R"({"weakest_topic": "Stroke"})" << "" << 0;
    }
    void weakestTopic() {
        QFETCH(QString, reply);
        QFETCH(QString, name);
        const auto weakest = ExamDetailInsights::weakestOf(Json::parse(reply.toStdString()));
        QCOMPARE(weakest.has_value(), !name.isEmpty());
        if (!weakest) return;
        QCOMPARE(weakest->name, name);
        QTEST(int(weakest->accuracyPct), "accuracy");
    }
};

REGISTER_TEST(ExamDetailInsightsTest);
#include "exam_detail_insights_test.moc"
