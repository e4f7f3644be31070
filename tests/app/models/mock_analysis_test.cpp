/*
 * Checks the MockAnalysis reader, which is stricter than the one for McqAnalysis: missing fields
 * take defaults, but the wrongly typed values listed here make fromJson throw ModelReadError. The
 * slots read either the fixture or a small inline JSON text and compare the resulting fields.
 */
#include <QTest>

#include "app/models/mock_analysis.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;
using mock_analysis::MockAnalysis;

class MockAnalysisTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheServiceReply() {
        const auto a = MockAnalysis::fromJson(loadFixture("mock_analysis"));
        QCOMPARE(a.attempted, qint64(120));
        QCOMPARE(a.whatIfScenarios.size(), 2);
        const auto& first = a.whatIfScenarios[0];
        QCOMPARE(first.scenario, QString("Convert 5 guesses to correct"));
        QCOMPARE(first.newScore, qint64(410));
        QCOMPARE(first.scoreGain, qint64(20));
        // The rank is held as text because it may be a range, as in the second scenario's
        // "850-900".
        QCOMPARE(first.newRank, QString("1234"));
        // rankImprovement is compared by its JSON text, which keeps a whole 0 distinct from 0.0.
        QCOMPARE(dump(first.rankImprovement), QString("312.5"));
        QCOMPARE(a.whatIfScenarios[1].newRank, QString("850-900"));
        QCOMPARE(dump(a.whatIfScenarios[1].rankImprovement), QString("0"));
    }

    void emptyObject() {
        const auto a = MockAnalysis::fromJson(Json::object());
        QCOMPARE(a.attempted, qint64(0));
        QVERIFY(a.whatIfScenarios.isEmpty());
    }

    void attemptedTruncates() {
        QCOMPARE(MockAnalysis::fromJson(Json::parse(R"({"attempted": 37.9})")).attempted, qint64(37));
    }

    void nonObjectScenariosAreSkipped() {
        // Elements that are not objects are dropped, so the one object among three elements ends
        // up at index 0. Its numeric scenario 7 is converted to text, not rejected.
        const auto a = MockAnalysis::fromJson(Json::parse(R"({"what_if_scenarios": [1, {"scenario": 7}, null]})"));
        QCOMPARE(a.whatIfScenarios.size(), 1);
        QCOMPARE(a.whatIfScenarios[0].scenario, QString("7"));
        QCOMPARE(a.whatIfScenarios[0].newRank, QString());
    }

    void wronglyTypedNumbersFail_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("attempted as text") << R"({"attempted": "37"})";
        QTest::newRow("predicted ranks as list") << R"({"predicted_ranks": []})";
        // An object in place of the list is an error, although a stray element within the list is
        // merely skipped.
        QTest::newRow("scenarios as object") << R"({"what_if_scenarios": {}})";
        QTest::newRow("actual score as text") << R"({"actual_score": "300"})";
        QTest::newRow("accuracy as boolean") << R"({"accuracy_percentage": true})";
        // An error inside a scenario fails the whole read; that scenario is not dropped to save
        // the rest.
        QTest::newRow("new score as text") << R"({"what_if_scenarios": [{"new_score": "410"}]})";
        QTest::newRow("rank improvement as text") << R"({"what_if_scenarios": [{"rank_improvement": "3"}]})";
    }
    void wronglyTypedNumbersFail() {
        QFETCH(QString, json);
        // The expected type matters: malformed JSON in a row would raise the parser's own
        // exception and fail the test.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, MockAnalysis::fromJson(Json::parse(json.toStdString())));
    }
};
REGISTER_TEST(MockAnalysisTest);

#include "mock_analysis_test.moc"
