/*
 * Puts four plain report models through the shared round trip and checks the strength report with
 * tests of its own. The plain cases sit in one table and the data rows carry an index into it, so
 * a further plain model needs a table entry and a fixture but no new test. The strength tests go
 * through fromJson and toJson directly, covering unset lists, refused input and number conversion.
 */
#include <QTest>

#include <iterator>

#include "app/models/merit_list_model.h"
#include "app/models/practice_count_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_practice_count_model.h"
#include "app/models/report_srength_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

// The strength report can't join this table: checkRoundTrip expects an empty object to write the
// fixture's keys, while that model writes "{}" for it.
const RoundTripCase kPlainCases[] = {
    {"report_by_topic_name_model", &writeBack<ReportByTopicNameModel>},
    {"merit_list_model", &writeBack<MeritListModel>},
    {"report_practice_count_model", &writeBack<ReportPracticeCountModel>},
    {"practice_count_model", &writeBack<PracticeCountModel>},
};

Json strengthWritten(const char* json) { return ReportSrengthModel::fromJson(Json::parse(json)).toJson(); }

}  // namespace

// The strength, topic, merit and practice-count replies: plain readers and writers, except the
// strength report, whose unset topic lists are left out of its map rather than written as null.
class StrengthAndCountReportsTest : public QObject {
    Q_OBJECT
private slots:
    void plainModelsRoundTrip_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kPlainCases)); ++i) QTest::newRow(kPlainCases[i].fixture) << i;
    }
    void plainModelsRoundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kPlainCases[index]);
    }

    void strengthListsLeftOutWhenUnset_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written");
        QTest::newRow("empty") << "{}" << "{}";
        QTest::newRow("nulls") << R"({"topThreeCorrect": null, "lastThreeIncorrect": null})" << "{}";
        // An empty list is set, unlike a missing or null one, so it is written as [].
        QTest::newRow("strong empty") << R"({"topThreeCorrect": []})" << R"({"topThreeCorrect":[]})";
        // Leaving out applies to the two lists alone: inside a listed topic, unset members are
        // still written as null.
        QTest::newRow("weak only") << R"({"lastThreeIncorrect": [{"topicName": "Renal"}]})"
                                   << R"({"lastThreeIncorrect":[{"topicName":"Renal","totalQuestions":null,)"
                                      R"("correctAnswers":null,"incorrectAnswers":null,"correctAnswersPercentage":null,)"
                                      R"("incorrectAnswersPercentage":null}]})";
    }
    void strengthListsLeftOutWhenUnset() {
        QFETCH(QString, json);
        QFETCH(QString, written);
        // The temporary from toUtf8 lives until the full expression ends, so the pointer stays
        // valid while strengthWritten parses it.
        QCOMPARE(dump(strengthWritten(json.toUtf8().constData())), written);
    }

    void strengthRoundTrip() {
        const Json fixture = loadFixture("report_srength_model");
        const auto model = ReportSrengthModel::fromJson(fixture);
        // Without both lists in the fixture, the text comparison below could pass with a list
        // never exercised.
        QVERIFY(model.topThreeCorrect && model.lastThreeIncorrect);
        QCOMPARE(dump(model.toJson()), dump(fixture));
        QVERIFY(!ReportSrengthModel::fromJson(Json::object()).topThreeCorrect);
    }

    void strengthIsStrict_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("list as object") << R"({"topThreeCorrect": {}})";
        QTest::newRow("list as text") << R"({"lastThreeIncorrect": "Renal"})";
        QTest::newRow("list as number") << R"({"topThreeCorrect": 3})";
        // One bad element refuses the whole report, even after a good one.
        QTest::newRow("element not object") << R"({"topThreeCorrect": [{"topicName": "a"}, "b"]})";
        QTest::newRow("percentage number") << R"({"topThreeCorrect": [{"correctAnswersPercentage": 40}]})";
    }
    void strengthIsStrict() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ReportSrengthModel::fromJson(Json::parse(json.toStdString())));
    }

    void numbersKeepTheirKinds() {
        const auto topic = ReportSrengthModel::fromJson(Json::parse(R"({"topThreeCorrect": [{"totalQuestions": 12.7}]})"));
        QCOMPARE(*topic.topThreeCorrect->at(0).totalQuestions, qint64(12));
        const auto merit = MeritListModel::fromJson(Json::parse(R"({"score": 87, "rank": 3.0})"));
        QCOMPARE(*merit.rank, qint64(3));
        // The score is held as a real, so the whole number 87 comes back as 87.0, while rank 3.0
        // is read as the whole number 3.
        QCOMPARE(dump(merit.toJson()["score"]), QString("87.0"));
    }
};
REGISTER_TEST(StrengthAndCountReportsTest);

#include "strength_and_count_reports_test.moc"
