#include <QTest>

#include "app/models/merit_list_model.h"
#include "app/models/practice_count_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_practice_count_model.h"
#include "app/models/report_srength_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

const RoundTripCase kCases[] = {
    {"report_by_topic_name_model", &writeBack<ReportByTopicNameModel>},
    {"merit_list_model", &writeBack<MeritListModel>},
    {"report_practice_count_model", &writeBack<ReportPracticeCountModel>},
    {"practice_count_model", &writeBack<PracticeCountModel>},
};

}  // namespace

class ReportModelsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i) QTest::newRow(kCases[i].fixture) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kCases[index]);
    }

    void strengthReportRoundTrip() {
        const Json fixture = loadFixture("report_srength_model");
        const Json written = ReportSrengthModel::fromJson(fixture).toJson();
        QCOMPARE(dump(written), dump(fixture));
        QCOMPARE(dump(ReportSrengthModel::fromJson(written).toJson()), dump(written));
    }

    void strengthReportLeavesUnsetListsOut_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written");
        QTest::newRow("empty object") << "{}" << "{}";
        QTest::newRow("nulls") << R"({"topThreeCorrect": null, "lastThreeIncorrect": null})" << "{}";
        QTest::newRow("one empty list") << R"({"topThreeCorrect": []})" << R"({"topThreeCorrect":[]})";
        QTest::newRow("weak only") << R"({"lastThreeIncorrect": [{"topicName": "Renal"}]})"
                                   << R"({"lastThreeIncorrect":[{"topicName":"Renal","totalQuestions":null,)"
                                      R"("correctAnswers":null,"incorrectAnswers":null,"correctAnswersPercentage":null,)"
                                      R"("incorrectAnswersPercentage":null}]})";
    }
    void strengthReportLeavesUnsetListsOut() {
        QFETCH(QString, json);
        QFETCH(QString, written);
        const auto report = ReportSrengthModel::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(dump(report.toJson()), written);
    }

    void strictForms_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("list as object") << R"({"topThreeCorrect": {}})";
        QTest::newRow("list as text") << R"({"lastThreeIncorrect": "x"})";
        QTest::newRow("element not object") << R"({"topThreeCorrect": [1]})";
        QTest::newRow("percentage as number") << R"({"topThreeCorrect": [{"correctAnswersPercentage": 40}]})";
    }
    void strictForms() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ReportSrengthModel::fromJson(Json::parse(json.toStdString())));
    }

    void numbersConvert() {
        QCOMPARE(*TopThreeCorrect::fromJson(Json::parse(R"({"totalQuestions": 12.7})")).totalQuestions, qint64(12));
        const auto merit = MeritListModel::fromJson(Json::parse(R"({"score": 87, "rank": 3.0})"));
        QCOMPARE(*merit.rank, qint64(3));
        QCOMPARE(dump(merit.toJson()["score"]), QString("87.0"));
    }

    void countKeyOrder() {
        QCOMPARE(keysOf(ReportPracticeCountModel().toJson()),
                 (QStringList{"correctAnswers", "incorrectAnswers", "not_visited", "bookmarkCount", "totalQuestions"}));
        QCOMPARE(keysOf(PracticeCountModel().toJson()).first(), QString("attempted"));
    }
};
REGISTER_TEST(ReportModelsTest);

#include "report_models_test.moc"
