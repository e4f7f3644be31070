/*
 * Pins how five JSON models treat the values they read, by reading JSON and writing it back. Table
 * rows give a model word, an input and one key; a shared template reads the input, writes the
 * model and returns the text under that key, or the word fails when the read throws. Two more
 * tests send whole objects through read and write and compare the dumps. The tests share one
 * constant literal and keep no state, so their order is free.
 */
#include <QTest>

#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/models/custom_test_model.h"
#include "app/models/custom_test_question_pallete_model.h"
#include "app/models/custom_test_sub_by_category_model.h"
#include "app/models/custom_test_topic_by_sub_category_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

// A created custom test with every key, in the order the writer gives them.
const char* const kCreatedTest =
    R"({"_id":"ct1","attempt":0,"marks_deducted":1,"marks_awarded":4,"user_id":"u1","testName":"Heart week",)"
    R"("Description":"Revision","NumberOfQuestions":10,"time_duration":"00:30:00",)"
    R"("category":[{"_id":"e1","category_id":"c1","category_name":"Cardiology"}],)"
    R"("subcategory":[{"_id":"e2","subcategory_id":"s1","subcategory_name":"Valves"}],)"
    R"("topic":[{"_id":"e3","topic_id":"t1","topic_name":"Mitral"}],)"
    R"("exam":[{"_id":"e4","exam_id":"x1","exam_name":"Valves 1"}],"question_id":["q1","q2"]})";

// M needs a static fromJson and a toJson, and key must be one the writer gives: at() throws for an
// absent key, and the catch below takes ModelReadError alone, so such a key would surface as an
// exception and not as fails.
template <typename M>
QString customModelWrite(const QString& input, const char* key) {
    try {
        const Json out = M::fromJson(Json::parse(input.toStdString())).toJson();
        // dump() returns JSON text, so a text value would come back in quotes and cannot be
        // mistaken for the bare word fails.
        return QString::fromStdString(out.at(key).dump());
    } catch (const json_kit::ModelReadError&) {
        return QStringLiteral("fails");
    }
}

}  // namespace

// The created custom test and the catalogue rows a custom test is built from: numbers cut to
// whole numbers, a value of another kind failing the whole read, absent keys written as null.
class CustomTestModelsTest : public QObject {
    Q_OBJECT
private slots:
    void createdTestRoundTrip() {
        const Json fixture = Json::parse(kCreatedTest);
        const CustomTestModel m = CustomTestModel::fromJson(fixture);
        QCOMPARE(dump(m.toJson()), dump(fixture));
        // QCOMPARE leaves the test on a mismatch, so the lists are dereferenced after the whole
        // object has proved equal. category_name lands in refName here and exam_id in refId below:
        // entries of different lists share member names though their JSON keys differ.
        QCOMPARE(m.category->first().refName.value_or(QString()), QStringLiteral("Cardiology"));
        QCOMPARE(m.exam->first().refId.value_or(QString()), QStringLiteral("x1"));
        // An empty object is a valid read. The writer must still give the full key set, with null
        // for what was absent.
        const Json empty = CustomTestModel::fromJson(Json::object()).toJson();
        QCOMPARE(keysOf(empty), keysOf(fixture));
        for (auto it = empty.begin(); it != empty.end(); ++it) QVERIFY2(it.value().is_null(), it.key().c_str());
    }

