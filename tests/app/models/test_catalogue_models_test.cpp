/*
 * Checks the test category, subcategory, exam and topic models, mainly where they differ in what a
 * missing key means. Category flags fall back to defaults, topics and subcategories refuse to read
 * without their two required keys, and an exam row reads with nothing set. The shared case table
 * records these differences through emptyDefaults, and the remaining tests take defaults, required
 * keys, the nested exam list and number kinds one at a time.
 */
#include <QTest>

#include "app/models/test_category_model.h"
#include "app/models/test_sub_category_model.h"
#include "app/models/test_topic_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

// The third value is what an empty object must write: the category's JSON lists its non-null
// defaults, nullptr says that reading must throw, and Examdata keeps the "{}" default, meaning all
// nulls.
const RoundTripCase kTestCatalogueCases[] = {
    {"test_category_model", &writeBack<TestCategoryModel>, R"({"Neet_SS": true, "INISS_ET": false, "isSeries": false})"},
    {"test_sub_category_model", &writeBack<TestSubCategoryModel>, nullptr},
    {"examdata", &writeBack<Examdata>},
    {"test_topic_model", &writeBack<TestTopicModel>, nullptr},
};

}  // namespace

class TestCatalogueModelsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kTestCatalogueCases)); ++i) QTest::newRow(kTestCatalogueCases[i].fixture) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kTestCatalogueCases[index]);
    }

    void categoryFlagDefaults_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("neetSS");
        QTest::addColumn<bool>("inissET");
        QTest::addColumn<bool>("isSeries");
        QTest::newRow("missing") << "{}" << true << false << false;
        // A null flag takes the same default as a missing one; Neet_SS is the one that defaults to
        // true.
        QTest::newRow("null") << R"({"Neet_SS": null, "INISS_ET": null, "isSeries": null})" << true << false << false;
        QTest::newRow("explicit") << R"({"Neet_SS": false, "INISS_ET": true, "isSeries": true})" << false << true << true;
    }
    void categoryFlagDefaults() {
        QFETCH(QString, json);
        QFETCH(bool, neetSS);
        QFETCH(bool, inissET);
        QFETCH(bool, isSeries);
        const auto category = TestCategoryModel::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(*category.neetSS, neetSS);
        QCOMPARE(*category.inissET, inissET);
        QCOMPARE(*category.isSeries, isSeries);
        // Defaults are filled in on reading, so a category read from "{}" writes real booleans
        // instead of nulls.
        const Json written = category.toJson();
        QCOMPARE(written["Neet_SS"].get<bool>(), neetSS);
        QCOMPARE(written["INISS_ET"].get<bool>(), inissET);
        QCOMPARE(written["isSeries"].get<bool>(), isSeries);
    }

    void requiredKeysOfTopicAndSubcategory_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("both present, count as real") << R"({"isCompleted": false, "examCount": 3.0})" << true;
        QTest::newRow("isCompleted missing") << R"({"examCount": 3})" << false;
        QTest::newRow("examCount null") << R"({"isCompleted": true, "examCount": null})" << false;
        QTest::newRow("isCompleted as text") << R"({"isCompleted": "false", "examCount": 3})" << false;
    }
    void requiredKeysOfTopicAndSubcategory() {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        const Json object = Json::parse(json.toStdString());
        // Both models need the same two keys, so one table serves for both. The early return
        // matters, since the reads further down would throw for these rows.
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TestTopicModel::fromJson(object));
            QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TestSubCategoryModel::fromJson(object));
            return;
        }
        QCOMPARE(*TestTopicModel::fromJson(object).examCount, qint64(3));
        QCOMPARE(*TestSubCategoryModel::fromJson(object).isCompleted, false);
    }

    void subcategoryExamList() {
        // Holds the two required keys, so that a failure below comes from examdata and not from
        // them.
        const Json base = Json::parse(R"({"examCount": 1, "isCompleted": false})");
        Json nulled = base;
        nulled["examdata"] = nullptr;
        QVERIFY(!TestSubCategoryModel::fromJson(nulled).examdata);
        QVERIFY(TestSubCategoryModel::fromJson(nulled).toJson()["examdata"].is_null());

        Json empty = base;
        // An empty list stays [] on writing, distinct from the null list above.
        empty["examdata"] = Json::array();
        QCOMPARE(dump(TestSubCategoryModel::fromJson(empty).toJson()["examdata"]), QString("[]"));

        Json badElement = base;
        // The valid first row does not save the list: one element that is no object fails the
        // whole subcategory.
        badElement["examdata"] = Json::parse(R"([{"exam_name": "Cardiology 1"}, "oops"])");
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TestSubCategoryModel::fromJson(badElement));

        Json mistypedRow = base;
        // Strictness reaches into the nested rows: marks_awarded as the text "4" is refused,
        // though the number 4.0 is accepted in examdataNumberKinds.
        mistypedRow["examdata"] = Json::parse(R"([{"marks_awarded": "4"}])");
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TestSubCategoryModel::fromJson(mistypedRow));
    }

    void examdataNumberKinds() {
        const auto exam = Examdata::fromJson(Json::parse(R"({"marks_deducted": 1, "marks_awarded": 4.0})"));
        // marks_deducted is a real and marks_awarded a whole number, so 1 is written as 1.0 and
        // 4.0 as 4.
        QCOMPARE(*exam.marksDeducted, 1.0);
        QCOMPARE(*exam.marksAwarded, qint64(4));
        const Json written = exam.toJson();
        QCOMPARE(dump(written["marks_deducted"]), QString("1.0"));
        QCOMPARE(dump(written["marks_awarded"]), QString("4"));
    }
};
REGISTER_TEST(TestCatalogueModelsTest);

#include "test_catalogue_models_test.moc"