    void reading_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        QTest::newRow("10.0 questions") << "test" << R"({"NumberOfQuestions": 10.0})" << "NumberOfQuestions" << "10";
        // Rounding would give 2 here; the expected 1 shows that the fraction is dropped.
        QTest::newRow("marks cut toward zero") << "test" << R"({"marks_deducted": 1.9})" << "marks_deducted" << "1";
        QTest::newRow("no subjects") << "test" << R"({"testName": "A"})" << "category" << "null";
        // One bad element fails the whole read; it is not skipped to leave q1 alone.
        QTest::newRow("a number among the question ids") << "test" << R"({"question_id": ["q1", 2]})" << "question_id" << "fails";
        QTest::newRow("questions as text") << "test" << R"({"NumberOfQuestions": "10"})" << "NumberOfQuestions" << "fails";
        QTest::newRow("a subject name as a number") << "test" << R"({"category": [{"category_name": 3}]})" << "category" << "fails";
        QTest::newRow("a subject that is not an object") << "test" << R"({"category": ["c1"]})" << "category" << "fails";
        // An entry that holds just exam_id is written with _id and exam_name as null, so entries
        // follow the same rule as the test around them.
        QTest::newRow("a test entry keeps its keys") << "test" << R"({"exam": [{"exam_id": "x1"}]})" << "exam"
                                                     << R"([{"_id":null,"exam_id":"x1","exam_name":null}])";
        QTest::newRow("chapter 7.5 questions") << "chapter" << R"({"questionCount": 7.5})" << "questionCount" << "7";
        QTest::newRow("topic count as text") << "topic" << R"({"questionCount": "7"})" << "questionCount" << "fails";
        QTest::newRow("isAttempt as text") << "test row" << R"({"isAttempt": "true"})" << "isAttempt" << "fails";
        QTest::newRow("test row null flag") << "test row" << R"({"isGivenTest": null})" << "isGivenTest" << "null";
        // question_number 3.2 rides along to show that a fraction does not fail the read; the
        // value compared is guess, which stays a flag.
        QTest::newRow("palette guess is a flag") << "cell" << R"({"guess": true, "question_number": 3.2})" << "guess" << "true";
        QTest::newRow("palette guess as text") << "cell" << R"({"guess": "1"})" << "guess" << "fails";
    }
    void reading() {
        QFETCH(QString, model);
        QFETCH(QString, input);
        QFETCH(QString, key);
        QFETCH(QString, written);
        const QByteArray k = key.toLatin1();
        QString got;
        // The last branch takes whatever word is left, which in this table is cell, so a new model
        // word needs its own branch above it.
        if (model == QLatin1String("test")) got = customModelWrite<CustomTestModel>(input, k.constData());
        else if (model == QLatin1String("chapter")) got = customModelWrite<CustomTestSubByCategoryModel>(input, k.constData());
        else if (model == QLatin1String("topic")) got = customModelWrite<CustomTestTopicBySubCategoryModel>(input, k.constData());
        else if (model == QLatin1String("test row")) got = customModelWrite<CustomTestExamByTopicModel>(input, k.constData());
        else got = customModelWrite<CustomTestQuestionPalleteModel>(input, k.constData());
        QCOMPARE(got, written);
    }

    // Every row written and read back gives the same row.
    void rowsRoundTrip() {
        const Json chapter = Json::parse(R"({"_id":"s1","subcategory_name":"Valves","description":"d","questionCount":12,"category_id":"c1"})");
        QCOMPARE(dump(CustomTestSubByCategoryModel::fromJson(chapter).toJson()), dump(chapter));
        const Json topic = Json::parse(
            R"({"_id":"t1","topic_name":"Mitral","description":"d","questionCount":4,"subcategory_id":"s1","category_id":"c1"})");
        QCOMPARE(dump(CustomTestTopicBySubCategoryModel::fromJson(topic).toJson()), dump(topic));
        const Json test = Json::parse(R"({"_id":"x1","exam_name":"Valves 1","time_duration":"00:20:00","questionCount":20,)"
                                      R"("remainingAttempts":2,"isAttempt":false,"isGivenTest":true,"category_id":"c1",)"
                                      R"("subcategory_id":"s1","topic_id":"t1"})");
        QCOMPARE(dump(CustomTestExamByTopicModel::fromJson(test).toJson()), dump(test));
        // cell is the model's own first write, so the comparison below asks whether a second read
        // and write changes anything, not whether the literal comes back as typed.
        const Json cell = CustomTestQuestionPalleteModel::fromJson(Json::parse(
                              R"({"question_id":"q1","question_number":3,"attempted":true,"marked_for_review":false,)"
                              R"("attempted_marked_for_review":false,"skipped":false,"guess":true})"))
                              .toJson();
        QCOMPARE(dump(CustomTestQuestionPalleteModel::fromJson(cell).toJson()), dump(cell));
    }
};

REGISTER_TEST(CustomTestModelsTest);
#include "custom_test_models_test.moc"
